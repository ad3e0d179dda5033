/*
 * Dumps the shared test world with SceneDump and reads the text back as JSON, so the checks are
 * made on what a reader of the dump would get. The fixture brings the scene, and a test may change
 * its objects before it calls Dump, since a dump shows the scene as it stands at that moment. At
 * walks down the object tree by name, and FindComponent then picks a component of the object it
 * found. The last test takes the same text through a file.
 */
#include "platform/script/scene_dump.h"

#include "script_test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace velkora {
namespace {

using Json = nlohmann::ordered_json;

class SceneDumpTest : public ::testing::Test, public test::ScriptTestWorld {
 protected:
  Json Dump() const { return Json::parse(SceneDump::ToJson(scene)); }

  // The dumped object at a path of child names from a root.
  static const Json* At(const Json& objects, std::initializer_list<std::string_view> names) {
    // list is the level searched next and found the match on the level above it. For Canvas, Lobby
    // the search goes through the roots, then through Canvas's children. Among siblings of one
    // name the first wins; a name not found, or no names, gives null.
    const Json* list = &objects;
    const Json* found = nullptr;
    for (std::string_view name : names) {
      found = nullptr;
      for (const Json& object : *list) {
        if (object.at("name") == name) {
          found = &object;
          break;
        }
      }
      if (!found) return nullptr;
      list = &(*found).at("children");
    }
    return found;
  }
  static const Json* FindComponent(const Json& object, std::string_view type) {
    for (const Json& component : object.at("components")) {
      if (component.at("type") == type) return &component;
    }
    return nullptr;
  }
};

TEST_F(SceneDumpTest, ListsEveryObjectInDrawOrderWithWhatItShows) {
  const Json dump = Dump();
  ASSERT_EQ(dump.at("objects").size(), 2u);
  EXPECT_EQ(dump.at("objects")[0].at("name"), "Canvas");
  EXPECT_EQ(dump.at("objects")[1].at("name"), "Castle");

  const Json* lobbyJson = At(dump.at("objects"), {"Canvas", "Lobby"});
  ASSERT_NE(lobbyJson, nullptr);
  std::vector<std::string> children;
  for (const Json& child : (*lobbyJson).at("children")) children.push_back(child.at("name"));
  // The two Items share a name, so they are told apart by position. At would stop at the first,
  // which is the inactive one.
  EXPECT_EQ(children, (std::vector<std::string>{"ButtonPlay", "Item", "Item"}));
  EXPECT_EQ((*lobbyJson).at("children")[1].at("active"), false);
  EXPECT_EQ((*lobbyJson).at("children")[1].at("visible"), false);
  EXPECT_EQ((*lobbyJson).at("children")[2].at("visible"), true);

  const Json* label = At(dump.at("objects"), {"Canvas", "Lobby", "ButtonPlay", "Label"});
  ASSERT_NE(label, nullptr);
  EXPECT_EQ((*label).at("text"), "Play");
  const Json* button = At(dump.at("objects"), {"Canvas", "Lobby", "ButtonPlay"});
  EXPECT_EQ((*button).at("sprite"), "");
  EXPECT_EQ((*button).at("tint"), Json::parse("[1.0, 1.0, 1.0, 1.0]"));

  // Hidden content is there too, marked.
  const Json* startJson = At(dump.at("objects"), {"Canvas", "StageView", "RootView", "ButtonStart"});
  ASSERT_NE(startJson, nullptr);
  EXPECT_EQ((*startJson).at("visible"), false);
}

TEST_F(SceneDumpTest, WritesEachComponentsFieldsAsItListsThem) {
  play->GetComponent<Image>()->sprite = "icon";
  // 0.1f widened to a double is no longer 0.1, so a dump that wrote it that way would not equal
  // the 0.1 parsed below.
  play->GetComponent<Image>()->color = {0.5f, 0.1f, 1.0f, 1.0f};
  play->GetComponent<Image>()->SetTint({0.5f, 1.0f, 1.0f, 1.0f});
  stageField->GetComponent<InputField>()->SetText("12");
  view->stageIdx = 7;
  const Json dump = Dump();

  const Json* stage = At(dump.at("objects"), {"Canvas", "StageView"});
  ASSERT_NE(stage, nullptr);
  const Json* viewJson = FindComponent(*stage, "TestView");
  ASSERT_NE(viewJson, nullptr);
  EXPECT_EQ((*viewJson).at("enabled"), true);
  EXPECT_FALSE(viewJson->contains("open"));  // nobody said which components are views
  // ordered_json keeps its keys in the order written and compares them in that order, so this also
  // pins the order of the fields. References come out as paths, and one that is not set as null.
  EXPECT_EQ((*viewJson).at("fields"), Json::parse(R"({"rootView": "Canvas/StageView/RootView",
      "stageInputField": "Canvas/StageView/RootView/StageField", "missing": null, "stageIdx": 7})"));

  const Json* buttonJson = At(dump.at("objects"), {"Canvas", "Lobby", "ButtonPlay"});
  EXPECT_EQ((*buttonJson).at("sprite"), "icon");
  // The tint is the image's color times the tint set on it, channel by channel: 0.5 * 0.5 = 0.25
  // for red and 0.1 * 1.0 = 0.1 for green. The color field keeps its own 0.5.
  EXPECT_EQ((*buttonJson).at("tint"), Json::parse("[0.25, 0.1, 1.0, 1.0]"));
  const Json* image = FindComponent(*buttonJson, "Image");
  ASSERT_NE(image, nullptr);
  // Floats in their shortest form, enumerations by name.
  EXPECT_EQ((*image).at("fields").at("color"), Json::parse("[0.5, 0.1, 1.0, 1.0]"));
  EXPECT_EQ((*image).at("fields").at("fillMethod"), "Simple");
  const Json* onClick = &(*FindComponent(*buttonJson, "Button")).at("fields").at("onClick");
  ASSERT_EQ(onClick->size(), 1u);
  EXPECT_EQ((*onClick)[0].at("target"), "Canvas/StageView");
  EXPECT_EQ((*onClick)[0].at("operation"), "Open");

  const Json* field = At(dump.at("objects"), {"Canvas", "StageView", "RootView", "StageField"});
  EXPECT_EQ((*field).at("text"), "12");
  EXPECT_EQ((*FindComponent(*field, "InputField")).at("fields").at("contentType"), "IntegerNumber");
}

TEST_F(SceneDumpTest, MarksWhetherEachViewIsOpen) {
  const auto open = [this](const NameResolver::ViewReader& views) {
    const Json dump = Json::parse(SceneDump::ToJson(scene, views));
    // An absent key gives null here, which equals neither true nor false, so a missing mark fails
    // the check instead of throwing.
    return FindComponent(*At(dump.at("objects"), {"Canvas", "StageView"}), "TestView")->value("open", Json());
  };
  EXPECT_EQ(open(&test::TestView::IsOpen), false);
  view->Open();
  EXPECT_EQ(open(&test::TestView::IsOpen), true);
  // Components that are no views carry no mark.
  const Json dump = Json::parse(SceneDump::ToJson(scene, &test::TestView::IsOpen));
  EXPECT_FALSE(FindComponent(*At(dump.at("objects"), {"Canvas", "Lobby", "ButtonPlay"}), "Button")->contains("open"));
}

TEST_F(SceneDumpTest, WritesAFileInAFolderItMakes) {
  const std::filesystem::path dir = std::filesystem::path(VELKORA_TEST_BINARY_DIR) / "scene_dump";
  // Nothing is left from an earlier run, so Write has to make both dir and nested.
  std::filesystem::remove_all(dir);
  const std::filesystem::path file = dir / "nested" / "scene.json";
  SceneDump::Write(scene, file);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), SceneDump::ToJson(scene));

  EXPECT_THROW(SceneDump::Write(scene, dir / "nested"), std::runtime_error);  // a folder is no file
}

}  // namespace
}  // namespace velkora

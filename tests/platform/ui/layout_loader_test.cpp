/*
 * Reads layouts from JSON text and from files and checks the built objects or the exact error for
 * a bad one. A binding is checked against the component and operation it names while loading, so a
 * mistake is refused with file, line, column and field path and does not wait for a click. A
 * refused layout leaves no objects behind once FlushDestroyed has run. Layouts that refer to one
 * another have to go through one LoadAll call, which accepts them in either order and refuses them
 * together.
 */
#include "platform/ui/layout_loader.h"

#include "platform/data/json.h"
#include "platform/log.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "ui_receiver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velkora {
namespace {

using test::Receiver;

class LayoutLoaderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Canvas::RegisterComponentTypes();
    ComponentRegistry::Register<Receiver>();
  }

  GameObject* Read(const std::string& text, GameObject* parent = nullptr) {
    // The file name is only a label for error messages here; the text comes from memory.
    return LayoutLoader::Read(scene, JsonValue::Parse(text, "data/ui/shop.json"), "data/ui/shop.json", parent);
  }

  LogCapture quiet;  // a refused binding is also logged when its button wakes
  // Declared after the capture and so destroyed before it, which keeps anything logged during
  // teardown captured as well.
  Scene scene;
};

// A view whose button binding line is replaced per case; the binding starts on line 5, column 18.
std::string ShopWithBinding(const std::string& binding) {
  // The last line starts with 17 spaces, which puts the binding at column 18. Changing the spaces
  // or the number of line breaks shifts the positions expected in the tests that use this text.
  return "{\"name\": \"ShopView\", \"components\": [{\"type\": \"Receiver\"}], \"children\": [\n"
         "  {\"name\": \"Panel\", \"children\": [\n"
         "    {\"name\": \"ButtonBuy\", \"components\": [\n"
         "      {\"type\": \"Image\"}, {\"type\": \"Button\", \"onClick\": [\n"
         "                 " +
         binding + "]}]}]}]}";
}

TEST_F(LayoutLoaderTest, ABindingThatDoesNotFitRefusesTheLayoutNamingWhere) {
  struct Case {
    std::string name;
    std::string binding;
    std::string what;  // the whole error line
  };
  // The position is where the offending value starts. In the first case the binding begins at
  // column 18, and target and component take it to column 71, where "ButtonBuyy" opens. A missing
  // operation has no value to point at, so the start of the binding is named, and two arguments at
  // once are reported at the operation. Target paths start from the view's root, so "Panel" is
  // ShopView/Panel.
  const std::vector<Case> cases = {
      {"unknown operation", R"({"target": "", "component": "Receiver", "operation": "ButtonBuyy"})",
       "data/ui/shop.json:5:71: ShopView/Panel/ButtonBuy.Button.onClick[0].operation: "
       "Receiver has no operation \"ButtonBuyy\""},
      {"component not on the target", R"({"target": "Panel", "component": "Receiver", "operation": "ButtonStart"})",
       "data/ui/shop.json:5:51: ShopView/Panel/ButtonBuy.Button.onClick[0].component: "
       "ShopView/Panel has no component Receiver"},
      {"no component has the operation", R"({"target": "Panel", "operation": "ButtonStart"})",
       "data/ui/shop.json:5:51: ShopView/Panel/ButtonBuy.Button.onClick[0].operation: "
       "no component on ShopView/Panel has an operation \"ButtonStart\""},
      {"a string for an int operation",
       R"({"target": "", "component": "Receiver", "operation": "ButtonChangeSortType", "stringArg": "2"})",
       "data/ui/shop.json:5:108: ShopView/Panel/ButtonBuy.Button.onClick[0].stringArg: "
       "Receiver.ButtonChangeSortType takes an int, not a string"},
      {"a bool for an int operation",
       R"({"target": "", "component": "Receiver", "operation": "ButtonChangeSortType", "boolArg": true})",
       "data/ui/shop.json:5:106: ShopView/Panel/ButtonBuy.Button.onClick[0].boolArg: "
       "Receiver.ButtonChangeSortType takes an int, not a bool"},
      {"an argument for an operation that takes none",
       R"({"target": "", "component": "Receiver", "operation": "ButtonStart", "intArg": 1})",
       "data/ui/shop.json:5:96: ShopView/Panel/ButtonBuy.Button.onClick[0].intArg: "
       "Receiver.ButtonStart takes no argument, not an int"},
      {"two arguments",
       R"({"target": "", "component": "Receiver", "operation": "ButtonOpen", "stringArg": "a", "intArg": 1})",
       "data/ui/shop.json:5:71: ShopView/Panel/ButtonBuy.Button.onClick[0].operation: "
       "more than one of intArg, floatArg, stringArg and boolArg is set"},
      {"a target path that leads nowhere", R"({"target": "Nowhere", "operation": "ButtonStart"})",
       "data/ui/shop.json:5:29: ShopView/Panel/ButtonBuy.Button.onClick[0].target: no object at path \"Nowhere\""},
      {"no operation at all", R"({"target": ""})",
       "data/ui/shop.json:5:18: ShopView/Panel/ButtonBuy.Button.onClick[0].operation: "
       "missing required field \"operation\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Read(ShopWithBinding(c.binding));
      // Reached only if nothing was thrown. The failure is not fatal, so the remaining cases still
      // run.
      ADD_FAILURE() << "loaded";
    } catch (const DataError& e) {
      EXPECT_EQ(std::string(e.what()), c.what);
    }
    // What the refused load had already built is gone after the flush. The next case uses the same
    // scene and the same names, so nothing may be left.
    scene.FlushDestroyed();
    EXPECT_EQ(scene.Find("ShopView"), nullptr);
  }
}

TEST_F(LayoutLoaderTest, AGoodLayoutLoadsAwakeUnderItsParent) {
  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* view =
      Read(ShopWithBinding(R"({"target": "", "component": "Receiver", "operation": "ButtonStart"})"), canvas);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Parent(), canvas);
  auto* button = view->Find("Panel/ButtonBuy")->GetComponent<Button>();
  // The click works right after Read, without any further step to wake the view.
  EXPECT_TRUE(canvas->GetComponent<Canvas>()->Events().Click(button->gameObject()));
  EXPECT_EQ(view->GetComponent<Receiver>()->calls, std::vector<std::string>{"ButtonStart"});
}

TEST_F(LayoutLoaderTest, TemplatesAreCheckedThoughTheyNeverWake) {
  // Objects under the template root do not wake, so the check a button makes on waking would never
  // see this mistake; the loader has to find it.
  EXPECT_THROW(Read(ShopWithBinding(R"({"target": "", "operation": "Nothing"})"), &scene.TemplateRoot()), DataError);
  GameObject* ok = Read(ShopWithBinding(R"({"target": "", "operation": "ButtonStart"})"), &scene.TemplateRoot());
  EXPECT_EQ(ok->Parent(), &scene.TemplateRoot());
}

TEST_F(LayoutLoaderTest, InputFieldEventsAreCheckedToo) {
  const std::string text = R"({"name": "StageView", "components": [{"type": "Receiver"}], "children": [
    {"name": "Field", "components": [{"type": "InputField", "contentType": "IntegerNumber",
      "onEndEdit": [{"target": "", "operation": "OnStageChange"}]}]}]})";
  try {
    Read(text);
    ADD_FAILURE() << "loaded";
  } catch (const DataError& e) {
    // The path names the objects from the root, then component, field, index and member. The
    // operation stands on the third line of the raw string, counted from 1.
    EXPECT_EQ(e.FieldPath(), "StageView/Field.InputField.onEndEdit[0].operation");
    EXPECT_EQ(e.Pos().line, 3);
  }
}

TEST_F(LayoutLoaderTest, TextsKeepTheKeysTheyWereGiven) {
  GameObject* root = Read(R"({"name": "Title", "components": [{"type": "Text", "text": "ui_shop_title",
    "fontSize": 32, "alignment": "Left", "verticalAlignment": "Top", "color": "#FF8000"}]})");
  const auto* text = root->GetComponent<Text>();
  // The loader stores the key as it stands and does not look up a text for it.
  EXPECT_EQ(text->text, "ui_shop_title");
  EXPECT_EQ(text->alignment, TextAlign::Left);
  EXPECT_EQ(text->verticalAlignment, TextVerticalAlign::Top);
  EXPECT_FLOAT_EQ(text->fontSize, 32);
  // The green part of #FF8000 is hex 80, which is 128 of 255.
  EXPECT_FLOAT_EQ(text->color.g, 128.0f / 255.0f);
}

TEST_F(LayoutLoaderTest, LoadsFromAFileAndNamesItInErrors) {
  std::filesystem::path dir = std::filesystem::path(VELKORA_TEST_BINARY_DIR) / "layout_loader_test";
  std::filesystem::create_directories(dir);
  std::filesystem::path file = dir / "broken.json";
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before Load reads it.
  std::ofstream(file) << R"({"name": "View", "components": [{"type": "Button", "onClick": [{"operation": "X"}]}]})";
  try {
    LayoutLoader::Load(scene, file.string(), nullptr);
    ADD_FAILURE() << "loaded";
  } catch (const DataError& e) {
    EXPECT_EQ(e.File(), file.string());
    EXPECT_EQ(e.FieldPath(), "View.Button.onClick[0].operation");
  }
  // A file that cannot be found is reported with the same exception type as bad content, so a
  // caller needs one handler for both.
  EXPECT_THROW(LayoutLoader::Load(scene, (dir / "missing.json").string(), nullptr), DataError);
}

// A lobby button bound to a screen whose layout comes after it, as the screen is drawn above the lobby.
class LayoutLoaderAllTest : public LayoutLoaderTest {
 protected:
  LayoutLoaderAllTest() {
    // The menu's binding names its target by the full path Canvas/ShopView, so the object needs
    // exactly this name and the layouts have to be loaded under it.
    canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    std::filesystem::create_directories(dir);
    Write("menu.json", R"({"name": "Menu", "children": [{"name": "ButtonShop", "components": [{"type": "Image"},
      {"type": "Button", "onClick": [{"target": "Canvas/ShopView", "component": "Receiver", "operation": "ButtonStart"}]}]}]})");
    Write("shop.json", R"({"name": "ShopView", "components": [{"type": "Receiver"}]})");
  }

  std::string Write(const std::string& name, const std::string& text) const {
    // Opening the stream empties an existing file, so a test can write shop.json again with other
    // content.
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  std::string File(const std::string& name) const { return (dir / name).string(); }

  // One folder a test: ctest runs them side by side.
  std::filesystem::path dir = std::filesystem::path(VELKORA_TEST_BINARY_DIR) / "layout_loader_all_test" /
                              ::testing::UnitTest::GetInstance()->current_test_info()->name();
  GameObject* canvas = nullptr;
};

TEST_F(LayoutLoaderAllTest, LayoutsLoadedTogetherReachOneAnotherWhateverTheirOrder) {
  // Alone, the menu has a target that does not exist yet, so loading the two files one after the
  // other in this order cannot work.
  EXPECT_THROW(LayoutLoader::Load(scene, File("menu.json"), canvas), DataError);
  // Clears away the refused menu; otherwise the canvas would hold more than the two children
  // counted below.
  scene.FlushDestroyed();

  // The binding is resolved only when both layouts are built, so the menu may come first. The
  // roots are returned in the order of the files.
  const std::vector<GameObject*> roots = LayoutLoader::LoadAll(scene, {File("menu.json"), File("shop.json")}, canvas);
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->Name(), "Menu");
  EXPECT_EQ(canvas->Children().size(), 2u);
  EXPECT_TRUE(canvas->GetComponent<Canvas>()->Events().Click(*roots[0]->Find("ButtonShop")));
  EXPECT_EQ(roots[1]->GetComponent<Receiver>()->calls, std::vector<std::string>{"ButtonStart"});
}

TEST_F(LayoutLoaderAllTest, OneLayoutThatDoesNotLoadRefusesThemAllNamingItsFile) {
  struct Case {
    std::string shop;
    std::string file;  // the one the error names
    std::string path;
  };
  // The error names the file that holds the mistake's position, not the one that lacks something:
  // without a Receiver on the shop it is the menu's binding that fails. In the second case the
  // unknown field price is refused in shop.json itself. Paths begin with Canvas because the
  // layouts are loaded under it.
  const std::vector<Case> cases = {
      {R"({"name": "ShopView"})", "menu.json", "Canvas/Menu/ButtonShop.Button.onClick[0].component"},
      {R"({"name": "ShopView", "components": [{"type": "Receiver", "price": 1}]})", "shop.json",
       "Canvas/ShopView.Receiver"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shop);
    Write("shop.json", c.shop);
    try {
      LayoutLoader::LoadAll(scene, {File("menu.json"), File("shop.json")}, canvas);
      ADD_FAILURE() << "loaded";
    } catch (const DataError& e) {
      EXPECT_EQ(e.File(), File(c.file));
      EXPECT_EQ(e.FieldPath(), c.path);
    }
    scene.FlushDestroyed();
    // The menu has to go as well, even when the fault is in the shop: either all layouts of the
    // call stay or none.
    EXPECT_TRUE(canvas->Children().empty());
  }
}

}  // namespace
}  // namespace velkora

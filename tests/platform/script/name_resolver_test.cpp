#include "platform/script/name_resolver.h"

#include "script_test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

class NameResolverTest : public ::testing::Test, public test::ScriptTestWorld {
 protected:
  NameResolver names{scene, &test::TestView::IsOpen};

  std::vector<GameObject*> Objects(std::string_view name) const {
    std::vector<GameObject*> out;
    for (const NameMatch& match : names.Find(name)) out.push_back(match.object);
    return out;
  }
  std::vector<GameObject*> Buttons(std::string_view name) const {
    std::vector<GameObject*> out;
    for (Button* button : names.FindButtons(name)) out.push_back(&button->gameObject());
    return out;
  }
};

TEST_F(NameResolverTest, FindsObjectsByNameOrTheEndOfTheirPath) {
  EXPECT_EQ(names.Find("ButtonPlay"), (std::vector<NameMatch>{{play, true}}));
  EXPECT_EQ(Objects("Lobby/ButtonPlay"), std::vector<GameObject*>{play});
  EXPECT_EQ(Objects("Canvas/Lobby/ButtonPlay"), std::vector<GameObject*>{play});
  EXPECT_TRUE(Objects("obby/ButtonPlay").empty());
  EXPECT_TRUE(Objects("ButtonPla").empty());
  EXPECT_TRUE(Objects("").empty());
  // Outside every canvas an active object shows.
  EXPECT_EQ(names.Find("Castle"), (std::vector<NameMatch>{{castle, true}}));
  castle->SetActive(false);
  EXPECT_EQ(names.Find("Castle"), (std::vector<NameMatch>{{castle, false}}));
}

TEST_F(NameResolverTest, KeepsDrawOrderAndMarksHiddenMatches) {
  EXPECT_EQ(names.Find("Item"), (std::vector<NameMatch>{{hiddenItem, false}, {item, true}}));
  EXPECT_EQ(names.FindVisible("Item"), item);
  hiddenItem->SetActive(true);
  EXPECT_EQ(names.FindVisible("Item"), hiddenItem);  // several visible: the first drawn
  item->SetActive(false);
  hiddenItem->SetActive(false);
  EXPECT_EQ(names.FindVisible("Item"), nullptr);
}

TEST_F(NameResolverTest, AViewShowsWhileOpenWhateverItsOwnObjectDoes) {
  EXPECT_EQ(names.Find("TestView"), (std::vector<NameMatch>{{stageObject, false}}));
  view->Open();
  EXPECT_EQ(names.Find("TestView"), (std::vector<NameMatch>{{stageObject, true}}));
  // Without the game's word on views, a component type shows as its object does.
  EXPECT_EQ(NameResolver(scene).Find("TestView"), (std::vector<NameMatch>{{stageObject, true}}));
  // An open view under a hidden parent is still open, as the game counts it.
  canvasObject->SetActive(false);
  EXPECT_EQ(names.Find("TestView"), (std::vector<NameMatch>{{stageObject, true}}));
}

TEST_F(NameResolverTest, AComponentTypeWinsOverAnObjectOfTheSameName) {
  // The object is named StageView; a second one named like the component's type must not be taken
  // for the view.
  GameObject* decoy = Place("TestView", lobby, {0, 0, 10, 10});
  EXPECT_EQ(Objects("TestView"), std::vector<GameObject*>{stageObject});
  EXPECT_EQ(Objects("Lobby/TestView"), std::vector<GameObject*>{decoy});
}

TEST_F(NameResolverTest, FollowsAComponentsReferenceFields) {
  EXPECT_EQ(names.Find("TestView.stageInputField"), (std::vector<NameMatch>{{stageField, false}}));
  EXPECT_EQ(Objects("TestView.rootView"), std::vector<GameObject*>{root});
  view->Open();
  EXPECT_EQ(names.FindVisible("TestView.stageInputField"), stageField);

  struct Bad {
    std::string name;
    std::string why;
  };
  for (const Bad& bad : {Bad{"TestView.stageIdx", "TestView.stageIdx refers to no object"},
                         Bad{"TestView.missing", "TestView.missing is not set"},
                         Bad{"TestView.nothing", "TestView has no field nothing"}}) {
    std::string why;
    EXPECT_TRUE(names.Find(bad.name, &why).empty()) << bad.name;
    EXPECT_EQ(why, bad.why);
  }
  // A dotted name whose first part is no component type on the scene is an object's name.
  GameObject* dotted = Place("v1.2", lobby, {0, 0, 10, 10});
  EXPECT_EQ(Objects("v1.2"), std::vector<GameObject*>{dotted});
}

TEST_F(NameResolverTest, ReadsReferenceFieldsByName) {
  EXPECT_EQ(NameResolver::ReadReference(*view, "rootView"), std::optional<Handled*>(root));
  EXPECT_EQ(NameResolver::ReadReference(*view, "missing"), std::optional<Handled*>(nullptr));
  EXPECT_EQ(NameResolver::ReadReference(*view, "stageIdx"), std::nullopt);
  EXPECT_EQ(NameResolver::ReadReference(*view, "nothing"), std::nullopt);
}

TEST_F(NameResolverTest, FindsButtonsByObjectAndByTheOperationTheyCall) {
  EXPECT_EQ(Buttons("ButtonPlay"), std::vector<GameObject*>{play});
  EXPECT_EQ(Buttons("Lobby/ButtonPlay"), std::vector<GameObject*>{play});
  EXPECT_EQ(Buttons("Open"), std::vector<GameObject*>{play});
  EXPECT_EQ(Buttons("TestView.Open"), std::vector<GameObject*>{play});
  // Named and bound alike, it comes once.
  EXPECT_EQ(Buttons("ButtonStart"), std::vector<GameObject*>{start});
  EXPECT_TRUE(Buttons("TestView.ButtonPlay").empty());
  EXPECT_TRUE(Buttons("Item").empty());  // objects without a button

  // A button named like an operation, drawn after one bound to it: both, in draw order.
  GameObject* named = MakeButton("Open", root, {0, 0, 10, 10}, "Named", "ButtonStart");
  EXPECT_EQ(Buttons("Open"), (std::vector<GameObject*>{play, named}));
}

}  // namespace
}  // namespace velkora

/*
 * Covers the lookups that scripts use on a running UI: finding objects by name or path, finding
 * buttons by operation or label, and asking what is visible, clickable or shown as text, then
 * clicking it. Lobby builds one canvas with two views, whose buttons are bound to Receivers on the
 * views. Two buttons share a name on purpose, so lookups must return them all, in draw order.
 * Finding ignores visibility; IsVisible and IsClickable are separate questions asked about an
 * object already found.
 */
#include "platform/ui/ui_query.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/text.h"
#include "ui_receiver.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace velkora {
namespace {

using test::Receiver;

// A lobby with a play button and a weapon screen with sort buttons, the way scripts meet them.
struct Lobby : test::UiWorld {
  Lobby() {
    // Each view is made before its buttons, because a button looks up its target by path while it
    // is built. The order of creation is also the draw order that later tests expect.
    lobbyView = Place("LobbyView", nullptr, {0, 0, 1280, 720});
    lobbyView->AddComponent<Receiver>();
    play = Button(lobbyView, "ButtonPlay", {500, 600, 200, 80}, "ui_play", "LobbyView", "ButtonStart", 0);
    weaponView = Place("WeaponView", nullptr, {0, 0, 1280, 720});
    weapons = weaponView->AddComponent<Receiver>();
    sortGrade = Button(weaponView, "ButtonSort", {100, 100, 100, 50}, "Grade", "WeaponView", "ButtonChangeSortType", 2);
    sortRarity =
        Button(weaponView, "ButtonSort", {200, 100, 100, 50}, "Rarity", "WeaponView", "ButtonChangeSortType", 1);
  }
  // Inside Lobby and the classes derived from it, this method hides the component type of the same
  // name, which is why the type is written as velkora::Button there.
  GameObject* Button(GameObject* parent, std::string name, Rect rect, std::string label, std::string target,
                     std::string operation, int arg) {
    GameObject* object = Panel(std::move(name), parent, rect);
    auto* button = object->AddComponent<velkora::Button>();
    // The target is given as a view's name directly below the canvas, and arg is the fixed int
    // handed to the operation on a click.
    button->onClick.bindings.push_back({scene.Find("Canvas/" + target), "", std::move(operation), arg, 0.0f, ""});
    GameObject* text = Place("Label", object, {0, 0, rect.width, rect.height});
    text->AddComponent<Text>()->SetText(std::move(label));
    return object;
  }

  GameObject* lobbyView = nullptr;
  GameObject* play = nullptr;
  GameObject* weaponView = nullptr;
  Receiver* weapons = nullptr;
  GameObject* sortGrade = nullptr;
  GameObject* sortRarity = nullptr;
};

class UiQueryTest : public ::testing::Test, public Lobby {};

// Turns buttons into their objects, keeping the order, so results can be compared with the objects
// Lobby stores.
std::vector<GameObject*> Objects(const std::vector<velkora::Button*>& buttons) {
  std::vector<GameObject*> out;
  for (velkora::Button* b : buttons) out.push_back(&b->gameObject());
  return out;
}

TEST_F(UiQueryTest, FindsByNameOrPathInDrawOrder) {
  EXPECT_EQ(UiQuery::FindObjects(scene, "ButtonSort"), (std::vector<GameObject*>{sortGrade, sortRarity}));
  // A path may start at any ancestor: with or without Canvas in front, it names the same button,
  // as long as each part is a whole name.
  EXPECT_EQ(UiQuery::FindObjects(scene, "LobbyView/ButtonPlay"), std::vector<GameObject*>{play});
  EXPECT_EQ(UiQuery::FindObjects(scene, "Canvas/LobbyView/ButtonPlay"), std::vector<GameObject*>{play});
  EXPECT_TRUE(UiQuery::FindObjects(scene, "byView/ButtonPlay").empty());  // whole names only
  EXPECT_TRUE(UiQuery::FindObjects(scene, "").empty());
  weaponView->SetActive(false);
  EXPECT_EQ(UiQuery::FindObjects(scene, "ButtonSort").size(), 2u);  // hidden ones too
}

TEST_F(UiQueryTest, FindsButtonsByTheOperationTheyCall) {
  EXPECT_EQ(Objects(UiQuery::FindButtonsByOperation(scene, "Receiver.ButtonChangeSortType")),
            (std::vector<GameObject*>{sortGrade, sortRarity}));
  // The component in front of the dot is optional. If given, it must be the component's type:
  // WeaponView is an object's name, so the lookup after this one finds nothing.
  EXPECT_EQ(Objects(UiQuery::FindButtonsByOperation(scene, "ButtonStart")), std::vector<GameObject*>{play});
  EXPECT_TRUE(UiQuery::FindButtonsByOperation(scene, "WeaponView.ButtonStart").empty());
  EXPECT_EQ(sortGrade->GetComponent<velkora::Button>()->BoundOperations(),
            std::vector<std::string>{"Receiver.ButtonChangeSortType"});
}

TEST_F(UiQueryTest, FindsButtonsByLabel) {
  EXPECT_EQ(Objects(UiQuery::FindButtonsByLabel(scene, "Rarity")), std::vector<GameObject*>{sortRarity});
  // Labels must match as a whole; the start of one is not enough.
  EXPECT_TRUE(UiQuery::FindButtonsByLabel(scene, "Rar").empty());
}

TEST_F(UiQueryTest, VisibleMeansActiveOnTheCanvasUnclippedAndNotFadedOut) {
  struct Case {
    std::string name;
    // Works on the Lobby passed in and not on the fixture's own, so the changes made by one case
    // cannot reach another.
    std::function<GameObject*(Lobby&)> arrange;  // returns the object asked about
    bool visible;
  };
  // Visible asks for some part to show, not all of it: at x = 1200, 80 of the button's 200 units
  // are still on the 1280 wide canvas, while at 1300 none are. Half alpha counts as visible; only
  // 0 hides. The list's row starts at 150, below a clip that ends at 100. An object outside every
  // canvas has no such limits and counts as visible while active.
  const std::vector<Case> cases = {
      {"as built", [](Lobby& l) { return l.play; }, true},
      {"hidden itself",
       [](Lobby& l) {
         l.play->SetActive(false);
         return l.play;
       },
       false},
      {"its view hidden",
       [](Lobby& l) {
         l.lobbyView->SetActive(false);
         return l.play;
       },
       false},
      {"faded out",
       [](Lobby& l) {
         l.lobbyView->AddComponent<CanvasGroup>()->alpha = 0;
         return l.play;
       },
       false},
      {"half faded",
       [](Lobby& l) {
         l.lobbyView->AddComponent<CanvasGroup>()->alpha = 0.5f;
         return l.play;
       },
       true},
      {"moved off the canvas",
       [](Lobby& l) {
         l.play->GetComponent<RectTransform>()->anchoredPosition = {1300, 600};
         return l.play;
       },
       false},
      {"partly on the canvas",
       [](Lobby& l) {
         l.play->GetComponent<RectTransform>()->anchoredPosition = {1200, 600};
         return l.play;
       },
       true},
      {"scaled to nothing",
       [](Lobby& l) {
         l.play->transform().SetLocalScale({0, 0});
         return l.play;
       },
       false},
      {"scrolled out of a list",
       [](Lobby& l) {
         GameObject* list = l.Place("List", nullptr, {0, 0, 300, 100});
         list->AddComponent<ScrollList>();
         return l.Place("Row", list, {0, 150, 300, 100});
       },
       false},
      {"an object outside every canvas", [](Lobby& l) { return l.scene.CreateObject("BattleField"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lobby l;
    GameObject* object = c.arrange(l);
    EXPECT_EQ(UiQuery::IsVisible(*object), c.visible);
  }
}

TEST_F(UiQueryTest, ClickableMeansVisibleAndInteractable) {
  auto* button = play->GetComponent<velkora::Button>();
  EXPECT_TRUE(UiQuery::IsClickable(*button));
  // The button stays visible, so this isolates the second condition.
  button->interactable = false;
  EXPECT_FALSE(UiQuery::IsClickable(*button));
}

TEST_F(UiQueryTest, ReadsWhatAnObjectShows) {
  EXPECT_EQ(UiQuery::TextOf(*sortGrade), "Grade");
  // The text may be on the object itself or, as with the button above, on a child.
  EXPECT_EQ(UiQuery::TextOf(*sortGrade->FindChild("Label")), "Grade");
  GameObject* field = Place("StageInput", nullptr, {0, 0, 100, 40});
  // The display Text is added before the input field, whose SetText then has somewhere to show the
  // content.
  Place("Text", field, {0, 0, 100, 40})->AddComponent<Text>();
  field->AddComponent<InputField>()->SetText("12");
  EXPECT_EQ(UiQuery::TextOf(*field), "12");
  EXPECT_EQ(UiQuery::TextOf(*scene.CreateObject("Empty")), "");
  std::vector<std::string> shown;
  for (Text* t : UiQuery::VisibleTexts(scene)) shown.push_back(t->text);
  // The order is the draw order: the lobby, the weapon view, then the field, which was added to
  // the canvas last. Texts hold what was set, so the play button still reports its key.
  EXPECT_EQ(shown, (std::vector<std::string>{"ui_play", "Grade", "Rarity", "12"}));
}

TEST_F(UiQueryTest, AScriptClickRunsTheBindingAsAPointerWould) {
  EXPECT_TRUE(UiQuery::Click(*sortRarity));
  // The 1 is the int fixed in this button's binding; its twin of the same name would have passed
  // 2, so this also shows that the right object was clicked.
  EXPECT_EQ(weapons->calls, std::vector<std::string>{"ButtonChangeSortType 1"});
  // An object outside every canvas cannot be clicked, and the caller learns that from the return
  // value.
  EXPECT_FALSE(UiQuery::Click(*scene.CreateObject("NotUi")));
  EXPECT_EQ(UiQuery::CanvasRect(*sortRarity), (Rect{200, 100, 100, 50}));
}

}  // namespace
}  // namespace velkora

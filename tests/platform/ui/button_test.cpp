/*
 * Loads a small view from JSON, or builds one in code, then drives it with pointer events and
 * checks what the button calls, how it is drawn and what is logged. The Receiver bound to the
 * button records its calls as strings, so a test compares lists and sees the order as well as the
 * arguments. Presses go in through Events(), and Draw() yields the commands from which the drawn
 * colour is read. A test that loads a view per case destroys the old one before the next load.
 */
#include "platform/ui/button.h"

#include "platform/data/json.h"
#include "platform/log.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/layout_loader.h"
#include "platform/ui/text.h"
#include "ui_receiver.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

using test::Receiver;

class ButtonTest : public test::UiTest {
 protected:
  static void SetUpTestSuite() {
    // Layouts name component types as strings, so the types have to be registered before the first
    // layout is read. The registry is not part of a scene, so once for the suite is enough.
    Canvas::RegisterComponentTypes();
    ComponentRegistry::Register<Receiver>();
  }

  // A view with one button at (10, 10, 100x50) whose onClick is `bindings` (JSON).
  Button* Load(const std::string& bindings) {
    // The Receiver sits on the view's root, which is what a binding with an empty target path
    // means. The bindings are pasted in as raw JSON, so they have to form a complete array.
    std::string text = R"({"name": "WeaponView", "components": [{"type": "Receiver"}], "children": [
      {"name": "ButtonSort", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [10, 10], "sizeDelta": [100, 50]},
        {"type": "Image"},
        {"type": "Button", "onClick": )" +
                       bindings + R"(}]}]})";
    view = LayoutLoader::Read(scene, JsonValue::Parse(text, "weapon_view.json"), "weapon_view.json", canvasObject);
    receiver = view->GetComponent<Receiver>();
    return view->Find("ButtonSort")->GetComponent<Button>();
  }

  // Both pointers belong to the newest Load. Another Load overwrites them but leaves the earlier
  // view in the scene, and after the view is destroyed neither may be used.
  GameObject* view = nullptr;
  Receiver* receiver = nullptr;
};

TEST_F(ButtonTest, AClickCallsTheBoundOperationWithItsArgument) {
  struct Case {
    std::string name;
    std::string bindings;
    std::vector<std::string> calls;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {"int argument",
       R"([{"target": "", "component": "Receiver", "operation": "ButtonChangeSortType", "intArg": 2}])",
       {"ButtonChangeSortType 2"},
       {"Receiver.ButtonChangeSortType"}},
      {"string argument",
       R"([{"target": "", "component": "Receiver", "operation": "ButtonOpen", "stringArg": "Shop"}])",
       {"ButtonOpen Shop"},
       {"Receiver.ButtonOpen"}},
      {"float argument",
       R"([{"target": "", "component": "Receiver", "operation": "SetVolume", "floatArg": 0.5}])",
       {"SetVolume 0.500000"},
       {"Receiver.SetVolume"}},
      {"no argument",
       R"([{"target": "", "component": "Receiver", "operation": "ButtonStart"}])",
       {"ButtonStart"},
       {"Receiver.ButtonStart"}},
      {"bool argument",
       R"([{"target": "", "component": "Receiver", "operation": "ButtonBgmOnOff", "boolArg": true}])",
       {"ButtonBgmOnOff true"},
       {"Receiver.ButtonBgmOnOff"}},
      {"a bool operation bound with false or without its argument gets false",
       R"([{"target": "", "operation": "ButtonBgmOnOff", "boolArg": false}, {"target": "", "operation": "ButtonBgmOnOff"}])",
       {"ButtonBgmOnOff false", "ButtonBgmOnOff false"},
       {"Receiver.ButtonBgmOnOff", "Receiver.ButtonBgmOnOff"}},
      {"an int operation bound without its argument gets 0",
       R"([{"target": "", "component": "Receiver", "operation": "ButtonChangeSortType"}])",
       {"ButtonChangeSortType 0"},
       {"Receiver.ButtonChangeSortType"}},
      {"the component found by the operation",
       R"([{"target": "", "operation": "ButtonStart"}])",
       {"ButtonStart"},
       {"Receiver.ButtonStart"}},
      {"several, in order",
       R"([{"target": "", "operation": "ButtonStart"},
           {"target": "", "operation": "ButtonChangeSortType", "intArg": 4}])",
       {"ButtonStart", "ButtonChangeSortType 4"},
       {"Receiver.ButtonStart", "Receiver.ButtonChangeSortType"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Button* button = Load(c.bindings);
    // The component is part of the name even when the binding leaves it out and it is found by its
    // operation.
    EXPECT_EQ(button->BoundOperations(), c.names);
    // The button covers 10 to 110 in x and 10 to 60 in y, so (20, 20) hits it.
    Events().PointerDown({20, 20});
    Events().PointerUp({20, 20});
    EXPECT_EQ(receiver->calls, c.calls);
    // The next case puts the same view at the same spot; without this two buttons would lie under
    // its press. The receiver goes with the view, so its calls are checked first.
    scene.Destroy(view);
    scene.FlushDestroyed();
  }
}

TEST_F(ButtonTest, ABindingWithoutTargetCallsItsOwnObject) {
  GameObject* object = Panel("Start", nullptr, {0, 0, 100, 100});
  auto* own = object->AddComponent<Receiver>();
  auto* button = object->AddComponent<Button>();
  // The empty first member is a null target, which means the button's own object, unlike an empty
  // path in a layout, which means the view's root.
  button->onClick.bindings.push_back({{}, "Receiver", "ButtonStart", 0, 0.0f, ""});
  EXPECT_TRUE(Events().Click(*object));
  EXPECT_EQ(own->calls, std::vector<std::string>{"ButtonStart"});
}

TEST_F(ButtonTest, CallbacksOfGameCodeRunAfterTheBindings) {
  Button* button = Load(R"([{"target": "", "operation": "ButtonStart"}])");
  std::vector<std::string> order;
  // Records how many calls the receiver has at that moment: "first 1" shows that the binding had
  // already run when the listener did.
  int first = button->onClick.AddListener([&] { order.push_back("first " + std::to_string(receiver->calls.size())); });
  button->onClick.AddListener([&] { order.push_back("second"); });
  Events().Click(button->gameObject());
  // AddListener returned the id that removes this one listener, so the second click adds only
  // "second" to the list.
  button->onClick.RemoveListener(first);
  Events().Click(button->gameObject());
  EXPECT_EQ(order, (std::vector<std::string>{"first 1", "second", "second"}));
}

TEST_F(ButtonTest, NotInteractableMeansNoCallAndTheDisabledLook) {
  struct Case {
    std::string name;
    std::function<void(Button&)> arrange;
  };
  const std::vector<Case> cases = {
      {"own flag off", [](Button& b) { b.interactable = false; }},
      {"a group above turns interaction off",
       [](Button& b) { b.gameObject().Parent()->AddComponent<CanvasGroup>()->interactable = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Button* button = Load(R"([{"target": "", "operation": "ButtonStart"}])");
    // The view is already awake here, so a change made later has to count at the next press.
    c.arrange(*button);
    Events().PointerDown({20, 20});
    Events().PointerUp({20, 20});
    EXPECT_TRUE(receiver->calls.empty());
    EXPECT_EQ(button->CurrentState(), Button::State::Disabled);
    Draw();
    EXPECT_EQ(button->TargetImage()->Tint(), button->disabledColor);
    scene.Destroy(view);
    scene.FlushDestroyed();
  }
}

TEST_F(ButtonTest, TheTargetImageIsTintedForHoverAndPressButKeepsItsOwnColour) {
  Button* button = Load(R"([{"target": "", "operation": "ButtonStart"}])");
  Image* image = button->TargetImage();
  // Grey has 0.5 in each colour channel, hence the factor below: the drawn colour is the image's
  // own colour times the tint of the state.
  image->color = Color::Grey();
  auto tintDrawn = [&] {
    DrawList list = Draw();
    for (const DrawCommand& command : list.Commands()) {
      // The button's image is the first rectangle drawn. With none drawn the result is Clear,
      // which fails the comparisons.
      if (const auto* rect = std::get_if<DrawRectCommand>(&command)) return rect->color;
    }
    return Color::Clear();
  };
  EXPECT_EQ(tintDrawn(), Color::Grey());
  Events().PointerMove({20, 20});
  EXPECT_EQ(button->CurrentState(), Button::State::Highlighted);
  EXPECT_FLOAT_EQ(tintDrawn().r, 0.5f * button->highlightedColor.r);
  Events().PointerDown({20, 20});
  EXPECT_EQ(button->CurrentState(), Button::State::Pressed);
  EXPECT_FLOAT_EQ(tintDrawn().r, 0.5f * button->pressedColor.r);
  Events().PointerUp({20, 20});
  // The pointer has to leave the button, since after the release alone it would still be over it.
  Events().PointerMove({600, 600});
  EXPECT_EQ(button->CurrentState(), Button::State::Normal);
  EXPECT_EQ(tintDrawn(), Color::Grey());
  EXPECT_EQ(image->color, Color::Grey());
}

TEST_F(ButtonTest, ALabelPassesTheClickToItsButton) {
  Button* button = Load(R"([{"target": "", "operation": "ButtonStart"}])");
  GameObject* label = scene.CreateObject("Label", &button->gameObject());
  label->AddComponent<RectTransform>()->StretchToParent();
  // The label covers the whole button and takes the hit itself, so the click has to climb to the
  // parent.
  label->AddComponent<Text>()->raycastTarget = true;
  Events().PointerDown({30, 30});
  Events().PointerUp({30, 30});
  EXPECT_EQ(receiver->calls, std::vector<std::string>{"ButtonStart"});
}

TEST_F(ButtonTest, ABadBindingMadeInCodeIsLoggedWhenTheButtonWakes) {
  LogCapture log;
  GameObject* object = Panel("Broken", nullptr, {0, 0, 10, 10});
  object->AddComponent<Receiver>();
  {
    // Waking is held back until the scope closes, so the binding is in place when the button
    // checks itself. Without the scope the check would come before the push_back.
    Scene::ConstructionScope scope(scene);
    auto* button = object->AddComponent<Button>();
    button->onClick.bindings.push_back({{}, "Receiver", "ButtonStrat", 0, 0.0f, ""});
  }
  EXPECT_EQ(log.Count("Canvas/Broken.Button.onClick[0].operation: Receiver has no operation \"ButtonStrat\""), 1);
  // A second capture started after the waking counts what the click logs.
  LogCapture clickLog;
  Events().Click(*object);
  EXPECT_EQ(clickLog.Count("Receiver.ButtonStrat not called"), 1);
}

}  // namespace
}  // namespace velkora

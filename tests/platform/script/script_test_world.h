#pragma once
// A small game for the scenario driver's tests, built in code: a lobby with a play button that opens a
// stage screen (a view with a root object, a start button and a stage-number field), two items of one
// name, and a castle outside the canvas.
//
//   Canvas
//     Lobby        ButtonPlay (label "Play", calls StageView.Open), Item (hidden), Item
//     StageView    [TestView]  RootView (hidden): ButtonStart (label "Start"), StageField (integer input)
//   Castle

#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <optional>
#include <string>
#include <vector>

namespace velkora::test {

// A screen as the game has them: its visible content under `rootView`, operations for buttons.
class TestView : public Component {
  VELKORA_COMPONENT(TestView)

 public:
  Ref<GameObject> rootView;
  Ref<InputField> stageInputField;
  Ref<GameObject> missing;  // never set
  int32_t stageIdx = 0;
  std::vector<std::string> calls;

  void Fields(FieldVisitor& v) override {
    v("rootView", rootView);
    v("stageInputField", stageInputField);
    v("missing", missing);
    v("stageIdx", stageIdx);
  }
  static void Operations(OperationList& ops) {
    ops.Add("Open", &TestView::Open);
    ops.Add("ButtonStart", &TestView::ButtonStart);
    ops.Add("OnStage", &TestView::OnStage);
    ops.Add("Choose", &TestView::Choose);
    ops.Add("Toggle", &TestView::Toggle);
  }

  void Open() { rootView->SetActive(true); }
  void ButtonStart() { calls.push_back("ButtonStart"); }
  void OnStage(int stage) {
    stageIdx = stage;
    calls.push_back("OnStage " + std::to_string(stage));
  }
  void Choose(const std::string& item) { calls.push_back("Choose " + item); }
  void Toggle(bool on) { calls.push_back(on ? "Toggle true" : "Toggle false"); }

  // What the game tells the driver of its views.
  static std::optional<bool> IsOpen(const Component& component) {
    const auto* view = dynamic_cast<const TestView*>(&component);
    if (!view) return std::nullopt;
    return view->rootView && view->rootView->ActiveSelf();
  }
};

class ScriptTestWorld {
 public:
  ScriptTestWorld() {
    canvasObject = scene.CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    lobby = Place("Lobby", canvasObject, {0, 0, 1280, 720});
    stageObject = scene.CreateObject("StageView", canvasObject);
    view = stageObject->AddComponent<TestView>();
    root = Place("RootView", stageObject, {0, 0, 1280, 720});
    play = MakeButton("ButtonPlay", lobby, {100, 600, 200, 80}, "Play", "Open");
    hiddenItem = Place("Item", lobby, {400, 100, 50, 50});
    hiddenItem->SetActive(false);
    item = Place("Item", lobby, {500, 100, 50, 50});
    start = MakeButton("ButtonStart", root, {900, 600, 200, 80}, "Start", "ButtonStart");
    stageField = Place("StageField", root, {500, 300, 200, 60});
    stageField->AddComponent<Image>();
    auto* field = stageField->AddComponent<InputField>();
    field->contentType = InputContentType::IntegerNumber;
    field->onEndEdit.bindings.push_back({stageObject, "TestView", "OnStage", 0, 0.0f, ""});
    Place("Text", stageField, {0, 0, 200, 60})->AddComponent<Text>();
    view->rootView = root;
    view->stageInputField = field;
    root->SetActive(false);
    castle = scene.CreateObject("Castle");
  }
  virtual ~ScriptTestWorld() = default;
  ScriptTestWorld(const ScriptTestWorld&) = delete;
  ScriptTestWorld& operator=(const ScriptTestWorld&) = delete;

  GameObject* Place(std::string name, GameObject* parent, Rect rect) {
    GameObject* object = scene.CreateObject(std::move(name), parent);
    object->AddComponent<RectTransform>()->PlaceAt(rect);
    return object;
  }

  // A button with an image and a label, calling `operation` of the stage view.
  GameObject* MakeButton(std::string name, GameObject* parent, Rect rect, std::string label, std::string operation) {
    GameObject* object = Place(std::move(name), parent, rect);
    object->AddComponent<Image>();
    object->AddComponent<Button>()->onClick.bindings.push_back(
        {stageObject, "TestView", std::move(operation), 0, 0.0f, ""});
    Place("Label", object, {0, 0, rect.width, rect.height})->AddComponent<Text>()->SetText(std::move(label));
    return object;
  }

  Scene scene;
  GameObject* canvasObject = nullptr;
  GameObject* lobby = nullptr;
  GameObject* stageObject = nullptr;
  TestView* view = nullptr;
  GameObject* root = nullptr;
  GameObject* play = nullptr;
  GameObject* hiddenItem = nullptr;
  GameObject* item = nullptr;
  GameObject* start = nullptr;
  GameObject* stageField = nullptr;
  GameObject* castle = nullptr;
};

}  // namespace velkora::test

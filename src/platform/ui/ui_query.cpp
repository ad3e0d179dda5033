/*
 * Searches the scene for objects and widgets, and judges from their computed canvas nodes whether
 * a player could see them. The button and text searches gather every candidate from the scene and
 * then erase those that do not fit, which keeps the scene's order. Visibility is the shared test
 * behind the visible texts, the clickable check and the text read from descendants. Clicking does
 * not ask for it here: that decision is left to the canvas's event system.
 */
#include "platform/ui/ui_query.h"

#include "platform/render/canvas_layout.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_walker.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

#include <algorithm>

namespace velkora {

namespace {

// The full reference canvas, used as the screen for visibility and as the rect of objects outside
// a canvas.
constexpr Rect kCanvas{0.0f, 0.0f, static_cast<float>(CanvasLayout::kReferenceWidth),
                       static_cast<float>(CanvasLayout::kReferenceHeight)};

// Rects that merely touch do not overlap: x 0 with width 10 against x 10 leaves a width of 0. A
// rect without area overlaps nothing.
bool Overlaps(Rect a, Rect b) {
  float width = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  float height = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return width > 0.0f && height > 0.0f;
}

// The match must begin at a path segment: "LobbyView/ButtonPlay" fits "Root/LobbyView/ButtonPlay"
// but not "Root/OldLobbyView/ButtonPlay", where the character before the match is not '/'.
bool PathEndsWith(const GameObject& object, std::string_view path) {
  std::string full = object.Path();
  if (full.size() < path.size() || full.compare(full.size() - path.size(), path.size(), path) != 0) return false;
  return full.size() == path.size() || full[full.size() - path.size() - 1] == '/';
}

// Adds the object before going into its children, which gives the depth-first draw order.
void Collect(GameObject& object, std::string_view name, bool isPath, std::vector<GameObject*>& out) {
  if (isPath ? PathEndsWith(object, name) : object.Name() == name) out.push_back(&object);
  for (GameObject* child : object.Children()) Collect(*child, name, isPath, out);
}

}  // namespace

std::vector<GameObject*> UiQuery::FindObjects(const Scene& scene, std::string_view name) {
  std::vector<GameObject*> out;
  if (name.empty()) return out;
  bool isPath = name.find('/') != std::string_view::npos;
  for (GameObject* root : scene.Roots()) Collect(*root, name, isPath, out);
  return out;
}

std::vector<Button*> UiQuery::FindButtonsByOperation(const Scene& scene, std::string_view operation) {
  std::vector<Button*> buttons;
  scene.FindAll(buttons, true);
  std::erase_if(buttons, [&](Button* b) { return !b->onClick.Calls(b->gameObject(), operation); });
  return buttons;
}

std::vector<Button*> UiQuery::FindButtonsByLabel(const Scene& scene, std::string_view text) {
  std::vector<Button*> buttons;
  scene.FindAll(buttons, true);
  std::erase_if(buttons, [&](Button* b) {
    std::vector<Text*> labels = b->gameObject().GetComponentsInChildren<Text>(true);
    return std::none_of(labels.begin(), labels.end(), [&](const Text* t) { return t->text == text; });
  });
  return buttons;
}

std::vector<Text*> UiQuery::VisibleTexts(const Scene& scene) {
  std::vector<Text*> texts;
  scene.FindAll(texts, false);
  // The component's own switch is tested here because IsVisible looks at the object alone.
  std::erase_if(texts, [](Text* t) { return !t->Enabled() || !IsVisible(t->gameObject()); });
  return texts;
}

// The cheap active test comes first; the canvas node is computed only for active objects under a
// canvas.
bool UiQuery::IsVisible(const GameObject& object) {
  if (!object.ActiveInHierarchy()) return false;
  if (!Canvas::Of(object)) return true;
  CanvasNode node = CanvasWalker::NodeOf(object);
  if (node.alpha <= 0.0f || !Overlaps(node.rect, kCanvas)) return false;
  // The clip is a second condition on top of the canvas test, and applies only when the node is
  // clipped.
  return !node.clipped || Overlaps(node.rect, node.clip);
}

bool UiQuery::IsClickable(const Button& button) { return IsVisible(button.gameObject()) && button.IsInteractable(); }

Rect UiQuery::CanvasRect(const GameObject& object) {
  if (!Canvas::Of(object)) return kCanvas;
  return CanvasWalker::NodeOf(object).rect;
}

// An input field or a Text on the object itself answers even when its text is empty or hidden;
// only texts found below it must be visible.
std::string UiQuery::TextOf(const GameObject& object) {
  if (const auto* field = object.GetComponent<InputField>()) return field->GetText();
  if (const auto* text = object.GetComponent<Text>()) return text->text;
  for (const Text* text : object.GetComponentsInChildren<Text>(false)) {
    if (IsVisible(text->gameObject())) return text->text;
  }
  return {};
}

bool UiQuery::Click(GameObject& object) {
  Canvas* canvas = Canvas::Of(object);
  return canvas && canvas->Events().Click(object);
}

}  // namespace velkora

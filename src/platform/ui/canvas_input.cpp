/*
 * Offers each input to the scene's outermost canvases in turn until one reports that it took it. A
 * taken press also records its canvas, and until the release, moves and the release itself go to
 * that canvas alone, so a drag keeps its target while it passes over another canvas. The list of
 * canvases is rebuilt from the scene whenever it is needed, so a canvas needs no registration
 * here.
 */
#include "platform/ui/canvas_input.h"

#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"

namespace velkora {

const std::vector<Canvas*>& CanvasInput::TopFirst() {
  found_.clear();
  scene_.FindAll(found_);
  order_.clear();
  for (auto it = found_.rbegin(); it != found_.rend(); ++it) {
    // A canvas inside another belongs to the outer one's events.
    const GameObject* parent = (*it)->gameObject().Parent();
    if ((*it)->IsActiveAndEnabled() && !(parent && Canvas::Of(*parent))) order_.push_back(*it);
  }
  return order_;
}

bool CanvasInput::PointerDown(Vec2 position) {
  for (Canvas* canvas : TopFirst()) {
    if (canvas->Events().PointerDown(position)) {
      pressed_ = canvas;
      return true;
    }
  }
  pressed_.Reset();
  return false;
}

bool CanvasInput::PointerMove(Vec2 position) {
  if (Canvas* canvas = pressed_.Get()) return canvas->Events().PointerMove(position);
  // The move is sent before `taken` is tested, so a canvas that takes it does not keep it from the
  // rest.
  bool taken = false;
  // Without a press every canvas follows the pointer, so hovering ends where it left.
  for (Canvas* canvas : TopFirst()) taken = canvas->Events().PointerMove(position) || taken;
  return taken;
}

bool CanvasInput::PointerUp(Vec2 position) {
  Canvas* canvas = pressed_.Get();
  // Forgotten before the release is passed on, so handlers run with no press held here.
  pressed_.Reset();
  return canvas && canvas->Events().PointerUp(position);
}

bool CanvasInput::Wheel(float notches) {
  for (Canvas* canvas : TopFirst()) {
    if (canvas->Events().Wheel(notches)) return true;
  }
  return false;
}

bool CanvasInput::TextInput(std::string_view utf8) {
  for (Canvas* canvas : TopFirst()) {
    if (canvas->Events().TextInput(utf8)) return true;
  }
  return false;
}

bool CanvasInput::Key(UiKey key) {
  for (Canvas* canvas : TopFirst()) {
    if (canvas->Events().Key(key)) return true;
  }
  return false;
}

bool CanvasInput::WantsTextInput() {
  for (Canvas* canvas : TopFirst()) {
    if (canvas->Events().WantsTextInput()) return true;
  }
  return false;
}

}  // namespace velkora

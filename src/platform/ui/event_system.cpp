/*
 * Turns pointer and key calls into handler calls on the objects of one canvas. A pointer call
 * raycasts, updates the hover chain, then presses, drags or releases. Press records who gets the
 * release, the click and the drag; Release copies and clears that record before it calls anyone.
 * Keyboard calls need no raycast: they go to the selected object, which a press chooses.
 * lastPosition_ is where each event's delta starts, while position_ is the point the wheel acts
 * on.
 */
#include "platform/ui/event_system.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_walker.h"

#include <algorithm>

namespace velkora {

namespace {

template <class Handler>
bool HasHandler(const GameObject& object) {
  return std::any_of(object.Components().begin(), object.Components().end(), [](const auto& c) {
    // A disabled handler does not count, so the event passes on to an ancestor that has a live
    // one.
    return c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get()) != nullptr;
  });
}

// The nearest object from `hit` up to the canvas's own object that has a Handler.
template <class Handler>
GameObject* FindInChain(GameObject* hit, const GameObject& top) {
  for (GameObject* o = hit; o; o = o->Parent()) {
    if (HasHandler<Handler>(*o)) return o;
    // The canvas's own object is tested before the walk stops, so a handler there catches what
    // nothing below it took.
    if (o == &top) break;
  }
  return nullptr;
}

// Every live handler on `object`, gathered before any is called: a handler may hide the object, and
// the others on it still hear of the event they were hit by.
template <class Handler, class Call>
void Send(GameObject* object, Call&& call) {
  // Callers pass on the result of FindInChain unchecked, and null means nobody handles the event.
  if (!object) return;
  std::vector<Handler*> handlers;
  for (const auto& c : object->Components()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<Handler*>(c.get())) handlers.push_back(h);
  }
  for (Handler* h : handlers) call(*h);
}

bool IsLive(const GameObject* object) { return object && object->ActiveInHierarchy() && !object->IsBeingDestroyed(); }

}  // namespace

GameObject* EventSystem::Raycast(Vec2 position) const { return canvas_.Raycast(position); }

PointerEvent EventSystem::MakeEvent(Vec2 position) const {
  PointerEvent event;
  event.position = position;
  event.pressPosition = pressPosition_;
  // Measured from lastPosition_, so that may move on only after the event is made.
  event.delta = position - lastPosition_;
  return event;
}

bool EventSystem::PointerDown(Vec2 position) {
  position_ = position;
  GameObject* hit = Raycast(position);
  // Hover goes first, so an object hears of the pointer's arrival before the press, even when the
  // pointer jumped there without a move.
  UpdateHover(hit, position);
  return Press(hit, position);
}

bool EventSystem::PointerMove(Vec2 position) {
  position_ = position;
  GameObject* hit = Raycast(position);
  UpdateHover(hit, position);
  if (!pressed_) {
    lastPosition_ = position;
    return hit != nullptr;
  }
  PointerEvent event = MakeEvent(position);
  GameObject* dragObject = dragTarget_.Get();
  // With a threshold of 10, a press at x 0 followed by moves to 6 and 12 sends nothing for the
  // first; the second begins the drag with a delta of 12, not 6.
  if (!dragging_ && IsLive(dragObject) && Vec2::Distance(position, pressPosition_) >= dragThreshold) {
    dragging_ = true;
    clickCandidate_.Reset();
    // The first drag step carries everything moved since the press, so nothing under the threshold is
    // lost.
    event.delta = position - pressPosition_;
    Send<DragHandler>(dragObject, [&](DragHandler& h) { h.OnBeginDrag(event); });
  }
  // Asked again because OnBeginDrag may have hidden the object. The move that begins a drag sends
  // OnDrag too, with the same event.
  if (dragging_ && IsLive(dragTarget_.Get())) {
    Send<DragHandler>(dragTarget_.Get(), [&](DragHandler& h) { h.OnDrag(event); });
  }
  lastPosition_ = position;
  // During a press the answer is whether the press was taken, not what lies under the pointer now,
  // so a drag that leaves the widgets is not handed to the game halfway.
  return pressTaken_;
}

bool EventSystem::PointerUp(Vec2 position) {
  // A release away from the last known point plays the missing move first, so a drag can still
  // begin or take its last step before it ends.
  if (pressed_ && position != lastPosition_) PointerMove(position);
  position_ = position;
  GameObject* hit = Raycast(position);
  UpdateHover(hit, position);
  if (!pressed_) return hit != nullptr;
  return Release(hit, position);
}

bool EventSystem::Press(GameObject* hit, Vec2 position) {
  // A press that never saw its release (a lost window focus) ends where the new one begins.
  if (pressed_) Release(hit, position);
  const GameObject& top = canvas_.gameObject();
  pressed_ = true;
  pressTaken_ = hit != nullptr;
  dragging_ = false;
  // Both points start at the press, so OnPointerDown sees a delta of zero and the drag distance
  // counts from here.
  pressPosition_ = position;
  lastPosition_ = position;

  // The old focus ends its edit before the new press acts.
  Select(FindInChain<SelectHandler>(hit, top));

  // The targets are sought separately and may differ: on an icon that only handles clicks, inside
  // a list that only handles drags, the icon becomes the click candidate and the list the drag
  // target.
  GameObject* down = FindInChain<PointerDownHandler>(hit, top);
  GameObject* click = FindInChain<PointerClickHandler>(hit, top);
  // An object that handles only clicks is still recorded as pressed, so up handlers on it hear of
  // the release.
  press_ = down ? down : click;
  clickCandidate_ = click;
  dragTarget_ = FindInChain<DragHandler>(hit, top);
  PointerEvent event = MakeEvent(position);
  Send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(event); });
  return pressTaken_;
}

bool EventSystem::Release(GameObject* hit, Vec2 position) {
  // Everything needed is copied out and the state cleared before any handler runs, so a handler
  // that asks, or that calls Click, finds this press over.
  bool taken = pressTaken_;
  PointerEvent event = MakeEvent(position);
  GameObject* pressed = press_.Get();
  GameObject* candidate = clickCandidate_.Get();
  // Null unless the drag began, so a press that stayed under the threshold sends no OnEndDrag. A
  // drag that did begin has already dropped the click candidate, so a release never sends both a
  // click and an OnEndDrag.
  GameObject* dragged = dragging_ ? dragTarget_.Get() : nullptr;
  pressed_ = false;
  dragging_ = false;
  pressTaken_ = false;
  press_.Reset();
  clickCandidate_.Reset();
  dragTarget_.Reset();

  if (pressed) Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(event); });
  // The release must land on the very object the press made a candidate; the up handlers may have
  // hidden it meanwhile.
  if (candidate && IsLive(candidate) && FindInChain<PointerClickHandler>(hit, canvas_.gameObject()) == candidate) {
    Send<PointerClickHandler>(candidate, [&](PointerClickHandler& h) { h.OnPointerClick(event); });
  }
  if (dragged) Send<DragHandler>(dragged, [&](DragHandler& h) { h.OnEndDrag(event); });
  return taken;
}

void EventSystem::UpdateHover(GameObject* hit, Vec2 position) {
  std::vector<Ref<GameObject>> chain;
  for (GameObject* o = hit; o; o = o->Parent()) {
    chain.emplace_back(o);
    if (o == &canvas_.gameObject()) break;
  }
  PointerEvent event = MakeEvent(position);
  auto contains = [](const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& o) {
    return std::find(list.begin(), list.end(), o) != list.end();
  };
  // The new chain is stored before any handler is called, so a handler that asks for Hovered gets
  // the new object.
  std::vector<Ref<GameObject>> previous = std::move(hoverChain_);
  hoverChain_ = chain;
  hovered_ = hit;
  // Objects in both chains hear nothing: going from one button to another in the same panel sends
  // an exit and an enter, and none to the panel. Exits run from the innermost object outwards,
  // enters from the canvas inwards.
  for (const Ref<GameObject>& old : previous) {
    if (old && !contains(chain, old))
      Send<PointerExitHandler>(old.Get(), [&](PointerExitHandler& h) { h.OnPointerExit(event); });
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (*it && !contains(previous, *it)) {
      Send<PointerEnterHandler>(it->Get(), [&](PointerEnterHandler& h) { h.OnPointerEnter(event); });
    }
  }
}

bool EventSystem::Wheel(float notches) {
  // Raycast afresh, since what lies under a resting pointer may have changed since it last moved.
  GameObject* hit = Raycast(position_);
  GameObject* target = FindInChain<ScrollHandler>(hit, canvas_.gameObject());
  PointerEvent event = MakeEvent(position_);
  Send<ScrollHandler>(target, [&](ScrollHandler& h) { h.OnScroll(event, notches); });
  // Any target under the pointer takes the wheel, even when nothing in its chain scrolls.
  return hit != nullptr;
}

GameObject* EventSystem::Selected() const {
  GameObject* selected = selected_.Get();
  // A hidden object stays in selected_ but is not reported, so it gets no keys while hidden.
  return IsLive(selected) ? selected : nullptr;
}

bool EventSystem::Select(GameObject* target) {
  GameObject* next = FindInChain<SelectHandler>(target, canvas_.gameObject());
  GameObject* previous = selected_.Get();
  // Selecting the present holder again sends nothing, so a second press on a field being edited
  // does not restart its edit.
  if (next == previous) return next != nullptr;
  // Cleared first, so a handler that asks sees the change.
  selected_.Reset();
  Send<SelectHandler>(previous, [](SelectHandler& h) { h.OnDeselect(); });
  if (next) {
    selected_ = next;
    Send<SelectHandler>(next, [](SelectHandler& h) { h.OnSelect(); });
  }
  return next != nullptr;
}

bool EventSystem::WantsTextInput() const {
  GameObject* selected = Selected();
  return selected && HasHandler<TextInputHandler>(*selected);
}

bool EventSystem::TextInput(std::string_view utf8) {
  GameObject* selected = Selected();
  if (!selected || !HasHandler<TextInputHandler>(*selected)) return false;
  Send<TextInputHandler>(selected, [&](TextInputHandler& h) { h.OnTextInput(utf8); });
  return true;
}

bool EventSystem::Key(UiKey key) {
  GameObject* selected = Selected();
  if (!selected) return false;
  bool handled = false;
  bool release = false;
  Send<TextInputHandler>(selected, [&](TextInputHandler& h) {
    KeyResult result = h.OnKey(key);
    handled = handled || result != KeyResult::Ignored;
    release = release || result == KeyResult::Release;
  });
  // Left until every handler has heard the key, because Select calls OnDeselect on the same
  // object. This is how Enter ends an InputField's edit.
  if (release) Select(nullptr);
  return handled;
}

bool EventSystem::Click(GameObject& target) {
  if (!FindInChain<PointerClickHandler>(&target, canvas_.gameObject())) return false;
  Rect rect = CanvasWalker::NodeOf(target).rect;
  Vec2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
  // Both calls get the target itself and the same point, so no drag can come between them.
  // position_ is left alone, so the wheel still acts where the real pointer is.
  Press(&target, centre);
  Release(&target, centre);
  return true;
}

}  // namespace velkora

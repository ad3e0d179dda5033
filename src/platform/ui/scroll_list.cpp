/*
 * Shows a long list through a small pool of row objects that are repositioned and given new
 * indices as the offset changes. Setup, scrolling by code, drags, the wheel and the glide in
 * Update all clamp the offset and end in Layout, which assigns indices to slots, places the rows
 * and then has them fill themselves. Drag handlers record movement, Update turns it into a speed,
 * and that speed drives the glide after release. LateUpdate lays out again when the visible height
 * has changed.
 */
#include "platform/ui/scroll_list.h"

#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list_row.h"

#include <algorithm>
#include <cmath>

namespace velkora {

namespace {

// Below this speed (canvas units a second) a fling has stopped.
constexpr float kRestingSpeed = 1.0f;
// How quickly the measured speed follows the drag, per second.
constexpr float kVelocityFollow = 10.0f;

template <class Fn>
void ForEachRowComponent(GameObject& row, Fn&& fn) {
  // Gathered first: a row that reloads may add components to its object.
  std::vector<ScrollListRow*> rows;
  for (const auto& c : row.Components()) {
    if (auto* r = dynamic_cast<ScrollListRow*>(c.get())) rows.push_back(r);
  }
  for (ScrollListRow* r : rows) fn(*r);
}

}  // namespace

void ScrollList::Fields(FieldVisitor& v) {
  v("rowTemplate", rowTemplate);
  v("content", content);
  v("rowHeight", rowHeight);
  v("spacing", spacing);
  v("paddingTop", paddingTop);
  v("paddingBottom", paddingBottom);
  v("inertia", inertia);
  v("decelerationRate", decelerationRate);
  v("wheelStep", wheelStep);
}

GameObject& ScrollList::ContentObject() const {
  if (GameObject* object = content.Get()) return *object;
  return gameObject();
}

float ScrollList::ViewportHeight() const { return RectTransform::SpaceOf(ContentObject()).rect.height; }

// An explicit rowHeight wins. Otherwise the template is measured as if it stood under the content
// object, so stretched anchors resolve too. The result is 0 when there is nothing to measure, and
// Layout then shows no rows.
float ScrollList::ResolvedRowHeight() const {
  if (rowHeight > 0.0f) return rowHeight;
  const GameObject* row = rowTemplate.Get();
  const RectTransform* rect = row ? row->GetComponent<RectTransform>() : nullptr;
  if (!rect) return 0.0f;
  return rect->PlaceIn(RectTransform::SpaceOf(ContentObject())).rect.height;
}

float ScrollList::Pitch() const { return ResolvedRowHeight() + spacing; }

// Spacing lies only between rows, hence one gap fewer than rows. Ten rows of 50 with spacing 10
// and no padding are 590 high; in a view of 200 the offset can reach 390.
float ScrollList::MaxScrollOffset() const {
  if (rowCount_ == 0) return 0.0f;
  float height = paddingTop + paddingBottom + static_cast<float>(rowCount_) * ResolvedRowHeight() +
                 static_cast<float>(rowCount_ - 1) * spacing;
  return std::max(0.0f, height - ViewportHeight());
}

int ScrollList::RowCapacity() const {
  float pitch = Pitch();
  // Guards the division, since negative spacing can bring the pitch to 0 or below. For a height of
  // 200 and a pitch of 60 the result is ceil(3.33) + 1 = 5.
  if (pitch <= 0.0f) return 0;
  // A row partly out at the top leaves room for one more partly in at the bottom.
  return static_cast<int>(std::ceil(std::max(0.0f, ViewportHeight()) / pitch)) + 1;
}

void ScrollList::Awake() {
  // A template kept among the rows' siblings would show as a stray row.
  if (GameObject* row = rowTemplate.Get(); row && row->ActiveSelf() && row->IsDescendantOf(gameObject())) {
    row->SetActive(false);
  }
}

void ScrollList::Setup(int rows) {
  rowCount_ = std::max(0, rows);
  // MaxScrollOffset depends on rowCount_, so the count is set before the offset is clamped.
  offset_ = std::clamp(offset_, 0.0f, MaxScrollOffset());
  Layout(false);
}

void ScrollList::InternalReload() {
  for (GameObject* row : LiveRows()) {
    int index = -1;
    // The index is looked up afresh for each row, so it reflects any new layout caused by an
    // earlier row's reload.
    for (const RowSlot& slot : rows_) {
      if (slot.object.Get() == row) index = slot.index;
    }
    ForEachRowComponent(*row, [&](ScrollListRow& r) { r.Reload(*this, index); });
  }
}

void ScrollList::SetScrollOffset(float offset) {
  float clamped = std::clamp(offset, 0.0f, MaxScrollOffset());
  // An unchanged offset still needs a layout if the height differs from the last one, because
  // another number of rows may fit. Before the first layout laidOutHeight_ is -1, so the call goes
  // through.
  if (clamped == offset_ && laidOutHeight_ == ViewportHeight()) return;
  offset_ = clamped;
  Layout(true);
}

// An index outside the list is harmless, as the offset is clamped. With paddingTop 10 and pitch
// 60, row 3 asks for offset 190.
void ScrollList::ScrollToRow(int index) { SetScrollOffset(paddingTop + static_cast<float>(index) * Pitch()); }

std::vector<GameObject*> ScrollList::LiveRows() const {
  std::vector<const RowSlot*> live;
  for (const RowSlot& slot : rows_) {
    if (slot.index >= 0 && slot.object) live.push_back(&slot);
  }
  std::sort(live.begin(), live.end(), [](const RowSlot* a, const RowSlot* b) { return a->index < b->index; });
  std::vector<GameObject*> out;
  out.reserve(live.size());
  for (const RowSlot* slot : live) out.push_back(slot->object.Get());
  return out;
}

GameObject* ScrollList::LiveRow(int index) const {
  for (const RowSlot& slot : rows_) {
    // Spare slots carry -1, so a negative index must not match them.
    if (slot.index == index && index >= 0) return slot.object.Get();
  }
  return nullptr;
}

GameObject* ScrollList::MakeRow() {
  // Needs a template; Layout calls this only after checking for one.
  GameObject* row = scene().Instantiate(*rowTemplate.Get(), &ContentObject());
  if (!row->GetComponent<RectTransform>()) {
    auto* rect = row->AddComponent<RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 0.0f};
    rect->sizeDelta = {0.0f, 0.0f};
  }
  return row;
}

void ScrollList::PlaceRow(GameObject& row, int index, float pitch, float height) const {
  // Only the vertical values are overwritten. With anchor and pivot at the top, y is the row's top
  // edge: index 3, pitch 60, paddingTop 10 and offset 100 give 90.
  auto* rect = row.GetComponent<RectTransform>();
  rect->anchorMin.y = 0.0f;
  rect->anchorMax.y = 0.0f;
  rect->pivot.y = 0.0f;
  rect->anchoredPosition.y = paddingTop + static_cast<float>(index) * pitch - offset_;
  rect->sizeDelta.y = height;
}

void ScrollList::Layout(bool scrolled) {
  laidOutHeight_ = ViewportHeight();
  // Slots whose object is gone leave first, because the steps below dereference the object of each
  // slot they use.
  std::erase_if(rows_, [](const RowSlot& slot) { return !slot.object || slot.object->IsBeingDestroyed(); });

  float height = ResolvedRowHeight();
  float pitch = height + spacing;
  bool usable = rowTemplate && height > 0.0f && pitch > 0.0f;
  if (rowCount_ > 0 && !usable && !warnedNoTemplate_) {
    warnedNoTemplate_ = true;
    Log::Format("{}.ScrollList: {}; no rows shown", gameObject().Path(),
                rowTemplate ? "the rows have no height" : "no row template");
  }
  int live = usable ? std::min(rowCount_, RowCapacity()) : 0;
  int first = 0;
  if (live > 0) {
    // Offset 130, paddingTop 10 and pitch 60 give first = 2. Within the top padding the quotient
    // is negative and becomes 0; near the end, first stops at rowCount_ - live so that every live
    // slot has a valid index.
    first = static_cast<int>(std::floor((offset_ - paddingTop) / pitch));
    first = std::clamp(first, 0, rowCount_ - live);
  }
  int end = first + live;

  // Rows whose index stays live keep it; the rest are free for the indices coming in.
  std::vector<bool> held(static_cast<size_t>(live), false);
  std::vector<size_t> free;
  std::vector<bool> kept(rows_.size(), false);
  for (size_t i = 0; i < rows_.size(); ++i) {
    int index = rows_[i].index;
    if (index >= first && index < end && !held[static_cast<size_t>(index - first)]) {
      held[static_cast<size_t>(index - first)] = true;
      kept[i] = true;
    } else {
      free.push_back(i);
    }
  }
  std::vector<size_t> given;
  size_t nextFree = 0;
  for (int index = first; index < end; ++index) {
    if (held[static_cast<size_t>(index - first)]) continue;
    size_t slot;
    if (nextFree < free.size()) {
      slot = free[nextFree++];
    } else {
      GameObject* row = MakeRow();
      rows_.push_back({row, -1});
      kept.push_back(false);
      slot = rows_.size() - 1;
    }
    rows_[slot].index = index;
    // Noted for later: reloading waits until all rows are placed and active.
    given.push_back(slot);
  }
  // Leftover rows are hidden rather than destroyed, ready for a later layout that needs more.
  for (; nextFree < free.size(); ++nextFree) {
    RowSlot& spare = rows_[free[nextFree]];
    spare.index = -1;
    if (spare.object->ActiveSelf()) spare.object->SetActive(false);
  }

  for (RowSlot& slot : rows_) {
    if (slot.index < 0) continue;
    // Placed before being shown, so a recycled row does not appear at its old position.
    PlaceRow(*slot.object, slot.index, pitch, height);
    if (!slot.object->ActiveSelf()) slot.object->SetActive(true);
  }

  // Reload in index order, so rows fill top to bottom.
  std::vector<size_t> order;
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].index >= 0) order.push_back(i);
  }
  std::sort(order.begin(), order.end(), [this](size_t a, size_t b) { return rows_[a].index < rows_[b].index; });
  for (size_t i : order) {
    Ref<GameObject> row = rows_[i].object;
    int index = rows_[i].index;
    bool isNew = std::find(given.begin(), given.end(), i) != given.end();
    if (!row) continue;
    // A row with a new index must refill. One that kept its index refreshes only after Setup, when
    // the data may have changed; plain scrolling leaves it untouched.
    if (isNew) {
      ForEachRowComponent(*row, [&](ScrollListRow& r) { r.Reload(*this, index); });
    } else if (!scrolled) {
      ForEachRowComponent(*row, [](ScrollListRow& r) { r.SelfReload(); });
    }
  }
}

void ScrollList::Update() {
  float dt = time().deltaTime;
  if (dt <= 0.0f) return;
  if (dragging_) {
    // Speed is smoothed over frames: 6 units in 0.02 s measure 300 a second, and from rest a fifth
    // of that is taken, giving 60. The cap of 1 prevents overshoot on long frames. A held pointer
    // adds no movement, so the speed fades before release.
    float measured = dragThisFrame_ / dt;
    velocity_ += (measured - velocity_) * std::min(1.0f, dt * kVelocityFollow);
    dragThisFrame_ = 0.0f;
    return;
  }
  if (!inertia || velocity_ == 0.0f) return;
  // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a speed of 1000
  // falls to 135 after one second.
  velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
  if (std::abs(velocity_) < kRestingSpeed) {
    velocity_ = 0.0f;
    return;
  }
  float wanted = offset_ + velocity_ * dt;
  SetScrollOffset(wanted);
  if (offset_ != wanted) velocity_ = 0.0f;  // ran into an end
}

void ScrollList::LateUpdate() {
  // A taller view lowers the largest offset, so the offset is clamped again first. A list not yet
  // laid out is skipped.
  if (laidOutHeight_ >= 0.0f && ViewportHeight() != laidOutHeight_) {
    offset_ = std::clamp(offset_, 0.0f, MaxScrollOffset());
    Layout(true);
  }
}

// Opens a clip that AfterChildren closes; the two must stay paired.
void ScrollList::Draw(DrawList& list, const CanvasNode& node) { list.Add(PushClipCommand{node.rect}); }

void ScrollList::AfterChildren(DrawList& list, const CanvasNode&) {
  // Copied from a constant: g++ 12 takes the empty command built in place for uninitialised.
  static const DrawCommand kPopClip{PopClipCommand{}};
  list.Add(kPopClip);
}

void ScrollList::OnPointerDown(const PointerEvent&) { velocity_ = 0.0f; }

void ScrollList::OnBeginDrag(const PointerEvent&) {
  dragging_ = true;
  velocity_ = 0.0f;
  dragThisFrame_ = 0.0f;
}

void ScrollList::OnDrag(const PointerEvent& event) {
  // The pointer moves in canvas units, the offset in layout units. A delta of -30 at scale 0.5
  // scrolls 60 further down.
  float scale = RectTransform::SpaceOf(ContentObject()).scale.y;
  if (scale == 0.0f) return;
  float before = offset_;
  // Dragging up (y falling) brings later rows in.
  SetScrollOffset(offset_ - event.delta.y / scale);
  // Counts the movement that really happened after clamping, so pulling against an end builds up
  // no speed.
  dragThisFrame_ += offset_ - before;
}

void ScrollList::OnEndDrag(const PointerEvent&) {
  dragging_ = false;
  // With inertia the speed is kept, and Update glides on from it.
  if (!inertia) velocity_ = 0.0f;
}

void ScrollList::OnScroll(const PointerEvent&, float notches) {
  // The wheel cancels a running glide, which would otherwise carry on from the new offset.
  velocity_ = 0.0f;
  SetScrollOffset(offset_ - notches * wheelStep);
}

}  // namespace velkora

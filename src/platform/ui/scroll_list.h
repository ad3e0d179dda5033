#pragma once
// A virtualised vertical list. However many rows it has, only the row objects that can show at once in
// its rect exist (as many as fit, plus one for the row coming in): copies of `rowTemplate` under
// `content`, moved and handed a new index as the list scrolls, never made anew. Each copy's
// ScrollListRow components fill it for its index.
//
// Rows stack from the top, `rowHeight` each (the template's height when 0), `spacing` apart, inside
// `paddingTop` and `paddingBottom`; a row keeps the template's horizontal anchors. The list scrolls
// by drag (with inertia after release), by the wheel and by code, always within its content, and cuts
// its children to its rect for drawing and for the pointer alike.
//
// The template is best kept hidden (a hidden child, or under the scene's template root); the copies
// are shown.

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/canvas_element.h"
#include "platform/ui/pointer_events.h"

#include <vector>

namespace velkora {

class ScrollList final : public Component,
                         public CanvasElement,
                         public PointerDownHandler,
                         public DragHandler,
                         public ScrollHandler {
  VELKORA_COMPONENT(ScrollList)

 public:
  Ref<GameObject> rowTemplate;
  Ref<GameObject> content;  // null: the list's own object
  float rowHeight = 0.0f;
  float spacing = 0.0f;
  float paddingTop = 0.0f;
  float paddingBottom = 0.0f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second
  float wheelStep = 60.0f;          // canvas units per notch

  void Fields(FieldVisitor& v) override;

  // Sets the number of rows (a negative number counts as 0) and lays the rows out again, keeping the
  // scroll position where it still fits. Rows given another index reload; the others SelfReload.
  void Setup(int rows);
  // Every live row reloads for its index.
  void InternalReload();
  int RowCount() const { return rowCount_; }

  // Distance scrolled from the top, 0..MaxScrollOffset().
  float ScrollOffset() const { return offset_; }
  void SetScrollOffset(float offset);
  float MaxScrollOffset() const;
  // Scrolls so that row `index` starts at the top (or as near as the content allows).
  void ScrollToRow(int index);
  float Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = 0.0f; }

  // How many row objects the list's height needs.
  int RowCapacity() const;
  // Row objects made so far (live ones and spare ones hidden after the count dropped).
  size_t RowObjectCount() const { return rows_.size(); }
  // The shown rows' objects in index order, and the index of a live row object.
  std::vector<GameObject*> LiveRows() const;
  GameObject* LiveRow(int index) const;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

  void Draw(DrawList& list, const CanvasNode& node) override;
  void AfterChildren(DrawList& list, const CanvasNode& node) override;
  bool ClipsChildren() const override { return true; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnScroll(const PointerEvent& event, float notches) override;

 private:
  struct RowSlot {
    Ref<GameObject> object;
    int index = -1;  // -1: spare, hidden
  };

  GameObject& ContentObject() const;
  float Pitch() const;
  float ViewportHeight() const;
  float ResolvedRowHeight() const;
  // Places the rows for the current offset; rows that keep their index SelfReload unless `scrolled`.
  void Layout(bool scrolled);
  void PlaceRow(GameObject& row, int index, float pitch, float height) const;
  GameObject* MakeRow();

  std::vector<RowSlot> rows_;
  int rowCount_ = 0;
  float offset_ = 0.0f;
  float velocity_ = 0.0f;
  float dragThisFrame_ = 0.0f;
  bool dragging_ = false;
  float laidOutHeight_ = -1.0f;
  bool warnedNoTemplate_ = false;
};

}  // namespace velkora

/*
 * Sends presses, moves, releases and clicks through the event system and checks which object is
 * hit and which handlers run, in order. The logging components of a field write to one shared
 * list, so a single comparison covers the order across objects. Events climb from the object hit
 * to the nearest one that handles them, and a release goes to whoever took the press, wherever the
 * pointer is by then.
 */
#include "platform/ui/event_system.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/text.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace velkora {
namespace {

// Writes every press, release and click it gets as "Object:Event".
class PointerLog : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
  VELKORA_COMPONENT(PointerLog)
 public:
  // Borrowed from the field that holds the list. Note writes through it without a null check, so
  // it must be set before the first event arrives.
  std::vector<std::string>* log = nullptr;
  void OnPointerDown(const PointerEvent&) override { Note("Down"); }
  void OnPointerUp(const PointerEvent&) override { Note("Up"); }
  void OnPointerClick(const PointerEvent&) override { Note("Click"); }

 private:
  void Note(const std::string& what) { log->push_back(gameObject().Name() + ":" + what); }
};

// The same for drags, with the vertical movement of each step.
class DragLog : public Component, public DragHandler {
  VELKORA_COMPONENT(DragLog)
 public:
  std::vector<std::string>* log = nullptr;
  void OnBeginDrag(const PointerEvent&) override { Note("BeginDrag"); }
  // The movement is cut to a whole number: going from y 150 to y 170 is logged as "Drag 20".
  void OnDrag(const PointerEvent& e) override { Note("Drag " + std::to_string(static_cast<int>(e.delta.y))); }
  void OnEndDrag(const PointerEvent&) override { Note("EndDrag"); }

 private:
  void Note(const std::string& what) { log->push_back(gameObject().Name() + ":" + what); }
};

// Only clicks, so presses bubble past it to whoever handles them.
class ClickOnly : public Component, public PointerClickHandler {
  VELKORA_COMPONENT(ClickOnly)
 public:
  std::vector<std::string>* log = nullptr;
  void OnPointerClick(const PointerEvent&) override { log->push_back(gameObject().Name() + ":Click"); }
};

// Hides its object when pressed, as a view that closes on the press.
class Closer : public Component, public PointerDownHandler {
  VELKORA_COMPONENT(Closer)
 public:
  // Deactivates the object while its press is still being delivered, before any release.
  void OnPointerDown(const PointerEvent&) override { gameObject().SetActive(false); }
};

// The battle field's touch panel under a few overlapping panels:
//   Touch (whole canvas) < Left (100,100 300x200) < Right (300,100 300x200) overlapping Left at x 300..400.
struct Field : test::UiWorld {
  // The order of creation matters: a later sibling lies above an earlier one, so Right covers Left
  // where they overlap, and both cover Touch.
  Field() {
    touch = Logged(Panel("Touch", nullptr, {0, 0, 1280, 720}));
    left = Logged(Panel("Left", nullptr, {100, 100, 300, 200}));
    right = Logged(Panel("Right", nullptr, {300, 100, 300, 200}));
  }
  GameObject* Logged(GameObject* object) {
    // Hands out the address of this field's own list, so the field must stay where it is while its
    // objects receive events.
    object->AddComponent<PointerLog>()->log = &log;
    return object;
  }
  std::string HitName(Vec2 point) {
    GameObject* hit = Events().Raycast(point);
    return hit ? hit->Name() : "none";
  }
  void Tap(Vec2 point) {
    Events().PointerDown(point);
    Events().PointerUp(point);
  }

  std::vector<std::string> log;
  GameObject* touch = nullptr;
  GameObject* left = nullptr;
  GameObject* right = nullptr;
};

// Takes Field in directly, so a test can use the three panels and the log as its own members. The
// table tests leave these alone and build a separate Field for each case.
class EventSystemTest : public ::testing::Test, public Field {};

TEST_F(EventSystemTest, TheTopMostRaycastTargetWins) {
  struct Case {
    std::string name;
    // Changes the standard field before the hit test; an empty one tests the field as built.
    std::function<void(Field&)> arrange;
    Vec2 point;
    std::string hit;
  };
  // The point (350, 150) lies where Left and Right overlap, so it shows which of them wins. (150,
  // 150) is on Left but not Right, (800, 600) is on Touch alone, and (-5, 300) is left of the
  // canvas.
  const std::vector<Case> cases = {
      {"later sibling over earlier", [](Field&) {}, {350, 150}, "Right"},
      {"only the earlier one there", [](Field&) {}, {150, 150}, "Left"},
      {"nothing above the touch panel", [](Field&) {}, {800, 600}, "Touch"},
      {"off the canvas, on a letterbox bar", [](Field&) {}, {-5, 300}, "none"},
      {"a group that lets the pointer through",
       [](Field& t) { t.right->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
       {350, 150},
       "Left"},
      {"a transparent group still blocks",
       [](Field& t) { t.right->AddComponent<CanvasGroup>()->alpha = 0; },
       {350, 150},
       "Right"},
      {"a group above lets the children through",
       [](Field& t) { t.canvasObject->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
       {350, 150},
       "none"},
      {"an inactive object is ignored", [](Field& t) { t.right->SetActive(false); }, {350, 150}, "Left"},
      {"an inactive parent hides its children",
       [](Field& t) {
         // The child spans 300 to 350 across and 100 to 150 down, so (310, 110) would hit it if
         // its parent were still active.
         t.Panel("Child", t.right, {0, 0, 50, 50});
         t.right->SetActive(false);
       },
       {310, 110},
       "Left"},
      {"an image that is not a raycast target",
       [](Field& t) { t.right->GetComponent<Image>()->raycastTarget = false; },
       {350, 150},
       "Left"},
      {"a disabled image", [](Field& t) { t.right->GetComponent<Image>()->SetEnabled(false); }, {350, 150}, "Left"},
      {"a label is no raycast target by default",
       [](Field& t) {
         // The label covers Right completely, yet Right is hit because the text is passed over.
         t.Place("Label", t.right, {0, 0, 300, 200})->AddComponent<Text>();
       },
       {350, 150},
       "Right"},
      {"a child draws above its parent",
       [](Field& t) {
         // Positions are relative to the parent: the icon starts at (110, 110) on the canvas and
         // is 20 wide and high, so (115, 115) is inside.
         t.Panel("Icon", t.left, {10, 10, 20, 20});
       },
       {115, 115},
       "Icon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Field t;
    c.arrange(t);
    EXPECT_EQ(t.HitName(c.point), c.hit);
  }
}

TEST_F(EventSystemTest, ListsCutTheirRowsForThePointer) {
  GameObject* list = Place("List", nullptr, {700, 100, 200, 100});
  list->AddComponent<ScrollList>();
  // On the canvas the list spans y 100 to 200 and the row 180 to 280. At y 190 the row is hit; at
  // y 250 it is cut off by the list, and the touch panel behind answers.
  Panel("Row", list, {0, 80, 200, 100});  // reaches 100 units below the list's bottom edge
  EXPECT_EQ(HitName({750, 190}), "Row");
  EXPECT_EQ(HitName({750, 250}), "Touch");
}

TEST_F(EventSystemTest, AClickNeedsPressAndReleaseOnTheSameWidget) {
  struct Case {
    std::string name;
    bool draggable;          // Left also handles drags
    std::vector<Vec2> path;  // press at the first point, moves through the middle ones, release at the last
    std::vector<std::string> expected;
  };
  // The two draggable cases lie on either side of the threshold: 5 units still make a click, 20
  // units make a drag. In the drag case the release itself brings the pointer back by 20, so a
  // last "Drag -20" comes before Up and EndDrag.
  const std::vector<Case> cases = {
      {"press and release on one", false, {{150, 150}, {150, 150}}, {"Left:Down", "Left:Up", "Left:Click"}},
      {"released on another: the release goes to the pressed one, no click",
       false,
       {{150, 150}, {500, 150}},
       {"Left:Down", "Left:Up"}},
      {"pressed elsewhere, released on it", false, {{500, 150}, {150, 150}}, {"Right:Down", "Right:Up"}},
      {"out and back in", false, {{150, 150}, {800, 600}, {150, 150}}, {"Left:Down", "Left:Up", "Left:Click"}},
      {"a few units on a draggable one",
       true,
       {{150, 150}, {155, 150}, {150, 150}},
       {"Left:Down", "Left:Up", "Left:Click"}},
      {"past the drag threshold: a drag carrying all the way from the press, no click",
       true,
       {{150, 150}, {150, 170}, {150, 150}},
       {"Left:Down", "Left:BeginDrag", "Left:Drag 20", "Left:Drag -20", "Left:Up", "Left:EndDrag"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Field t;
    if (c.draggable) t.left->AddComponent<DragLog>()->log = &t.log;
    t.Events().PointerDown(c.path.front());
    // Stops before the last point, which belongs to the release. A path of two points sends no
    // moves at all.
    for (size_t i = 1; i + 1 < c.path.size(); ++i) t.Events().PointerMove(c.path[i]);
    t.Events().PointerUp(c.path.back());
    EXPECT_EQ(t.log, c.expected);
  }
}

TEST_F(EventSystemTest, EventsGoUpToTheNearestObjectThatHandlesThem) {
  GameObject* button = Place("Button", left, {0, 0, 100, 100});
  button->AddComponent<ClickOnly>()->log = &log;
  // The image makes the label the object hit at (120, 120). It has no handlers, so every event has
  // to look further up.
  Place("Label", button, {0, 0, 100, 100})->AddComponent<Image>();
  Tap({120, 120});
  // The press and release reach Left (the nearest with down and up handlers), the click the button.
  EXPECT_EQ(log, (std::vector<std::string>{"Left:Down", "Left:Up", "Button:Click"}));
}

TEST_F(EventSystemTest, SaysWhetherTheInterfaceTookThePointer) {
  // Touch covers the whole canvas and would take every pointer. With it hidden, (900, 600) has
  // nothing under it.
  touch->SetActive(false);
  EXPECT_TRUE(Events().PointerDown({150, 150}));
  EXPECT_EQ(Events().PressedObject(), left);
  EXPECT_TRUE(Events().PointerMove({900, 600}));  // the press it belongs to was taken
  EXPECT_TRUE(Events().PointerUp({900, 600}));
  EXPECT_EQ(Events().PressedObject(), nullptr);
  // A press over nothing is not taken, and neither is the release that follows it.
  EXPECT_FALSE(Events().PointerDown({900, 600}));
  EXPECT_FALSE(Events().PointerUp({900, 600}));
  EXPECT_FALSE(Events().PointerMove({900, 600}));
  // With no press going on, the answer depends on what is under the pointer, here Left.
  EXPECT_TRUE(Events().PointerMove({150, 150}));
}

TEST_F(EventSystemTest, AProgrammaticClickTakesTheSamePathWhateverCoversIt) {
  EXPECT_TRUE(Events().Click(*left));  // Right covers part of it; the click is meant for Left
  EXPECT_EQ(log, (std::vector<std::string>{"Left:Down", "Left:Up", "Left:Click"}));
  log.clear();
  left->SetActive(false);
  // An inactive object refuses the click, and none of its handlers run.
  EXPECT_FALSE(Events().Click(*left));
  EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, AHandlerThatHidesItsObjectDoesNotBreakThePress) {
  // The press hides Right; hidden, it hears nothing more of the press, and the next press is whole.
  right->AddComponent<Closer>();
  // Right carries both PointerLog and Closer, so the press is logged and also hides the object. Up
  // and Click then have nowhere to go.
  Events().PointerDown({350, 150});
  Events().PointerUp({350, 150});
  EXPECT_EQ(log, (std::vector<std::string>{"Right:Down"}));
  // The press must not stay open on the hidden object, or the next tap would not start afresh.
  EXPECT_FALSE(Events().IsPressed());
  Tap({350, 150});
  EXPECT_EQ(log, (std::vector<std::string>{"Right:Down", "Left:Down", "Left:Up", "Left:Click"}));
}

}  // namespace
}  // namespace velkora

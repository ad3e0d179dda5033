/*
 * Moves areas about in a Scene that has a PhysicsWorld, then checks which enter and exit callbacks
 * their objects receive and what overlap queries find. Spawn builds an object with an area and a
 * TriggerLog, Step runs fixed steps, and the log writes every callback into one static list that
 * Take empties. That list outlives a test, so the fixture clears it first, and within a test
 * leftover lines would show up in the next Take. Take sorts its lines; order is checked only
 * through TakeInOrder and the hash of the seeded runs.
 */
#include "platform/physics/physics_world.h"

#include "platform/physics/box_area_2d.h"
#include "platform/physics/circle_area_2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace velkora {
namespace {

// One list for all objects and scenes keeps callbacks in the order they happened and survives the
// objects that wrote them, so the exits of destroyed objects can still be read.
std::vector<std::string>& Heard() {
  static std::vector<std::string> heard;
  return heard;
}

// Writes "Self enter Other" / "Self exit Other" for every callback its object receives; optional hooks
// let a test act from inside a callback.
class TriggerLog : public Component {
  VELKORA_COMPONENT(TriggerLog)
 public:
  std::function<void(TriggerLog&, Area2D&)> onEnter;
  std::function<void(TriggerLog&, Area2D&)> onExit;

  void OnTriggerEnter2D(Area2D& other) override {
    // The line is written before the hook runs, so an exit that the hook sets off comes after the
    // enter that caused it.
    Heard().push_back(gameObject().Name() + " enter " + other.gameObject().Name());
    if (onEnter) onEnter(*this, other);
  }
  void OnTriggerExit2D(Area2D& other) override {
    Heard().push_back(gameObject().Name() + " exit " + other.gameObject().Name());
    if (onExit) onExit(*this, other);
  }
};

// Walks at a constant velocity and turns back at the edges of a square field.
class Walker : public Component {
  VELKORA_COMPONENT(Walker)
 public:
  Vec2 velocity;
  float halfField = 5.0f;

  void FixedUpdate() override {
    Vec2 p = transform().Position() + velocity * Time::kFixedDeltaTime;
    // The move is still made, so the walker ends up to one step outside the field; the reversed
    // velocity takes it back on the next step.
    if (std::abs(p.x) > halfField) velocity.x = -velocity.x;
    if (std::abs(p.y) > halfField) velocity.y = -velocity.y;
    transform().SetPosition(p);
  }
};

// The defaults describe a unit trigger box at the origin. Size matters only to boxes and radius
// only to circles; position, rotation and scale are local to the parent.
struct AreaSetup {
  AreaShape shape = AreaShape::Box;
  bool trigger = true;
  Vec2 position;
  Vec2 size{1.0f, 1.0f};
  float radius = 0.5f;
  Vec2 offset;
  float rotation = 0.0f;
  Vec2 scale{1.0f, 1.0f};
  int layer = 0;
};

// Two such boxes, unturned and side by side, touch up to a centre distance of 1.
AreaSetup Box(Vec2 position, bool trigger = true) {
  AreaSetup s;
  s.position = position;
  s.trigger = trigger;
  return s;
}

AreaSetup Circle(Vec2 position, float radius, bool trigger = true) {
  AreaSetup s;
  s.shape = AreaShape::Circle;
  s.position = position;
  s.radius = radius;
  s.trigger = trigger;
  return s;
}

class PhysicsWorldTest : public ::testing::Test {
 public:
  PhysicsWorldTest() { Heard().clear(); }

  static PhysicsLayers TwoLayers() {
    // Layers 1 and 2 meet each other but not themselves; 0 meets everything.
    PhysicsLayers layers;
    // The table starts with all layers meeting, so only the exceptions are set.
    layers.SetMeet(1, 1, false);
    layers.SetMeet(2, 2, false);
    return layers;
  }

  // Fields are set before the area wakes, as when a template or layout is read.
  GameObject* Spawn(const std::string& name, const AreaSetup& setup, GameObject* parent = nullptr) {
    Scene::ConstructionScope scope(scene);
    GameObject* o = scene.CreateObject(name, parent);
    o->transform().SetLocalPosition(setup.position);
    o->transform().SetLocalRotation(setup.rotation);
    o->transform().SetLocalScale(setup.scale);
    o->SetLayer(setup.layer);
    // The log belongs to the object and hears for all its areas, so an object with two areas in
    // contact writes two lines.
    o->AddComponent<TriggerLog>();
    AddArea(*o, setup);
    return o;
  }

  // Spawn calls this while its construction scope is open. Called directly, it adds an area to an
  // object that is already awake, and the setters then change a live area.
  static Area2D* AddArea(GameObject& o, const AreaSetup& setup) {
    Area2D* area;
    if (setup.shape == AreaShape::Box) {
      auto* box = o.AddComponent<BoxArea2D>();
      box->SetSize(setup.size);
      area = box;
    } else {
      auto* circle = o.AddComponent<CircleArea2D>();
      circle->SetRadius(setup.radius);
      area = circle;
    }
    area->SetOffset(setup.offset);
    area->SetIsTrigger(setup.trigger);
    return area;
  }

  void Step(int count = 1) {
    for (int i = 0; i < count; ++i) scene.RunFixedStep();
  }

  // What was heard since the last call, sorted where the order does not matter to the case.
  static std::vector<std::string> Take() {
    // Leaves an empty list behind, so each line is returned once.
    std::vector<std::string> heard = std::exchange(Heard(), {});
    // Expected lists must therefore be written in sorted order, "Range ..." before "Trap ...",
    // whichever side heard first.
    std::sort(heard.begin(), heard.end());
    return heard;
  }
  static std::vector<std::string> TakeInOrder() { return std::exchange(Heard(), {}); }

  // Keeps the order of the areas, because the query tests check it.
  static std::vector<std::string> Names(const std::vector<Area2D*>& areas) {
    std::vector<std::string> names;
    for (const Area2D* a : areas) names.push_back(a->gameObject().Name());
    return names;
  }

  Scene scene;
  // Declared after the scene it is built on, so it is destroyed first.
  PhysicsWorld physics{scene, TwoLayers()};
};

using Lines = std::vector<std::string>;

// Which pairs report, and where the areas' geometry (scale, rotation, offset, parents) puts them.
TEST_F(PhysicsWorldTest, PairsReportWhenTheirShapesTouch) {
  struct Case {
    const char* what;
    AreaSetup a;
    AreaSetup b;
    bool touch;
  };
  // Takes the setup by value, so the change applies to a copy that goes straight into the table.
  auto with = [](AreaSetup s, auto change) {
    change(s);
    return s;
  };
  // A unit box reaches 0.5 from its centre. The circle at (0.85, 0.85) is about 0.495 from the
  // corner at (0.5, 0.5), more than its radius of 0.45, though its bounds begin at 0.4 and overlap
  // the box. Turned by 45 degrees, a box reaches about 0.707 and passes the edge at 0.65, which an
  // unturned one would miss.
  const std::vector<Case> cases = {
      {"trigger and solid", Box({0, 0}), Box({0.9f, 0}, false), true},
      {"two triggers", Box({0, 0}), Box({0.9f, 0}), true},
      {"two solids never report", Box({0, 0}, false), Box({0.5f, 0}, false), false},
      {"apart", Box({0, 0}), Box({1.1f, 0}), false},
      {"edges touching count", Box({0, 0}), Box({1.0f, 0}), true},
      {"layers that do not meet", with(Box({0, 0}), [](AreaSetup& s) { s.layer = 1; }),
       with(Box({0.5f, 0}), [](AreaSetup& s) { s.layer = 1; }), false},
      {"layers that meet", with(Box({0, 0}), [](AreaSetup& s) { s.layer = 1; }),
       with(Box({0.5f, 0}), [](AreaSetup& s) { s.layer = 2; }), true},
      {"circle near a box corner, bounds overlapping", Circle({0.85f, 0.85f}, 0.45f), Box({0, 0}, false), false},
      {"circle reaching a box edge", Circle({0.9f, 0}, 0.45f), Box({0, 0}, false), true},
      {"box turned 45 degrees reaches further", with(Box({0, 0}), [](AreaSetup& s) { s.rotation = 45; }),
       Box({1.15f, 0}, false), true},
      {"scale grows the box",
       with(Box({0, 0}),
            [](AreaSetup& s) {
              // The box now reaches 1.5, past the other's edge at 1.4.
              s.scale = {3, 1};
            }),
       Box({1.9f, 0}, false), true},
      {"scale shrinks the box",
       with(Box({0, 0}),
            [](AreaSetup& s) {
              // The box now reaches only 0.1, short of the other's edge at 0.15. At full size it
              // would touch.
              s.scale = {0.2f, 1};
            }),
       Box({0.65f, 0}, false), false},
      {"negative scale mirrors the offset",
       with(Box({0, 0}),
            [](AreaSetup& s) {
              // The offset of 2 becomes -2, right on the other box; unmirrored, the two would be
              // far apart.
              s.offset = {2, 0};
              s.scale = {-1, 1};
            }),
       Box({-2.0f, 0}, false), true},
      {"offset moves the area",
       with(Box({0, 0}),
            [](AreaSetup& s) {
              // The area spans 2.5 to 3.5 while its object stays at 0; the other box begins at 3.
              s.offset = {3, 0};
            }),
       Box({3.5f, 0}, false), true},
      {"circle radius follows the larger scale",
       with(Circle({0, 0}, 0.5f),
            [](AreaSetup& s) {
              // The radius becomes 0.5 * 3 = 1.5 in every direction, so the circle passes the edge
              // at 1.4 along x, although the scale on x is 1.
              s.scale = {1, 3};
            }),
       Box({1.9f, 0}, false), true},
      {"offset turns with the object",
       with(Box({0, 0}),
            [](AreaSetup& s) {
              // A quarter turn carries the offset from (3, 0) to (0, 3), so the area spans 2.5 to
              // 3.5 on y and meets a box that begins at 3.
              s.offset = {3, 0};
              s.rotation = 90;
            }),
       Box({0, 3.5f}, false), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* a = Spawn("A", c.a);
    GameObject* b = Spawn("B", c.b);
    Step();
    EXPECT_EQ(Take(), (c.touch ? Lines{"A enter B", "B enter A"} : Lines{}));
    scene.Destroy(a);
    scene.Destroy(b);
    // Destruction is completed by a step. Both logs still hear their exits although both objects
    // are going, and the next case starts with an empty world.
    Step();
    EXPECT_EQ(Take(), (c.touch ? Lines{"A exit B", "B exit A"} : Lines{}));
    EXPECT_EQ(physics.BodyCount(), 0u);
  }
}

TEST_F(PhysicsWorldTest, ChildAreasFollowTheirParentsAndEveryAreaCountsApart) {
  GameObject* enemy = Spawn("Enemy", Box({5, 0}, false));
  // The position is relative to the enemy: 5 - 1.5 puts the range at 3.5, where its width of 1.5
  // spans 2.75 to 4.25. It touches neither the castle nor the enemy's own box, which begins at
  // 4.5.
  AreaSetup range = Box({-1.5f, 0});
  range.size = {1.5f, 1};
  GameObject* rangeObject = Spawn("Range", range, enemy);
  AreaSetup castle = Box({0, 0}, false);
  GameObject* wall = Spawn("Castle", castle);
  // A second solid area on the castle is a second collider in the range.
  AreaSetup second = castle;
  second.offset = {0, 0.2f};
  AddArea(*wall, second);
  Step();
  EXPECT_EQ(Take(), Lines{});
  // Moves only the parent. The range follows to 1.0 and spans 0.25 to 1.75, over the castle's edge
  // at 0.5.
  enemy->transform().SetPosition({2.5f, 0});
  Step();
  // Two pairs, one for each castle area, and each pair is told to both sides.
  EXPECT_EQ(Take(), (Lines{"Castle enter Range", "Castle enter Range", "Range enter Castle", "Range enter Castle"}));
  EXPECT_EQ(physics.BodyCount(), 3u) << "one body per object with areas";
  // Enemy and range have one area each and the castle has two, which share its single body.
  EXPECT_EQ(physics.AreaCount(), 4u);
  enemy->transform().SetPosition({5.0f, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"Castle exit Range", "Castle exit Range", "Range exit Castle", "Range exit Castle"}));
  EXPECT_EQ(rangeObject->transform().Position(), Vec2(3.5f, 0)) << "the range moved with its parent";
}

// Whatever ends a reported pair, both sides hear the exit once, and nothing more afterwards.
TEST_F(PhysicsWorldTest, EveryWayOfEndingAPairSendsItsExits) {
  struct Case {
    const char* what;
    // Ends the pair in one particular way. The trap hangs under a parent, so that cases can also
    // act on the parent.
    std::function<void(PhysicsWorldTest&, GameObject& trap, GameObject& range)> act;
    bool afterStep;  // the exits come after the next physics step rather than at once
  };
  const std::vector<Case> cases = {
      {"moving apart",
       [](auto&, GameObject& trap, auto&) {
         trap.transform().SetPosition({9, 0});
       },
       true},
      {"hiding the trap", [](auto&, GameObject& trap, auto&) { trap.SetActive(false); }, false},
      {"hiding the range", [](auto&, auto&, GameObject& range) { range.SetActive(false); }, false},
      {"hiding the trap's parent", [](auto&, GameObject& trap, auto&) { trap.Parent()->SetActive(false); }, false},
      {"disabling the trap's area",
       [](auto&, GameObject& trap, auto&) { trap.GetComponent<Area2D>()->SetEnabled(false); }, false},
      {"destroying the trap", [](PhysicsWorldTest& t, GameObject& trap, auto&) { t.scene.Destroy(&trap); }, true},
      {"destroying the trap's area",
       [](PhysicsWorldTest& t, GameObject& trap, auto&) { t.scene.Destroy(trap.GetComponent<Area2D>()); }, true},
      {"destroying the trap's parent",
       [](PhysicsWorldTest& t, GameObject& trap, auto&) { t.scene.Destroy(trap.Parent()); }, true},
      {"the range stops being a trigger",
       [](auto&, auto&, GameObject& range) { range.GetComponent<Area2D>()->SetIsTrigger(false); }, true},
      {"the trap moves to a layer the range does not meet", [](auto&, GameObject& trap, auto&) { trap.SetLayer(1); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* slot = scene.CreateObject("Slot");
    GameObject* trap = Spawn("Trap", Box({0, 0}, false), slot);
    AreaSetup rangeSpec = Box({0.5f, 0});
    // Layer 1 meets the trap's layer 0 but not itself, which is what lets the case that moves the
    // trap to layer 1 end the pair.
    rangeSpec.layer = 1;
    GameObject* range = Spawn("Range", rangeSpec);
    // Some cases destroy the trap's parent. A Ref tests false once its object is gone, so the
    // clean-up below touches only what still exists.
    Ref<GameObject> slotRef(slot);
    Ref<GameObject> rangeRef(range);
    Step();
    ASSERT_EQ(Take(), (Lines{"Range enter Trap", "Trap enter Range"}));
    c.act(*this, *trap, *range);
    if (!c.afterStep) {
      // Checked before any step runs: hiding and disabling must send the exits within the call
      // itself.
      EXPECT_EQ(Take(), (Lines{"Range exit Trap", "Trap exit Range"})) << "at once";
    }
    // The exit may need a step to be seen, plus one for a filter change to reach Box2D's pairs.
    Step(2);
    if (c.afterStep) {
      EXPECT_EQ(Take(), (Lines{"Range exit Trap", "Trap exit Range"}));
    }
    // Further steps would bring out an exit sent a second time, for instance once at the call and
    // again by the step.
    Step(3);
    EXPECT_EQ(Take(), Lines{}) << "one exit, never repeated";
    if (slotRef) scene.Destroy(slotRef.Get());
    if (rangeRef) scene.Destroy(rangeRef.Get());
    // Finishes the destruction and throws away whatever it reports, so the next case starts with
    // an empty list.
    Step();
    Take();
  }
}

TEST_F(PhysicsWorldTest, ShowingAgainEntersAgain) {
  GameObject* trap = Spawn("Trap", Box({0, 0}, false));
  Spawn("Range", Box({0.5f, 0}));
  Step();
  Take();
  trap->SetActive(false);
  EXPECT_EQ(Take(), (Lines{"Range exit Trap", "Trap exit Range"}));
  Step();
  trap->SetActive(true);
  // Hiding ended the old pair, so this step finds a new one and sends both enters again.
  Step();
  EXPECT_EQ(Take(), (Lines{"Range enter Trap", "Trap enter Range"}));
}

TEST_F(PhysicsWorldTest, ChangingAShapeAtRunTimeIsSeenByTheNextStep) {
  GameObject* a = Spawn("A", Box({0, 0}));
  Spawn("B", Circle({2.0f, 0}, 0.5f, false));
  Step();
  EXPECT_EQ(Take(), Lines{});
  // The box grows to reach 1.6, past the circle's edge at 1.5. The later scale of 0.5 brings it
  // back to 0.8.
  a->GetComponent<BoxArea2D>()->SetSize({3.2f, 1});
  Step();
  EXPECT_EQ(Take(), (Lines{"A enter B", "B enter A"}));
  a->transform().SetLocalScale({0.5f, 1});
  Step();
  EXPECT_EQ(Take(), (Lines{"A exit B", "B exit A"}));
}

// An enemy's attack callback destroys the trap it met while more callbacks of the same step wait.
TEST_F(PhysicsWorldTest, CallbacksMayDestroyObjectsOfTheStepBeingDelivered) {
  GameObject* range = Spawn("Range", Box({0, 0}));
  GameObject* trapA = Spawn("TrapA", Box({0.3f, 0}, false));
  GameObject* trapB = Spawn("TrapB", Box({-0.3f, 0}, false));
  // Empty once the object is destroyed, which a plain pointer could not tell.
  Ref<GameObject> refA(trapA);
  Ref<GameObject> refB(trapB);
  range->GetComponent<TriggerLog>()->onEnter = [&](TriggerLog& self, Area2D& other) {
    self.scene().Destroy(&other.gameObject());
    self.scene().Destroy(&other.gameObject());  // twice is harmless
  };
  Step();
  // Destruction requested in a callback is finished by the time the step returns.
  EXPECT_FALSE(refA);
  EXPECT_FALSE(refB);
  // Each destroyed trap still hears its own enter, and the exits follow in the same step, so both
  // sides of a pair stay balanced.
  EXPECT_EQ(Take(), (Lines{"Range enter TrapA", "Range enter TrapB", "Range exit TrapA", "Range exit TrapB",
                           "TrapA enter Range", "TrapA exit Range", "TrapB enter Range", "TrapB exit Range"}));
  Step();
  EXPECT_EQ(Take(), Lines{});
  EXPECT_EQ(physics.BodyCount(), 1u);
}

TEST_F(PhysicsWorldTest, CallbacksMayDestroyTheirOwnObject) {
  GameObject* projectile = Spawn("Projectile", Circle({0, 0}, 0.2f));
  // The two enemies overlap each other, but both are solid, so only their contacts with the
  // projectile report.
  Spawn("Enemy1", Box({0.1f, 0}, false));
  Spawn("Enemy2", Box({-0.1f, 0}, false));
  int hits = 0;
  projectile->GetComponent<TriggerLog>()->onEnter = [&](TriggerLog& self, Area2D&) {
    ++hits;
    self.scene().Destroy(&self.gameObject());
  };
  Step();
  EXPECT_EQ(hits, 2) << "destruction waits for the end of the step, so the second contact still arrives";
  // The projectile's body is gone and those of the two enemies remain.
  EXPECT_EQ(physics.BodyCount(), 2u);
}

// Hiding the other side from inside its enter callback: the one who heard the enter hears the exit; the
// hidden side, told nothing yet, hears neither.
TEST_F(PhysicsWorldTest, HidingTheOtherSideDuringAnEnterKeepsBothSidesConsistent) {
  GameObject* a = Spawn("A", Box({0, 0}));
  GameObject* b = Spawn("B", Box({0.5f, 0}));
  auto hideOther = [](TriggerLog&, Area2D& other) { other.gameObject().SetActive(false); };
  a->GetComponent<TriggerLog>()->onEnter = hideOther;
  // Set on both sides so the test does not assume who hears first. A is older, hears first and
  // hides B, so this hook does not run.
  b->GetComponent<TriggerLog>()->onEnter = hideOther;
  Step();
  // The older area of a pair hears first.
  EXPECT_EQ(TakeInOrder(), (Lines{"A enter B", "A exit B"}));
}

// The callbacks of one step come in an order of the areas' own, whatever their places: the pairs that
// parted first, then those that met, each by the older area of the pair and then the newer one.
TEST_F(PhysicsWorldTest, OneStepsCallbacksComeExitsFirstThenByTheAreasAge) {
  // Age here is the order of creation: Leaving is older than Solid, and Solid is older than the
  // other three, which start 2 apart and touch nothing.
  GameObject* leaving = Spawn("Leaving", Box({-0.5f, 0}));
  Spawn("Solid", Box({0, 0}, false));
  GameObject* first = Spawn("First", Box({3, 0}));
  GameObject* second = Spawn("Second", Box({5, 0}));
  GameObject* third = Spawn("Third", Box({7, 0}));
  Step();
  EXPECT_EQ(TakeInOrder(), (Lines{"Leaving enter Solid", "Solid enter Leaving"}));
  leaving->transform().SetPosition({-5, 0});
  // Placed onto the solid newest first.
  for (GameObject* o : {third, second, first}) o->transform().SetPosition({0.3f, 0});
  Step();
  // Leaving hears before Solid in their pair, but Solid hears before First, since it is the older
  // one there. The new pairs go by their older area, all of Solid's before First's, and then by
  // the newer one. The three triggers stand on the same spot and so meet each other too.
  EXPECT_EQ(TakeInOrder(), (Lines{"Leaving exit Solid", "Solid exit Leaving", "Solid enter First", "First enter Solid",
                                  "Solid enter Second", "Second enter Solid", "Solid enter Third", "Third enter Solid",
                                  "First enter Second", "Second enter First", "First enter Third", "Third enter First",
                                  "Second enter Third", "Third enter Second"}));
}

TEST_F(PhysicsWorldTest, ObjectsMadeDuringDeliveryJoinAtTheNextStep) {
  GameObject* spawner = Spawn("Spawner", Box({0, 0}));
  Spawn("Solid", Box({0.5f, 0}, false));
  Spawn("Solid2", Box({-0.5f, 0}, false));
  int made = 0;
  spawner->GetComponent<TriggerLog>()->onEnter = [&](TriggerLog&, Area2D&) {
    // Many at once, so the world's own storage grows in the middle of delivery.
    for (int i = 0; i < 40; ++i) Spawn("Child" + std::to_string(made++), Box({0, 0.2f}));
  };
  Step();
  Lines heard = Take();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Spawner enter Solid"), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Spawner enter Solid2"), 1);
  // Two solids are met, and each enter makes 40 children.
  EXPECT_EQ(made, 80);
  EXPECT_EQ(heard.size(), 4u) << "the new areas wait for the next step";
  // Without this the spawner would make 40 more objects for each child it meets in the next step.
  spawner->GetComponent<TriggerLog>()->onEnter = nullptr;
  Step();
  heard = Take();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Spawner enter Child0"), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Child79 enter Solid"), 1);
}

// Box2D sleeps still bodies after half a second and then stops reporting their sensor contacts.
TEST_F(PhysicsWorldTest, StillObjectsKeepMeetingWhatWalksIn) {
  GameObject* trigger = Spawn("Trigger", Box({0, 0}));
  GameObject* walker = Spawn("Walker", Box({4, 0}, false));
  // 150 steps at 50 a second are three seconds, well past the half second after which still bodies
  // sleep.
  Step(150);
  EXPECT_EQ(Take(), Lines{});
  // The walker starts 4 away and closes 0.05 a step, so contact comes after about 60 steps. The
  // limit of 100 ends the loop if no contact is ever reported.
  for (int i = 0; i < 100 && Heard().empty(); ++i) {
    walker->transform().Translate({-0.05f, 0});
    Step();
  }
  EXPECT_EQ(Take(), (Lines{"Trigger enter Walker", "Walker enter Trigger"}));
  Step(150);
  EXPECT_EQ(Take(), Lines{}) << "standing together is one enter";
  trigger->transform().SetPosition({0, 5});
  Step();
  EXPECT_EQ(Take(), (Lines{"Trigger exit Walker", "Walker exit Trigger"}));
}

TEST_F(PhysicsWorldTest, AreasPresentBeforeTheWorldJoinIt) {
  Scene other;
  {
    // Ends before the world is made, so the areas are already awake by then and have to be picked
    // up by the world's constructor.
    Scene::ConstructionScope scope(other);
    GameObject* a = other.CreateObject("A");
    a->AddComponent<TriggerLog>();
    a->AddComponent<BoxArea2D>()->SetIsTrigger(true);
    GameObject* b = other.CreateObject("B");
    b->AddComponent<TriggerLog>();
    b->AddComponent<BoxArea2D>();
    GameObject* hidden = other.CreateObject("Hidden");
    hidden->AddComponent<BoxArea2D>();
    // Hidden before the scope closes, so this area has not been shown when the world looks for
    // areas.
    hidden->SetActive(false);
  }
  EXPECT_EQ(PhysicsWorld::Of(other), nullptr);
  {
    PhysicsWorld world(other);
    EXPECT_EQ(PhysicsWorld::Of(other), &world);
    EXPECT_EQ(world.AreaCount(), 2u) << "hidden areas stay out";
    other.RunFixedStep();
    EXPECT_EQ(Take(), (Lines{"A enter B", "B enter A"}));
  }
  // Destroying the world also detaches it from the scene, so the lookup returns null, not a
  // dangling pointer.
  EXPECT_EQ(PhysicsWorld::Of(other), nullptr);
  other.RunFixedStep();
  // Take covers the world's destruction as well as the step: neither sends exits for the pair that
  // was still touching.
  EXPECT_EQ(Take(), Lines{}) << "a scene without a world runs without physics";
}

TEST_F(PhysicsWorldTest, OverlapQueriesFindSolidAreasOnMaskedLayersOldestFirst) {
  auto on = [](AreaSetup s, int layer) {
    s.layer = layer;
    return s;
  };
  Spawn("Castle", on(Box({0, 0}, false), 8));
  Spawn("TrapTrigger", on(Box({0.5f, 0}, true), 9));
  Spawn("Trap", on(Box({1.0f, 0}, false), 9));
  Spawn("Enemy", on(Circle({-1.0f, 0}, 0.5f, false), 13));
  Spawn("FarTrap", on(Box({10.0f, 0}, false), 9));
  // Lies near the castle but was made last, so its place at the end of the results shows that age
  // decides the order, not position.
  Spawn("Latest", on(Box({0.2f, 0.2f}, false), 8));
  struct Case {
    const char* what;
    Vec2 center;
    Vec2 size;
    float angle;
    // Bit n selects layer n: 768 is 256 + 512, layers 8 and 9, where the castle and the traps
    // stand.
    uint32_t mask;
    Lines expected;
  };
  // The thin box's nearest corner is (-1.4, 0.4), about 0.57 from the circle's centre and outside
  // its radius of 0.5. The box of height 8 spans 3 to 11 on x once turned and reaches the far
  // trap's edge at 9.5; unturned it covers only 6.9 to 7.1. The box at 11 begins at 10.5, exactly
  // where the far trap ends.
  const std::vector<Case> cases = {
      {"castle and traps, triggers excluded", {0, 0}, {3, 1}, 0, 768, {"Castle", "Trap", "Latest"}},
      {"enemies only", {0, 0}, {3, 1}, 0, 1u << 13, {"Enemy"}},
      {"every layer", {0, 0}, {3, 1}, 0, ~0u, {"Castle", "Trap", "Enemy", "Latest"}},
      {"no layer", {0, 0}, {3, 1}, 0, 0, {}},
      {"thin box misses the circle's corner", {-1.45f, 0.45f}, {0.1f, 0.1f}, 0, ~0u, {}},
      {"turned box reaches the far trap", {7.0f, 0}, {0.2f, 8.0f}, 90, 768, {"FarTrap"}},
      {"unturned box does not", {7.0f, 0}, {0.2f, 8.0f}, 0, 768, {}},
      {"edges touching count", {11.0f, 0}, {1, 1}, 0, 768, {"FarTrap"}},
      {"NaN finds nothing", {std::numeric_limits<float>::quiet_NaN(), 0}, {1, 1}, 0, ~0u, {}},
  };
  std::vector<Area2D*> reused;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // No step has run yet, so the query has to find areas that have only just been made.
    EXPECT_EQ(Names(physics.OverlapBox(c.center, c.size, c.angle, c.mask)), c.expected);
    // The vector still holds the previous case's results when it is passed in.
    physics.OverlapBox(c.center, c.size, c.angle, c.mask, reused);
    EXPECT_EQ(Names(reused), c.expected) << "the reused vector is cleared first";
  }
}

TEST_F(PhysicsWorldTest, OverlapAreaUsesTheAreaWhereItStandsAndNeverFindsItself) {
  Spawn("Near", Box({1.0f, 0}, false));
  Spawn("Far", Box({4.0f, 0}, false));
  // Solid and on a layer the mask includes, so only the rule against finding itself keeps it out
  // of the results.
  GameObject* blast = Spawn("Blast", Circle({0, 0}, 0.6f, false));
  Area2D& area = *blast->GetComponent<Area2D>();
  // The circle reaches 0.6, past the edge of Near at 0.5.
  EXPECT_EQ(Names(physics.OverlapArea(area, ~0u)), Lines{"Near"});

  // Moved in this step, before physics ran: the query sees the new place of both sides.
  blast->transform().SetPosition({3.5f, 0});
  // From 3.5 the circle reaches 4.1 and covers the edge of Far at 3.5, while Near ends at 1.5.
  EXPECT_EQ(Names(physics.OverlapArea(area, ~0u)), Lines{"Far"});
  scene.Find("Far")->transform().SetPosition({20.0f, 0});
  EXPECT_EQ(Names(physics.OverlapArea(area, ~0u)), Lines{});

  // A hidden query area still has a shape; hidden areas are never found.
  blast->transform().SetPosition({0, 0});
  blast->SetActive(false);
  EXPECT_EQ(Names(physics.OverlapArea(area, ~0u)), Lines{"Near"});
  scene.Find("Near")->SetActive(false);
  EXPECT_EQ(Names(physics.OverlapArea(area, ~0u)), Lines{});
}

TEST_F(PhysicsWorldTest, LayerTableDecidesWhichPairsReport) {
  PhysicsLayers layers;
  // Clears the whole table, layer 0 included, so only the pairs set below report.
  layers.SetNothingMeets();
  layers.SetMeet(10, 8, true);
  layers.SetMeet(13, 13, true);
  EXPECT_TRUE(layers.Meet(8, 10)) << "meeting is symmetric";
  struct Case {
    int a;
    int b;
    bool meet;
  };
  // Covers both orders of one pair, a layer that meets itself, one that does not, and the highest
  // layer, 31.
  const std::vector<Case> cases = {{10, 8, true},  {8, 10, true}, {13, 13, true}, {10, 10, false},
                                   {8, 13, false}, {0, 0, false}, {31, 10, false}};
  Scene other;
  PhysicsWorld world(other, layers);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + "-" + std::to_string(c.b));
    GameObject* x = other.CreateObject("X");
    x->SetLayer(c.a);
    x->AddComponent<TriggerLog>();
    x->AddComponent<BoxArea2D>()->SetIsTrigger(true);
    GameObject* y = other.CreateObject("Y");
    y->SetLayer(c.b);
    y->AddComponent<TriggerLog>();
    y->AddComponent<BoxArea2D>();
    other.RunFixedStep();
    EXPECT_EQ(Take(), (c.meet ? Lines{"X enter Y", "Y enter X"} : Lines{}));
    other.Destroy(x);
    other.Destroy(y);
    // Completes the destruction before the next case, so X and Y from this case cannot meet the
    // new pair standing in the same place.
    other.RunFixedStep();
    Take();
  }
}

TEST_F(PhysicsWorldTest, BrokenTransformsLeaveTheBodyWhereItWas) {
  GameObject* a = Spawn("A", Box({0, 0}, false));
  Spawn("B", Box({0.5f, 0}));
  Step();
  Take();
  a->transform().SetPosition({std::numeric_limits<float>::quiet_NaN(), 0});
  Step(3);
  // The body keeps its last valid place, so the pair goes on: no exit and no second enter.
  EXPECT_EQ(Take(), Lines{});
  // Finds A at the origin, where its body stayed. B reaches into this box as well, but it is a
  // trigger and left out.
  EXPECT_EQ(Names(physics.OverlapBox({0, 0}, {0.2f, 0.2f}, 0, ~0u)), Lines{"A"});
  // A valid position is taken up again at once, and only now does the pair part.
  a->transform().SetPosition({5, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"A exit B", "B exit A"}));
}

// Same seed, same scene: the same callbacks in the same order and the same places, run after run.
TEST_F(PhysicsWorldTest, SeededRunsRepeatExactly) {
  // Builds its own scene, world and random source, so nothing but the seed is meant to differ
  // between runs.
  auto run = [](uint32_t seed) {
    Scene s;
    PhysicsWorld world(s);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> place(-5.0f, 5.0f);
    std::uniform_real_distribution<float> speed(-3.0f, 3.0f);
    for (int i = 0; i < 60; ++i) {
      Scene::ConstructionScope scope(s);
      GameObject* o = s.CreateObject("W" + std::to_string(i));
      // Braced lists are evaluated from left to right, so x is always drawn before y. The
      // arguments of an ordinary function call would have no such order, and the draws could swap.
      o->transform().SetPosition({place(random), place(random)});
      o->AddComponent<Walker>()->velocity = {speed(random), speed(random)};
      o->AddComponent<TriggerLog>();
      auto* area = o->AddComponent<CircleArea2D>();
      area->SetRadius(0.4f);
      // Every third walker is solid, 20 of the 60, so there are pairs of triggers, pairs of
      // trigger and solid, and pairs of solids, which stay silent.
      area->SetIsTrigger(i % 3 != 0);
    }
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const void* data, size_t size) {
      // Works byte by byte and multiplies after each one, so the order of the callbacks changes
      // the result.
      for (size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
    };
    size_t callbacks = 0;
    for (int step = 0; step < 300; ++step) {
      s.RunFixedStep();
      for (const std::string& line : Heard()) mix(line.data(), line.size());
      callbacks += Heard().size();
      // Emptied after each step, so every line is mixed in once and nothing is left for the next
      // run.
      Heard().clear();
    }
    for (GameObject* o : s.Roots()) {
      Vec2 p = o->transform().Position();
      // Hashes the raw bytes of the position, so a difference in the last bit of a coordinate
      // counts.
      mix(&p, sizeof p);
    }
    return std::pair(hash, callbacks);
  };
  auto first = run(7);
  auto second = run(7);
  EXPECT_GT(first.second, 100u) << "the walkers must meet for the hash to mean anything";
  EXPECT_EQ(first, second);
  // A different seed must give a different hash, or equal hashes would prove nothing about the
  // runs.
  EXPECT_NE(run(8).first, first.first);
}

}  // namespace
}  // namespace velkora

/*
 * Checks what the scene promises its components: when hooks run, when destroyed things vanish, and
 * how references, lookups, templates, reloads and transforms behave. Many tests add small
 * components that write their hooks to one shared event log and compare it with the expected
 * order. The fixture's Frame is one tick of the game, a fixed step followed by a frame one
 * thirtieth of a second later than the last. Taking the events empties the log, so a comparison
 * covers only what happened since it was last emptied.
 */
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

// The log is one static for the whole program, so entries outlive the scene that caused them.
// SetUp clears it to keep one test's hooks out of the next.
std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

// Writes every hook it receives as "name:Hook".
class Recorder : public Component {
  VELKORA_COMPONENT(Recorder)
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { Events().push_back(gameObject().Name() + ":" + hook); }
};

class Linker : public Component {
  VELKORA_COMPONENT(Linker)
 public:
  Ref<GameObject> object;
  Ref<Linker> peer;
  std::vector<Ref<GameObject>> many;
  int value = 0;

  // Lists the references as well as the plain value, so that code knowing only Component can reach
  // them. The vector goes in as one entry although its elements are references too.
  void Fields(FieldVisitor& v) override {
    v("object", object);
    v("peer", peer);
    v("many", many);
    v("value", value);
  }
};

// Runs a callback from one of its hooks, to test what may happen inside them.
class Hooked : public Component {
  VELKORA_COMPONENT(Hooked)
 public:
  std::function<void(Hooked&)> onUpdate;
  std::function<void(Hooked&)> onDestroy;
  void Update() override {
    // Calling an empty std::function throws, and the tests set only one of the two callbacks on a
    // Hooked, so each is tested before the call.
    if (onUpdate) onUpdate(*this);
  }
  void OnDestroy() override {
    if (onDestroy) onDestroy(*this);
  }
};

class Checker : public Component {
  VELKORA_COMPONENT(Checker)
 public:
  Ref<GameObject> target;
  bool sawTarget = false;
  void Fields(FieldVisitor& v) override { v("target", target); }
  // The reference is tested before it is followed, so an unset target gives false and is not
  // dereferenced.
  void Awake() override { sawTarget = target && target->Name() == "Child"; }
};

// Each overrides one per-tick hook only, so the scene keeps it on that hook's list alone.
class FixedOnly : public Component {
  VELKORA_COMPONENT(FixedOnly)
 public:
  void FixedUpdate() override { Events().push_back(gameObject().Name() + ":FixedUpdate"); }
};

class LateOnly : public Component {
  VELKORA_COMPONENT(LateOnly)
 public:
  void LateUpdate() override { Events().push_back(gameObject().Name() + ":LateUpdate"); }
};

// A subclass without a type of its own: it answers with Linker's, which overrides no hook.
class UpdatingLinker : public Linker {
 public:
  void Update() override { Events().push_back(gameObject().Name() + ":Update"); }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { Events().clear(); }
  // The fixed step runs first, so a flush at its end comes before Update. The time is worked out
  // from the frame count instead of being summed, so rounding errors do not pile up: frame 15 is
  // exactly 0.5 s.
  void Frame() {
    scene.RunFixedStep();
    ++frames;
    double now = static_cast<double>(frames) / 30.0;
    scene.RunFrame(now, now);
  }
  std::vector<std::string> TakeEvents() { return std::exchange(Events(), {}); }

  Scene scene;
  int frames = 0;
};

TEST_F(SceneTest, HandlesReadNullAfterDestroyAndSlotsNeverRevive) {
  GameObject* a = scene.CreateObject("A");
  auto* c = a->AddComponent<Recorder>();
  Ref<GameObject> objectRef(a);
  Ref<Recorder> componentRef(c);
  scene.Destroy(a);
  EXPECT_TRUE(objectRef) << "destruction waits for the end of the step";
  // Called by hand here, in place of a whole step. The component goes with its object, so both
  // handles read null afterwards.
  scene.FlushDestroyed();
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);

  // Whatever reuses the freed slots answers only to its own handles.
  GameObject* b = scene.CreateObject("B");
  auto* d = b->AddComponent<Recorder>();
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_EQ(Ref<GameObject>(b).Get(), b);
  EXPECT_EQ(Ref<Recorder>(d).Get(), d);
}

TEST_F(SceneTest, LifecycleRunsInOrder) {
  GameObject* a = scene.CreateObject("A");
  a->AddComponent<Recorder>();
  // The object is already active, so both hooks run inside AddComponent. Start waits for the next
  // tick.
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"A:Awake", "A:OnEnable"}));
  Frame();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate"}));
  a->SetActive(false);
  Frame();
  a->SetActive(true);
  Frame();
  EXPECT_EQ(TakeEvents(),
            (std::vector<std::string>{"A:OnDisable", "A:OnEnable", "A:FixedUpdate", "A:Update", "A:LateUpdate"}))
      << "hidden objects do not tick, and Start runs only once";
  scene.Destroy(a);
  Frame();
  // Destroying does not stop the hooks at once: the object still gets the fixed step, is flushed
  // at its end, and so never reaches Update. OnDisable comes before OnDestroy.
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"A:FixedUpdate", "A:OnDisable", "A:OnDestroy"}));
}

TEST_F(SceneTest, EachHookTicksWhoOverridesItInCreationOrder) {
  EXPECT_TRUE(ComponentType::Of<FixedOnly>().Ticks(kFixedUpdateHook));
  EXPECT_FALSE(ComponentType::Of<FixedOnly>().Ticks(kUpdateHook));
  EXPECT_FALSE(ComponentType::Of<Linker>().Ticks(kLateUpdateHook));
  EXPECT_TRUE(ComponentType::Of<Recorder>().Ticks(kLateUpdateHook));

  GameObject* a = scene.CreateObject("A");
  a->AddComponent<FixedOnly>();
  scene.CreateObject("B")->AddComponent<Recorder>();
  scene.CreateObject("C")->AddComponent<LateOnly>();
  // Its type, Linker's, claims no per-tick hook, yet D:Update is expected below, so the type's
  // answer alone is not enough to choose what ticks.
  scene.CreateObject("D")->AddComponent<UpdatingLinker>();
  TakeEvents();
  Frame();
  // The hooks run in phases: one hook goes through its components in creation order before the
  // next hook begins. That is why B:FixedUpdate comes ahead of B:Update, and D:Update ahead of
  // B:LateUpdate.
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"B:Start", "A:FixedUpdate", "B:FixedUpdate", "B:Update", "D:Update",
                                                    "B:LateUpdate", "C:LateUpdate"}));

  // A hole left by a destroyed component closes without reordering; what comes later ticks last.
  scene.Destroy(a);
  scene.FlushDestroyed();
  scene.CreateObject("E")->AddComponent<FixedOnly>();
  TakeEvents();
  Frame();
  // E was made after A had gone but still ticks behind B, so it does not take over A's place in
  // the order. B:Start is not repeated.
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"B:FixedUpdate", "E:FixedUpdate", "B:Update", "D:Update",
                                                    "B:LateUpdate", "C:LateUpdate"}));
}

TEST_F(SceneTest, HiddenObjectsWakeButDoNotEnableOrTick) {
  GameObject* parent = scene.CreateObject("P");
  parent->SetActive(false);
  GameObject* child = scene.CreateObject("C", parent);
  child->AddComponent<Recorder>();
  Frame();
  // Only Awake ignores visibility. The child is active itself, but its hidden parent holds back
  // OnEnable, Start and the ticks.
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"C:Awake"}));
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_EQ(scene.Find("P/C"), child) << "hidden objects stay findable";

  parent->SetActive(true);
  Frame();
  // Start was not used up while the object was hidden: it runs in the first tick after OnEnable.
  // Awake does not come a second time.
  EXPECT_EQ(TakeEvents(),
            (std::vector<std::string>{"C:OnEnable", "C:Start", "C:FixedUpdate", "C:Update", "C:LateUpdate"}));
}

TEST_F(SceneTest, ActivityFollowsParents) {
  struct Case {
    bool parentActive;
    bool childSelf;
    bool expected;
  };
  // A child is active in the hierarchy only when both its own flag and its parent's are set, so
  // one row out of four expects true.
  const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
  for (const Case& c : cases) {
    GameObject* parent = scene.CreateObject("P");
    GameObject* child = scene.CreateObject("C", parent);
    child->SetActive(c.childSelf);
    parent->SetActive(c.parentActive);
    EXPECT_EQ(child->ActiveInHierarchy(), c.expected) << c.parentActive << c.childSelf;
    // Destroying the parent takes the child along, so the next round starts without the old P and
    // C.
    scene.Destroy(parent);
    scene.FlushDestroyed();
  }
}

TEST_F(SceneTest, DisabledComponentDoesNotTick) {
  GameObject* a = scene.CreateObject("A");
  auto* r = a->AddComponent<Recorder>();
  TakeEvents();
  r->SetEnabled(false);
  Frame();
  r->SetEnabled(true);
  // Both events come from SetEnabled itself. The frame in between adds nothing, not even Start,
  // which does not run while the component is disabled.
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"A:OnDisable", "A:OnEnable"}));
}

TEST_F(SceneTest, DestroyFromCallbacksIsDeferredAndTakesChildren) {
  GameObject* victim = scene.CreateObject("Victim");
  scene.CreateObject("Kid", victim)->AddComponent<Recorder>();
  GameObject* other = scene.CreateObject("Other");
  other->AddComponent<Recorder>();
  GameObject* killer = scene.CreateObject("Killer");
  auto* hooked = killer->AddComponent<Hooked>();
  Ref<GameObject> victimRef(victim);
  hooked->onUpdate = [&](Hooked& self) {
    self.scene().Destroy(victim);
    EXPECT_TRUE(victimRef) << "still there during the frame";
    self.onUpdate = nullptr;
  };
  // Destroying from OnDestroy takes effect in the same flush.
  victim->AddComponent<Hooked>()->onDestroy = [&](Hooked& self) { self.scene().Destroy(other); };
  Ref<GameObject> otherRef(other);
  Frame();
  // The chain within this one frame: Killer's Update destroys Victim, the flush runs Victim's
  // OnDestroy, that destroys Other, and the same flush removes Other as well.
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(otherRef);
  EXPECT_EQ(scene.Find("Victim"), nullptr);
  auto events = TakeEvents();
  // The events are searched for and not compared as a list, so the test does not fix the order in
  // which Kid and Other go.
  EXPECT_NE(std::find(events.begin(), events.end(), "Kid:OnDestroy"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "Other:OnDestroy"), events.end());
}

TEST_F(SceneTest, DelayedDestroyWaitsForGameTime) {
  GameObject* a = scene.CreateObject("A");
  Ref<GameObject> ref(a);
  scene.Destroy(a, 0.5f);
  while (ref && frames < 100) Frame();
  // No frame has run when the delay starts, so it counts from time 0 and ends in the frame whose
  // time is 15 / 30 = 0.5. The limit of 100 in the loop ends the test if the object never goes.
  EXPECT_EQ(frames, 15) << "0.5 s at 30 frames per second";
}

TEST_F(SceneTest, InstantiateRemapsInsideReferencesAndKeepsOutsideOnes) {
  GameObject* outside = scene.CreateObject("Outside");
  GameObject& templates = scene.TemplateRoot();
  GameObject* root = scene.CreateObject("Enemy", &templates);
  GameObject* body = scene.CreateObject("Body", root);
  auto* rootLinker = root->AddComponent<Linker>();
  auto* bodyLinker = body->AddComponent<Linker>();
  auto* recorder = body->AddComponent<Recorder>();
  rootLinker->object = body;
  rootLinker->peer = bodyLinker;
  // One reference out of the tree and one into it, in the same vector: each element has to be
  // judged by itself. The first must stay as it is, the second must become the copy's root.
  rootLinker->many = {Ref<GameObject>(outside), Ref<GameObject>(root)};
  rootLinker->value = 7;
  bodyLinker->object = outside;
  recorder->SetEnabled(false);
  EXPECT_TRUE(TakeEvents().empty()) << "templates never wake";

  GameObject* copy = scene.Instantiate(*root);
  ASSERT_NE(copy, nullptr);
  GameObject* copyBody = copy->FindChild("Body");
  ASSERT_NE(copyBody, nullptr);
  auto* copyLinker = copy->GetComponent<Linker>();
  EXPECT_EQ(copyLinker->value, 7);
  EXPECT_EQ(copyLinker->object.Get(), copyBody);
  EXPECT_EQ(copyLinker->peer.Get(), copyBody->GetComponent<Linker>());
  ASSERT_EQ(copyLinker->many.size(), 2u);
  EXPECT_EQ(copyLinker->many[0].Get(), outside);
  EXPECT_EQ(copyLinker->many[1].Get(), copy);
  EXPECT_EQ(copyBody->GetComponent<Linker>()->object.Get(), outside);
  EXPECT_FALSE(copyBody->GetComponent<Recorder>()->Enabled());
  // The copy leaves the template root and wakes, but the recorder was disabled in the template and
  // the copy keeps that, so OnEnable is missing.
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Body:Awake"}));
  EXPECT_TRUE(copy->ActiveInHierarchy());
  EXPECT_EQ(copy->Parent(), nullptr);
}

TEST_F(SceneTest, ReferencesAreAwakeReadyWhenAwakeRuns) {
  GameObject* root = scene.CreateObject("T", &scene.TemplateRoot());
  GameObject* child = scene.CreateObject("Child", root);
  // The template itself does not wake, so sawTarget is set by the copy's Awake. It turns true only
  // if the reference already leads to an object named Child by then.
  root->AddComponent<Checker>()->target = child;
  GameObject* copy = scene.Instantiate(*root);
  EXPECT_TRUE(copy->GetComponent<Checker>()->sawTarget);
}

TEST_F(SceneTest, LookupsByNamePathIndexAndType) {
  GameObject* root = scene.CreateObject("Root");
  GameObject* a = scene.CreateObject("A", root);
  GameObject* b = scene.CreateObject("B", a);
  GameObject* c = scene.CreateObject("C", root);
  c->SetActive(false);
  // The components are added in the order root, B, C, A, which differs from the tree order. The
  // lists expected below, r1, r4, r2, r3, can therefore come only from walking the tree.
  auto* r1 = root->AddComponent<Recorder>();
  auto* r2 = b->AddComponent<Recorder>();
  auto* r3 = c->AddComponent<Recorder>();
  auto* r4 = a->AddComponent<Recorder>();

  EXPECT_EQ(root->FindChild("A"), a);
  EXPECT_EQ(root->FindChild("B"), nullptr) << "direct children only";
  EXPECT_EQ(root->Find("A/B"), b);
  EXPECT_EQ(scene.Find("Root/A/B"), b);
  EXPECT_EQ(scene.Find("Root/X"), nullptr);
  EXPECT_EQ(root->Child(1), c);
  // An index past the last child gives null, so callers can count up until they get it.
  EXPECT_EQ(root->Child(2), nullptr);
  // The search starts at the object itself: B has a Recorder of its own, so A's is not returned.
  EXPECT_EQ(b->GetComponentInParent<Recorder>(), r2);
  EXPECT_EQ(b->Path(), "Root/A/B");
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(false), (std::vector<Recorder*>{r1, r4, r2}));
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{r1, r4, r2, r3}))
      << "depth-first pre-order, hidden ones included on request";
  std::vector<Recorder*> all;
  scene.FindAll(all, true);
  EXPECT_EQ(all.size(), 4u);
}

TEST_F(SceneTest, ReloadKeepsPersistentObjectsAndRebuilds) {
  int builds = 0;
  // Setting the builder does not run it: the count is still 1 after the reload and the frame.
  scene.SetBuilder([&](Scene& s) {
    ++builds;
    s.CreateObject("Level");
  });
  GameObject* keeper = scene.CreateObject("Keeper");
  scene.MarkPersistent(keeper);
  GameObject* level = scene.CreateObject("Level");
  // The old level and the rebuilt one have the same name, so finding Level proves nothing about
  // the old object. This handle shows that it is gone.
  Ref<GameObject> levelRef(level);
  scene.Reload();
  Frame();
  EXPECT_EQ(builds, 1);
  EXPECT_FALSE(levelRef);
  EXPECT_NE(scene.Find("Keeper"), nullptr);
  EXPECT_NE(scene.Find("Level"), nullptr);
}

TEST_F(SceneTest, CallbacksMayCreateObjectsWhileTicking) {
  GameObject* spawner = scene.CreateObject("Spawner");
  auto* hooked = spawner->AddComponent<Hooked>();
  // Adds to the scene while it is going through its Update list. Awake and OnEnable run at once,
  // but the new component must not join the LateUpdate of the same frame.
  hooked->onUpdate = [](Hooked& self) {
    GameObject* made = self.scene().CreateObject("Made");
    made->AddComponent<Recorder>();
  };
  Frame();
  auto events = TakeEvents();
  EXPECT_EQ(events, (std::vector<std::string>{"Made:Awake", "Made:OnEnable"}))
      << "what is made during Update does not tick in the frame that made it";
  // Without this the second frame would make another Made and add its events to the log.
  hooked->onUpdate = nullptr;
  Frame();
  EXPECT_EQ(TakeEvents(),
            (std::vector<std::string>{"Made:Start", "Made:FixedUpdate", "Made:Update", "Made:LateUpdate"}));
}

TEST_F(SceneTest, WorldTransformsFollowParents) {
  GameObject* parent = scene.CreateObject("P");
  GameObject* child = scene.CreateObject("C", parent);
  parent->transform().SetLocalPosition({10, 0});
  parent->transform().SetLocalRotation(90);
  parent->transform().SetLocalScale({2, 2});
  child->transform().SetLocalPosition({1, 0});
  // From local to world the order is scale, rotate, move: (1, 0) becomes (2, 0), then (0, 2) after
  // the quarter turn, then (10, 2).
  Vec2 world = child->transform().Position();
  EXPECT_NEAR(world.x, 10.0f, 1e-5);
  EXPECT_NEAR(world.y, 2.0f, 1e-5);
  // The same steps backwards: (0, 0) less (10, 0) is (-10, 0), turned back by 90 degrees it is (0,
  // 10), and halved it is (0, 5).
  child->transform().SetPosition({0, 0});
  Vec2 local = child->transform().LocalPosition();
  EXPECT_NEAR(local.x, 0.0f, 1e-5);
  EXPECT_NEAR(local.y, 5.0f, 1e-5);
  // The child's own values are not touched below, so a changed version lets anything that caches
  // its world transform notice a move further up.
  uint32_t before = child->transform().Version();
  parent->transform().Translate({1, 1});
  EXPECT_NE(child->transform().Version(), before) << "moving a parent moves its children";
}

TEST_F(SceneTest, SetParentRefusesCycles) {
  GameObject* a = scene.CreateObject("A");
  GameObject* b = scene.CreateObject("B", a);
  // The refused call changes nothing: A stays a root and B stays its child. Accepting it would
  // make each the other's parent, and a walk up the parents would never end.
  a->SetParent(b);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(b->Parent(), a);
}

}  // namespace
}  // namespace velkora

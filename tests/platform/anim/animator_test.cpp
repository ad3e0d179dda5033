/*
 * Plays clips on a scene object and checks which events fire, when the state changes, how the
 * object's pose and visual follow, and which setup faults are reported. Make builds an object with
 * a Receiver and an Animator; Play picks a state, and Advance or a scene frame moves time on and
 * calls the Receiver's operations by name. The Receiver records each call, and TakeCalls empties
 * that record between steps. Clips come from a shared library that the fixture refills for each
 * test, so nothing may rely on clips added by another test.
 */
#include "platform/anim/animator.h"

#include "platform/anim/anim_clip_library.h"
#include "platform/anim/anim_clip_loader.h"
#include "platform/anim/animated_visual.h"
#include "platform/log.h"
#include "platform/scene/object_reader.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace velkora {
namespace {

// Writes every operation an event calls, as "Name" or "Name(arg)".
class Receiver : public Component {
  VELKORA_COMPONENT(Receiver)
 public:
  std::vector<std::string> calls;
  // Lets a test act from inside an event, for example by playing another state.
  std::function<void(const std::string&)> onCall;

  // Events name their operations as text, and this table is what those names are matched against.
  // An event whose name is in no component's table is logged as a fault.
  static void Operations(OperationList& ops) {
    ops.Add("A", &Receiver::A);
    ops.Add("B", &Receiver::B);
    ops.Add("C", &Receiver::C);
    ops.Add("End", &Receiver::End);
    ops.Add("Damage", &Receiver::Damage);
    ops.Add("Slow", &Receiver::Slow);
    ops.Add("Say", &Receiver::Say);
    // The names from here on are further entries for methods already listed; OnThrowDamage and
    // OnAttackEnd are what the sample file's attack clip calls.
    ops.Add("OnThrowDamage", &Receiver::Damage);
    ops.Add("OnAttackEnd", &Receiver::End);
    ops.Add("OnStep", &Receiver::Say);
  }
  void A() { Note("A"); }
  void B() { Note("B"); }
  void C() { Note("C"); }
  void End() { Note("End"); }
  // An event without an argument arrives here as 0.
  void Damage(int amount) { Note("Damage(" + std::to_string(amount) + ")"); }
  // std::to_string writes a float with six decimals, hence the expected Slow(2.000000).
  void Slow(float amount) { Note("Slow(" + std::to_string(amount) + ")"); }
  void Say(const std::string& text) { Note("Say(" + text + ")"); }

 private:
  void Note(const std::string& call) {
    calls.push_back(call);
    // Runs after the call is recorded, so an event that switches states or hides the object still
    // shows up in the list.
    if (onCall) onCall(call);
  }
};

// A second kind that shares one operation name with Receiver.
class Echo : public Component {
  VELKORA_COMPONENT(Echo)
 public:
  int count = 0;
  static void Operations(OperationList& ops) { ops.Add("A", &Echo::A); }
  void A() { ++count; }
};

class FakeVisual : public Component, public AnimatedVisual {
  VELKORA_COMPONENT(FakeVisual)
 public:
  // Keeps each value received rather than the last one, so a test can tell a repeated call from a
  // single one.
  std::vector<std::string> sprites;
  std::vector<Color> tints;
  // The view is copied into a string of its own, as the text it points to may not outlive the
  // call.
  void SetAnimatedSprite(std::string_view name) override { sprites.emplace_back(name); }
  void SetAnimatedTint(Color tint) override { tints.push_back(tint); }
};

const std::string kSample = std::string(VELKORA_SOURCE_DIR) + "/tests/fixtures/anim/sample.json";

// Beat: A at the start, B and C inside, End at the end. Loop: the same, looping.
constexpr const char* kClips = R"({"clips": [
  {"name": "Beat", "length": 1, "events": [
    {"time": 0, "operation": "A"}, {"time": 0.25, "operation": "B"}, {"time": 0.5, "operation": "C"},
    {"time": 1, "operation": "End"}]},
  {"name": "Loop", "length": 1, "loop": true, "events": [
    {"time": 0, "operation": "A"}, {"time": 0.5, "operation": "B"}, {"time": 1, "operation": "End"}]},
  {"name": "Other", "length": 2, "events": [{"time": 0, "operation": "C"}]},
  {"name": "Still", "length": 1, "loop": true},
  {"name": "Args", "length": 1, "events": [
    {"time": 0, "operation": "Damage", "arg": 3}, {"time": 0, "operation": "Slow", "arg": 2},
    {"time": 0, "operation": "Slow", "arg": 0.5}, {"time": 0, "operation": "Say", "arg": "hi"},
    {"time": 0, "operation": "Damage"}]}
]})";

// Fills the shared clip library before each test and owns the scene. The object and component
// pointers below are borrowed from that scene and stay null until Make sets them.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The library outlives a single test, and clips left in it would clash by name with the ones
    // added here.
    AnimClipLibrary::Shared().Clear();
    for (AnimClip& clip : AnimClipLoader::Read(JsonValue::Parse(kClips, "clips.json"), "clips.json")) {
      AnimClipLibrary::Shared().Add(std::move(clip));
    }
    AnimClipLibrary::Shared().LoadFile(kSample);
  }
  void TearDown() override { AnimClipLibrary::Shared().Clear(); }

  // Builds the object under test. By the time it returns, the Animator has woken and already plays
  // its default state, or the first state or clip if none is named. No event has fired yet.
  Animator* Make(std::vector<std::string> clips, std::vector<AnimatorState> states = {}, std::string defaultState = "",
                 bool withVisual = false, GameObject* parent = nullptr) {
    // Components wake when this scope ends, not as they are added. Without it the Animator would
    // wake with an empty clip list, before the fields below are set.
    Scene::ConstructionScope scope(scene);
    object = scene.CreateObject("Goblin", parent);
    receiver = object->AddComponent<Receiver>();
    // Without a visual the pointer stays null, and a clip with sprite or tint keys is logged as a
    // fault.
    if (withVisual) visual = object->AddComponent<FakeVisual>();
    animator = object->AddComponent<Animator>();
    animator->clips = std::move(clips);
    animator->states = std::move(states);
    animator->defaultState = std::move(defaultState);
    return animator;
  }

  // Hands over the calls and leaves an empty list, so each expectation covers only what fired
  // since the last one.
  std::vector<std::string> TakeCalls() { return std::exchange(receiver->calls, {}); }

  Scene scene;
  GameObject* object = nullptr;
  Receiver* receiver = nullptr;
  FakeVisual* visual = nullptr;
  Animator* animator = nullptr;
  // Captures from before Make runs, so faults logged on waking are included.
  LogCapture logged;
};

using Calls = std::vector<std::string>;

struct Step {
  double seconds;
  Calls calls;  // fired during this step
};

// The steps run one after another on one Animator, so each expectation depends on the steps before
// it.
struct EventCase {
  const char* what;
  const char* clip;
  std::vector<Step> steps;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.what; }

class AnimatorEvents : public AnimatorTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnimatorEvents, FireExactlyOncePerPass) {
  const EventCase& c = GetParam();
  // Waking starts Beat, but its event at 0 waits for the first Advance. Had it fired on waking,
  // the first step of each case would list A twice.
  Make({"Beat", "Loop"});
  ASSERT_TRUE(animator->Play(c.clip));
  for (size_t i = 0; i < c.steps.size(); ++i) {
    animator->Advance(c.steps[i].seconds);
    EXPECT_EQ(TakeCalls(), c.steps[i].calls) << c.what << ", step " << i;
  }
}

// An event fires in the step that reaches its time, and one at 0 fires even in a step of 0
// seconds. In small steps, time runs 0.1, 0.2, 0.3, so B at 0.25 fires in the third. A loop that
// lands exactly on its end fires End and the next pass's start together, so neither is lost or
// repeated. A step of 2.25 covers two whole passes, A, B, End each, and the A of a third; the next
// 0.25 reaches 2.5 and fires its B.
INSTANTIATE_TEST_SUITE_P(
    Clips, AnimatorEvents,
    ::testing::Values(
        EventCase{
            "small steps", "Beat", {{0.1, {"A"}}, {0.1, {}}, {0.1, {"B"}}, {0.3, {"C"}}, {0.3, {}}, {0.3, {"End"}}}},
        EventCase{"a step of nothing fires the start", "Beat", {{0, {"A"}}, {0, {}}, {0.25, {"B"}}}},
        EventCase{"landing exactly on each event", "Beat", {{0.25, {"A", "B"}}, {0.25, {"C"}}, {0.5, {"End"}}}},
        EventCase{"one step over every event", "Beat", {{0.75, {"A", "B", "C"}}, {5, {"End"}}, {1, {}}}},
        EventCase{"a step far past the end fires the end once", "Beat", {{10, {"A", "B", "C", "End"}}, {10, {}}}},
        EventCase{"a negative step goes nowhere", "Beat", {{0.3, {"A", "B"}}, {-1, {}}, {0.2, {"C"}}}},
        EventCase{"a loop landing on its end starts the next pass",
                  "Loop",
                  {{0.5, {"A", "B"}}, {0.5, {"End", "A"}}, {0.5, {"B"}}}},
        EventCase{"a loop wrapping inside a step", "Loop", {{0.75, {"A", "B"}}, {0.5, {"End", "A"}}, {0.5, {"B"}}}},
        EventCase{"a loop jumping over whole passes",
                  "Loop",
                  {{2.25, {"A", "B", "End", "A", "B", "End", "A"}}, {0.25, {"B"}}}},
        EventCase{
            "a loop stepped pass by pass", "Loop", {{0, {"A"}}, {1, {"B", "End", "A"}}, {1, {"B", "End", "A"}}}}));

// The cap keeps one huge step from firing events without bound; it limits the events, not the
// time.
TEST_F(AnimatorTest, AStepOverManyLoopsFiresAtMostTheCap) {
  Make({"Loop"});
  animator->Play("Loop");
  // B sits at 0.5 of each pass, so 10.75 crosses it in passes 0 to 10, which makes 11 times.
  animator->Advance(10.75);
  EXPECT_EQ(std::count(receiver->calls.begin(), receiver->calls.end(), "B"), 11) << "every pass up to the cap fires";
  TakeCalls();

  animator->Play("Loop");
  // Without the cap, B would fire 1000 times here.
  animator->Advance(1000.25);
  EXPECT_EQ(std::count(receiver->calls.begin(), receiver->calls.end(), "B"), Animator::kMaxPassesPerAdvance);
  // For a loop the normalized time also counts the finished passes, so it goes far beyond 1.
  EXPECT_NEAR(animator->NormalizedTime(), 1000.25, 1e-9) << "skipped passes still count";
  TakeCalls();
  // From 1000.25 to 1000.5 reaches B once. A is not repeated, as its pass had already begun.
  animator->Advance(0.25);
  EXPECT_EQ(TakeCalls(), (Calls{"B"})) << "the pass it landed in goes on";
}

TEST_F(AnimatorTest, PlayRestartsFromTheStart) {
  Make({"Beat", "Loop"});
  animator->Play("Beat");
  animator->Advance(0.3);
  EXPECT_EQ(TakeCalls(), (Calls{"A", "B"}));
  EXPECT_TRUE(animator->Play("Beat"));
  EXPECT_EQ(animator->NormalizedTime(), 0.0);
  animator->Advance(0.3);
  EXPECT_EQ(TakeCalls(), (Calls{"A", "B"})) << "the same state played again fires its events again";

  // From 0.3 this runs past the length of 1, so the clip is finished before it is played again.
  animator->Advance(1);
  EXPECT_TRUE(animator->IsFinished());
  TakeCalls();
  animator->Play("Beat");
  EXPECT_FALSE(animator->IsFinished());
  EXPECT_TRUE(animator->IsPlaying("Beat"));
  animator->Advance(2);
  EXPECT_EQ(TakeCalls(), (Calls{"A", "B", "C", "End"}));

  animator->Play("Loop");
  // Leaves the loop in its third pass at 2.5; the restart must give 0 and not keep the 2 whole
  // passes.
  animator->Advance(2.5);
  animator->Play("Loop");
  EXPECT_EQ(animator->NormalizedTime(), 0.0) << "a loop restarts with its count of passes";
}

// Playing another state from an event drops the rest of the step. B fires at 0.25, and the
// remaining 4.75 seconds are neither spent on Beat nor carried into Other.
TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateEndsTheStep) {
  Make({"Beat", "Other"});
  int finished = 0;
  animator->SetOnFinished([&](Animator&) { ++finished; });
  receiver->onCall = [&](const std::string& call) {
    if (call == "B") animator->Play("Other");
  };
  animator->Play("Beat");
  animator->Advance(5);
  EXPECT_EQ(TakeCalls(), (Calls{"A", "B"}));
  EXPECT_EQ(animator->CurrentState(), "Other");
  EXPECT_EQ(animator->NormalizedTime(), 0.0) << "the new state starts at 0";
  // Beat was left before its end, so it does not count as finished although the step was long
  // enough.
  EXPECT_EQ(finished, 0);
  animator->Advance(0.5);
  // The new state's event at 0 waited for the next Advance.
  EXPECT_EQ(TakeCalls(), (Calls{"C"}));
}

// The restart happens inside the last event, so the Animator must not mark the clip finished
// afterwards; if it did, the second Advance would fire nothing.
TEST_F(AnimatorTest, AnEventAtTheEndMayRestartItsOwnState) {
  Make({"Beat"});
  receiver->onCall = [&](const std::string& call) {
    if (call == "End") animator->Play("Beat");
  };
  animator->Play("Beat");
  animator->Advance(1);
  EXPECT_EQ(TakeCalls(), (Calls{"A", "B", "C", "End"}));
  EXPECT_FALSE(animator->IsFinished());
  animator->Advance(1);
  EXPECT_EQ(TakeCalls(), (Calls{"A", "B", "C", "End"}));
}

// Hiding the object from an event stops the step at once: C and End lie within the 5 seconds but
// don't fire.
TEST_F(AnimatorTest, AnEventThatHidesTheObjectEndsTheStep) {
  Make({"Beat"});
  receiver->onCall = [&](const std::string& call) {
    if (call == "B") object->SetActive(false);
  };
  animator->Play("Beat");
  animator->Advance(5);
  EXPECT_EQ(TakeCalls(), (Calls{"A", "B"}));
  animator->Advance(5);
  EXPECT_EQ(TakeCalls(), Calls{}) << "time stands still while hidden";

  // With the callback left in place, B would hide the object again in the last step.
  receiver->onCall = nullptr;
  object->SetActive(true);
  // No default state was named, so the first clip counts as the default.
  EXPECT_EQ(animator->NormalizedTime(), 0.0) << "showing it again starts the default state over";
  animator->Advance(0.3);
  EXPECT_EQ(TakeCalls(), (Calls{"A", "B"}));
}

TEST_F(AnimatorTest, AnEventReachesEveryComponentWithTheOperation) {
  Echo* echo = nullptr;
  {
    // Make opens a scope of its own inside this one. The outer scope delays waking until Echo is
    // added, so the Animator finds both components when it matches events to operations.
    Scene::ConstructionScope scope(scene);
    Make({"Beat"});
    echo = object->AddComponent<Echo>();
  }
  animator->Play("Beat");
  animator->Advance(0);
  EXPECT_EQ(TakeCalls(), (Calls{"A"}));
  // Receiver and Echo both have an operation A, and one event calls both.
  EXPECT_EQ(echo->count, 1);
}

TEST_F(AnimatorTest, ArgumentsReachTheirOperations) {
  Make({"Args"});
  animator->Play("Args");
  animator->Advance(0);
  // The events share time 0 and run in the order written. The whole number 2 is accepted for a
  // float operation and becomes 2.0, and the last event has no argument, so Damage gets 0.
  EXPECT_EQ(TakeCalls(), (Calls{"Damage(3)", "Slow(2.000000)", "Slow(0.500000)", "Say(hi)", "Damage(0)"}));
  // The message after << is built only when the check fails, which means the list has a line, so
  // front is never called on an empty one.
  EXPECT_TRUE(logged.Lines().empty()) << logged.Lines().front();
}

// The inner Advance is logged and ignored, while the outer step carries on to 0.3 and fires B. Had
// the inner second counted, C and End would have fired as well.
TEST_F(AnimatorTest, AdvancingFromInsideAnEventIsRefused) {
  Make({"Beat"});
  receiver->onCall = [&](const std::string& call) {
    if (call == "A") animator->Advance(1);
  };
  animator->Play("Beat");
  animator->Advance(0.3);
  EXPECT_EQ(TakeCalls(), (Calls{"A", "B"}));
  // An assertion that stops the test, because the next line reads the first element.
  ASSERT_EQ(logged.Lines().size(), 1u);
  EXPECT_NE(logged.Lines()[0].find("Advance from inside one of its own events"), std::string::npos)
      << logged.Lines()[0];
}

TEST_F(AnimatorTest, ANonLoopingClipFinishesOnceAndHolds) {
  Make({"Beat", "Loop"});
  int finished = 0;
  // The callback runs once the clip stands at its end, so it already sees the final time and still
  // the old state name.
  animator->SetOnFinished([&](Animator& a) {
    ++finished;
    EXPECT_EQ(a.CurrentState(), "Beat");
    EXPECT_EQ(a.NormalizedTime(), 1.0);
  });
  animator->Play("Beat");
  animator->Advance(0.5);
  EXPECT_FALSE(animator->IsFinished());
  EXPECT_EQ(animator->NormalizedTime(), 0.5);
  animator->Advance(0.5);
  EXPECT_TRUE(animator->IsFinished());
  // IsPlaying turns false at the end even though CurrentState keeps the name; code that waits for
  // a clip can rely on either sign.
  EXPECT_FALSE(animator->IsPlaying("Beat"));
  EXPECT_EQ(animator->CurrentState(), "Beat") << "the state stays after its clip ends";
  animator->Advance(1);
  // A further Advance on a finished clip neither moves time nor calls back again.
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(animator->NormalizedTime(), 1.0);

  animator->Play("Loop");
  animator->Advance(100);
  EXPECT_FALSE(animator->IsFinished()) << "a loop never finishes";
  EXPECT_EQ(finished, 1);
}

TEST_F(AnimatorTest, FramesAdvanceItByTheirDeltaTime) {
  Make({"Beat"});
  // The arguments are running totals, not steps: 0.3, 0.6 and 1.2 make frames of 0.3, 0.3 and 0.6
  // seconds.
  scene.RunFrame(0.3, 0.3);
  EXPECT_EQ(TakeCalls(), (Calls{"A", "B"}));
  scene.RunFrame(0.6, 0.6);
  EXPECT_EQ(TakeCalls(), (Calls{"C"}));
  scene.RunFrame(1.2, 1.2);
  EXPECT_EQ(TakeCalls(), (Calls{"End"}));
  EXPECT_TRUE(animator->IsFinished());
}

struct SpeedCase {
  const char* what;
  float speed;
  Calls calls;  // fired by frames over 0.6 s
  double normalizedTime;
};

TEST_F(AnimatorTest, FramesMoveItOnByItsSpeed) {
  const SpeedCase cases[] = {
      {"as authored", 1, {"A", "B", "C"}, 0.6},
      {"half speed", 0.5f, {"A", "B"}, 0.3},
      {"double speed", 2, {"A", "B", "C", "End"}, 1},
      {"held", 0, {}, 0},
      {"below 0 holds", -1, {}, 0},
  };
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh scene, so frame times start from 0 and no calls carry over.
    Scene frames;
    Receiver* calls = nullptr;
    Animator* beat = nullptr;
    {
      Scene::ConstructionScope scope(frames);
      calls = frames.CreateObject("Goblin")->AddComponent<Receiver>();
      beat = calls->gameObject().AddComponent<Animator>();
      // Set inside the scope, so the clip is listed before the Animator wakes.
      beat->clips = {"Beat"};
    }
    beat->SetSpeed(c.speed);
    frames.RunFrame(0.3, 0.3);
    frames.RunFrame(0.6, 0.6);
    EXPECT_EQ(calls->calls, c.calls);
    // Compared with a margin, since frame times and speeds don't add up exactly in binary.
    EXPECT_NEAR(beat->NormalizedTime(), c.normalizedTime, 1e-6);
  }
}

// Time that passes while held is dropped, not saved up.
TEST_F(AnimatorTest, AHeldAnimatorGoesOnWhereItStood) {
  Make({"Beat"});
  scene.RunFrame(0.3, 0.3);
  EXPECT_EQ(TakeCalls(), (Calls{"A", "B"}));
  animator->SetSpeed(0);
  // These two frames pass 1.2 seconds, which would have ended the clip at normal speed.
  scene.RunFrame(0.9, 0.9);
  scene.RunFrame(1.5, 1.5);
  EXPECT_EQ(TakeCalls(), Calls{});
  EXPECT_NEAR(animator->NormalizedTime(), 0.3, 1e-6);
  // Play works while held: it goes back to 0, but the event there stays pending.
  animator->Play("Beat");
  scene.RunFrame(1.8, 1.8);
  EXPECT_EQ(TakeCalls(), Calls{}) << "an event at 0 waits for the speed too";
  animator->SetSpeed(1);
  // Only this frame's 0.3 seconds count, so the clip lands on 0.3 and A and B fire together.
  scene.RunFrame(2.1, 2.1);
  EXPECT_EQ(TakeCalls(), (Calls{"A", "B"}));
  EXPECT_NEAR(animator->NormalizedTime(), 0.3, 1e-6);
}

TEST_F(AnimatorTest, StatesNameClipsAndDefaultToThemselves) {
  // The second state has an empty clip name and so plays the clip named like itself. A visual is
  // added because the sample attack has sprite and tint keys, which would otherwise log a fault
  // and spoil the check for an empty log.
  Make({"SampleWalk", "SampleAttack"}, {{"Attack", "SampleAttack"}, {"SampleWalk", ""}}, "", true);
  EXPECT_EQ(animator->CurrentState(), "Attack") << "with no default the first state plays";
  EXPECT_TRUE(animator->IsPlaying("Attack"));
  EXPECT_TRUE(animator->IsPlaying("SampleAttack")) << "a state answers to its clip's name too";
  EXPECT_EQ(animator->CurrentClip()->name, "SampleAttack");

  EXPECT_TRUE(animator->Play("SampleWalk"));
  EXPECT_EQ(animator->CurrentState(), "SampleWalk");
  EXPECT_FALSE(animator->IsPlaying("Attack"));
  EXPECT_TRUE(animator->Play("SampleAttack")) << "a clip is a state of its own name";
  // Played by the clip's name, the state is reported under that name and not as Attack, though
  // both play the same clip.
  EXPECT_EQ(animator->CurrentState(), "SampleAttack");

  EXPECT_FLOAT_EQ(animator->ClipLength("Attack"), 0.5f);
  EXPECT_FLOAT_EQ(animator->ClipLength("SampleAttack"), 0.5f);
  EXPECT_FLOAT_EQ(animator->ClipLength("SampleWalk"), 1.0f);
  EXPECT_TRUE(animator->HasState("Attack"));
  EXPECT_FALSE(animator->HasState("Die"));
  EXPECT_TRUE(logged.Lines().empty()) << logged.Lines().front();

  // Asking the length of an unknown name gives 0 and logs a line, and so does the failed Play
  // below, which makes two. HasState above logged nothing, so it is the one to use for a quiet
  // test.
  EXPECT_EQ(animator->ClipLength("Die"), 0.0f);
  EXPECT_FALSE(animator->Play("Die"));
  EXPECT_EQ(animator->CurrentState(), "SampleAttack") << "an unknown name changes nothing";
  ASSERT_EQ(logged.Lines().size(), 2u);
  EXPECT_EQ(logged.Lines()[1], "Goblin.Animator: no state or clip named \"Die\"");
}

// Showing a hidden object starts its default state, unless a state was played while it was hidden.
TEST_F(AnimatorTest, TheDefaultStatePlaysWheneverItBecomesActive) {
  Make({"Loop", "Beat"}, {}, "Beat");
  EXPECT_EQ(animator->CurrentState(), "Beat");
  animator->Play("Loop");
  object->SetActive(false);
  object->SetActive(true);
  // Loop was played before hiding, so it is forgotten.
  EXPECT_EQ(animator->CurrentState(), "Beat");

  object->SetActive(false);
  animator->Play("Loop");
  EXPECT_EQ(animator->CurrentState(), "Loop") << "a state played while hidden is kept";
  object->SetActive(true);
  EXPECT_EQ(animator->CurrentState(), "Loop") << "and is what plays when shown";
  animator->Advance(0);
  // The kept state starts at its beginning, so its event at 0 still fires.
  EXPECT_EQ(TakeCalls(), (Calls{"A"}));
}

TEST_F(AnimatorTest, WithNoStatesTheFirstClipPlays) {
  // The order of the clip list decides here, not the order in the library.
  Make({"Loop", "Beat"});
  EXPECT_EQ(animator->CurrentState(), "Loop");
}

TEST_F(AnimatorTest, AnAnimatorWithoutClipsDoesNothing) {
  Make({});
  animator->Advance(1);
  EXPECT_EQ(animator->CurrentState(), "");
  EXPECT_EQ(animator->CurrentClip(), nullptr);
  // With nothing to play the current name is empty, but asking for the empty name must not count
  // as a match.
  EXPECT_FALSE(animator->IsPlaying(""));
  EXPECT_EQ(animator->NormalizedTime(), 0.0);
}

// The local transform and visual values expected after the clip is applied to the rest pose, not
// the raw key values.
struct PoseCase {
  double time;
  const char* sprite;
  Vec2 position;
  float rotation;
  Vec2 scale;
  Color tint;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const PoseCase& c, std::ostream* os) { *os << "at " << c.time; }

// SampleAttack on an object resting at (10, 5), turned 30 degrees, scaled (2, 2).
class AnimatorPose : public AnimatorTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(AnimatorPose, TracksSampleAtAndBetweenKeys) {
  const PoseCase& c = GetParam();
  // Still comes first so that waking plays a clip without tracks, and the rest pose can be set
  // before the attack moves anything.
  Make({"Still", "SampleAttack"}, {}, "", true);
  object->transform().SetLocalPosition({10, 5});
  object->transform().SetLocalRotation(30);
  object->transform().SetLocalScale({2, 2});
  animator->Play("SampleAttack");
  animator->Advance(c.time);
  const Transform& t = object->transform();
  // Position keys are added to the rest pose, rotation keys too (30 - 20 = 10), and scale keys
  // multiply it: the final (2, 0.5) on (2, 2) gives (4, 1).
  EXPECT_FLOAT_EQ(t.LocalPosition().x, c.position.x) << "at " << c.time;
  EXPECT_FLOAT_EQ(t.LocalPosition().y, c.position.y) << "at " << c.time;
  EXPECT_FLOAT_EQ(t.LocalRotation(), c.rotation) << "at " << c.time;
  EXPECT_FLOAT_EQ(t.LocalScale().x, c.scale.x) << "at " << c.time;
  EXPECT_FLOAT_EQ(t.LocalScale().y, c.scale.y) << "at " << c.time;
  ASSERT_FALSE(visual->sprites.empty());
  // Waking and Play may also have sent values, so only the latest one counts.
  EXPECT_EQ(visual->sprites.back(), c.sprite) << "at " << c.time;
  ASSERT_FALSE(visual->tints.empty());
  Color tint = visual->tints.back();
  EXPECT_FLOAT_EQ(tint.r, c.tint.r) << "at " << c.time;
  EXPECT_FLOAT_EQ(tint.g, c.tint.g) << "at " << c.time;
  EXPECT_FLOAT_EQ(tint.b, c.tint.b) << "at " << c.time;
  EXPECT_FLOAT_EQ(tint.a, c.tint.a) << "at " << c.time;
}

// At 0.125 the offset is halfway to (-1, 0.5), so (10, 5) becomes (9.5, 5.25), while the sprite
// steps over exactly at its key and still showed frame 0 at 0.0625. The last case lies far beyond
// the clip's 0.5 seconds and holds the final pose.
INSTANTIATE_TEST_SUITE_P(
    SampleAttack, AnimatorPose,
    ::testing::Values(PoseCase{0, "sample_attack_0", {10, 5}, 10, {2, 2}, {1, 1, 1, 1}},
                      PoseCase{0.0625, "sample_attack_0", {9.75, 5.125}, 10, {2.25, 1.875}, {1, 0.875, 0.9375, 0.9375}},
                      PoseCase{0.125, "sample_attack_1", {9.5, 5.25}, 10, {2.5, 1.75}, {1, 0.75, 0.875, 0.875}},
                      PoseCase{0.25, "sample_attack_1", {9, 5.5}, 10, {3, 1.5}, {1, 0.5, 0.75, 0.75}},
                      PoseCase{0.375, "sample_attack_2", {9.5, 5.25}, 10, {3.5, 1.25}, {1, 0.25, 0.625, 0.625}},
                      PoseCase{0.5, "sample_attack_2", {10, 5}, 10, {4, 1}, {1, 0, 0.5, 0.5}},
                      PoseCase{3, "sample_attack_2", {10, 5}, 10, {4, 1}, {1, 0, 0.5, 0.5}}));

// The Animator takes changes made by other code as changes to the rest pose and lays the clip's
// values on top. If it wrote its own result over them, a walking or turned object would snap back
// at the next step.
TEST_F(AnimatorTest, AnAnimatedObjectStillMovesByItsOwnCode) {
  Make({"Still", "SampleAttack", "SampleWalk"}, {}, "", true);
  Transform& t = object->transform();
  t.SetLocalPosition({10, 5});
  t.SetLocalRotation(30);
  t.SetLocalScale({2, 2});
  animator->Play("SampleAttack");
  animator->Advance(0.125);
  EXPECT_EQ(t.LocalPosition(), Vec2(9.5f, 5.25f));

  // The object's code walks it and flips it while the clip plays.
  t.Translate({1, 0});
  // The rest rotation goes from 30 to 35, and the clip's -20 leaves 15.
  t.SetLocalRotation(t.LocalRotation() + 5);
  // Negating the animated x of 2.5 flips the rest scale to (-2, 2). At 0.25 the clip's factor is
  // (1.5, 0.75), which gives (-3, 1.5).
  t.SetLocalScale({-t.LocalScale().x, t.LocalScale().y});
  animator->Advance(0.125);
  EXPECT_EQ(t.LocalPosition(), Vec2(10, 5.5f)) << "the walk moved the rest position";
  EXPECT_FLOAT_EQ(t.LocalRotation(), 15);
  EXPECT_EQ(t.LocalScale(), Vec2(-3, 1.5f));

  // A clip without those tracks leaves the object at its rest pose.
  animator->Play("SampleWalk");
  // The offsets are taken off by Play itself, before any Advance, and the tint goes back to white
  // with them.
  EXPECT_EQ(t.LocalPosition(), Vec2(11, 5));
  EXPECT_FLOAT_EQ(t.LocalRotation(), 35);
  EXPECT_EQ(t.LocalScale(), Vec2(-2, 2));
  EXPECT_EQ(visual->tints.back(), Color::White());
  t.Translate({1, 0});
  animator->Advance(0.5);
  EXPECT_EQ(t.LocalPosition(), Vec2(12, 5)) << "an idle channel is not touched";
}

// The offset is applied in the parent's space, so the parent's scale stretches it: 100 + 2 * -1 =
// 98 and 2 * 0.5 = 1.
TEST_F(AnimatorTest, OffsetsAreLocalToTheParent) {
  GameObject* castle = scene.CreateObject("Castle");
  castle->transform().SetLocalPosition({100, 0});
  castle->transform().SetLocalScale({2, 2});
  Make({"SampleAttack"}, {}, "", true, castle);
  animator->Play("SampleAttack");
  animator->Advance(0.25);
  EXPECT_EQ(object->transform().LocalPosition(), Vec2(-1, 0.5f));
  EXPECT_EQ(object->transform().Position(), Vec2(98, 1));
}

TEST_F(AnimatorTest, TheVisualHearsOnlyChanges) {
  Make({"SampleAttack"}, {}, "", true);
  animator->Play("SampleAttack");
  // Drops what waking and Play already sent, leaving only what Advance sends.
  visual->sprites.clear();
  animator->Advance(0.01);
  animator->Advance(0.01);
  EXPECT_EQ(visual->sprites, std::vector<std::string>{}) << "the first frame was shown by Play";
  // Time goes from 0.02 to 0.22 and passes the key at 0.125; the step after it stays within the
  // same frame and sends nothing.
  animator->Advance(0.2);
  animator->Advance(0.01);
  EXPECT_EQ(visual->sprites, (std::vector<std::string>{"sample_attack_1"}));
  animator->Play("SampleAttack");
  EXPECT_EQ(visual->sprites.back(), "sample_attack_0") << "a restart shows its first frame at once";
  size_t tints = visual->tints.size();
  // The first of these steps reaches the end and sends the final tint; the second changes nothing
  // and sends none.
  animator->Advance(1);
  animator->Advance(1);
  EXPECT_EQ(visual->tints.size(), tints + 1) << "a finished clip's tint holds";
}

TEST_F(AnimatorTest, AVisualAddedInPlaceOfAGoneOneIsFound) {
  Make({"SampleAttack"}, {}, "", true);
  scene.Destroy(visual);
  // Destroy only marks the component, and this call removes it. From here on the fixture's visual
  // pointer must not be used.
  scene.FlushDestroyed();
  // The sprite key at 0.125 is passed with no visual present, so the Animator must not call the
  // removed one.
  animator->Advance(0.2);
  auto* replacement = object->AddComponent<FakeVisual>();
  animator->Play("SampleAttack");
  EXPECT_EQ(replacement->sprites, (std::vector<std::string>{"sample_attack_0"}));
}

// With the library empty, only the Animator still holds the clips. Its event switches clips in the
// middle of the step, so the old clip has to stay alive until that step returns. No Play is
// needed, as waking has already started Beat.
TEST_F(AnimatorTest, AClipReplacedByItsOwnEventOutlivesTheLibrary) {
  Make({"Beat", "Other"});
  AnimClipLibrary::Shared().Clear();
  receiver->onCall = [&](const std::string& call) {
    if (call == "A") animator->Play("Other");
  };
  animator->Advance(1);
  EXPECT_EQ(TakeCalls(), (Calls{"A"}));
  EXPECT_EQ(animator->CurrentState(), "Other");
}

// One Animator setup with the complete list of faults it must report, in order; the sound setup
// has an empty list.
struct BindCase {
  const char* what;
  std::vector<std::string> clips;
  std::vector<AnimatorState> states;
  std::string defaultState;
  std::vector<std::string> errors;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BindCase& c, std::ostream* os) { *os << c.what; }

const char* kBadClips = R"({"clips": [
  {"name": "Boom", "length": 1, "events": [{"time": 0.5, "operation": "OnExplode"}]},
  {"name": "Shout", "length": 1, "events": [{"time": 0, "operation": "Damage", "arg": "loud"}]},
  {"name": "Frames", "length": 1, "tracks": {"sprite": [{"time": 0, "value": "a"}]}}
]})";

class AnimatorBinding : public AnimatorTest, public ::testing::WithParamInterface<BindCase> {
 protected:
  void SetUp() override {
    // Has to run first, because it empties the library.
    AnimatorTest::SetUp();
    for (AnimClip& clip : AnimClipLoader::Read(JsonValue::Parse(kBadClips, "bad.json"), "bad.json")) {
      AnimClipLibrary::Shared().Add(std::move(clip));
    }
  }
};

TEST_P(AnimatorBinding, FaultsAreLoggedAtAwakeAndFoundByCheck) {
  const BindCase& c = GetParam();
  Make(c.clips, c.states, c.defaultState);
  // These lines were logged while Make let the Animator wake.
  EXPECT_EQ(logged.Lines(), c.errors) << c.what;
  // Check returns the same text for a given library, so the two ways of finding a fault can't
  // drift apart.
  EXPECT_EQ(animator->Check(AnimClipLibrary::Shared()), c.errors) << c.what;
}

// Faults found through a clip begin with a place in the clip's file: the event's for a bad
// operation or argument, the clip's for undrawn sprite keys. Faults in the Animator's own lists
// have no such place and begin with the object's path. A state with an empty clip name falls back
// to its own name, so Walk is reported as playing "Walk".
INSTANTIATE_TEST_SUITE_P(
    Faults, AnimatorBinding,
    ::testing::Values(
        BindCase{"sound", {"Beat", "Args"}, {{"Hit", "Beat"}}, "Hit", {}},
        BindCase{"an event naming an operation no component has",
                 {"Boom"},
                 {},
                 "",
                 {"bad.json:2:44: Goblin.Animator: clip \"Boom\", event \"OnExplode\" at 0.5 s: no component of Goblin "
                  "has the operation \"OnExplode\""}},
        BindCase{
            "an argument the operation cannot take",
            {"Shout"},
            {},
            "",
            {"bad.json:3:45: Goblin.Animator: clip \"Shout\", event \"Damage\" at 0 s: the operation \"Damage\" of "
             "Receiver takes an int, the event gives a string"}},
        BindCase{"sprite keys with nothing to draw them",
                 {"Frames"},
                 {},
                 "",
                 {"bad.json:4:3: Goblin.Animator: clip \"Frames\" has sprite or tint keys, but nothing on this object "
                  "draws them"}},
        BindCase{"an unknown clip",
                 {"Beat", "Beet"},
                 {},
                 "",
                 {"Goblin.Animator: no clip named \"Beet\" in the clip library"}},
        BindCase{
            "a clip listed twice", {"Beat", "Beat"}, {}, "", {"Goblin.Animator: the clip \"Beat\" is listed twice"}},
        BindCase{"a state of a clip not listed",
                 {"Beat"},
                 {{"Attack", "Loop"}},
                 "",
                 {"Goblin.Animator: the state \"Attack\" plays \"Loop\", which is not one of its clips"}},
        BindCase{"a state named like no clip",
                 {"Beat"},
                 {{"Walk", ""}},
                 "",
                 {"Goblin.Animator: the state \"Walk\" plays \"Walk\", which is not one of its clips"}},
        BindCase{"two states of one name",
                 {"Beat", "Loop"},
                 {{"Attack", "Beat"}, {"Attack", "Loop"}},
                 "",
                 {"Goblin.Animator: two states are named \"Attack\""}},
        BindCase{"an unnamed state", {"Beat"}, {{"", "Beat"}}, "", {"Goblin.Animator: a state has no name"}},
        BindCase{"an unknown default",
                 {"Beat"},
                 {},
                 "Idle",
                 {"Goblin.Animator: the default state \"Idle\" is neither one of its states nor of its clips"}}));

// An event that can't be matched is logged once and left out, while its neighbour at the same time
// still fires.
TEST_F(AnimatorTest, ABadEventDoesNotStopTheOthers) {
  AnimClipLibrary::Shared().Add(AnimClipLoader::Read(JsonValue::Parse(R"({"clips": [{"name": "Mixed", "length": 1,
      "events": [{"time": 0, "operation": "Nope"}, {"time": 0, "operation": "A"}]}]})",
                                                                      "mixed.json"),
                                                     "mixed.json")[0]);
  Make({"Mixed"});
  EXPECT_EQ(logged.Lines().size(), 1u);
  animator->Advance(0);
  EXPECT_EQ(TakeCalls(), (Calls{"A"}));
}

TEST_F(AnimatorTest, TemplatesCanBeCheckedWithoutWaking) {
  // Objects under the template root never wake, so faults there would go unseen unless Check is
  // called. The root also shows up in the reported path, as Templates/Goblin.
  GameObject* goblin = scene.CreateObject("Goblin", &scene.TemplateRoot());
  goblin->AddComponent<Receiver>();
  auto* unwoken = goblin->AddComponent<Animator>();
  unwoken->clips = {"Beat", "Boom"};
  EXPECT_TRUE(logged.Lines().empty()) << "templates never wake";
  // A library of its own, holding just the sample clips. Beat is in the shared library and is
  // still reported, which shows that Check looks only in the library it is given.
  AnimClipLibrary library;
  library.LoadFile(kSample);
  EXPECT_EQ(unwoken->Check(library),
            (std::vector<std::string>{"Templates/Goblin.Animator: no clip named \"Beat\" in the clip library",
                                      "Templates/Goblin.Animator: no clip named \"Boom\" in the clip library"}));
}

TEST_F(AnimatorTest, ACopyOfATemplatePlaysItsClips) {
  GameObject* goblin = scene.CreateObject("Goblin", &scene.TemplateRoot());
  goblin->AddComponent<Receiver>();
  auto* original = goblin->AddComponent<Animator>();
  original->clips = {"Loop", "Beat"};
  original->states = {{"Attack", "Beat"}};
  original->defaultState = "Loop";

  // The copy lies outside the template root, so it wakes with the copied fields and starts its
  // default state.
  GameObject* copy = scene.Instantiate(*goblin);
  auto* played = copy->GetComponent<Animator>();
  EXPECT_EQ(played->CurrentState(), "Loop");
  EXPECT_TRUE(played->Play("Attack"));
  // Attack stands for Beat, whose B comes at 0.25. Loop has its B at 0.5, so A and B together show
  // that the copied state list is used.
  played->Advance(0.3);
  EXPECT_EQ(copy->GetComponent<Receiver>()->calls, (Calls{"A", "B"}));
  EXPECT_TRUE(logged.Lines().empty()) << logged.Lines().front();
}

TEST_F(AnimatorTest, LayoutsNameItAndFillItsFields) {
  // The reader finds components by the type name in the layout, so both types have to be
  // registered before it runs.
  Animator::RegisterComponentTypes();
  ComponentRegistry::Register<Receiver>();
  // The null parent makes the goblin a root of the scene. The fields are filled from the layout
  // before the Animator wakes, which is why it already plays Attack afterwards.
  GameObject* goblin = ObjectReader(scene, "goblin.json")
                           .Read(JsonValue::Parse(R"({"name": "Goblin", "components": [
                                   {"type": "Receiver"},
                                   {"type": "Animator", "clips": ["Loop", "Beat"],
                                    "states": [{"name": "Attack", "clip": "Beat"}], "defaultState": "Attack"}]})",
                                                  "goblin.json"),
                                 nullptr);
  auto* read = goblin->GetComponent<Animator>();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->clips, (std::vector<std::string>{"Loop", "Beat"}));
  EXPECT_EQ(read->CurrentState(), "Attack");
  EXPECT_FLOAT_EQ(read->ClipLength("Attack"), 1.0f);
}

}  // namespace
}  // namespace velkora

namespace velkora {
namespace {

// When a layout is read, an Animator fault stops the load with an error; an object built in code
// only logs it and goes on.
TEST_F(AnimatorTest, ALayoutWhoseEventsNameNoOperationFailsToLoad) {
  // Registered here as well, so the test also works when run alone.
  Animator::RegisterComponentTypes();
  // Without the Receiver, nothing on the object has the operations the clip's events call.
  const char* layout = R"({"name": "Goblin", "components": [{"type": "Animator", "clips": ["Beat"]}]})";
  try {
    ObjectReader(scene, "goblin.json").Read(JsonValue::Parse(layout, "goblin.json"), nullptr);
    FAIL() << "the layout loaded";
  } catch (const DataError& e) {
    // The error names the layout and the component in it, not the file the clip came from; the
    // clip is named only in the message.
    EXPECT_EQ(e.File(), "goblin.json");
    EXPECT_EQ(e.FieldPath(), "Goblin.Animator");
    EXPECT_NE(e.Message().find("Beat"), std::string::npos) << e.Message();
  }
  // The object was under construction when the error was thrown, and it must be gone from the
  // scene again.
  EXPECT_TRUE(scene.Roots().empty()) << "nothing half-built stays behind";
  EXPECT_TRUE(logged.Lines().empty()) << "a refused layout never wakes, so its Animator never logs";
}

}  // namespace
}  // namespace velkora

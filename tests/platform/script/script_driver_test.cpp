/*
 * Runs short scripts against a small UI scene through a real main loop on a virtual clock, then
 * checks the exit code, the error text and what the scene recorded. Every test goes through Run,
 * which parses the text, gives the driver to a new loop as its frame hooks, lets that loop end and
 * asks the driver for the result. The scene, the view's recorded calls and the error stream last
 * for the whole test, while game time and the frame count start over with each Run. A test
 * therefore sets its hooks, screenshot writer and audio backend before the Run that needs them,
 * and empties the error stream between failures whose text it compares exactly.
 */
#include "platform/script/script_driver.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/wav_file.h"
#include "platform/command.h"
#include "platform/data/json.h"
#include "platform/input/input.h"
#include "platform/script/script_parser.h"
#include "platform/ui/pointer_events.h"
#include "script_test_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace velkora {
namespace {

// Opens the stage view once the game's clock reaches `openAt`, as a screen opening after a fade would.
class DelayedOpener : public Component {
  VELKORA_COMPONENT(DelayedOpener)

 public:
  Ref<test::TestView> target;
  double openAt = 1.0;
  void Update() override {
    // The small tolerance keeps a rounding error in the frame time from putting the opening off by
    // a whole frame. Nothing remembers that the view was opened, so Open is called again on every
    // later frame, and an unset target is skipped.
    if (target && time().time >= openAt - 1e-9) target->Open();
  }
};

// Plays a cue when its button is pressed.
class Beeper : public Component {
  VELKORA_COMPONENT(Beeper)

 public:
  // The name given here is the one a button's binding must carry to reach Beep; the cue test binds
  // {beep, "Beeper", "Beep"}.
  static void Operations(OperationList& ops) { ops.Add("Beep", &Beeper::Beep); }
  void Beep() {
    WavSound sound;
    // 100 zero samples at 1000 per second make a silent clip of 0.1 s. The clip's name, "beep", is
    // what the scripts' "expect sound" compares with.
    sound.sampleRate = 1000;
    sound.samples.assign(100, 0);
    AudioService::Backend().PlayEffect(AudioClip::FromWav("beep", WavFile::Encode(sound)), 1.0f, false);
  }
};

// A pad that takes drags, noting where each event came.
class DragPad : public Component, public DragHandler {
  VELKORA_COMPONENT(DragPad)

 public:
  std::vector<std::string> events;
  void OnBeginDrag(const PointerEvent& e) override { Note("begin", e); }
  void OnDrag(const PointerEvent& e) override { Note("drag", e); }
  void OnEndDrag(const PointerEvent& e) override { Note("end", e); }

 private:
  // Drops y and cuts x down to a whole number, so a drag under test should move along x in whole
  // steps: 199.9 would be noted as 199.
  void Note(const char* what, const PointerEvent& e) {
    events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.position.x)));
  }
};

// The play command's own hooks, as far as the script needs them: the input layer read before each frame.
class PollingHooks final : public FrameHooks {
 public:
  // Poll has to come first, since both checks below read what it gathered. A requested quit
  // returns early, so the frame that is given up adds nothing to backFrames.
  void BeforeFrame(MainLoop& loop) override {
    input.Poll();
    if (input.QuitRequested()) {
      loop.Quit();
      return;
    }
    // Before a frame runs, FrameCount is the number of frames already done, which is also the
    // index of the coming frame: 31 means frames 0 to 30 are over.
    if (input.BackReleases() > 0) backFrames.push_back(loop.FrameCount());
  }
  Input input;
  std::vector<int64_t> backFrames;
};

class ScriptDriverTest : public ::testing::Test, public test::ScriptTestWorld {
 protected:
  // Gives the driver the view's own open state, so "visible TestView" follows Open rather than the
  // active flag of the object it sits on.
  ScriptDriverTest() { hooks.views = &test::TestView::IsOpen; }

  // Runs the script until it ends and gives its exit code. The game quits by itself after `quitAfter`
  // seconds, so a driver that never finishes fails the test instead of hanging it.
  int Run(const std::string& text, double quitAfter = 120.0, FrameHooks* inner = nullptr) {
    // The driver lives only as long as this call, but it writes into the fixture's error stream,
    // so the text can still be read afterwards.
    ScriptDriver driver(ScriptParser::Parse(text, "s.vks"), scene, inner, errors);
    // Copies the hooks as they are now; a hook set after Run has begun does not reach this driver.
    driver.GameHooks() = hooks;
    // Without a writer the driver has no screen to capture, and a screenshot command fails with
    // "saw none"; the failure cases rely on that.
    if (screenshot) driver.SetScreenshotWriter(screenshot);
    // Replacing the loop starts time and frames again from zero. At 30 virtual frames per second,
    // frame n falls at n/30 s however fast the machine is, which is what makes exact times and
    // counts testable. The loop stays after the driver is gone, so tests read its time, its
    // counters and its finished state and do not run it again.
    loop.emplace(scene, LoopSettings{ClockMode::Virtual, 30, 0.0, quitAfter}, clock, &driver);
    loop->Run();
    return driver.Finish();
  }

  // Removes what an earlier run left, so a file found later was written by this one. The directory
  // is not created again here; the commands that write into it have to do that.
  static std::string TestDir(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(VELKORA_TEST_BINARY_DIR) / "script_driver" / name;
    std::filesystem::remove_all(dir);
    return dir.string();
  }

  ScriptDriver::Hooks hooks;
  std::function<void(const std::filesystem::path&)> screenshot;
  // Collects the output of all Runs in a test. A Run that succeeds adds nothing, but after a
  // failure the text must be cleared with str("") before the next exact comparison.
  std::ostringstream errors;
  SteadyRealClock clock;
  std::optional<MainLoop> loop;
};

TEST_F(ScriptDriverTest, WaitsInGameTimeWithoutDrift) {
  EXPECT_EQ(Run("wait 1"), kExitOk);
  EXPECT_DOUBLE_EQ(loop->GameTime(), 1.0);
  // The wait is over on the frame at 1.0 s, and that frame counts too: thirty steps of 1/30 s plus
  // the frame at 0 make 31.
  EXPECT_EQ(loop->FrameCount(), 31);  // frames at 0, 1/30, ... 30/30
  // Thirty waits of a frame each end exactly where one long wait does.
  std::string waits;
  // The written value falls just short of 1/30, so the thirty add up to 0.999999999999. The frame
  // at 29/30 is too early for that sum and the one at 1.0 reaches it; waits that each rounded up
  // to an extra frame would end later.
  for (int i = 0; i < 30; ++i) waits += "wait 0.0333333333333\n";
  EXPECT_EQ(Run(waits), kExitOk);
  EXPECT_DOUBLE_EQ(loop->GameTime(), 1.0);
  EXPECT_TRUE(errors.str().empty()) << errors.str();
}

TEST_F(ScriptDriverTest, CountsFrames) {
  EXPECT_EQ(Run("frames 3"), kExitOk);
  EXPECT_EQ(loop->FrameCount(), 3);
  // "frames 0" uses no frame of its own, so the two commands together take 2.
  EXPECT_EQ(Run("frames 0\nframes 2"), kExitOk);
  EXPECT_EQ(loop->FrameCount(), 2);
}

TEST_F(ScriptDriverTest, WaitsUntilTheViewOpensOrGivesUpAtItsTimeOut) {
  auto* opener = scene.CreateObject("Opener")->AddComponent<DelayedOpener>();
  opener->target = view;
  // The opener acts at 1.0 s, so a limit of 0.5 s runs out first and the loop ends at 0.5 s.
  EXPECT_EQ(Run("wait-until visible TestView 0.5\n"), kExitFailed);
  EXPECT_EQ(errors.str(), "s.vks:1: expected visible TestView within 0.5 s, saw it hidden\n");
  EXPECT_DOUBLE_EQ(loop->GameTime(), 0.5);

  errors.str("");
  // Time starts again at 0 in this Run, so the view opens at 1.0 s, inside the limit of 2 s. The
  // wait ends on that same frame, and ButtonStart inside the view can be seen at once.
  EXPECT_EQ(Run("wait-until visible TestView 2\nexpect visible ButtonStart"), kExitOk) << errors.str();
  EXPECT_DOUBLE_EQ(loop->GameTime(), 1.0);
}

TEST_F(ScriptDriverTest, ClicksAButtonAndSeesWhatItOpened) {
  EXPECT_EQ(Run("expect hidden TestView\nclick ButtonPlay\nexpect visible TestView\n"
                "expect visible TestView.stageInputField\nclick TestView.ButtonStart\nexpect text \"Start\""),
            kExitOk)
      << errors.str();
  // Two buttons were pressed, but Open leaves no entry in calls; the press of ButtonPlay shows in
  // the view being visible instead.
  EXPECT_EQ(view->calls, std::vector<std::string>{"ButtonStart"});
}

TEST_F(ScriptDriverTest, ClicksTheButtonShowingALabel) {
  EXPECT_EQ(Run("click-text \"Play\"\nclick-text \"Start\""), kExitOk) << errors.str();
  EXPECT_EQ(view->calls, std::vector<std::string>{"ButtonStart"});
}

TEST_F(ScriptDriverTest, TouchesThroughTheCanvas) {
  // A touch names a point, not a button, so the first one may hit nothing that opens the view and
  // the script still goes on. The second lands on the play button.
  EXPECT_EQ(Run("touch 50 50\nexpect hidden TestView\ntouch 200 640\nexpect visible TestView"), kExitOk)
      << errors.str();
}

TEST_F(ScriptDriverTest, DragsOverSeveralFrames) {
  GameObject* pad = Place("Pad", canvasObject, {0, 0, 1280, 720});
  pad->AddComponent<Image>();
  auto* recorder = pad->AddComponent<DragPad>();
  EXPECT_EQ(Run("drag 100 100 600 100"), kExitOk) << errors.str();
  // The 500 units from 100 to 600 are covered in steps of 100. The drag begins at 200, where the
  // first move arrives, not at the press point, and that move is reported both as the begin and as
  // a drag.
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"begin 200", "drag 200", "drag 300", "drag 400", "drag 500",
                                                        "drag 600", "end 600"}));
  EXPECT_EQ(loop->FrameCount(), ScriptDriver::kDragMoves + 1);
}

TEST_F(ScriptDriverTest, TypesIntoAFieldReplacingWhatItHeld) {
  stageField->GetComponent<InputField>()->SetText("5");
  // The field holds "5" beforehand, so typing that added to it would leave "512". The command also
  // ends the editing, and the view hears of the finished text once, not once per character.
  EXPECT_EQ(Run("click ButtonPlay\ntype TestView.stageInputField \"12\"\nexpect visible TestView"), kExitOk)
      << errors.str();
  EXPECT_EQ(stageField->GetComponent<InputField>()->GetText(), "12");
  EXPECT_FALSE(stageField->GetComponent<InputField>()->IsEditing());
  EXPECT_EQ(view->calls, std::vector<std::string>{"OnStage 12"});
}

TEST_F(ScriptDriverTest, SendsTheBackKeyForTheFrameThatFollows) {
  PollingHooks input;
  EXPECT_EQ(Run("wait 1\nkey escape\nkey escape", 120.0, &input), kExitOk) << errors.str();
  // The wait uses frames 0 to 30, so the first key is seen before frame 31 and the second before
  // frame 32. They stay two separate releases, and 33 frames run in all.
  EXPECT_EQ(input.backFrames, (std::vector<int64_t>{31, 32}));
  EXPECT_EQ(loop->FrameCount(), 33);
}

TEST_F(ScriptDriverTest, QuitsTheWayAClosedWindowDoes) {
  PollingHooks input;
  EXPECT_EQ(Run("frames 2\nquit", 120.0, &input), kExitOk) << errors.str();
  EXPECT_TRUE(input.input.QuitRequested());
  // The request is noticed before a third frame starts, so the count stays at 2. Unlike a game
  // that ends on its own, a quit asked for by the script gives the success code.
  EXPECT_EQ(loop->FrameCount(), 2);
}

TEST_F(ScriptDriverTest, AGameThatEndsFirstFailsTheCommandItWasOn) {
  EXPECT_EQ(Run("frames 1\nwait 5\nclick ButtonPlay", 1.0), kExitFailed);
  EXPECT_EQ(errors.str(), "s.vks:2: expected the script to run to its end, saw the game quit first\n");
}

TEST_F(ScriptDriverTest, HearsEachCueOnceSinceTheLastCheck) {
  // The backend is shared through AudioService and is given this scene's time, so the test has to
  // call Close before the fixture and its scene go away.
  AudioService::Use(std::make_unique<NullAudioBackend>(&scene.time()));
  GameObject* beep = MakeButton("ButtonBeep", lobby, {700, 600, 100, 80}, "Beep", "Open");
  beep->AddComponent<Beeper>();
  // Replaces the binding to Open that MakeButton set up, so a press plays the cue and leaves the
  // view closed.
  beep->GetComponent<Button>()->onClick.bindings = {{beep, "Beeper", "Beep", 0, 0.0f, ""}};
  // A check uses up what was heard before it: the two later clicks need just one "expect sound",
  // and in the next Run a second check without a click between finds no sound.
  EXPECT_EQ(Run("click ButtonBeep\nexpect sound beep\nclick ButtonBeep\nclick ButtonBeep\nexpect sound beep"), kExitOk)
      << errors.str();
  EXPECT_EQ(Run("click ButtonBeep\nexpect sound beep\nexpect sound beep"), kExitFailed);
  EXPECT_EQ(errors.str(), "s.vks:3: expected sound beep, saw no sound\n");
  errors.str("");
  EXPECT_EQ(Run("click ButtonBeep\nexpect sound ui_click"), kExitFailed);
  EXPECT_EQ(errors.str(), "s.vks:2: expected sound ui_click, saw beep\n");
  AudioService::Close();
}

TEST_F(ScriptDriverTest, AsksTheGamesHooks) {
  std::vector<bool> pauses;
  hooks.pause = [&](bool paused) { pauses.push_back(paused); };
  hooks.popup = [] { return std::optional<std::string>("레벨이 부족합니다"); };
  hooks.state = [] { return std::optional<std::string>("Lobby"); };
  // The driver asks for a record by the part before the first dot, here "Inv", and then follows
  // the rest of the path in the value returned. An empty result means there is no record of that
  // name.
  hooks.record = [](std::string_view name) -> std::optional<ScriptValue> {
    if (name != "Inv") return std::nullopt;
    ScriptValue record = ScriptValue::Object();
    record.Add("potion1", ScriptValue::Int(10));
    return record;
  };
  // A limit of 0 still allows one look at the condition, so the last command succeeds when the
  // state already matches.
  EXPECT_EQ(Run("pause\nresume\nexpect popup \"레벨이 부족합니다\"\nexpect state Lobby\n"
                "expect record Inv.potion1 10\nwait-until state Lobby 0"),
            kExitOk)
      << errors.str();
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

TEST_F(ScriptDriverTest, ReadsTheStoredRecordApartFromTheLiveOne) {
  // Makes a hook whose Inv record holds the given gold. The live and the stored hook get different
  // amounts, so a driver reading the wrong one would fail the first Run.
  auto record = [](int32_t gold) {
    return [gold](std::string_view name) -> std::optional<ScriptValue> {
      if (name != "Inv") return std::nullopt;
      ScriptValue value = ScriptValue::Object();
      value.Add("gold", ScriptValue::Int(gold));
      return value;
    };
  };
  hooks.record = record(50);
  hooks.stored = record(20);
  EXPECT_EQ(Run("expect record Inv.gold 50\nexpect stored Inv.gold 20"), kExitOk) << errors.str();
  EXPECT_EQ(Run("expect stored Inv.gold 50"), kExitFailed);
  EXPECT_EQ(errors.str(), "s.vks:1: expected stored Inv.gold 50, saw 20\n");
  errors.str("");
  EXPECT_EQ(Run("expect stored Other.gold 50"), kExitFailed);
  // The message ends in "stored" to tell a missing saved record from a missing live one, which
  // reads "saw no Other record".
  EXPECT_EQ(errors.str(), "s.vks:1: expected stored Other.gold 50, saw no Other record stored\n");
}

TEST_F(ScriptDriverTest, TellsWhichMusicPlays) {
  AudioService::Use(std::make_unique<NullAudioBackend>(&scene.time()));
  EXPECT_EQ(Run("expect music none"), kExitOk) << errors.str();
  WavSound tune;
  tune.sampleRate = 1000;
  tune.samples.assign(1000, 0);
  // The music starts before the Run that expects it, so "expect music" must report what the
  // backend is playing now and not what began during the script.
  const VoiceId music = AudioService::Backend().PlayMusic(AudioClip::FromWav("tune", WavFile::Encode(tune)), 1.0f, true);
  EXPECT_EQ(Run("expect music tune"), kExitOk) << errors.str();
  EXPECT_EQ(Run("expect music none"), kExitFailed);
  EXPECT_EQ(errors.str(), "s.vks:1: expected music none, saw tune\n");
  errors.str("");
  AudioService::Backend().Stop(music);
  EXPECT_EQ(Run("expect music tune"), kExitFailed);
  EXPECT_EQ(errors.str(), "s.vks:1: expected music tune, saw no music\n");
  AudioService::Close();
}

TEST_F(ScriptDriverTest, WritesScreenshotsAndDumps) {
  const std::string dir = TestDir("files");
  std::vector<std::filesystem::path> shots;
  screenshot = [&](const std::filesystem::path& file) { shots.push_back(file); };
  // The writer above just notes the path it was given, so the shots directory checked below must
  // come from the driver, which creates it before calling the writer.
  EXPECT_EQ(Run("screenshot " + dir + "/shots/a.png\ndump \"" + dir + "/scene.json\""), kExitOk) << errors.str();
  EXPECT_EQ(shots, std::vector<std::filesystem::path>{dir + "/shots/a.png"});
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/shots"));
  EXPECT_TRUE(JsonValue::ParseFile(dir + "/scene.json").IsObject());

  // An exception from the writer becomes a failure of the script's line with its message in the
  // error text; it does not escape from Run.
  screenshot = [](const std::filesystem::path&) { throw std::runtime_error("the disk is full"); };
  EXPECT_EQ(Run("screenshot " + dir + "/b.png"), kExitFailed);
  EXPECT_EQ(errors.str(), "s.vks:1: screenshot not written: the disk is full\n");
}

// A lobby with rows of buttons that share an operation and differ by the argument they pass, as a
// screen's sort buttons and the trap slots do; the last stage button sets no argument (it passes 0).
class ScriptDriverArgumentTest : public ScriptDriverTest {
 protected:
  ScriptDriverArgumentTest() {
    // The order of creation is also the order in which errors list the buttons, so kStages has to
    // follow it: 1, 2, 0, although Stage0 stands furthest left at x = 100.
    for (int32_t stage : {1, 2, 0}) {
      Bind(MakeButton("Stage" + std::to_string(stage), lobby, {100.0f + 60.0f * stage, 300, 50, 50}, "", "OnStage"))
          .intArg = stage;
    }
    // The quotes inside the argument check escaping both ways, in the script that names it and in
    // the error that prints it.
    Bind(MakeButton("Quoted", lobby, {100, 400, 50, 50}, "", "Choose")).stringArg = "a \"b\"";
    Bind(MakeButton("Plain", lobby, {160, 400, 50, 50}, "", "Choose")).stringArg = "trap1";
    Bind(MakeButton("On", lobby, {100, 500, 50, 50}, "", "Toggle")).boolArg = true;
    MakeButton("Off", lobby, {160, 500, 50, 50}, "", "Toggle");
    // Sits under the view's root, which is not shown while the view is closed. It is the one
    // hidden button bound to OnStage, so the cases can tell "hidden" from "no such argument".
    Bind(MakeButton("Hidden", root, {220, 500, 50, 50}, "", "OnStage")).intArg = 5;
  }
  // Returns the binding itself, so the caller's assignment changes the button. The button must
  // already have at least one binding, as those from MakeButton do here.
  static OperationBinding& Bind(GameObject* button) { return button->GetComponent<Button>()->onClick.bindings[0]; }
};

// An empty error means the click should succeed. The cases below fill in either call or error, not
// both.
struct ArgumentCase {
  std::string click;
  std::string call;   // what the pressed button called; empty when the click fails
  std::string error;  // without the final newline
};
// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// ArgumentCase.
void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.click); }

class ScriptDriverArgumentCaseTest : public ScriptDriverArgumentTest,
                                     public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(ScriptDriverArgumentCaseTest, PressesTheButtonBoundWithThatArgument) {
  const int code = Run(GetParam().click);
  EXPECT_EQ(errors.str(), GetParam().error.empty() ? "" : GetParam().error + "\n");
  EXPECT_EQ(code, GetParam().error.empty() ? kExitOk : kExitFailed);
  // Checked on failure as well: a click that is refused must not have pressed any of the buttons
  // it lists.
  EXPECT_EQ(view->calls, GetParam().call.empty() ? std::vector<std::string>{} : std::vector{GetParam().call});
}

// The three visible stage buttons. The hidden one is left out because the two errors differ on it:
// OnStage(7) matches nothing and lists it too, marked (hidden), while plain OnStage lists just the
// visible buttons it cannot choose between.
constexpr const char* kStages =
    "TestView.OnStage(1) on Canvas/Lobby/Stage1, TestView.OnStage(2) on Canvas/Lobby/Stage2, "
    "TestView.OnStage(0) on Canvas/Lobby/Stage0";

// Arguments are compared by value and kind: 2.0 presses the button bound to 2, but the number 1
// matches no string argument. The errors repeat the name as the script wrote it, so "Toggle" is
// listed as Toggle(true) and "TestView.OnStage" as TestView.OnStage(1).
INSTANTIATE_TEST_SUITE_P(
    Arguments, ScriptDriverArgumentCaseTest,
    ::testing::Values(
        ArgumentCase{"click TestView.OnStage(2)", "OnStage 2", ""},
        ArgumentCase{"click OnStage(1)", "OnStage 1", ""},
        ArgumentCase{"click TestView.OnStage(2.0)", "OnStage 2", ""},
        ArgumentCase{"click TestView.OnStage(0)", "OnStage 0", ""},
        ArgumentCase{"click TestView.Choose(\"a \\\"b\\\"\")", "Choose a \"b\"", ""},
        ArgumentCase{"click TestView.Choose(\"trap1\")", "Choose trap1", ""},
        ArgumentCase{"click TestView.Toggle(true)", "Toggle true", ""},
        ArgumentCase{"click TestView.Toggle(false)", "Toggle false", ""},
        ArgumentCase{"click TestView.OnStage(5)", "",
                     "s.vks:1: expected a visible, interactable button TestView.OnStage(5), saw it hidden"},
        ArgumentCase{"click TestView.OnStage(7)", "",
                     std::string("s.vks:1: expected a visible, interactable button TestView.OnStage(7), saw only ") +
                         kStages + ", TestView.OnStage(5) on Canvas/StageView/RootView/Hidden (hidden)"},
        ArgumentCase{"click TestView.Choose(1)", "",
                     "s.vks:1: expected a visible, interactable button TestView.Choose(1), saw only "
                     "TestView.Choose(\"a \\\"b\\\"\") on Canvas/Lobby/Quoted, TestView.Choose(\"trap1\") on "
                     "Canvas/Lobby/Plain"},
        ArgumentCase{"click TestView.Nothing(1)", "",
                     "s.vks:1: expected a visible, interactable button TestView.Nothing(1), saw no button bound to "
                     "TestView.Nothing"},
        ArgumentCase{"click TestView.OnStage", "",
                     std::string("s.vks:1: expected a visible, interactable button TestView.OnStage, saw several "
                                 "with different arguments (name one as TestView.OnStage(ARG)): ") +
                         kStages},
        ArgumentCase{"click Toggle", "",
                     "s.vks:1: expected a visible, interactable button Toggle, saw several with different arguments "
                     "(name one as Toggle(ARG)): Toggle(true) on Canvas/Lobby/On, Toggle(false) on Canvas/Lobby/Off"},
        // A plain name still presses a button by its object's name, whatever it is bound to.
        ArgumentCase{"click Stage2", "OnStage 2", ""}));

TEST_F(ScriptDriverArgumentTest, APlainNamePressesTheOnlyArgumentShown) {
  // Hiding Quoted leaves Plain as the one visible button bound to Choose, so the bare name is no
  // longer ambiguous. The names must match those built by the fixture, because the result of Find
  // is used without a check.
  for (const char* name : {"Stage1", "Stage2", "Stage0", "Quoted", "On", "Off"}) {
    scene.Find(std::string("Canvas/Lobby/") + name)->SetActive(false);
  }
  EXPECT_EQ(Run("click TestView.Choose"), kExitOk) << errors.str();
  EXPECT_EQ(view->calls, std::vector<std::string>{"Choose trap1"});
}

struct FailureCase {
  std::string script;
  std::string error;  // without the final newline
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.script); }

class ScriptDriverFailureTest : public ScriptDriverTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ScriptDriverFailureTest, PrintsTheLineAndWhatItSaw) {
  // Gives every case an Inv record with one weapon of grade 1 and gold 0.5. The popup, state and
  // pause hooks and the screenshot writer stay unset on purpose, since several cases expect the
  // error for something not registered.
  hooks.record = [](std::string_view name) -> std::optional<ScriptValue> {
    if (name != "Inv") return std::nullopt;
    ScriptValue weapon = ScriptValue::Object();
    weapon.Add("grade", ScriptValue::Int(1));
    ScriptValue weapons = ScriptValue::List();
    weapons.Append(std::move(weapon));
    ScriptValue record = ScriptValue::Object();
    record.Add("weaponList", std::move(weapons));
    record.Add("gold", ScriptValue::Float(0.5f));
    return record;
  };
  EXPECT_EQ(Run(GetParam().script), kExitFailed);
  EXPECT_EQ(errors.str(), GetParam().error + "\n");
  // A failed command must end the loop too, not leave the game running.
  EXPECT_TRUE(loop->Finished());
}

INSTANTIATE_TEST_SUITE_P(
    Expectations, ScriptDriverFailureTest,
    ::testing::Values(
        FailureCase{"expect visible TestView", "s.vks:1: expected visible TestView, saw it hidden"},
        FailureCase{"# first\n\nexpect visible Nothing",
                    "s.vks:3: expected visible Nothing, saw nothing named Nothing"},
        FailureCase{"expect visible Item\nexpect hidden Item",
                    "s.vks:2: expected hidden Item, saw Canvas/Lobby/Item visible"},
        FailureCase{"expect hidden Nothing", "s.vks:1: expected hidden Nothing, saw nothing named Nothing"},
        FailureCase{"expect visible TestView.missing",
                    "s.vks:1: expected visible TestView.missing, saw TestView.missing is not set"},
        FailureCase{"expect text \"Begin\"", "s.vks:1: expected text \"Begin\", saw the visible texts \"Play\""},
        FailureCase{"expect no-text \"Play\"",
                    "s.vks:1: expected no-text \"Play\", saw it on Canvas/Lobby/ButtonPlay/Label"},
        FailureCase{"expect text \"Start\"", "s.vks:1: expected text \"Start\", saw the visible texts \"Play\""},
        FailureCase{"click ButtonStart", "s.vks:1: expected a visible, interactable button ButtonStart, saw it hidden"},
        FailureCase{"click Nope",
                    "s.vks:1: expected a visible, interactable button Nope, saw no button named or bound to Nope"},
        FailureCase{
            "click TestView.missing",
            "s.vks:1: expected a visible, interactable button TestView.missing, saw TestView.missing is not set"},
        FailureCase{"click-text \"Start\"",
                    "s.vks:1: expected a visible, interactable button labelled \"Start\", saw it hidden"},
        FailureCase{"click-text \"Go\"",
                    "s.vks:1: expected a visible, interactable button labelled \"Go\", saw no button with that label"},
        FailureCase{"type TestView.stageInputField \"3\"",
                    "s.vks:1: expected a visible input field TestView.stageInputField taking \"3\", saw it hidden"},
        FailureCase{
            "click ButtonPlay\ntype TestView.stageInputField \"1a\"",
            "s.vks:2: expected a visible input field TestView.stageInputField taking \"1a\", saw it take \"1\""},
        FailureCase{"type ButtonPlay \"1\"",
                    "s.vks:1: expected a visible input field ButtonPlay taking \"1\", saw Canvas/Lobby/ButtonPlay, "
                    "which is no input field on a canvas"},
        FailureCase{"expect popup \"x\"", "s.vks:1: expected popup \"x\", saw nothing registered to read popups"},
        FailureCase{"expect state Play",
                    "s.vks:1: expected state Play, saw nothing registered to read the battle state"},
        FailureCase{"pause",
                    "s.vks:1: expected the game to take the pause notification, saw nothing registered for it"},
        FailureCase{"expect record Inv.weaponList[0].grade 2",
                    "s.vks:1: expected record Inv.weaponList[0].grade 2, saw 1"},
        FailureCase{"expect record Inv.weaponList[2].grade 1",
                    "s.vks:1: expected record Inv.weaponList[2].grade 1, saw Inv.weaponList has 1 entry, none at [2]"},
        FailureCase{"expect record Inv.gold 0.25", "s.vks:1: expected record Inv.gold 0.25, saw 0.5"},
        FailureCase{"expect record Inv.weaponList [{\"grade\": 2}]",
                    "s.vks:1: expected record Inv.weaponList [{\"grade\": 2}], saw [{\"grade\": 1}]"},
        FailureCase{"expect record Other.x 1", "s.vks:1: expected record Other.x 1, saw no Other record"},
        FailureCase{"screenshot shot.png", "s.vks:1: expected a screen to take a screenshot of, saw none"},
        FailureCase{"expect sound beep", "s.vks:1: expected sound beep, saw no sound"},
        // The first failure ends the run: nothing after it runs.
        FailureCase{"expect visible Nothing\nclick Nope",
                    "s.vks:1: expected visible Nothing, saw nothing named Nothing"}));

}  // namespace
}  // namespace velkora

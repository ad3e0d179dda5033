/*
 * Drives the sound system against a recording backend, so a test can read back which clips
 * started, when, how loud and on which output. The fixture installs that backend, adds silent
 * clips under the system's default names and creates the system in a scene whose time the tests
 * move by hand. Table tests cover the duplicate guard and the numbered attack clips; single tests
 * cover the switches from the user record, music changes, missing clips, layouts and buttons. The
 * audio service, log sink, record store and clock are shared by the whole process, so the teardown
 * resets them before the next test.
 */
#include "shell/sound_system.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/wav_file.h"
#include "platform/clock.h"
#include "platform/data/json.h"
#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_reader.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"
#include "records/data_base_root.h"
#include "records/user_battle_data_base.h"
#include "records/user_info_data_base.h"
#include "records/user_inventory_data_base.h"
#include "shell/button_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velkora {
namespace {

// Encodes silence of the given length: 0.3 s at 1000 samples per second is 300 zero samples.
// Rounding keeps a product that lands just under a whole number from losing a sample to
// truncation.
std::shared_ptr<const AudioClip> Clip(const std::string& name, double seconds) {
  WavSound sound;
  sound.sampleRate = 1000;
  sound.samples.assign(static_cast<size_t>(std::lround(seconds * sound.sampleRate)), 0);
  return AudioClip::FromWav(name, WavFile::Encode(sound));
}

struct Played {
  std::string clip;
  double time;
  // Fixed-step times are float steps widened to double.
  friend bool operator==(const Played& a, const Played& b) {
    // The tolerance absorbs float error yet stays far below the 0.001 s that separates the closest
    // times in the guard cases, 0.049 and 0.05.
    return a.clip == b.clip && std::fabs(a.time - b.time) < 1e-6;
  }
};

std::ostream& operator<<(std::ostream& out, const Played& p) { return out << p.clip << "@" << p.time; }

class SoundSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataBaseRoot::UnloadUserData();
    // The backend gets the scene's own time, which is why recorded cues carry game time rather
    // than wall time.
    auto backend = std::make_unique<NullAudioBackend>(&scene.time());
    // The raw pointer has to be taken before the move empties the unique_ptr, and it is good only
    // while the audio service keeps the backend.
    recorder = backend.get();
    AudioService::Use(std::move(backend));
    Log::SetEchoToStderr(false);
    // The sink captures this fixture, so it must be removed before the fixture is destroyed.
    Log::SetSink([this](std::string_view line) { logged.emplace_back(line); });
    sound = &SoundSystem::Create(scene);
    // The names are read from the system's own fields, so the system has to exist before the clips
    // can be added.
    for (const std::string* name : {&sound->defaultButtonSound, &sound->startSound, &sound->winSound, &sound->loseSound,
                                    &sound->enemyAttackSound, &sound->enemyProjectileAttackSound, &sound->damagedSound,
                                    &sound->knockBackSound, &sound->slowSound, &sound->stunSound, &sound->dieSound}) {
      AudioService::Clips().Add(Clip(*name, 0.3));
    }
    for (const std::string& name : sound->attackSounds) AudioService::Clips().Add(Clip(name, 0.3));
    AudioService::Clips().Add(Clip(sound->homeBgm, 10.0));
    AudioService::Clips().Add(Clip(sound->battleBgm, 8.0));
  }
  void TearDown() override {
    Log::SetSink(nullptr);
    Log::SetEchoToStderr(true);
    AudioService::Close();
    AudioService::Clips().Clear();
    // The store is a member of the fixture, so the record layer has to let go of it before the
    // fixture goes away.
    DataBaseRoot::UseStore(nullptr);
    DataBaseRoot::UnloadUserData();
    Clock::Shared() = Clock();
  }

  // One fixed step and a frame at game time `t`: the frame resumes the tasks whose wait is over.
  void FrameAt(double t) {
    // The fixed step comes first, so whatever it plays is already recorded when the frame resumes
    // waiting tasks.
    scene.RunFixedStep();
    scene.RunFrame(t, t);
  }
  std::vector<Played> Effects() const {
    std::vector<Played> played;
    // Keeps the order in which cues started, so comparing the result with a list also checks their
    // sequence. Music is left out.
    for (const AudioCue& cue : recorder->Cues()) {
      if (cue.output == AudioOutput::Effects) played.push_back({cue.clip, cue.time});
    }
    return played;
  }
  size_t MusicStarts() const {
    size_t n = 0;
    // Each comparison adds 1 or 0. This counts starts, not what is playing now, so a restart of
    // the same music shows up as one more.
    for (const AudioCue& cue : recorder->Cues()) n += cue.output == AudioOutput::Music;
    return n;
  }
  bool MusicPlaying() const { return recorder->MusicVoice() != kNoVoice; }
  // A live information record in an in-memory store, as the start-up leaves it.
  UserInfoDataBase& Record() {
    // Loads once per test, because the setup unloads user data. Later calls return the same
    // record, so a test can change one field and call again. The clock and the store are put in
    // place before the load.
    if (!UserInfoDataBase::IsLoaded()) {
      Clock::Shared() = Clock::Fixed(639336168000000000);
      DataBaseRoot::UseStore(&store);
      UserInfoDataBase::Load();
    }
    return UserInfoDataBase::Inst();
  }

  Scene scene;
  KeyValueStore store = KeyValueStore::OpenInMemory();
  NullAudioBackend* recorder = nullptr;
  // Belongs to the scene. The pointer is dead once a test destroys the object and flushes, so it
  // must not be used after that.
  SoundSystem* sound = nullptr;
  std::vector<std::string> logged;
};

// The guard, as a table of calls at game times and the effects heard.
enum class Call { Damaged, DamagedByName, DamagedUnguarded, Stun, EffectsOff, EffectsOn };

struct Step {
  // Game time of the call. Steps are listed in rising order, since the test never moves time back.
  double time;
  Call call;
};

struct GuardCase {
  std::string name;
  std::vector<Step> steps;
  std::vector<Played> heard;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class SoundSystemGuardTest : public SoundSystemTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(SoundSystemGuardTest, PlaysWhatTheWindowsAllow) {
  double now = 0.0;
  for (const Step& step : GetParam().steps) {
    // A frame runs only when time moves on. Steps with the same time share one frame, and steps at
    // 0.0 run before the first frame.
    if (step.time > now) {
      now = step.time;
      FrameAt(now);
    }
    switch (step.call) {
      case Call::Damaged:
        sound->PlayDamagedSound(0.6f);
        break;
      // The same clip through the general guarded call, which shows that the window is tied to the
      // clip name and not to the method used.
      case Call::DamagedByName:
        sound->PlayNotDuplicateOneShot(sound->damagedSound, 0.6f);
        break;
      case Call::DamagedUnguarded:
        sound->PlayOneShot(sound->damagedSound, 0.6f);
        break;
      case Call::Stun:
        sound->PlayStunSound(0.6f);
        break;
      // Sets the switch directly, without the user record, so the case tests the guard alone.
      case Call::EffectsOff:
        sound->fxOn = false;
        break;
      case Call::EffectsOn:
        sound->fxOn = true;
        break;
    }
  }
  EXPECT_EQ(Effects(), GetParam().heard);
}

std::vector<Step> TenCallsFrom(double start) {
  std::vector<Step> steps;
  // The last of the ten calls falls at 0.0049 * 9 = 0.0441 s, still inside the 0.05 s window.
  for (int i = 0; i < 10; ++i) steps.push_back({start + 0.0049 * i, Call::Damaged});
  return steps;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundSystemGuardTest,
    ::testing::Values(
        GuardCase{"TenCallsWithinTheWindowPlayOnce", TenCallsFrom(0.0), {{"damaged", 0.0}}},
        GuardCase{
            "ACallJustInsideTheWindowIsDropped", {{0.0, Call::Damaged}, {0.049, Call::Damaged}}, {{"damaged", 0.0}}},
        GuardCase{"ACallAtTheEndOfTheWindowPlaysAgain",
                  {{0.0, Call::Damaged}, {0.03, Call::Damaged}, {0.05, Call::Damaged}, {0.07, Call::Damaged}},
                  {{"damaged", 0.0}, {"damaged", 0.05}}},
        GuardCase{"WithEffectsOffNothingPlaysAndNoWindowOpens",
                  {{0.0, Call::EffectsOff}, {0.0, Call::Damaged}, {0.01, Call::EffectsOn}, {0.01, Call::Damaged}},
                  {{"damaged", 0.01}}},
        GuardCase{"AnUnguardedCallIgnoresTheWindow",
                  {{0.0, Call::Damaged}, {0.01, Call::DamagedUnguarded}, {0.02, Call::DamagedUnguarded}},
                  {{"damaged", 0.0}, {"damaged", 0.01}, {"damaged", 0.02}}},
        GuardCase{"AnUnguardedCallOpensNoWindow",
                  {{0.0, Call::DamagedUnguarded}, {0.01, Call::Damaged}, {0.02, Call::Damaged}},
                  {{"damaged", 0.0}, {"damaged", 0.01}}},
        GuardCase{"TheWindowBelongsToTheClipNotTheCaller",
                  {{0.0, Call::Damaged}, {0.01, Call::DamagedByName}},
                  {{"damaged", 0.0}}},
        GuardCase{"DifferentClipsNeverBlockEachOther",
                  {{0.0, Call::Damaged}, {0.01, Call::Stun}, {0.02, Call::Damaged}, {0.02, Call::Stun}},
                  {{"damaged", 0.0}, {"stun", 0.01}}}),
    [](const ::testing::TestParamInfo<GuardCase>& info) { return info.param.name; });

TEST_F(SoundSystemTest, AGuardedCueAfterItsWindowLeavesTheCountAtZero) {
  sound->PlayDieSound(0.8f);
  // The count is 1 while the window is open. The frame at 0.05 brings it back to 0.
  EXPECT_EQ(sound->duplicateAudioCounts.at(sound->dieSound), 1);
  FrameAt(0.05);
  EXPECT_EQ(sound->duplicateAudioCounts.at(sound->dieSound), 0);
  sound->fxOn = false;
  sound->PlayDieSound(0.8f);
  // A cue refused by the switch must not raise the count, or the clip would be held back although
  // nothing had played.
  EXPECT_EQ(sound->duplicateAudioCounts.at(sound->dieSound), 0);
}

// An enemy that begins an attack every fixed step.
class Striker final : public Component {
  VELKORA_COMPONENT(Striker)
 public:
  // Asks for the guarded cue in every fixed step, so the requests fall inside steps and not
  // between frames.
  void FixedUpdate() override { SoundSystem::Inst()->PlayEnemyAttackSound(0.6f); }
};

TEST_F(SoundSystemTest, AGuardedCueInAFixedStepHasTheStepsTime) {
  scene.CreateObject("Enemy")->AddComponent<Striker>();
  for (int step = 0; step < 6; ++step) scene.RunFixedStep();  // game time 0 to 0.1 with no frame between
  scene.RunFrame(0.1, 0.1);
  // The seventh step, at 0.12, plays again. The steps at 0.06, 0.08 and 0.1 were past 0.05 s too,
  // but they were dropped because the waiting task resumes only in a frame, and the first frame
  // came at 0.1.
  scene.RunFixedStep();
  EXPECT_EQ(Effects(), (std::vector<Played>{{"enemy_attack", 0.0}, {"enemy_attack", 0.12}}))
      << "the window closes in the frame after its 0.05 s";
}

TEST_F(SoundSystemTest, HidingTheSoundSystemLeavesNoClipBlocked) {
  sound->PlayDamagedSound(0.6f);
  // Hides the system while the window of the damaged clip is open. If hiding ended the wait
  // without clearing the count, the clip would stay blocked and the call at 1.0 would be dropped.
  sound->gameObject().SetActive(false);
  sound->gameObject().SetActive(true);
  FrameAt(1.0);
  sound->PlayDamagedSound(0.6f);
  EXPECT_EQ(Effects(), (std::vector<Played>{{"damaged", 0.0}, {"damaged", 1.0}}));
}

struct AttackCase {
  // Attack numbers start at 1, while the entry is the zero-based index into the attack sounds:
  // attack 3 plays entry 2.
  int num;
  size_t entry;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const AttackCase& c, std::ostream* os) { *os << "attack " << c.num; }

class SoundSystemAttackTest : public SoundSystemTest, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(SoundSystemAttackTest, AttackClipNumberNPlaysEntryNMinusOne) {
  sound->PlayAttackSound(GetParam().num, 0.6f);
  // Asserted, not just expected, because the next lines index the first cue.
  ASSERT_EQ(recorder->Cues().size(), 1u);
  EXPECT_EQ(recorder->Cues()[0].clip, sound->attackSounds[GetParam().entry]);
  EXPECT_FLOAT_EQ(recorder->Cues()[0].volume, 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Entries, SoundSystemAttackTest,
                         ::testing::Values(AttackCase{1, 0}, AttackCase{2, 1}, AttackCase{3, 2}),
                         [](const ::testing::TestParamInfo<AttackCase>& info) {
                           return "Attack" + std::to_string(info.param.num);
                         });

TEST_F(SoundSystemTest, AnAttackNumberWithoutASoundIsLoggedAndPlaysNothing) {
  // 0 and 4 are the nearest numbers outside the valid 1 to 3. Each bad call writes its own line,
  // hence three lines for three calls.
  for (int num : {0, 4, -1}) sound->PlayAttackSound(num, 0.6f);
  EXPECT_TRUE(recorder->Cues().empty());
  EXPECT_EQ(logged.size(), 3u);
}

TEST_F(SoundSystemTest, EachCuePlaysItsClipAtTheGivenVolume) {
  struct Cue {
    std::function<void(SoundSystem&, float)> play;
    std::string clip;
    float volume;
  };
  const std::vector<Cue> cues = {
      {[](SoundSystem& s, float v) { s.PlayDefaultButtonSound(v); }, sound->defaultButtonSound, 0.4f},
      {[](SoundSystem& s, float v) { s.PlayEnemyAttackSound(v); }, sound->enemyAttackSound, 0.6f},
      {[](SoundSystem& s, float v) { s.PlayEnemyProjectileAttackSound(v); }, sound->enemyProjectileAttackSound, 0.6f},
      {[](SoundSystem& s, float v) { s.PlayDamagedSound(v); }, sound->damagedSound, 0.6f},
      {[](SoundSystem& s, float v) { s.PlayKnockBackSound(v); }, sound->knockBackSound, 0.6f},
      {[](SoundSystem& s, float v) { s.PlaySlowSound(v); }, sound->slowSound, 0.6f},
      {[](SoundSystem& s, float v) { s.PlayStunSound(v); }, sound->stunSound, 0.6f},
      {[](SoundSystem& s, float v) { s.PlayDieSound(v); }, sound->dieSound, 0.8f},
  };
  // No frame runs between the calls, so the guarded cues all start at time 0. They play because
  // each clip has its own window.
  for (const Cue& cue : cues) {
    cue.play(*sound, cue.volume);
    ASSERT_FALSE(recorder->Cues().empty());
    EXPECT_EQ(recorder->Cues().back().clip, cue.clip);
    EXPECT_FLOAT_EQ(recorder->Cues().back().volume, cue.volume);
    EXPECT_EQ(recorder->Cues().back().output, AudioOutput::Effects);
  }
  // The total catches a call that started more than one cue, which looking at the last cue alone
  // would miss.
  EXPECT_EQ(recorder->Cues().size(), cues.size());
}

TEST_F(SoundSystemTest, WithoutRecordsTheSwitchesStayOnAndTheMusicPlays) {
  // Called by hand because no frame runs in this test. It starts the music itself, so exactly one
  // cue is recorded.
  sound->LateStart();
  EXPECT_TRUE(sound->bgmOn);
  EXPECT_TRUE(sound->fxOn);
  EXPECT_TRUE(MusicPlaying());
  ASSERT_EQ(recorder->Cues().size(), 1u);
  EXPECT_EQ(recorder->Cues()[0].clip, "bgm_home");
  EXPECT_TRUE(recorder->Cues()[0].loop);
  EXPECT_FALSE(UserInfoDataBase::IsLoaded()) << "the sound system never loads a record by itself";
}

TEST_F(SoundSystemTest, TheLateStartTakesTheSwitchesFromTheRecord) {
  Record().soundBgmOn = false;
  Record().soundEffectOn = false;
  // The record has to be set before this call, which is where the switches are read. Later changes
  // to the record reach the system through RefreshSoundOnOff.
  sound->LateStart();
  EXPECT_FALSE(sound->bgmOn);
  EXPECT_FALSE(sound->fxOn);
  EXPECT_FALSE(MusicPlaying());
  sound->PlayDamagedSound(0.6f);
  sound->PlayDefaultButtonSound(0.4f);
  EXPECT_TRUE(recorder->Cues().empty());
}

TEST_F(SoundSystemTest, MusicOffStopsAtOnceAndOnPlaysAgain) {
  Record();
  sound->LateStart();
  ASSERT_TRUE(MusicPlaying());
  Record().soundBgmOn = false;
  sound->RefreshSoundOnOff();
  EXPECT_FALSE(MusicPlaying()) << "no frame needs to pass";
  Record().soundBgmOn = true;
  sound->RefreshSoundOnOff();
  EXPECT_TRUE(MusicPlaying());
  // One start comes from the late start and one from switching the music back on.
  EXPECT_EQ(MusicStarts(), 2u);
}

TEST_F(SoundSystemTest, ChangingTheEffectsSwitchLeavesTheMusicPlayingOn) {
  Record();
  sound->LateStart();
  Record().soundEffectOn = false;
  sound->RefreshSoundOnOff();
  EXPECT_FALSE(sound->fxOn);
  Record().soundEffectOn = true;
  sound->RefreshSoundOnOff();
  EXPECT_TRUE(sound->fxOn);
  EXPECT_TRUE(MusicPlaying());
  EXPECT_EQ(MusicStarts(), 1u) << "the music is not restarted";
}

TEST_F(SoundSystemTest, EffectsBackOnPlayTheFirstGuardedCue) {
  Record().soundEffectOn = false;
  sound->LateStart();
  sound->PlayStunSound(0.6f);
  Record().soundEffectOn = true;
  sound->RefreshSoundOnOff();
  // Still at time 0, with no frame in between. It plays because the cue refused while effects were
  // off opened no window.
  sound->PlayStunSound(0.6f);
  EXPECT_EQ(Effects(), (std::vector<Played>{{"stun", 0.0}}));
}

TEST_F(SoundSystemTest, PlayBgmWithAClipGivesTheMusicSourceThatClip) {
  sound->LateStart();
  sound->PlayBgm("", 1.0f);
  EXPECT_EQ(sound->bgmAudioSource->Clip(), "bgm_home");
  sound->PlayBgm(sound->battleBgm, 0.3f);
  EXPECT_EQ(sound->bgmAudioSource->Clip(), "bgm_battle");
  EXPECT_FLOAT_EQ(sound->bgmAudioSource->Volume(), 0.3f);
  EXPECT_EQ(recorder->Cues().back().clip, "bgm_battle");
  // The two starts are bgm_home from the late start and bgm_battle from the call above.
  EXPECT_EQ(MusicStarts(), 2u);
  sound->PlayBgm(sound->battleBgm, 0.5f);
  EXPECT_EQ(MusicStarts(), 2u) << "the same clip plays on";
  // Asking for the clip that already plays changes the volume of the running voice without a
  // restart.
  EXPECT_FLOAT_EQ(recorder->VoiceVolume(recorder->MusicVoice()), 0.5f);

  sound->bgmOn = false;
  // With music off the source still takes the new clip but stays silent, so the right music is in
  // place when the switch comes back on.
  sound->PlayBgm(sound->homeBgm, 0.5f);
  EXPECT_FALSE(MusicPlaying());
  EXPECT_EQ(sound->bgmAudioSource->Clip(), "bgm_home");
}

TEST_F(SoundSystemTest, AMissingClipIsLoggedOnceAndPlaysNothing) {
  sound->dieSound = "no_such_sound";
  sound->PlayDieSound(0.8f);
  // Moves past the 0.05 s window, so the guard cannot be what silences the second call. The single
  // log line then shows that a missing name is reported once.
  FrameAt(0.1);
  sound->PlayDieSound(0.8f);
  EXPECT_TRUE(recorder->Cues().empty());
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("no_such_sound"), std::string::npos) << logged[0];
}

TEST_F(SoundSystemTest, WithoutAnEffectsSourceEffectsAreSilentAndSaidOnce) {
  sound->fxAudioSource = nullptr;
  sound->PlayDamagedSound(0.6f);
  sound->PlayDefaultButtonSound(0.4f);
  EXPECT_TRUE(recorder->Cues().empty());
  // The two calls use different clips and still give one line, so the report is made once for the
  // missing source and not once per clip.
  EXPECT_EQ(logged.size(), 1u);
}

TEST_F(SoundSystemTest, TheLastSoundSystemCreatedIsTheInstance) {
  EXPECT_EQ(SoundSystem::Inst(), sound);
  SoundSystem& second = SoundSystem::Create(scene);
  EXPECT_EQ(SoundSystem::Inst(), &second);
  scene.Destroy(&second.gameObject());
  // Destroy only marks the object; the flush removes it. The instance then becomes null and does
  // not fall back to the first system, although that one is still alive.
  scene.FlushDestroyed();
  EXPECT_EQ(SoundSystem::Inst(), nullptr);
}

TEST_F(SoundSystemTest, ALayoutWiresTheSourcesByPath) {
  // The layout names its component types as text, so they are registered before the reader has to
  // create them.
  SoundSystem::RegisterComponentTypes();
  const JsonValue layout = JsonValue::Parse(R"({
    "name": "Sound",
    "components": [{"type": "SoundSystem", "bgmAudioSource": "Bgm", "fxAudioSource": "Fx",
                    "damagedSound": "stun", "attackSounds": ["die", "slow"]}],
    "children": [
      {"name": "Bgm", "components": [{"type": "AudioSource", "clip": "bgm_battle", "loop": true, "volume": 0.4,
                                      "output": "Music"}]},
      {"name": "Fx", "components": [{"type": "AudioSource"}]}
    ]})",
                                            "sound.json");
  GameObject* root = ObjectReader(scene, "sound.json").Read(layout, nullptr);
  auto* loaded = root->GetComponent<SoundSystem>();
  ASSERT_NE(loaded, nullptr);
  // The loaded system replaces the one from the setup as the instance.
  EXPECT_EQ(SoundSystem::Inst(), loaded);
  loaded->LateStart();
  loaded->PlayDamagedSound(0.6f);
  loaded->PlayAttackSound(2, 0.6f);
  // One music cue from the late start, then "stun", which the layout sets as the damaged sound,
  // then "slow", entry 1 of its attack list for attack number 2.
  ASSERT_EQ(recorder->Cues().size(), 3u);
  EXPECT_EQ(recorder->Cues()[0].clip, "bgm_battle");
  EXPECT_FLOAT_EQ(recorder->Cues()[0].volume, 0.4f);
  EXPECT_EQ(recorder->Cues()[1].clip, "stun");
  EXPECT_EQ(recorder->Cues()[2].clip, "slow");
}

class ButtonSoundTest : public SoundSystemTest {
 protected:
  ButtonSound* AddButton(const std::string& otherSound, float volume) {
    auto* button = scene.CreateObject("Button")->AddComponent<ButtonSound>();
    button->otherSound = otherSound;
    button->volume = volume;
    return button;
  }
};

TEST_F(ButtonSoundTest, AButtonWithoutItsOwnClipClicksTheDefault) {
  ButtonSound* button = AddButton("", 0.7f);
  button->OnPointerClick({});
  ASSERT_EQ(recorder->Cues().size(), 1u);
  EXPECT_EQ(recorder->Cues()[0].clip, "button_click");
  // The default click plays at 0.4; the button's own volume of 0.7 applies only to its own clip.
  EXPECT_FLOAT_EQ(recorder->Cues()[0].volume, 0.4f);
}

TEST_F(ButtonSoundTest, AButtonWithItsOwnClipPlaysItAtItsVolumeUnguarded) {
  ButtonSound* button = AddButton("stage_win", 0.9f);
  button->OnPointerClick({});
  button->OnPointerClick({});
  // Both clicks happen at the same game time and both play, so a button's own clip does not pass
  // through the duplicate guard.
  ASSERT_EQ(recorder->Cues().size(), 2u);
  EXPECT_EQ(recorder->Cues()[1].clip, "stage_win");
  EXPECT_FLOAT_EQ(recorder->Cues()[1].volume, 0.9f);
}

TEST_F(ButtonSoundTest, AClickWithEffectsOffOrNoSoundSystemIsSilent) {
  ButtonSound* button = AddButton("", 0.7f);
  sound->fxOn = false;
  button->OnPointerClick({});
  scene.Destroy(&sound->gameObject());
  scene.FlushDestroyed();
  // No instance exists any more, so the click has to cope with a null system. The fixture's
  // pointer is dead from here on.
  button->OnPointerClick({});
  EXPECT_TRUE(recorder->Cues().empty());
}

TEST(ButtonSoundFieldsTest, DefaultsToTheSystemClickAtSevenTenths) {
  ButtonSound button;
  EXPECT_TRUE(button.otherSound.empty());
  EXPECT_FLOAT_EQ(button.volume, 0.7f);
}

// The build synthesises the clips into the folder the game reads; every name the sound system uses by
// default must be there, effects short and music long enough to loop.
TEST(SynthesisedSoundsTest, EveryDefaultCueIsSynthesised) {
  // A separate library keeps the built clips out of the shared one that the fixture fills and
  // clears.
  AudioClipLibrary library;
  library.LoadDirectory(AudioService::DefaultClipDirectory());
  // Made outside a scene, only to read the default clip names from its fields.
  SoundSystem defaults;
  std::vector<std::string> effects = {
      defaults.defaultButtonSound, defaults.startSound,       defaults.winSound,
      defaults.loseSound,          defaults.enemyAttackSound, defaults.enemyProjectileAttackSound,
      defaults.damagedSound,       defaults.knockBackSound,   defaults.slowSound,
      defaults.stunSound,          defaults.dieSound};
  effects.insert(effects.end(), defaults.attackSounds.begin(), defaults.attackSounds.end());
  for (const std::string& name : effects) {
    auto clip = library.Find(name);
    ASSERT_NE(clip, nullptr) << name << " in " << AudioService::DefaultClipDirectory();
    EXPECT_GT(clip->Length(), 0.02) << name;
    EXPECT_LT(clip->Length(), 2.0) << name;
  }
  for (const std::string& name : {defaults.homeBgm, defaults.battleBgm}) {
    auto clip = library.Find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->Length(), 8.0) << name;
  }
}

}  // namespace
}  // namespace velkora

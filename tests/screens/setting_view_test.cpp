// The settings screen in the game's own scene: the switches act at once, the language buttons save
// and rebuild the scene in the new language, the links open the build's addresses, and the cloud
// load's countdown runs once a second while the screen is open.

#include "screens/setting_view.h"

#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/clock.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/url_opener.h"
#include "records/user_info_data_base.h"
#include "records/user_inventory_data_base.h"
#include "shell/build_settings.h"
#include "shell/sound_system.h"
#include "fresh_records.h"
#include "view_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

constexpr int64_t kStart = 639336168000000000;  // 2026-12-23T10:00:00
constexpr int64_t kSecond = kTicksPerSecond;

struct FixedClock {
  FixedClock() { Clock::Shared() = Clock::Fixed(kStart); }
  ~FixedClock() { Clock::Shared() = Clock(); }
};

// Keeps the addresses in the order they were asked for instead of opening a browser, and reports
// success each time.
class RecordingUrlOpener final : public UrlOpener {
 public:
  bool Open(std::string_view url) override {
    opened.emplace_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

// The clock and the records come before the scene in the list of bases, so the scene is already
// built on the fixed time and on fresh records.
class SettingViewTest : public ::testing::Test, public FixedClock, public test::FreshRecords, public test::ViewWorld {
 protected:
  // The language buttons rebuild the scene, which needs a builder to do it with. The opener is a
  // member, so the destructor takes its pointer back before the member is gone.
  SettingViewTest() {
    UrlOpener::SetCurrent(&urls);
    scene.SetBuilder([](Scene& s) { GameScene::Build(s, test::DataDir()); });
  }
  ~SettingViewTest() override { UrlOpener::SetCurrent(nullptr); }

  SettingView& View() { return *SettingView::Inst(); }
  UserInfoDataBase& Info() { return UserInfoDataBase::Inst(); }
  // White marks the choice in force. Any other tint counts as not white, so the exact grey is not
  // checked.
  static bool White(const Ref<Image>& image) { return image->color == Color::White(); }

  // The cloud buttons belong to the game service's screen; these stand in for them.
  void GiveCloudWidgets() {
    // Has to run before Open() in the tests that read the countdown. The image and the text sit on
    // one object of the current scene, so a rebuilt scene would need them given again.
    GameObject* button = scene.CreateObject("CloudLoad", View().rootView.Get());
    View().cloudLoadImage = button->AddComponent<Image>();
    View().cloudLoadText = button->AddComponent<Text>();
  }
  std::string CloudText() { return View().cloudLoadText->GetText(); }
  // Seconds of game time, with the date moving along as the play loop moves it.
  void Pass(int seconds) {
    // Frame() is what moves now; the date is advanced just before it, so each frame sees the new
    // time. The small 1e-9 absorbs rounding: thirty steps of 1/30 may add up to slightly less than
    // 1, and without it the loop would run one frame too many.
    for (const double end = now + seconds - 1e-9; now < end;) {
      Clock::Shared().Advance(1.0 / 30.0);
      Frame();
    }
  }

  RecordingUrlOpener urls;
};

TEST_F(SettingViewTest, TheSwitchesActAtOnceAndTintTheirButtons) {
  ASSERT_NE(SettingView::Inst(), nullptr);
  SoundSystem& sound = *SoundSystem::Inst();
  struct Case {
    bool music;
    bool effects;
  };
  // Each case differs from the one before in a single switch, so a button wired to the wrong
  // setting shows up. Button 0 means on and button 1 off, and exactly one of each pair is white.
  for (const Case c : {Case{false, true}, Case{false, false}, Case{true, false}, Case{true, true}}) {
    View().ButtonBgmOnOff(c.music);
    View().ButtonSoundFxOnOff(c.effects);
    EXPECT_EQ(Info().soundBgmOn, c.music);
    EXPECT_EQ(Info().soundEffectOn, c.effects);
    EXPECT_EQ(sound.bgmOn, c.music) << "applied at once";
    EXPECT_EQ(sound.fxOn, c.effects);
    EXPECT_EQ(White(View().bgmOnOffButtons[0]), c.music);
    EXPECT_EQ(White(View().bgmOnOffButtons[1]), !c.music);
    EXPECT_EQ(White(View().soundFxOnOffButtons[0]), c.effects);
    EXPECT_EQ(White(View().soundFxOnOffButtons[1]), !c.effects);
  }
}

TEST_F(SettingViewTest, MusicOffStopsTheMusicSourceAndOnPlaysItAgain) {
  // The synthesised clips, on a recording backend.
  AudioService::Open(scene.time(), true);
  // Closes the audio on every way out of the test, including the early return of a failed ASSERT.
  struct AudioSession {
    ~AudioSession() { AudioService::Close(); }
  } audio;
  SoundSystem& sound = *SoundSystem::Inst();
  // Switched on once explicitly, so the test starts from music that is playing whatever the
  // setting was.
  View().ButtonBgmOnOff(true);
  ASSERT_TRUE(sound.bgmAudioSource->IsPlaying()) << "the music the scene gives the source";
  View().ButtonBgmOnOff(false);
  EXPECT_FALSE(sound.bgmAudioSource->IsPlaying());
  // Asks the backend as well as the source: the voice itself must be gone, not just the source's
  // own state.
  EXPECT_EQ(AudioService::Recorder()->MusicVoice(), kNoVoice);
  View().ButtonBgmOnOff(true);
  EXPECT_TRUE(sound.bgmAudioSource->IsPlaying());
}

TEST_F(SettingViewTest, TheButtonOfTheLanguageInForceIsWhiteAndTheOthersGrey) {
  struct Case {
    SystemLanguage language;
    std::vector<bool> white;  // Korean, English, Japanese
  };
  // The buttons stand in the order Korean, English, Japanese, which is not the order of the enum's
  // values. The value 7 is none of the three, so no button may be white. The field is set
  // directly, hence the call to RefreshView().
  const Case cases[] = {
      {SystemLanguage::Korean, {true, false, false}},
      {SystemLanguage::English, {false, true, false}},
      {SystemLanguage::Japanese, {false, false, true}},
      {static_cast<SystemLanguage>(7), {false, false, false}},
  };
  for (const Case& c : cases) {
    Info().language = c.language;
    View().RefreshView();
    for (size_t i = 0; i < c.white.size(); ++i) {
      EXPECT_EQ(White(View().languageButtons[i]), c.white[i]) << static_cast<int>(c.language) << " button " << i;
    }
  }
}

TEST_F(SettingViewTest, ALanguageButtonSavesEveryRecordAndBuildsTheSceneAnewInThatLanguage) {
  struct Case {
    int code;
    std::string close;
  };
  // The codes are SystemLanguage values: 10 is English, 22 Japanese and 23 Korean, with buttons 1,
  // 2 and 0. The code also serves as the gold balance, so each round has a value of its own that
  // must come back after the rebuild.
  for (const Case& c : {Case{10, "Close"}, Case{22, "閉じる"}, Case{23, "닫기"}}) {
    // Not saved yet: the rebuilt scene loads the records from the store.
    UserInventoryDataBase::Inst().gold = static_cast<float>(c.code);
    Info().soundEffectOn = false;
    View().ButtonLanguage(c.code);
    Frames(3);
    // The rebuild replaces the view, so it is looked up again after the frames; a reference taken
    // before the click would be dangling.
    ASSERT_NE(SettingView::Inst(), nullptr);
    EXPECT_EQ(static_cast<int>(Info().language), c.code);
    EXPECT_EQ(UserInventoryDataBase::Inst().gold, static_cast<float>(c.code)) << "nothing is lost";
    EXPECT_FALSE(Info().soundEffectOn);
    EXPECT_EQ(Object("SettingView/RootView/Panel/ButtonClose/Text")->GetComponent<Text>()->GetText(), c.close);
    EXPECT_TRUE(White(View().languageButtons[static_cast<size_t>(c.code == 10 ? 1 : c.code == 22 ? 2 : 0)]));
  }
}

// 99 is no language with a button, so the setting stays at Korean, the value the fresh records
// start with.
TEST_F(SettingViewTest, ALanguageTheGameDoesNotHaveChangesNothing) {
  const size_t records = DataBaseRoot::userDataBaseList.size();
  View().ButtonLanguage(99);
  Frames(3);
  EXPECT_EQ(Info().language, SystemLanguage::Korean);
  EXPECT_EQ(DataBaseRoot::userDataBaseList.size(), records) << "the scene was not built anew";
}

TEST_F(SettingViewTest, TheLinksOpenTheAddressesOfTheBuildSettings) {
  // The expected addresses are read from the same settings file the game's data holds, so changing
  // them there does not break the test. The order is that of the two clicks.
  const BuildSettings settings = BuildSettings::Read(test::DataDir() + "/settings.json");
  View().ButtonTermsOfUse();
  View().ButtonPrivacyPolicy();
  EXPECT_EQ(urls.opened, (std::vector<std::string>{settings.termsOfUseUrl, settings.privacyPolicyUrl}));
}

TEST(SettingViewCountdownText, ShowsHoursMinutesAndSecondsOfTheDay) {
  struct Case {
    int64_t ticks;
    std::string text;
  };
  // Parts of a second are cut, not rounded: 29.5 seconds left shows 29s. Whole days are dropped as
  // well, so 26 hours and 5 seconds reads 2h 0m 5s.
  const Case cases[] = {
      {(4 * 3600 + 59 * 60 + 30) * kSecond, "(4h 59m 30s)"},
      {(4 * 3600 + 59 * 60 + 29) * kSecond + kSecond / 2, "(4h 59m 29s)"},
      {kSecond, "(0h 0m 1s)"},
      {0, "(0h 0m 0s)"},
      {(26 * 3600 + 5) * kSecond, "(2h 0m 5s)"},
  };
  for (const Case& c : cases) EXPECT_EQ(SettingView::CountdownText(c.ticks), c.text) << c.ticks;
}

// The first text must stand as soon as Open() returns, before any frame; the next one follows a
// second later.
TEST_F(SettingViewTest, OpeningDuringTheCoolDownCountsDownOnceASecond) {
  GiveCloudWidgets();
  Info().SetCloudLoadCoolTime(DateTime::FromLocalTicks(kStart + (4 * 3600 + 59 * 60 + 30) * kSecond));
  View().Open();
  EXPECT_EQ(CloudText(), "(4h 59m 30s)");
  EXPECT_FALSE(White(View().cloudLoadImage));
  Pass(1);
  EXPECT_EQ(CloudText(), "(4h 59m 29s)");
  EXPECT_FALSE(White(View().cloudLoadImage));
}

TEST_F(SettingViewTest, AtTheEndOfTheCoolDownTheButtonTurnsWhiteAndTheCountStops) {
  GiveCloudWidgets();
  // With 2 seconds to go, the count reaches zero exactly at the end time and the button is still
  // tinted. Only the next tick, one second past it, turns the button white and brings back its
  // ready text.
  Info().SetCloudLoadCoolTime(DateTime::FromLocalTicks(kStart + 2 * kSecond));
  View().Open();
  EXPECT_EQ(CloudText(), "(0h 0m 2s)");
  Pass(2);
  EXPECT_EQ(CloudText(), "(0h 0m 0s)") << "a load is allowed only after the moment itself";
  EXPECT_FALSE(White(View().cloudLoadImage));
  Pass(1);
  EXPECT_EQ(CloudText(), "불러오기\n(5h)");
  EXPECT_TRUE(White(View().cloudLoadImage));
  // The emptied text is a marker: a countdown still running would write over it within the next
  // two seconds.
  View().cloudLoadText->SetText("");
  Pass(2);
  EXPECT_EQ(CloudText(), "") << "the countdown ended";
}

TEST_F(SettingViewTest, ClosingStopsTheCountdown) {
  GiveCloudWidgets();
  Info().SetCloudLoadCoolTime(DateTime::FromLocalTicks(kStart + 3600 * kSecond));
  View().Open();
  // Opened twice on purpose: if each Open() started a countdown of its own, a single Close() would
  // have to stop them both. The text then stays as the opening wrote it, a full hour.
  View().Open();
  View().Close();
  Pass(2);
  EXPECT_EQ(CloudText(), "(1h 0m 0s)");
}

TEST_F(SettingViewTest, TheReadyTextIsInThePlayersLanguage) {
  GiveCloudWidgets();
  Info().language = SystemLanguage::English;
  // The end time lies one second in the past, so Open() shows the ready state at once, with no
  // countdown and no frame in between.
  Info().SetCloudLoadCoolTime(DateTime::FromLocalTicks(kStart - kSecond));
  View().Open();
  EXPECT_TRUE(White(View().cloudLoadImage));
  EXPECT_EQ(CloudText(), "Load\n(5h)");
}

}  // namespace
}  // namespace velkora

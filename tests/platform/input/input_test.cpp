/*
 * Feeds synthetic SDL events through SDL's own queue and checks what Input reports after each
 * Poll. A test pushes the events of one frame, polls once and reads the getters; a further poll
 * with nothing queued shows which answers are cleared and which persist. The signal test raises
 * real signals instead of queueing events.
 */
#include "platform/input/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

namespace velkora {
namespace {

// The pressed state follows from the type, so a type other than SDL_KEYDOWN gives a released key.
// The modifier travels in the event itself, since SDL_PushEvent does not update SDL's global
// keyboard state.
SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false, Uint32 type = SDL_KEYDOWN) {
  SDL_Event event{};
  event.type = type;
  event.key.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mod;
  return event;
}

struct InputCase {
  std::string name;
  std::vector<SDL_Event> events;
  int backPresses;
  bool fullscreenToggled;
  bool screenshot;
  bool quit;
};

class InputTest : public ::testing::Test {
 protected:
  void Push(std::vector<SDL_Event> events) {
    // SDL_PushEvent returns 0 for a filtered event and a negative value on failure, so comparing
    // with 1 catches both. A failed ASSERT leaves only Push, not the calling test.
    for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  Input input;
};

TEST_F(InputTest, KeysOfOneFrame) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  const std::vector<InputCase> cases = {
      {"nothing", {}, 0, false, false, false},
      {"escape is back", {Key(SDLK_ESCAPE)}, 1, false, false, false},
      {"two backs in one frame", {Key(SDLK_ESCAPE), Key(SDLK_ESCAPE)}, 2, false, false, false},
      {"held escape does not repeat", {Key(SDLK_ESCAPE), Key(SDLK_ESCAPE, KMOD_NONE, true)}, 1, false, false, false},
      {"releases are not presses", {Key(SDLK_ESCAPE, KMOD_NONE, false, SDL_KEYUP)}, 0, false, false, false},
      {"F11", {Key(SDLK_F11)}, 0, true, false, false},
      {"alt+enter", {Key(SDLK_RETURN, KMOD_LALT)}, 0, true, false, false},
      {"right alt + keypad enter", {Key(SDLK_KP_ENTER, KMOD_RALT)}, 0, true, false, false},
      {"enter alone", {Key(SDLK_RETURN)}, 0, false, false, false},
      {"two toggles cancel", {Key(SDLK_F11), Key(SDLK_RETURN, KMOD_LALT)}, 0, false, false, false},
      {"F12", {Key(SDLK_F12)}, 0, false, true, false},
      {"other keys", {Key(SDLK_a), Key(SDLK_SPACE)}, 0, false, false, false},
      {"window closed", {quit}, 0, false, false, true},
  };
  // One Input serves all cases, so the window-closed case must stay last: its quit persists and
  // would fail any case after it.
  for (const InputCase& c : cases) {
    Push(c.events);
    input.Poll();
    EXPECT_EQ(input.BackPresses(), c.backPresses) << c.name;
    EXPECT_EQ(input.FullscreenToggled(), c.fullscreenToggled) << c.name;
    EXPECT_EQ(input.ScreenshotRequested(), c.screenshot) << c.name;
    EXPECT_EQ(input.QuitRequested(), c.quit) << c.name;
    // Presses belong to their frame; a quit stays asked for.
    input.Poll();
    EXPECT_EQ(input.BackPresses(), 0) << c.name;
    EXPECT_FALSE(input.FullscreenToggled()) << c.name;
    EXPECT_FALSE(input.ScreenshotRequested()) << c.name;
    EXPECT_EQ(input.QuitRequested(), c.quit) << c.name;
  }
}

TEST_F(InputTest, PressedKeysAreNamedInOrderExceptWhileAFieldIsEdited) {
  // The repeat of q comes before its real press, so a single "q" in the result shows that the
  // repeat was dropped.
  Push({Key(SDLK_SPACE), Key(SDLK_1), Key(SDLK_q, KMOD_NONE, true), Key(SDLK_q), Key(SDLK_a, KMOD_NONE, false, SDL_KEYUP)});
  input.Poll();
  EXPECT_EQ(input.KeyPresses(), (std::vector<std::string>{"space", "1", "q"})) << "no repeats, no releases";
  input.Poll();
  EXPECT_TRUE(input.KeyPresses().empty());

  input.SetTextInputWanted(true);
  Push({Key(SDLK_1)});
  input.Poll();
  EXPECT_TRUE(input.KeyPresses().empty()) << "a digit typed into the stage field is not a skill";
  input.SetTextInputWanted(false);
  EXPECT_EQ(Input::KeyName("Space"), "space");
  EXPECT_EQ(Input::KeyName("nokey"), "");
}

SDL_Event Window(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
  }
  return event;
}

TEST_F(InputTest, GoingToTheBackgroundAndBackIsOnePauseEach) {
  struct Case {
    std::string name;
    std::vector<SDL_Event> events;
    // True means the game went to the background, false that it came back, and nullopt that
    // nothing changed in this poll.
    std::optional<bool> change;
  };
  // The cases form one sequence, each starting from the state the case before left. "Still away"
  // reports nothing because the pause was already reported; the last case reports false although
  // it both starts and ends in front.
  const std::vector<Case> cases = {
      {"nothing", {}, std::nullopt},
      {"minimised, which also takes the focus", {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED)},
       true},
      {"still away", {Window(SDL_WINDOWEVENT_FOCUS_LOST)}, std::nullopt},
      {"restored and focused", {Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_FOCUS_GAINED)}, false},
      {"away and back within one frame", {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
       false},
  };
  for (const Case& c : cases) {
    Push(c.events);
    input.Poll();
    EXPECT_EQ(input.PauseChange(), c.change) << c.name;
  }
}

TEST_F(InputTest, PointerEventsKeepTheirOrder) {
  Push({Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Mouse(SDL_MOUSEMOTION, 15, 25), Mouse(SDL_MOUSEBUTTONUP, 16, 26)});
  input.Poll();
  ASSERT_EQ(input.Pointer().size(), 3u);
  EXPECT_EQ(input.Pointer()[0].phase, PointerSample::Phase::Down);
  EXPECT_EQ(input.Pointer()[1].phase, PointerSample::Phase::Move);
  EXPECT_EQ(input.Pointer()[2].phase, PointerSample::Phase::Up);
  EXPECT_EQ(input.Pointer()[2].window, Vec2(16, 26));
  input.Poll();
  EXPECT_TRUE(input.Pointer().empty()) << "pointer events belong to their frame";
}

TEST(InputSignals, InterruptAndTerminateAskToQuit) {
  for (int signal : {SIGINT, SIGTERM}) {
    // An Input must exist before the raise, because the default action of either signal would end
    // the test process. A new one for each signal keeps the first quit from passing the second
    // check.
    Input input;
    std::raise(signal);
    input.Poll();
    EXPECT_TRUE(input.QuitRequested()) << "signal " << signal;
  }
}

}  // namespace
}  // namespace velkora

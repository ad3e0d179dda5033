#pragma once
// The keyboard and window events of one frame, read from SDL. Escape is the phone's back key; F11 and
// Alt+Enter toggle full screen; F12 asks for a screenshot. Closing the window, SIGINT and SIGTERM ask
// to quit (SDL turns the two signals into its quit event). Held keys do not repeat.
//
// The back key acts when it comes up (BackReleases); components that read it themselves (the game's
// back-key handler) reach the running game's Input through Current().
//
// The mouse is the finger: its presses, moves and releases come in window coordinates, in the order
// they happened (SDL also turns touches into them). Typed text and the editing keys are kept for the
// widget being edited.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace velkora {

struct PointerSample {
  enum class Phase { Down, Move, Up };
  Phase phase;
  Vec2 window;  // window coordinates (not drawable pixels, which differ on dense displays)
};

enum class EditKey { Enter, Backspace, Delete, Left, Right, Home, End };

class Input final {
 public:
  // Starts SDL's event handling; it works with or without a window.
  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The Input made last and still alive: the running game's; null when there is none.
  static const Input* Current();
  // Asks to quit as closing the window does: the next Poll reports it. Needs a live Input.
  static void PushQuit();

  // Reads every pending event. What it saw stays readable until the next Poll.
  void Poll();

  // Stays set once asked: a quit is never forgotten by a later Poll.
  bool QuitRequested() const { return quit_; }
  int BackPresses() const { return backPresses_; }
  int BackReleases() const { return backReleases_; }
  // An even number of toggles within one frame cancels out.
  bool FullscreenToggled() const { return fullscreenToggles_ % 2 != 0; }
  bool ScreenshotRequested() const { return screenshot_; }
  // Whether the window went to the background (minimised, focus lost) or came back during this Poll:
  // nullopt when neither, else the state it ended in.
  std::optional<bool> PauseChange() const { return pauseChange_; }

  const std::vector<PointerSample>& Pointer() const { return pointer_; }
  float WheelNotches() const { return wheel_; }  // positive: away from the user
  const std::string& TypedText() const { return typed_; }
  const std::vector<EditKey>& EditKeys() const { return editKeys_; }
  // Every key pressed during this Poll, in order, by its name in lower case ("space", "1", "q", "f12"),
  // except while a field is being edited.
  const std::vector<std::string>& KeyPresses() const { return keyPresses_; }
  // The name KeyPresses gives a key, from any spelling of it; empty for a name SDL does not know.
  static std::string KeyName(std::string_view name);
  // Starts or stops SDL's text input (and the on-screen keyboard where there is one).
  void SetTextInputWanted(bool wanted);

 private:
  std::vector<PointerSample> pointer_;
  std::vector<EditKey> editKeys_;
  std::vector<std::string> keyPresses_;
  std::string typed_;
  float wheel_ = 0.0f;
  std::optional<bool> pauseChange_;
  bool paused_ = false;
  bool textInput_ = false;
  bool quit_ = false;
  int backPresses_ = 0;
  int backReleases_ = 0;
  int fullscreenToggles_ = 0;
  bool screenshot_ = false;
};

}  // namespace velkora

#pragma once
// The keyboard and window events of one frame, read from SDL. Escape is the phone's back key; F11 and
// Alt+Enter toggle full screen; F12 asks for a screenshot. Closing the window, SIGINT and SIGTERM ask
// to quit (SDL turns the two signals into its quit event). Held keys do not repeat.

namespace velkora {

class Input final {
 public:
  // Starts SDL's event handling; it works with or without a window.
  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Reads every pending event. What it saw stays readable until the next Poll.
  void Poll();

  // Stays set once asked: a quit is never forgotten by a later Poll.
  bool QuitRequested() const { return quit_; }
  int BackPresses() const { return backPresses_; }
  // An even number of toggles within one frame cancels out.
  bool FullscreenToggled() const { return fullscreenToggles_ % 2 != 0; }
  bool ScreenshotRequested() const { return screenshot_; }

 private:
  bool quit_ = false;
  int backPresses_ = 0;
  int fullscreenToggles_ = 0;
  bool screenshot_ = false;
};

}  // namespace velkora

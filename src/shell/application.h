#pragma once
// The application's quit, as a phone's operating system handles it: the game asks to quit, the loop
// ends after the frame in which the request arrives (as when the window is closed or the process is
// interrupted), and then the quit notification goes out once, whichever way the game ended. The
// start-up saves every record on that notification, and on the pause notification too.

#include <functional>
#include <optional>
#include <string>

namespace velkora {

class Application final {
 public:
  // Asks the running game to quit; the play loop sees it at its next frame.
  static void Quit();
  // Stops the game because its start cannot go on (broken content found after the first frame): the
  // message is kept (the first one, if several come) and the program ends with it and exit code 1.
  static void Fail(std::string message);
  static const std::optional<std::string>& Failure();

  // Called by the quit notification; replaces the one set before (null removes it).
  static void SetOnQuit(std::function<void()> onQuit);
  // The quit notification: the play command sends it once its loop has ended.
  static void NotifyQuit();

  // The pause notification: true when the game goes to the background (the window is minimised or
  // loses the focus, a script says `pause`), false when it comes back.
  static void SetOnPause(std::function<void(bool paused)> onPause);
  static void NotifyPause(bool paused);

  // The screenshot notification: F12's picture was written to `file`, or could not be for `error`
  // (then `file` is empty).
  static void SetOnScreenshot(std::function<void(const std::string& file, const std::string& error)> onScreenshot);
  static void NotifyScreenshot(const std::string& file);
  static void NotifyScreenshotFailed(const std::string& error);
};

}  // namespace velkora

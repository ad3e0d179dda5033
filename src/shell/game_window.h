#pragma once
// What the start-up may do with the game's window. The play command lends one while the game runs in a
// window; headless runs and tests lend none, so the offscreen canvas keeps the size it was opened with.

#include "platform/settings.h"

namespace velkora {

class GameWindow {
 public:
  virtual ~GameWindow() = default;

  // The width the resolution follows, in pixels: the display's in full screen, else the window's.
  virtual int CurrentWidth() const = 0;
  virtual void SetResolution(WindowSize size) = 0;

  // The window lent for the run, or null.
  static GameWindow* Current();
  static void SetCurrent(GameWindow* window);

  // The landscape resolution of a width: w by (w / 16, truncated) * 9, so 2340 gives 2340x1314. A width
  // below 16 has no height.
  static WindowSize SixteenByNine(int width);

 protected:
  GameWindow() = default;
  GameWindow(const GameWindow&) = default;
  GameWindow& operator=(const GameWindow&) = default;
};

}  // namespace velkora

/*
 * Holds the lent window and computes 16:9 sizes.
 */
#include "shell/game_window.h"

namespace velkora {

namespace {
// Not owned: the lender must clear it before the window goes.
GameWindow* current = nullptr;
}

GameWindow* GameWindow::Current() { return current; }

void GameWindow::SetCurrent(GameWindow* window) { current = window; }

WindowSize GameWindow::SixteenByNine(int width) {
  if (width <= 0) return {0, 0};
  return {width, width / 16 * 9};
}

}  // namespace velkora

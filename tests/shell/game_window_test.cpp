/*
 * Pins the integer arithmetic that gives a window width its 16:9 height.
 */
#include "shell/game_window.h"

#include <gtest/gtest.h>

#include <vector>

namespace velkora {
namespace {

TEST(GameWindowTest, SixteenByNineKeepsTheWidthAndTruncatesTheSixteenths) {
  struct Case {
    int width;
    WindowSize size;
  };
  // Height is width / 16 * 9 with the division cut first: 1366 / 16 is 85, and 85 * 9 is 765. A
  // negative width gives 0 by 0.
  const std::vector<Case> cases = {
      {2340, {2340, 1314}}, {2400, {2400, 1350}}, {1280, {1280, 720}}, {1366, {1366, 765}}, {1919, {1919, 1071}},
      {16, {16, 9}},        {31, {31, 9}},        {15, {15, 0}},       {0, {0, 0}},         {-32, {0, 0}},
  };
  for (const Case& c : cases) {
    const WindowSize size = GameWindow::SixteenByNine(c.width);
    EXPECT_EQ(size.width, c.size.width) << c.width;
    EXPECT_EQ(size.height, c.size.height) << c.width;
  }
}

}  // namespace
}  // namespace velkora

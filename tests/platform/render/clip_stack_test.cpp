/*
 * Checks a stack of nested clip rectangles: a push narrows the visible area, a pop brings back the
 * area before it, and Reset starts over with or without outer bounds.
 */
#include "platform/render/clip_stack.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

TEST(ClipStack, NestedClipsCutToEveryRectStillPushed) {
  ClipStack clips;
  clips.Reset(Rect{0, 0, 1280, 720});
  clips.Push({100, 100, 400, 300});
  clips.Push({300, 50, 400, 200});
  // Across, 300 to min(500, 700); down, 100 to min(400, 250): hence 200 by 150.
  EXPECT_EQ(*clips.Current(), (Rect{300, 100, 200, 150}));
  EXPECT_EQ(clips.Depth(), 2u);
  clips.Push({900, 600, 10, 10});
  EXPECT_TRUE(clips.Empty()) << "a clip apart from the ones around it shows nothing";
  // An empty clip still takes a level, so it needs its own pop.
  EXPECT_TRUE(clips.Pop());
  EXPECT_FALSE(clips.Empty());
  EXPECT_TRUE(clips.Pop());
  EXPECT_EQ(*clips.Current(), (Rect{100, 100, 400, 300}));
  EXPECT_TRUE(clips.Pop());
  EXPECT_EQ(*clips.Current(), (Rect{0, 0, 1280, 720}));
}

TEST(ClipStack, APopWithoutAPushChangesNothing) {
  ClipStack clips;
  clips.Reset();
  EXPECT_FALSE(clips.Current());
  EXPECT_FALSE(clips.Pop());
  clips.Push({-50, -50, 100, 100});
  EXPECT_EQ(*clips.Current(), (Rect{-50, -50, 100, 100})) << "without bounds nothing else cuts it";
  EXPECT_TRUE(clips.Pop());
  EXPECT_FALSE(clips.Pop());
  EXPECT_FALSE(clips.Current());
}

TEST(ClipStack, ResetForgetsWhatTheLastFrameLeftOpen) {
  ClipStack clips;
  clips.Reset(Rect{0, 0, 10, 10});
  clips.Push({20, 20, 5, 5});
  clips.Reset(Rect{0, 0, 10, 10});
  EXPECT_EQ(clips.Depth(), 0u);
  // The clip at (20, 20) lies outside the bounds, so had it survived Reset this would be empty.
  EXPECT_FALSE(clips.Empty());
}

}  // namespace
}  // namespace velkora

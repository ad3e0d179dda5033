/*
 * Drives NullRenderer with hand-built draw lists and checks what it keeps instead of drawing. A
 * list goes in through Draw, and the test then reads back the recorded frame, in which each
 * command is stored with the clip in force when it was reached. The counters for unmatched pops
 * and unclosed clips describe the latest frame, while the frame count runs on.
 */
#include "platform/render/null_renderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace velkora {
namespace {

TEST(NullRenderer, RecordsTheLastFrameInOrderWithItsClips) {
  DrawList list;
  DrawSpriteCommand sprite;
  sprite.sprite = 3;
  sprite.dest = {10, 20, 30, 40};
  sprite.rotation = 45.0f;
  sprite.fill = FillMethod::Radial360;
  sprite.fillAmount = 0.5f;
  list.Add(sprite);
  list.Add(PushClipCommand{{0, 0, 100, 100}});
  list.Add(DrawRectCommand{{5, 5, 10, 10}, {1, 0, 0, 1}});
  // Nested clips intersect: x and y run from 50 to 150 here, but the outer clip ends at 100, so
  // the recorded clip is {50, 50, 50, 50}.
  list.Add(PushClipCommand{{50, 50, 100, 100}});
  DrawTextCommand text;
  text.text = "성벽을 지켜라";
  text.box = {60, 60, 80, 20};
  list.Add(text);
  list.Add(PopClipCommand{});
  list.Add(PopClipCommand{});

  NullRenderer renderer;
  renderer.Draw(list);
  ASSERT_EQ(renderer.LastFrame().size(), 7u);
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(renderer.LastFrame()[i].command.index(), list.Commands()[i].index()) << i;
  EXPECT_FALSE(renderer.LastFrame()[0].clip);
  EXPECT_EQ(renderer.LastFrame()[2].clip, (Rect{0, 0, 100, 100}));
  EXPECT_EQ(renderer.LastFrame()[4].clip, (Rect{50, 50, 50, 50}));
  // A pop is recorded with the clip left after it, so entry 5 already shows the outer clip and
  // entry 6 shows none.
  EXPECT_EQ(renderer.LastFrame()[5].clip, (Rect{0, 0, 100, 100}));
  EXPECT_FALSE(renderer.LastFrame()[6].clip);

  const std::vector<DrawSpriteCommand> sprites = renderer.Last<DrawSpriteCommand>();
  ASSERT_EQ(sprites.size(), 1u);
  const DrawSpriteCommand& drawn = sprites[0];
  EXPECT_EQ(drawn.sprite, 3);
  EXPECT_EQ(drawn.dest, (Rect{10, 20, 30, 40}));
  EXPECT_EQ(drawn.rotation, 45.0f);
  EXPECT_EQ(drawn.fill, FillMethod::Radial360);
  EXPECT_EQ(drawn.fillAmount, 0.5f);
  ASSERT_EQ(renderer.Last<DrawTextCommand>().size(), 1u);
  EXPECT_EQ(renderer.Last<DrawTextCommand>()[0].text, "성벽을 지켜라");
  ASSERT_EQ(renderer.Last<DrawRectCommand>().size(), 1u);
  EXPECT_EQ(renderer.Last<DrawRectCommand>()[0].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(renderer.UnmatchedPops(), 0);
  EXPECT_EQ(renderer.UnclosedClips(), 0u);
}

TEST(NullRenderer, EachFrameReplacesTheLastAndCountsUnbalancedClips) {
  NullRenderer renderer;
  DrawList list;
  // The pop comes before the push, so neither can pair with the other and both counters go to 1.
  list.Add(PopClipCommand{});
  list.Add(PushClipCommand{{0, 0, 1, 1}});
  renderer.Draw(list);
  EXPECT_EQ(renderer.UnmatchedPops(), 1);
  EXPECT_EQ(renderer.UnclosedClips(), 1u);

  list.Clear();
  list.Add(DrawRectCommand{});
  renderer.Draw(list);
  EXPECT_EQ(renderer.FrameCount(), 2);
  ASSERT_EQ(renderer.LastFrame().size(), 1u);
  EXPECT_FALSE(renderer.LastFrame()[0].clip) << "a clip left open does not leak into the next frame";
  EXPECT_EQ(renderer.UnmatchedPops(), 0);
  EXPECT_EQ(renderer.UnclosedClips(), 0u);
}

}  // namespace
}  // namespace velkora

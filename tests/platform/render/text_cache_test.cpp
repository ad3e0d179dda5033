/*
 * Asks TextCache for pictures of texts and uses its render count to tell a reused picture from a
 * new one. The key is text, size, wrap width and alignment together. The font is shared by the
 * suite, while each test gets its own offscreen screen, whose SDL renderer the cache draws with
 * and must not outlive.
 */
#include "platform/render/text_cache.h"

#include "platform/render/font.h"
#include "platform/render/font_locator.h"
#include "platform/render/screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace velkora {
namespace {

class TextCacheTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { font = Font::Open(FontLocator().Locate(std::nullopt)).release(); }
  static void TearDownTestSuite() {
    delete font;
    font = nullptr;
  }

  static Font* font;
  std::unique_ptr<Screen> screen = Screen::OpenOffscreen({320, 180});
};

Font* TextCacheTest::font = nullptr;

TEST_F(TextCacheTest, ASteadyFrameDrawsNoTextAgain) {
  TextCache cache(screen->Renderer(), *font, 8);
  const char* texts[] = {"Start", "시작", "開始"};
  // Fifteen requests for three texts render three times, all in the first pass.
  for (int frame = 0; frame < 5; ++frame) {
    for (const char* text : texts) ASSERT_NE(cache.Get(text, 24, 0, TextAlign::Center), nullptr) << text;
  }
  EXPECT_EQ(cache.RenderCount(), 3);
  EXPECT_EQ(cache.Size(), 3u);
}

TEST_F(TextCacheTest, SizeWrapAndAlignmentEachMakeTheirOwnPicture) {
  // Room for 8 means none of the four pictures is dropped, so the earlier pointers can still be
  // read after later calls.
  TextCache cache(screen->Renderer(), *font, 8);
  const TextPicture* small = cache.Get("Hold the wall", 12, 0, TextAlign::Left);
  const TextPicture* large = cache.Get("Hold the wall", 36, 0, TextAlign::Left);
  ASSERT_TRUE(small && large);
  // Size 36 is three times 12; asking for more than double leaves room for rounding.
  EXPECT_GT(large->width, small->width * 2);
  EXPECT_GT(large->height, small->height * 2);
  const TextPicture* wrapped = cache.Get("Hold the wall", 36, large->width / 2, TextAlign::Left);
  ASSERT_TRUE(wrapped);
  EXPECT_GT(wrapped->lines, 1);
  EXPECT_LE(wrapped->width, large->width / 2);
  cache.Get("Hold the wall", 36, large->width / 2, TextAlign::Right);
  EXPECT_EQ(cache.RenderCount(), 4);
}

TEST_F(TextCacheTest, KeepsAtMostItsCapacityDroppingTheLeastRecentlyUsed) {
  TextCache cache(screen->Renderer(), *font, 3);
  for (const char* text : {"a", "b", "c"}) cache.Get(text, 20, 0, TextAlign::Center);
  cache.Get("a", 20, 0, TextAlign::Center);  // "b" is now the least recently used
  cache.Get("d", 20, 0, TextAlign::Center);
  EXPECT_EQ(cache.Size(), 3u);
  EXPECT_EQ(cache.RenderCount(), 4);
  // These are hits and add no render, but they make "a" the oldest, so the request for "b" drops
  // "a" and the size stays 3.
  for (const char* kept : {"a", "c", "d"}) cache.Get(kept, 20, 0, TextAlign::Center);
  EXPECT_EQ(cache.RenderCount(), 4) << "a, c and d were kept";
  cache.Get("b", 20, 0, TextAlign::Center);
  EXPECT_EQ(cache.RenderCount(), 5) << "b was dropped";
  EXPECT_EQ(cache.Size(), 3u);
}

TEST_F(TextCacheTest, BlankTextsShowNothing) {
  // A capacity of 0 is raised to 1.
  TextCache cache(screen->Renderer(), *font, 0);
  EXPECT_EQ(cache.Capacity(), 1u);
  EXPECT_EQ(cache.Get("", 20, 0, TextAlign::Center), nullptr);
  EXPECT_EQ(cache.Get("   \n ", 20, 0, TextAlign::Center), nullptr);
  EXPECT_EQ(cache.Get("   \n ", 20, 0, TextAlign::Center), nullptr);
  // The empty text is not rendered at all; the whitespace text is laid out once and its empty
  // result remembered.
  EXPECT_EQ(cache.RenderCount(), 1) << "kept too, so a blank label is not laid out every frame";
  // The bytes FF and FE never occur in valid UTF-8.
  const TextPicture* broken = cache.Get("\xFF\xFE ok", 20, 0, TextAlign::Center);
  ASSERT_NE(broken, nullptr) << "broken UTF-8 draws as replacement characters";
  EXPECT_GT(broken->width, 0);
}

TEST_F(TextCacheTest, TheFontCoversKoreanAndJapanese) { EXPECT_TRUE(font->CoversKoreanAndJapanese()); }

}  // namespace
}  // namespace velkora

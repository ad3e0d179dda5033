/*
 * Draws lists through SdlRenderer onto an offscreen Screen and judges the result by reading pixels
 * back. The fixture holds a sprite library with two small in-memory images and a font shared by
 * the whole suite; a test calls Open to choose the output size, then Draw, which begins a frame,
 * draws the list and returns a copy of the pixels. Positions in the lists are canvas units on a
 * 1280x720 canvas, while positions in the frame are output pixels, so the two agree at the
 * 1280x720 size that many of the tests use. Colours are compared exactly for solid fills, with a
 * small tolerance for sprites that may blend, and texts are judged by counting pixels that differ
 * from the canvas.
 */
#include "platform/render/sdl_renderer.h"

#include "platform/log.h"
#include "platform/render/font.h"
#include "platform/render/font_locator.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_sheet_library.h"
#include "render_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace velkora {
namespace {

using test::MakeSurface;
using test::PixelAt;
using test::SurfacePtr;

// These carry full alpha, since PixelAt returns all four channels.
constexpr uint32_t kCanvas = 0xFF181C26;
constexpr uint32_t kBar = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

class SdlRendererTest : public ::testing::Test {
 protected:
  // Opened once for the suite and held as a raw pointer, so TearDownTestSuite has to delete it.
  // Locate gets no preferred font here.
  static void SetUpTestSuite() { font = Font::Open(FontLocator().Locate(std::nullopt)).release(); }
  static void TearDownTestSuite() {
    delete font;
    font = nullptr;
  }

  // The library takes over each surface passed to AddSprite, hence the release calls. The second
  // image is red on its left half and blue on its right, so a flip or a lost image shows up in the
  // pixels.
  SdlRendererTest() {
    white = sprites.AddSprite("white", "test", MakeSurface(8, 8, kWhite).release());
    SurfacePtr halves = MakeSurface(8, 8, kRed);
    const SDL_Rect right{4, 0, 4, 8};
    SDL_FillRect(halves.get(), &right, kBlue);
    redBlue = sprites.AddSprite("redBlue", "test", halves.release());
  }

  void Open(WindowSize size) {
    // The old renderer refers to the old screen, so it has to go before that screen is replaced.
    renderer.reset();
    screen = Screen::OpenOffscreen(size);
    renderer = std::make_unique<SdlRenderer>(*screen, sprites, font);
  }

  // The frame as drawn so far.
  SurfacePtr Frame() {
    const WindowSize size = screen->OutputSize();
    SurfacePtr frame = MakeSurface(size.width, size.height, 0);
    // Reads the output in its own pixels, not canvas units, so the copy is made at the output
    // size.
    SDL_RenderReadPixels(screen->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels, frame->pitch);
    return frame;
  }

  SurfacePtr Draw(const DrawList& list) {
    // Starts from an empty canvas, so nothing of an earlier list remains in the returned frame.
    screen->BeginFrame();
    renderer->Draw(list);
    return Frame();
  }

  static DrawSpriteCommand Sprite(SpriteId id, Rect dest) {
    DrawSpriteCommand command;
    command.sprite = id;
    command.dest = dest;
    return command;
  }

  // Pixels of `frame` inside `box` that are not the empty canvas.
  static int Inked(const SDL_Surface& frame, const SDL_Rect& box) {
    int count = 0;
    for (int y = box.y; y < box.y + box.h; ++y) {
      // Letterbox bars differ from the canvas colour too and would count as ink, so the callers
      // use 16:9 outputs, which have none.
      for (int x = box.x; x < box.x + box.w; ++x) count += PixelAt(frame, x, y) != kCanvas ? 1 : 0;
    }
    return count;
  }

  // Equal but for the rounding of blending, one step a channel.
  static bool SameColour(uint32_t a, uint32_t b) {
    // Compares the four bytes one by one, alpha included; a difference of 1 passes and 2 fails.
    for (int shift = 0; shift < 32; shift += 8) {
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 1) return false;
    }
    return true;
  }

  static Font* font;
  SpriteSheetLibrary sprites;
  SpriteId white = kNoSprite;
  SpriteId redBlue = kNoSprite;
  // Members are destroyed in reverse order: the renderer goes first, then the screen, then the
  // sprites it draws from. Keep this order.
  std::unique_ptr<Screen> screen;
  std::unique_ptr<SdlRenderer> renderer;
};

Font* SdlRendererTest::font = nullptr;

// The rect covers x 540 to 739 and y 310 to 409. Its first and last pixels are red and column 740
// is canvas again, so an edge off by one fails.
TEST_F(SdlRendererTest, AnOffscreenFrameWrittenToPngReadsBackAsDrawn) {
  Open({1280, 720});
  DrawList list;
  list.Add(DrawRectCommand{{540, 310, 200, 100}, {1, 0, 0, 1}});
  list.Add(Sprite(white, {100, 100, 50, 50}));
  screen->BeginFrame();
  renderer->Draw(list);
  test::ScratchDir scratch("render-png");
  const auto file = scratch.Path() / "frame.png";
  screen->WritePng(file);
  const SurfacePtr picture = test::LoadPng(file);
  ASSERT_TRUE(picture);
  EXPECT_EQ(PixelAt(*picture, 640, 360), kRed) << "the red rect is red at its centre";
  EXPECT_EQ(PixelAt(*picture, 540, 310), kRed);
  EXPECT_EQ(PixelAt(*picture, 739, 409), kRed);
  EXPECT_EQ(PixelAt(*picture, 740, 360), kCanvas);
  EXPECT_EQ(PixelAt(*picture, 125, 125), kWhite);
  EXPECT_EQ(PixelAt(*picture, 10, 10), kCanvas);
}

struct PixelCase {
  std::string name;
  DrawSpriteCommand command;
  std::vector<std::pair<Vec2, uint32_t>> pixels;  // canvas points and the colour there
};

TEST_F(SdlRendererTest, SpritesAreTintedTurnedFlippedAndFilled) {
  auto with = [this](SpriteId id, Rect dest, auto change) {
    DrawSpriteCommand c = Sprite(id, dest);
    change(c);
    return c;
  };
  // Each point lies well inside or well outside the expected shape, so edge smoothing does not
  // decide a case.
  const std::vector<PixelCase> cases = {
      {"tint",
       with(white, {100, 100, 100, 100},
            [](DrawSpriteCommand& c) {
              c.tint = {0, 1, 0, 1};
            }),
       {{{150, 150}, 0xFF00FF00}}},
      {"half alpha over the canvas",
       with(white, {100, 100, 100, 100},
            [](DrawSpriteCommand& c) {
              // White averages with the canvas: red is (255 + 24) / 2 = 139.5, against an expected
              // 0x8C, which is 140. Such halves may round either way, which is why SameColour
              // allows one step.
              c.tint = {1, 1, 1, 0.5f};
            }),
       {{{150, 150}, 0xFF8C8E92}}},
      {"halves as drawn",
       with(redBlue, {100, 100, 100, 100}, [](DrawSpriteCommand&) {}),
       {{{120, 150}, kRed}, {{180, 150}, kBlue}}},
      {"flipped",
       with(redBlue, {100, 100, 100, 100}, [](DrawSpriteCommand& c) { c.flipX = true; }),
       {{{120, 150}, kBlue}, {{180, 150}, kRed}}},
      {"turned a quarter about its centre",
       with(white, {100, 190, 200, 20}, [](DrawSpriteCommand& c) { c.rotation = 90.0f; }),
       {{{200, 120}, kWhite}, {{200, 280}, kWhite}, {{120, 200}, kCanvas}, {{280, 200}, kCanvas}}},
      {"turned about its top-left corner",
       with(white, {300, 300, 100, 20},
            [](DrawSpriteCommand& c) {
              // A positive angle turns clockwise on screen. About the corner (300, 300), the
              // 100x20 bar swings down to x 280 to 300 and y 300 to 400, so (290, 350) is covered
              // and (350, 310), inside the unturned bar, is not.
              c.rotation = 90.0f;
              c.pivot = {0, 0};
            }),
       {{{290, 350}, kWhite}, {{350, 310}, kCanvas}}},
      {"horizontal fill",
       with(white, {100, 100, 200, 100},
            [](DrawSpriteCommand& c) {
              // Half of 200 leaves x 100 to 200, filled from the left.
              c.fill = FillMethod::Horizontal;
              c.fillAmount = 0.5f;
            }),
       {{{150, 150}, kWhite}, {{250, 150}, kCanvas}}},
      {"vertical fill from the bottom",
       with(white, {100, 100, 100, 200},
            [](DrawSpriteCommand& c) {
              // A quarter of 200 is 50 units, measured from the bottom edge at y 300, so y 250 to
              // 300 is drawn.
              c.fill = FillMethod::Vertical;
              c.fillAmount = 0.25f;
            }),
       {{{150, 280}, kWhite}, {{150, 200}, kCanvas}}},
      {"radial quarter, tinted once",
       with(white, {100, 100, 200, 200},
            [](DrawSpriteCommand& c) {
              // The fill starts at the top and runs clockwise: a quarter covers just the upper
              // right of the centre (200, 200). The points to the upper left and lower right stay
              // canvas.
              c.fill = FillMethod::Radial360;
              c.fillAmount = 0.25f;
              c.tint = {1, 0, 0, 1};
            }),
       {{{250, 150}, kRed}, {{150, 150}, kCanvas}, {{250, 250}, kCanvas}}},
      {"filled sprite keeps its image",
       with(redBlue, {100, 100, 100, 100},
            [](DrawSpriteCommand& c) {
              // A full radial fill must look like the plain sprite, with the image still mapped
              // across it and not one flat colour.
              c.fill = FillMethod::Radial360;
              c.fillAmount = 1.0f;
            }),
       {{{120, 150}, kRed}, {{180, 150}, kBlue}}},
      {"no sprite", with(kNoSprite, {100, 100, 100, 100}, [](DrawSpriteCommand&) {}), {{{150, 150}, kCanvas}}},
      {"unknown sprite", with(999, {100, 100, 100, 100}, [](DrawSpriteCommand&) {}), {{{150, 150}, kCanvas}}},
  };
  Open({1280, 720});
  for (const PixelCase& c : cases) {
    DrawList list;
    list.Add(c.command);
    const SurfacePtr frame = Draw(list);
    for (auto [point, colour] : c.pixels) {
      const uint32_t seen = PixelAt(*frame, static_cast<int>(point.x), static_cast<int>(point.y));
      EXPECT_TRUE(SameColour(seen, colour))
          << c.name << " at " << point.x << "," << point.y << ": " << std::hex << seen << " for " << colour;
    }
  }
}

TEST_F(SdlRendererTest, ScalesIntoTheLetterboxedCanvasAndNeverOntoTheBars) {
  Open({1000, 1000});  // the canvas is 1000x563 from y 218, at 0.78125 pixels per unit
  DrawList list;
  // Reaches 200 units past the canvas on every side, so it would paint the bars if the drawing
  // were not cut at the canvas edge.
  list.Add(DrawRectCommand{{-200, -200, 1680, 1120}, {0, 0, 1, 1}});
  // Scaled by 0.78125, x 640 to 768 becomes 500 to 600, and y 360 to 432 becomes about 499 to 556
  // once 218 is added. Pixel 600 is therefore the first column past the rect.
  list.Add(DrawRectCommand{{640, 360, 128, 72}, {1, 0, 0, 1}});
  const SurfacePtr frame = Draw(list);
  EXPECT_EQ(PixelAt(*frame, 500, 100), kBar);
  EXPECT_EQ(PixelAt(*frame, 500, 217), kBar);
  EXPECT_EQ(PixelAt(*frame, 500, 218), kBlue);
  EXPECT_EQ(PixelAt(*frame, 500, 900), kBar);
  EXPECT_EQ(PixelAt(*frame, 540, 520), kRed);  // 640 + 64 canvas units right and 36 down, scaled
  EXPECT_EQ(PixelAt(*frame, 600, 520), kBlue);
}

TEST_F(SdlRendererTest, ClipsCutWhatTheyHoldAndNest) {
  Open({1280, 720});
  DrawList list;
  list.Add(PushClipCommand{{100, 100, 200, 200}});
  list.Add(DrawRectCommand{{0, 0, 1280, 720}, {1, 0, 0, 1}});
  // Meets the outer clip, which ends at 300, in the square from 250 to 300. The blue rect shows
  // there and nowhere else.
  list.Add(PushClipCommand{{250, 250, 200, 200}});
  list.Add(DrawRectCommand{{0, 0, 1280, 720}, {0, 0, 1, 1}});
  list.Add(PopClipCommand{});
  list.Add(PopClipCommand{});
  list.Add(PopClipCommand{});  // unmatched: ignored, logged once
  list.Add(DrawRectCommand{{1000, 600, 10, 10}, {1, 1, 1, 1}});
  // Has to exist before the first Draw, or the message would be missed.
  LogCapture log;
  const SurfacePtr frame = Draw(list);
  EXPECT_EQ(PixelAt(*frame, 150, 150), kRed);
  EXPECT_EQ(PixelAt(*frame, 275, 275), kBlue);
  EXPECT_EQ(PixelAt(*frame, 350, 350), kCanvas) << "the inner clip stays inside the outer";
  EXPECT_EQ(PixelAt(*frame, 50, 50), kCanvas);
  EXPECT_EQ(PixelAt(*frame, 1005, 605), kWhite) << "after the last pop nothing cuts";
  // The same unmatched pop comes round again, and the count below must still be 1.
  Draw(list);
  EXPECT_EQ(log.Count("pops a clip"), 1);
}

TEST_F(SdlRendererTest, TextsShowInTheirBoxAsAligned) {
  Open({1280, 720});
  struct TextCase {
    std::string text;
    TextAlign align;
    TextVerticalAlign vertical;
    SDL_Rect inked;  // where the glyphs must be
    SDL_Rect blank;  // where they must not
  };
  // The box spans x 100 to 500 and y 100 to 200. Each case expects ink at the end or middle its
  // alignment names and a blank area elsewhere in the box, so a text placed by the wrong alignment
  // fails.
  const std::vector<TextCase> cases = {
      {"성벽을 지켜라", TextAlign::Left, TextVerticalAlign::Top, {100, 100, 150, 50}, {350, 100, 150, 100}},
      {"城壁を守れ", TextAlign::Right, TextVerticalAlign::Bottom, {350, 150, 150, 50}, {100, 100, 150, 100}},
      {"Hold", TextAlign::Center, TextVerticalAlign::Middle, {250, 120, 100, 60}, {100, 100, 100, 100}},
  };
  for (const TextCase& c : cases) {
    DrawList list;
    DrawTextCommand text;
    text.text = c.text;
    text.box = {100, 100, 400, 100};
    text.size = 32;
    text.align = c.align;
    text.verticalAlign = c.vertical;
    list.Add(text);
    const SurfacePtr frame = Draw(list);
    EXPECT_GT(Inked(*frame, c.inked), 100) << c.text;
    EXPECT_EQ(Inked(*frame, c.blank), 0) << c.text;
    // The strips above and below the box leave 5 pixels of slack around it.
    EXPECT_EQ(Inked(*frame, {0, 0, 1280, 95}), 0) << c.text;
    EXPECT_EQ(Inked(*frame, {0, 205, 1280, 100}), 0) << c.text;
  }
}

TEST_F(SdlRendererTest, WrappedTextsStayInsideTheBoxWidth) {
  Open({1280, 720});
  DrawList list;
  DrawTextCommand text;
  text.text = "Enemies walk in from the right in waves; 적은 오른쪽에서 몰려온다";
  text.box = {100, 100, 200, 400};
  text.size = 24;
  text.align = TextAlign::Left;
  text.verticalAlign = TextVerticalAlign::Top;
  list.Add(text);
  const SurfacePtr frame = Draw(list);
  // Everything right of x 300, the box's right edge, must stay blank.
  EXPECT_EQ(Inked(*frame, {300, 0, 980, 720}), 0);
  // A single line of size 24 starting at y 100 would end above y 200, so ink here proves wrapping.
  EXPECT_GT(Inked(*frame, {100, 200, 200, 100}), 50) << "later lines run down the box";
  // Four draws in all with one layout: the picture from the first is reused.
  for (int frameCount = 0; frameCount < 3; ++frameCount) Draw(list);
  EXPECT_EQ(renderer->Texts()->RenderCount(), 1) << "steady frames draw the text once";
}

TEST_F(SdlRendererTest, TextsKeepTheirSizeOnTheCanvasAtAnyWindowSize) {
  DrawList list;
  DrawTextCommand text;
  text.text = "시작";
  text.box = {0, 0, 1280, 720};
  text.size = 100;
  list.Add(text);
  // Size 100 is in canvas units, so this output shows it at half scale and the next at full scale.
  // Twice the width and twice the height give 4 times the inked pixels; the 0.6 allows for
  // smoothed glyph edges.
  Open({640, 360});
  const int small = Inked(*Draw(list), {0, 0, 640, 360});
  Open({1280, 720});
  const int large = Inked(*Draw(list), {0, 0, 1280, 720});
  EXPECT_NEAR(static_cast<double>(large) / small, 4.0, 0.6) << "twice the window, twice the glyphs each way";
}

TEST_F(SdlRendererTest, WithoutAFontTextsDrawNothing) {
  // Builds the renderer by hand, because Open would pass the suite's font.
  screen = Screen::OpenOffscreen({320, 180});
  renderer = std::make_unique<SdlRenderer>(*screen, sprites, nullptr);
  DrawList list;
  DrawTextCommand text;
  text.text = "시작";
  text.box = {0, 0, 1280, 720};
  list.Add(text);
  EXPECT_EQ(Inked(*Draw(list), {0, 0, 320, 180}), 0);
  EXPECT_EQ(renderer->Texts(), nullptr);
}

TEST_F(SdlRendererTest, AtlasSpritesDrawTheirOwnRect) {
  test::ScratchDir scratch("render-atlas");
  // Two 8x8 halves in one image, red then blue, so a sprite that samples beyond its own rect shows
  // the other colour.
  SurfacePtr atlas = MakeSurface(16, 8, kRed);
  const SDL_Rect right{8, 0, 8, 8};
  SDL_FillRect(atlas.get(), &right, kBlue);
  ASSERT_EQ(IMG_SavePNG(atlas.get(), (scratch.Path() / "gems.png").string().c_str()), 0);
  std::ofstream(scratch.Path() / "gems.atlas.json")
      << R"({"sprites": [{"name": "left", "x": 0, "y": 0, "width": 8, "height": 8},
                         {"name": "right", "x": 8, "y": 0, "width": 8, "height": 8}]})";
  // The image and its index must both be on disk before this call.
  sprites.LoadSheets(scratch.Path());
  Open({1280, 720});
  DrawList list;
  list.Add(Sprite(sprites.Find("right"), {100, 100, 100, 100}));
  DrawSpriteCommand filled = Sprite(sprites.Find("left"), {300, 100, 100, 100});
  // Sends the left sprite through the fill path, which must also map to the atlas rect and not to
  // the whole image.
  filled.fill = FillMethod::Radial360;
  filled.fillAmount = 1.0f;
  list.Add(filled);
  const SurfacePtr frame = Draw(list);
  // Points 10 pixels in from opposite corners show that the rect fills the sprite from end to end.
  EXPECT_EQ(PixelAt(*frame, 110, 110), kBlue);
  EXPECT_EQ(PixelAt(*frame, 190, 190), kBlue);
  EXPECT_EQ(PixelAt(*frame, 310, 110), kRed);
  EXPECT_EQ(PixelAt(*frame, 390, 190), kRed);
}

TEST_F(SdlRendererTest, CountsTheTexturesItMakesOncePerImage) {
  Open({1280, 720});
  // Adding sprites to the library makes no texture; that waits until one is drawn.
  EXPECT_EQ(renderer->SpriteTextureMemory().textures, 0u);
  DrawList list;
  list.Add(Sprite(white, {0, 0, 50, 50}));
  list.Add(Sprite(white, {100, 0, 50, 50}));
  Draw(list);
  EXPECT_EQ(renderer->SpriteTextureMemory().textures, 1u);
  // An 8x8 image at 4 bytes a pixel is 256 bytes, counted once although two sprites use it.
  EXPECT_EQ(renderer->SpriteTextureMemory().bytes, 8u * 8u * 4u);
  list.Add(Sprite(redBlue, {200, 0, 50, 50}));
  Draw(list);
  // Drawn again to show that a repeated frame makes no further texture.
  Draw(list);
  EXPECT_EQ(renderer->SpriteTextureMemory().textures, 2u);
  EXPECT_EQ(renderer->SpriteTextureMemory().bytes, 2u * 8u * 8u * 4u);
}

}  // namespace
}  // namespace velkora

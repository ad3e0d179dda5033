/*
 * Checks opening, measuring and drawing with a font. The first test feeds Open a text file and
 * expects an error naming it; the second uses the font FontLocator finds on the system.
 */
#include "platform/render/font.h"

#include "render_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace velkora {
namespace {

TEST(Font, AFileThatIsNoFontIsRefusedByName) {
  test::ScratchDir scratch("font");
  const auto file = scratch.Path() / "notes.ttf";
  std::ofstream(file) << "not a font";
  try {
    Font::Open({file, 0});
    FAIL() << "opened " << file;
  } catch (const FontError& e) {
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
  }
}

TEST(Font, MeasuresAndDrawsAtTheAskedPixelSize) {
  const FontFile file = FontLocator().Locate(std::nullopt);
  // A collection has no face 99: the first face serves.
  const std::unique_ptr<Font> font = Font::Open({file.path, 99});
  EXPECT_EQ(font->File().faceIndex, 0);
  const int small = font->Measure("성벽 城壁 Wall", 20);
  const int large = font->Measure("성벽 城壁 Wall", 40);
  EXPECT_GT(small, 0);
  // Widths are whole pixels at either size, so doubling holds only within a small tolerance.
  EXPECT_NEAR(large, 2 * small, 3);
  EXPECT_NEAR(font->LineHeight(40), 2 * font->LineHeight(20), 2);
  SDL_Surface* line = font->Render("시작", 32);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->w, font->Measure("시작", 32));
  // The caller owns the surface and must free it.
  SDL_FreeSurface(line);
  // Empty text yields null instead of an empty surface, so callers must check.
  EXPECT_EQ(font->Render("", 32), nullptr);
}

}  // namespace
}  // namespace velkora

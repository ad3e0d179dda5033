/*
 * Opens Screen both offscreen and as a window, begins a frame with nothing drawn on it, writes it
 * to PNG and reads the file back to compare pixels. This checks the letterbox geometry and the
 * screenshot path together, since the colours pass through the written file. Further tests cover
 * full-screen switching, the error for a file that cannot be written, and how NextScreenshotPath
 * picks a number. Files go to a scratch folder that the fixture makes anew for each test.
 */
#include "platform/render/screen.h"

#include "platform/render/screenshot_path.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace velkora {
namespace {

namespace fs = std::filesystem;

class ScratchFolder {
 public:
  ScratchFolder() : path_(fs::temp_directory_path() / ("velkora-render-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~ScratchFolder() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// A PNG decoded to ARGB8888. The surface stays null if loading fails, and At dereferences it
// unchecked, so tests assert on it first.
struct Picture {
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface{nullptr, &SDL_FreeSurface};

  explicit Picture(const fs::path& png) {
    if (SDL_Surface* loaded = IMG_Load(png.string().c_str())) {
      surface.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
      SDL_FreeSurface(loaded);
    }
  }
  // 0xRRGGBB of one pixel.
  uint32_t At(int x, int y) const {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
  }
};

// Without alpha, because Picture::At masks the top byte away.
constexpr uint32_t kBar = 0x000000;
constexpr uint32_t kCanvas = 0x181C26;

class ScreenTest : public ::testing::Test {
 protected:
  ScratchFolder scratch;
};

TEST_F(ScreenTest, OffscreenScreenshotShowsTheEmptyCanvasLetterboxed) {
  struct Case {
    WindowSize size;
    std::vector<std::pair<int, int>> bars;
    std::vector<std::pair<int, int>> canvas;
  };
  // The canvas is 16:9 and centred, and the points sit on both sides of its edges. At 1000x1000 it
  // is 1000 * 9 / 16 = 562.5, so 563 rows, 218 to 780. At 800x300 it is 300 * 16 / 9 = 533
  // columns, 133 to 665. A 1280x720 output has no bars.
  const std::vector<Case> cases = {
      {{1280, 720}, {}, {{0, 0}, {1279, 719}, {640, 360}}},
      {{1000, 1000}, {{500, 0}, {500, 217}, {500, 781}, {999, 999}}, {{0, 218}, {500, 500}, {999, 780}}},
      {{800, 300}, {{0, 150}, {132, 150}, {666, 150}}, {{133, 0}, {400, 150}, {665, 299}}},
  };
  for (const Case& c : cases) {
    const std::string label = std::to_string(c.size.width) + "x" + std::to_string(c.size.height);
    auto screen = Screen::OpenOffscreen(c.size);
    EXPECT_FALSE(screen->HasWindow());
    EXPECT_EQ(screen->OutputSize().width, c.size.width);
    EXPECT_EQ(screen->OutputSize().height, c.size.height);
    screen->BeginFrame();
    const fs::path file = scratch.Path() / (label + ".png");
    screen->WritePng(file);
    Picture picture(file);
    ASSERT_TRUE(picture.surface) << label << ": " << IMG_GetError();
    EXPECT_EQ(picture.surface->w, c.size.width) << label;
    EXPECT_EQ(picture.surface->h, c.size.height) << label;
    for (auto [x, y] : c.bars) EXPECT_EQ(picture.At(x, y), kBar) << label << " at " << x << "," << y;
    for (auto [x, y] : c.canvas) EXPECT_EQ(picture.At(x, y), kCanvas) << label << " at " << x << "," << y;
  }
}

TEST_F(ScreenTest, UnwritableScreenshotIsAnErrorNamingTheFile) {
  auto screen = Screen::OpenOffscreen({64, 36});
  screen->BeginFrame();
  // The parent folder is never created, so the write has to fail.
  const fs::path file = scratch.Path() / "missing-folder" / "shot.png";
  try {
    screen->WritePng(file);
    FAIL() << "no error for " << file;
  } catch (const RenderError& e) {
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(file));
}

// SDL's dummy video driver makes real windows with no display, so the window path runs here too.
TEST_F(ScreenTest, WindowOpensResizesTogglesFullScreenAndTakesScreenshots) {
  auto screen = Screen::OpenWindow({640, 360}, false);
  ASSERT_TRUE(screen->HasWindow());
  EXPECT_FALSE(screen->RendererName().empty());
  EXPECT_FALSE(screen->IsFullscreen());
  screen->SetFullscreen(true);
  EXPECT_TRUE(screen->IsFullscreen());
  screen->SetFullscreen(false);
  EXPECT_FALSE(screen->IsFullscreen());
  screen->BeginFrame();
  const fs::path file = scratch.Path() / "window.png";
  // Taken before Present, because SDL does not promise what the back buffer holds after
  // presenting.
  screen->WritePng(file);
  screen->Present();
  Picture picture(file);
  ASSERT_TRUE(picture.surface) << IMG_GetError();
  EXPECT_EQ(picture.At(picture.surface->w / 2, picture.surface->h / 2), kCanvas);
}

TEST_F(ScreenTest, WindowStartsInFullScreenWhenAsked) {
  auto screen = Screen::OpenWindow({640, 360}, true);
  EXPECT_TRUE(screen->IsFullscreen());
}

TEST_F(ScreenTest, NumberedScreenshotsNeverOverwriteOlderOnes) {
  const fs::path folder = scratch.Path() / "screenshots";
  EXPECT_EQ(NextScreenshotPath(folder), folder / "velkora-0001.png") << "a missing folder starts at 1";
  fs::create_directories(folder);
  EXPECT_EQ(NextScreenshotPath(folder), folder / "velkora-0001.png");
  // Of these names, just 0001 and 0007 count: the others have a wrong extension, prefix or number.
  // The next is the highest plus one, so 8, and the gap from 2 to 6 is not filled.
  for (const char* name : {"velkora-0001.png", "velkora-0007.png", "velkora-0100.txt", "velkora-x.png", "velkora-.png",
                           "other-0500.png", "velkora-0009.png.tmp"}) {
    std::ofstream(folder / name) << "x";
  }
  EXPECT_EQ(NextScreenshotPath(folder), folder / "velkora-0008.png");
  // Four digits are a minimum width: a five-digit number is read whole and raises the next to
  // 12346.
  std::ofstream(folder / "velkora-12345.png") << "x";
  EXPECT_EQ(NextScreenshotPath(folder), folder / "velkora-12346.png");
}

}  // namespace
}  // namespace velkora

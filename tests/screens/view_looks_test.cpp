// The views as a player sees them: each drawn by the real renderer at 1280x720 (one pixel per canvas
// unit) with the game's sprite sheets and font, checked where its layout puts the panel, the dimmer
// and the texts. The pictures stay in the build tree (looks/*.png) for a look by eye.

#include "platform/render/draw_list.h"
#include "platform/render/font.h"
#include "platform/render/font_locator.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_renderer.h"
#include "platform/render/sprite_sheet_library.h"
#include "screens/escape_popup_view.h"
#include "screens/loading_view.h"
#include "screens/lock_view.h"
#include "screens/popup_view.h"
#include "screens/rate_popup_view.h"
#include "screens/simple_popup_view.h"
#include "view_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velkora {
namespace {

struct Rgb {
  int r, g, b;
};

class Picture {
 public:
  Picture(Screen& screen)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface) {
    SDL_RenderReadPixels(screen.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, surface_->pixels, surface_->pitch);
  }
  Rgb At(int x, int y) const {
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
    return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF)};
  }
  // Pixels inside the rect with at least `level` of red: drawn text, as every text colour of the views is
  // a light one and the panels and covers are dark blue.
  int BrightPixels(Rect rect, int level) const {
    int count = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
      for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
        const Rgb p = At(x, y);
        if (p.r >= level) ++count;
      }
    }
    return count;
  }

 private:
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface_;
};

::testing::AssertionResult Near(Rgb seen, Rgb expected, int tolerance = 8) {
  if (std::abs(seen.r - expected.r) <= tolerance && std::abs(seen.g - expected.g) <= tolerance &&
      std::abs(seen.b - expected.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "saw (" << seen.r << ", " << seen.g << ", " << seen.b << "), expected ("
                                       << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

constexpr Rgb kGold{0xD9, 0xC4, 0x8A};
constexpr Rgb kPanel{0x2B, 0x32, 0x45};

struct LookCase {
  std::string name;
  std::function<void()> open;
  Rect panel;               // on the canvas: a gold edge around the dark fill
  std::vector<Rect> texts;  // where text must show
  bool dimmed = true;       // the corner of the screen darkened
};

class ViewLooksTest : public test::ViewTest {
 protected:
  static void SetUpTestSuite() { font = Font::Open(FontLocator().Locate(std::nullopt)).release(); }
  static void TearDownTestSuite() {
    delete font;
    font = nullptr;
  }

  ViewLooksTest() {
    sheets.LoadSheets(BuiltArtDir());
    SpriteLibrary::SetCurrent(&sheets);
    screen = Screen::OpenOffscreen({1280, 720});
    renderer = std::make_unique<SdlRenderer>(*screen, sheets, font);
  }

  void Draw() {
    screen->BeginFrame();
    DrawList list;
    canvas->GetComponent<Canvas>()->Draw(list);
    renderer->Draw(list);
  }

  static inline Font* font = nullptr;
  SpriteSheetLibrary sheets;
  std::unique_ptr<Screen> screen;
  std::unique_ptr<SdlRenderer> renderer;
};

Rect Centred(float width, float height, float dy = 0.0f) {
  return {640 - width / 2, 360 - height / 2 + dy, width, height};
}

TEST_F(ViewLooksTest, EachViewDrawsItsPanelAndTexts) {
  const std::vector<LookCase> cases = {
      {"exit_popup", [this] { Back(); }, Centred(520, 280), {Centred(460, 80, -45)}},
      {"text_popup",
       [] { PopupView::Inst()->OpenTextPopup("골드가 부족합니다.", false); },
       Centred(600, 400),
       {Centred(540, 230, -40)}},
      {"item_reward",
       [this] { PopupView::Inst()->OpenItemRewardPopup("보라색 보석", 1500.0f, sheets.Find("Gem_Violet"), 3); },
       Centred(600, 400),
       {Centred(540, 40, 40), Centred(540, 36, 82)}},
      {"notice_with_picture",
       [this] { SimplePopupView::Inst()->Open("새로운 물약을 얻었습니다!", sheets.Find("Potion1")); },
       Centred(600, 440),
       {Centred(540, 50, -165)}},
      {"notice",
       [] { SimplePopupView::Inst()->Open("업데이트가 있습니다.\n스토어에서 받아 주세요.", kNoSprite); },
       Centred(600, 440),
       {Centred(540, 280, -40)}},
      {"rate_popup", [] { RatePopupView::Inst()->Open(); }, Centred(560, 320), {Centred(500, 50, -95)}},
      {"lock",
       [] { LockView::Inst()->InitOpen("클라우드에 저장하는 중입니다..."); },
       Centred(560, 120),
       {Centred(528, 88)}},
  };
  const std::filesystem::path folder = std::filesystem::path(VELKORA_TEST_BINARY_DIR) / "looks";
  std::filesystem::create_directories(folder);
  for (const LookCase& c : cases) {
    c.open();
    Seconds(0.5);  // past the pop-in
    Draw();
    screen->WritePng(folder / (c.name + ".png"));
    const Picture picture(*screen);
    const Rect& p = c.panel;
    EXPECT_TRUE(Near(picture.At(static_cast<int>(p.x) + 1, static_cast<int>(p.y + p.height / 2)), kGold))
        << c.name << ": left edge";
    EXPECT_TRUE(Near(picture.At(static_cast<int>(p.x + p.width) - 2, static_cast<int>(p.y) + 1), kGold))
        << c.name << ": top right corner";
    EXPECT_TRUE(Near(picture.At(static_cast<int>(p.x) + 8, static_cast<int>(p.y) + 8), kPanel)) << c.name << ": fill";
    const Rgb corner = picture.At(10, 10);
    EXPECT_LT(corner.r + corner.g + corner.b, 60) << c.name << ": the screen around it is dimmed";
    for (const Rect& text : c.texts) EXPECT_GT(picture.BrightPixels(text, 0xB0), 40) << c.name << ": a text shows";
    // Closing by the back key leaves nothing for the next case, except the lock which only its caller closes.
    Back();
    if (LockView::Inst()->IsActive()) LockView::Inst()->Close();
  }
}

TEST_F(ViewLooksTest, TheLoadingCoverFadesInOverEverything) {
  const std::filesystem::path folder = std::filesystem::path(VELKORA_TEST_BINARY_DIR) / "looks";
  std::filesystem::create_directories(folder);
  constexpr Rgb kCover{0x0E, 0x11, 0x18};
  PopupView::Inst()->OpenTextPopup("아래에 있는 팝업", true);
  bool ran = false;
  // The action runs under the full cover: that is the picture to check.
  LoadingView::Inst()->FadeOpen([&] {
    ran = true;
    Draw();
    screen->WritePng(folder / "loading_covered.png");
    const Picture covered(*screen);
    EXPECT_TRUE(Near(covered.At(640, 360), kCover)) << "the popup is hidden under the cover";
    EXPECT_GT(covered.BrightPixels({920, 640, 320, 50}, 0xB0), 40) << "the loading text shows";
  });
  Frames(4);
  Draw();
  screen->WritePng(folder / "loading_fading_in.png");
  EXPECT_FALSE(Near(Picture(*screen).At(640, 360), kCover, 2)) << "not yet covered after four frames";
  Seconds(0.3);
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace velkora

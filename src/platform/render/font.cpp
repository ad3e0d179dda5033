/*
 * Wraps one SDL_ttf face whose current size is shared state. Measure, LineHeight and Render each
 * select their size first, so calls with different sizes may be mixed freely. SDL_ttf counts its
 * initialisations, and each Font holds one from Open until its destructor.
 */
#include "platform/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace velkora {

namespace {

constexpr int kOpeningSize = 16;

}  // namespace

std::unique_ptr<Font> Font::Open(const FontFile& file) {
  if (TTF_Init() != 0) throw FontError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  const std::string path = file.path.string();
  TTF_Font* font = TTF_OpenFontIndex(path.c_str(), kOpeningSize, file.faceIndex);
  FontFile opened = file;
  if (!font && file.faceIndex != 0) {
    font = TTF_OpenFontIndex(path.c_str(), kOpeningSize, 0);
    // File() reports the face really opened, not the one requested.
    opened.faceIndex = 0;
  }
  if (!font) {
    // The message is copied before TTF_Quit, as later SDL calls may overwrite it.
    const std::string reason = TTF_GetError();
    TTF_Quit();
    throw FontError("cannot use font " + path + ": " + reason);
  }
  std::unique_ptr<Font> result(new Font(font, std::move(opened)));
  result->size_ = kOpeningSize;
  return result;
}

Font::~Font() {
  // The face must be closed while SDL_ttf is still initialised, so this precedes TTF_Quit.
  TTF_CloseFont(font_);
  TTF_Quit();
}

bool Font::CoversKoreanAndJapanese() const {
  // 가 (Hangul), あ (hiragana), 日 (a kanji).
  return TTF_GlyphIsProvided32(font_, 0xAC00) && TTF_GlyphIsProvided32(font_, 0x3042) &&
         TTF_GlyphIsProvided32(font_, 0x65E5);
}

void Font::UseSize(int pixelSize) {
  pixelSize = std::max(pixelSize, 1);
  // Skips resizing when nothing changes. size_ is updated only on success, so after a failure the
  // next call tries again.
  if (pixelSize == size_) return;
  // At SDL_ttf's 72 dpi a point is a pixel.
  if (TTF_SetFontSize(font_, pixelSize) == 0) size_ = pixelSize;
}

int Font::Measure(std::string_view line, int pixelSize) {
  UseSize(pixelSize);
  scratch_.assign(line);
  int width = 0;
  int height = 0;
  if (TTF_SizeUTF8(font_, scratch_.c_str(), &width, &height) != 0) return 0;
  return width;
}

int Font::LineHeight(int pixelSize) {
  UseSize(pixelSize);
  return TTF_FontLineSkip(font_);
}

SDL_Surface* Font::Render(std::string_view line, int pixelSize) {
  if (line.empty()) return nullptr;
  UseSize(pixelSize);
  scratch_.assign(line);
  // Blended rendering gives a 32-bit surface with smooth alpha, and white lets a tint multiply to
  // exactly the wanted colour.
  return TTF_RenderUTF8_Blended(font_, scratch_.c_str(), SDL_Color{255, 255, 255, 255});
}

}  // namespace velkora

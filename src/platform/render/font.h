#pragma once
// One face of a font file, drawn by SDL_ttf at whatever pixel size a text asks for. Text comes out
// white on transparent, so a renderer tints it with the text's colour.

#include "platform/render/font_locator.h"

#include <memory>
#include <string>
#include <string_view>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace velkora {

class Font final {
 public:
  // Face `file.faceIndex`, or the file's first face when it has no such one. Throws FontError naming the
  // file when it is no font SDL_ttf can read.
  static std::unique_ptr<Font> Open(const FontFile& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const FontFile& File() const { return file_; }
  // Whether Korean and Japanese texts will show (a --font file may lack them).
  bool CoversKoreanAndJapanese() const;

  // At `pixelSize` pixels to the em (at least 1): the width of one line, the distance from one line to
  // the next, and the line drawn (a new surface for the caller to free; null for an empty line or on
  // failure).
  int Measure(std::string_view line, int pixelSize);
  int LineHeight(int pixelSize);
  SDL_Surface* Render(std::string_view line, int pixelSize);

 private:
  Font(TTF_Font* font, FontFile file) : font_(font), file_(std::move(file)) {}
  void UseSize(int pixelSize);

  TTF_Font* font_;
  FontFile file_;
  int size_ = 0;
  std::string scratch_;  // SDL_ttf wants terminated strings
};

}  // namespace velkora

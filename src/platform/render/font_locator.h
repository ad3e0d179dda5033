#pragma once
// Which font file the texts use: Noto Sans CJK, which carries Korean, Japanese and Latin glyphs alike.
// A --font file wins; otherwise fontconfig is asked for Noto Sans CJK KR (fc-match, run without a shell);
// otherwise Debian's fonts-noto-cjk path is tried.

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velkora {

// No usable font; the message says what to install or pass.
class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct FontFile {
  std::filesystem::path path;
  int faceIndex = 0;  // the face inside a collection (.ttc)

  bool operator==(const FontFile&) const = default;
};

class FontLocator final {
 public:
  using AskFontconfig = std::function<std::optional<FontFile>()>;

  // fontconfig, then Debian's file.
  FontLocator();
  // Other answers, for tests.
  FontLocator(AskFontconfig askFontconfig, std::vector<FontFile> knownFiles);

  // `overridePath` (--font) when given, which must exist; else the first way that finds a file. Throws
  // FontError.
  FontFile Locate(const std::optional<std::string>& overridePath) const;

  // Runs `fc-match` for Noto Sans CJK KR; nullopt when it cannot run or its best match is another family
  // (fontconfig always answers something, often a font with no Korean glyphs).
  static std::optional<FontFile> RunFcMatch();
  // Reads fc-match's "family<TAB>file<TAB>index" answer.
  static std::optional<FontFile> ParseFcMatchAnswer(std::string_view answer);

 private:
  AskFontconfig askFontconfig_;
  std::vector<FontFile> knownFiles_;
};

}  // namespace velkora

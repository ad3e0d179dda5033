#include "platform/render/line_breaker.h"

#include "platform/text/utf8.h"

namespace velkora {

namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Scripts written without spaces, where a line may end after any character.
bool IsUnspaced(char32_t c) {
  return (c >= 0x2E80 && c <= 0x2FDF) ||  // CJK radicals
         (c >= 0x3000 && c <= 0x30FF) ||  // CJK symbols and punctuation, hiragana, katakana
         (c >= 0x31F0 && c <= 0x31FF) ||  // katakana phonetic extensions
         (c >= 0x3400 && c <= 0x4DBF) ||  // CJK extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||  // CJK unified ideographs
         (c >= 0xF900 && c <= 0xFAFF) ||  // CJK compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width and half-width forms
         (c >= 0x20000 && c <= 0x3FFFF);
}

// Marks that may not begin a line (Japanese kinsoku): closing brackets, stops, small kana, the long
// vowel and repetition marks, and the closing marks of Western text.
constexpr std::u32string_view kMayNotStartLine =
    U"、。，．・：；？！」』）］｝〉》】〕ー～ゝゞヽヾ々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ.,!?:;)]}%";
constexpr std::u32string_view kMayNotEndLine = U"「『（［｛〈《【〔([{";

bool MayNotStartLine(char32_t c) { return kMayNotStartLine.find(c) != std::u32string_view::npos; }
bool MayNotEndLine(char32_t c) { return kMayNotEndLine.find(c) != std::u32string_view::npos; }

bool MayBreakBetween(char32_t before, char32_t after) {
  if (IsSpace(after)) return false;
  if (IsSpace(before)) return true;
  if (MayNotStartLine(after) || MayNotEndLine(before)) return false;
  return IsUnspaced(before) || IsUnspaced(after);
}

class ParagraphBreaker {
 public:
  ParagraphBreaker(std::u32string_view paragraph, float maxWidth, const MeasureText& measure,
                   std::vector<std::string>& lines)
      : text_(paragraph), maxWidth_(maxWidth), measure_(measure), lines_(lines) {}

  void Run() {
    size_t start = 0;
    const size_t end = text_.size();
    if (end == 0) lines_.emplace_back();
    while (start < end) {
      size_t fit = 0;
      for (size_t p = start + 1; p <= end; ++p) {
        if (p < end && !MayBreakBetween(text_[p - 1], text_[p])) continue;
        if (!Fits(start, p)) break;
        fit = p;
      }
      if (fit == 0) fit = LongestFittingPrefix(start);
      Emit(start, fit);
      start = fit;
      while (start < end && IsSpace(text_[start])) ++start;
    }
  }

 private:
  size_t TrimmedEnd(size_t start, size_t end) const {
    while (end > start && IsSpace(text_[end - 1])) --end;
    return end;
  }

  bool Fits(size_t start, size_t end) { return measure_(Encode(start, TrimmedEnd(start, end))) <= maxWidth_; }

  // A word wider than the box: as many of its characters as fit, and never fewer than one.
  size_t LongestFittingPrefix(size_t start) {
    size_t end = start + 1;
    while (end < text_.size() && Fits(start, end + 1)) ++end;
    return end;
  }

  void Emit(size_t start, size_t end) { lines_.push_back(Encode(start, TrimmedEnd(start, end))); }

  std::string Encode(size_t start, size_t end) const { return EncodeUtf8(text_.substr(start, end - start)); }

  std::u32string_view text_;
  float maxWidth_;
  const MeasureText& measure_;
  std::vector<std::string>& lines_;
};

}  // namespace

std::vector<std::string> BreakLines(std::string_view text, float maxWidth, const MeasureText& measure) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  const std::u32string decoded = DecodeUtf8(text);
  std::u32string_view rest = decoded;
  while (true) {
    const size_t feed = rest.find(U'\n');
    std::u32string_view paragraph = rest.substr(0, feed);
    if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.remove_suffix(1);
    if (maxWidth > 0.0f) {
      ParagraphBreaker(paragraph, maxWidth, measure, lines).Run();
    } else {
      lines.push_back(EncodeUtf8(paragraph));
    }
    if (feed == std::u32string_view::npos) break;
    rest.remove_prefix(feed + 1);
  }
  return lines;
}

}  // namespace velkora

/*
 * Checks how text is broken into lines for a given width, across English, Korean and Japanese.
 * BreakLines gets its widths from a function the caller passes in, so the tests need no font: most
 * cases count characters, and one gives capital W a double width.
 */
#include "platform/render/line_breaker.h"

#include "platform/text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

// Every character one unit wide, so widths in the cases are character counts.
float CountWidth(std::string_view text) { return static_cast<float>(CountCodePoints(text)); }

struct BreakCase {
  std::string name;
  std::string text;
  float width;
  std::vector<std::string> lines;
};

// Punctuation rules can end a line early. At width 3, "あいう" would fit, but the stop would then
// start the next line, so う moves down with it. At width 4 the opening bracket would fit after
// あああ, yet it goes down to join its text.
TEST(LineBreaker, BreaksEachScriptWhereItMay) {
  // A width of 0 means no limit, leaving only line feeds to break. A line takes at least one
  // character even when that is too wide, as at width 0.5; otherwise cutting could never advance.
  const std::vector<BreakCase> cases = {
      {"empty text has no lines", "", 10, {}},
      {"fits whole", "Hold the wall", 20, {"Hold the wall"}},
      {"English between words, spaces dropped", "Hold the wall archer", 9, {"Hold the", "wall", "archer"}},
      {"many spaces at a break", "ab    cd", 3, {"ab", "cd"}},
      {"a word too wide is cut", "Velkoraaaa go", 4, {"Velk", "oraa", "aa", "go"}},
      {"Korean between words", "성벽을 지켜라 궁수여", 4, {"성벽을", "지켜라", "궁수여"}},
      {"a Korean word too wide is cut", "스테이지선택", 4, {"스테이지", "선택"}},
      {"Japanese between any characters", "城壁を守れ弓兵", 3, {"城壁を", "守れ弓", "兵"}},
      {"no line starts with a stop or small kana", "あいう。えおっか", 3, {"あい", "う。え", "おっか"}},
      {"no line ends with an opening bracket", "あああ「いい」", 4, {"あああ", "「いい」"}},
      {"Latin beside Japanese breaks at the join", "Stage5を開始", 6, {"Stage5", "を開始"}},
      {"line feeds always break", "one\ntwo\n\nthree", 20, {"one", "two", "", "three"}},
      {"line feeds alone without a width", "a long line\nnext", 0, {"a long line", "next"}},
      {"carriage returns of CRLF text go", "a\r\nb", 0, {"a", "b"}},
      {"a trailing feed gives an empty last line", "a\n", 5, {"a", ""}},
      {"leading spaces of a paragraph stay", "  ab", 10, {"  ab"}},
      {"one character wider than the box still shows", "ab", 0.5f, {"a", "b"}},
  };
  for (const BreakCase& c : cases) {
    EXPECT_EQ(BreakLines(c.text, c.width, CountWidth), c.lines) << c.name;
  }
}

TEST(LineBreaker, BrokenUtf8ComesOutAsReplacementCharacters) {
  // C3 opens a two-byte sequence, but a space follows, so only C3 is replaced and the space
  // survives. FF is never valid in UTF-8.
  const std::vector<std::string> lines = BreakLines("ok\xC3 \xFFzz", 0, CountWidth);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "ok\xEF\xBF\xBD \xEF\xBF\xBDzz");
}

TEST(LineBreaker, MeasuresWithTheCallersWidths) {
  // Wide capitals: "WW" is 4 units, so "WW ii" (7) does not fit in 6.
  auto measure = [](std::string_view text) {
    float width = 0;
    for (char c : text) width += c == 'W' ? 2.0f : 1.0f;
    return width;
  };
  EXPECT_EQ(BreakLines("WW ii", 6, measure), (std::vector<std::string>{"WW", "ii"}));
  // The limit is inclusive: 4 + 1 + 2 = 7 fits exactly.
  EXPECT_EQ(BreakLines("WW ii", 7, measure), (std::vector<std::string>{"WW ii"}));
}

}  // namespace
}  // namespace velkora

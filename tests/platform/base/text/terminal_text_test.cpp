#include "platform/text/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace velkora {
namespace {

TEST(TerminalTextTest, EscapesControlBytesAndCutsOverlongWords) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const std::string longWord(kMaxShownWord + 5, 'x');
  // A word of two-byte letters whose cut would fall inside one: the cut keeps whole letters only.
  std::string korean;
  while (korean.size() <= kMaxShownWord) korean += "\xEA\xB0\x80";  // 가
  const size_t kept = kMaxShownWord / 3 * 3;
  const Case cases[] = {
      {"plain words stay", "plain words stay"},
      {"tab\there, line\nthere", "tab\\there, line\\nthere"},
      {"\x1b[31mred\x7f", "\\x1b[31mred\\x7f"},
      {"a " + longWord + " b", "a " + std::string(kMaxShownWord, 'x') + "…(+5 bytes) b"},
      {korean, korean.substr(0, kept) + "…(+" + std::to_string(korean.size() - kept) + " bytes)"},
  };
  for (const Case& c : cases) EXPECT_EQ(TerminalText(c.text), c.shown) << c.text.substr(0, 40);
}

}  // namespace
}  // namespace velkora

/*
 * Checks UTF-8 decoding, encoding, counting and truncation on valid, broken and cut-off byte
 * sequences. Decoding turns broken input into replacement characters instead of failing, and the
 * other operations are held to the same division into units, so that counts and cuts agree with
 * what decoding yields.
 */
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u32string expected;
};

TEST(Utf8Test, DecodesValidAndBrokenSequences) {
  const char32_t R = kReplacementCharacter;
  // A valid but unfinished prefix becomes one replacement, while bytes that cannot start or
  // continue a sequence get one each. So E2 82 before 'z' gives one, but E0 80 80 gives three,
  // because 80 is not allowed right after E0.
  const std::vector<DecodeCase> cases = {
      {"empty", "", U""},
      {"ascii", "Stage 5", U"Stage 5"},
      {"two bytes", "\xC3\xA9", U"\u00E9"},
      {"three bytes", "\xED\x95\x9C", U"\uD55C"},
      {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
      {"highest", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
      {"lone continuation", "a\x80z", {U'a', R, U'z'}},
      {"cut at the end", "a\xC3", {U'a', R}},
      {"cut four-byte sequence is one replacement", "\xF0\x9F\x98", {R}},
      {"cut sequence before ascii", "\xE2\x82z", {R, U'z'}},
      {"overlong two bytes", "\xC0\xAF", {R, R}},
      {"overlong three bytes", "\xE0\x80\x80", {R, R, R}},
      {"surrogate", "\xED\xA0\x80", {R, R, R}},
      {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"invalid lead", "\xFF\xFE", {R, R}},
      {"a real U+FFFD stays", "\xEF\xBF\xBD", {R}},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.name;
    EXPECT_EQ(CountCodePoints(c.bytes), c.expected.size()) << c.name;
  }
}

TEST(Utf8Test, NeverReadsPastTheEndOfTheView) {
  // The view stops inside the euro sign; the bytes after it must not complete it.
  const std::string buffer = "\xE2\x82\xAC";
  std::string_view view(buffer.data(), 2);
  Utf8Step step = DecodeUtf8(view, 0);
  EXPECT_EQ(step.codePoint, kReplacementCharacter);
  EXPECT_EQ(step.length, 2u);
  // A length of 0 at or beyond the end tells a caller stepping through the text to stop.
  EXPECT_EQ(DecodeUtf8(view, 2).length, 0u);
  EXPECT_EQ(DecodeUtf8(view, 99).length, 0u);
}

TEST(Utf8Test, EncodingRoundTripsEveryScalarValue) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    // Surrogates are not scalar values and have no UTF-8 form of their own; encoding one gives
    // U+FFFD, as checked below the loop.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string bytes;
    AppendUtf8(bytes, c);
    Utf8Step step = DecodeUtf8(bytes, 0);
    ASSERT_EQ(step.codePoint, c);
    ASSERT_EQ(step.length, bytes.size());
  }
  EXPECT_EQ(EncodeUtf8(U"\xD800"), "\xEF\xBF\xBD");
  EXPECT_EQ(EncodeUtf8(std::u32string(1, char32_t{0x110000})), "\xEF\xBF\xBD");
  EXPECT_EQ(EncodeUtf8(U"a\u00E9\uD55C\U0001F600"), "a\xC3\xA9\xED\x95\x9C\xF0\x9F\x98\x80");
}

// The same limit is applied twice, once as a number of code points and once as a number of bytes.
struct TruncateCase {
  std::string text;
  std::size_t limit;
  std::string byCodePoints;
  std::string byBytes;
};

TEST(Utf8Test, TruncatesOnlyAtSequenceBoundaries) {
  const std::string korean = std::string("a\xED\x95\x9C") + "b";  // a, one Hangul syllable, b
  // The Korean text is 3 code points in 5 bytes. At limit 3 the byte version would end inside the
  // syllable, so it falls back to "a"; at 4 the syllable just fits.
  const std::vector<TruncateCase> cases = {
      {korean, 0, "", ""},
      {korean, 1, "a", "a"},
      {korean, 2, "a\xED\x95\x9C", "a"},
      {korean, 3, korean, "a"},
      {korean, 4, korean, "a\xED\x95\x9C"},
      {korean, 99, korean, korean},
      {"\xF0\x9F\x98", 1, "\xF0\x9F\x98", ""},  // a cut sequence is one unit and is not split either
      {"x\x80y", 2, "x\x80", "x\x80"},
  };
  for (const TruncateCase& c : cases) {
    EXPECT_EQ(TruncateCodePoints(c.text, c.limit), c.byCodePoints) << c.limit;
    EXPECT_EQ(TruncateBytes(c.text, c.limit), c.byBytes) << c.limit;
  }
}

}  // namespace
}  // namespace velkora

/*
 * Checks the exact text produced by pattern-based number formatting, float formatting and
 * composite strings, and the errors raised for bad input. Much of it is tables: a row holds an
 * input with the text wanted, and a loop runs the formatter over the rows and names the one that
 * fails. One test goes beyond tables and parses thousands of round-trip texts back to compare them
 * with the floats they came from.
 */
#include "platform/text/number_format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace velkora {
namespace {

struct IntegerCase {
  const char* pattern;
  int64_t value;
  const char* expected;
};

TEST(FormatNumberTest, IntegersFollowDotNetPatterns) {
  // A '#' prints nothing for a missing digit and a '0' pads, so 0 is empty under "#,###" while 42
  // is 0042 under "0000". Digits fill the placeholders from the right around literals: 1234 in
  // "##-##" gives 12-34. The int64 limits catch a detour through double, which cannot hold
  // 9,223,372,036,854,775,807, and a plain negation of the minimum, whose magnitude does not fit
  // in int64_t.
  const std::vector<IntegerCase> cases = {
      {"#,###", 0, ""},
      {"#,###", 1, "1"},
      {"#,###", 999, "999"},
      {"#,###", 1000, "1,000"},
      {"#,###", 1234, "1,234"},
      {"#,###", -1234, "-1,234"},
      {"#,###", 1234567, "1,234,567"},
      {"#,###", std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
      {"#,###", std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
      {"#,##0", 0, "0"},
      {"#,##0", -1, "-1"},
      {"#,##0", 100000, "100,000"},
      {"0000", 42, "0042"},
      {"0", 123456, "123456"},
      {"+#,##0 G", 1234, "+1,234 G"},
      {"'#'0", 5, "#5"},
      {"\\#0", 5, "#5"},
      {"##-##", 1234, "12-34"},
      {"00-00", 5, "00-05"},
      {"#,##0,", 1234567, "1,235"},  // a comma before the point divides by 1000
      {"0%", 3, "300%"},
  };
  for (const IntegerCase& c : cases) {
    EXPECT_EQ(FormatNumber(c.pattern, c.value), c.expected) << c.pattern << " on " << c.value;
  }
}

struct DoubleCase {
  const char* pattern;
  double value;
  const char* expected;
};

TEST(FormatNumberTest, DoublesRoundHalfAwayFromZero) {
  // Rounding can lengthen the number: 9.995 at two decimals carries into a new integer digit and
  // gives 10.00. Percent scales before rounding, so 0.256 becomes 25.6 and then 26%. Optional
  // decimals drop out together with their point, as in 3.0 under "#.##". NaN and infinities ignore
  // the pattern.
  const std::vector<DoubleCase> cases = {
      {"#,###", 1234.5, "1,235"},
      {"#,###", -1234.5, "-1,235"},
      {"#,###", 2.5, "3"},  // not to even
      {"#,###", 0.5, "1"},
      {"#,###", 0.4, ""},
      {"#,###", -0.4, ""},  // rounds to zero and loses its sign
      {"#,##0", -0.4, "0"},
      {"#,###", 1e20, "100,000,000,000,000,000,000"},
      {"0.00", 1.0, "1.00"},
      {"0.00", -0.4, "-0.40"},
      {"0.00", 0.285, "0.29"},  // 0.28499999999999998 read to 15 digits first
      {"0.00", 9.995, "10.00"},
      {"0.00", 0.005, "0.01"},
      {"0.##", 1.25, "1.25"},
      {"0.#", 1.25, "1.3"},
      {"#.##", 0.5, ".5"},
      {"#.##", 3.0, "3"},
      {"#,##0.0#", 1234567.891, "1,234,567.89"},
      {"0%", 0.256, "26%"},
      {"#,###", std::nan(""), "NaN"},
      {"#,###", -std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  for (const DoubleCase& c : cases) {
    EXPECT_EQ(FormatNumber(c.pattern, c.value), c.expected) << c.pattern << " on " << c.value;
  }
}

TEST(FormatNumberTest, OtherIntegerTypesTakeTheIntegerPath) {
  EXPECT_EQ(FormatNumber("#,###", 1234), "1,234");
  // Four billion is above the largest 32-bit int, so a conversion to int on the way would print a
  // negative number.
  EXPECT_EQ(FormatNumber("#,###", 4'000'000'000u), "4,000,000,000");
  EXPECT_EQ(FormatNumber("#,##0", static_cast<short>(-5)), "-5");
  EXPECT_EQ(FormatNumber("#,###", 1234.5f), "1,235");  // a float takes the double path
}

TEST(FormatNumberTest, UnsupportedPatternsAreRefused) {
  for (const char* pattern : {"0;-0", "#,##0;(#,##0)", "0.0E+0", "0e0"}) {
    EXPECT_THROW(FormatNumber(pattern, int64_t{1}), FormatError) << pattern;
  }
  // An 'E' not followed by a digit placeholder is a plain letter.
  EXPECT_EQ(FormatNumber("0 EXP", int64_t{1}), "1 EXP");
}

struct FloatCase {
  float value;
  const char* general;
  const char* roundTrip;
};

TEST(FormatFloatTest, DefaultAndRoundTripTexts) {
  const float inf = std::numeric_limits<float>::infinity();
  // The general text keeps seven significant digits. The round-trip text is the same where those
  // seven read back to the same float, and takes nine where they do not: 1.677722E+07 would come
  // back as 16777220, not 16777216. Large values turn scientific once the exponent reaches the
  // digit count, so 12345678 is scientific at seven digits and plain at nine.
  const std::vector<FloatCase> cases = {
      {0.0f, "0", "0"},
      {-0.0f, "-0", "-0"},
      {0.1f, "0.1", "0.1"},
      {1.1f, "1.1", "1.1"},
      {-1.5f, "-1.5", "-1.5"},
      {100.0f, "100", "100"},
      {123.456f, "123.456", "123.456"},
      {1.0f / 3.0f, "0.3333333", "0.333333343"},
      {9999999.0f, "9999999", "9999999"},
      {10000000.0f, "1E+07", "1E+07"},
      {12345678.0f, "1.234568E+07", "12345678"},
      {12345675.0f, "1.234568E+07", "12345675"},  // an exact tie at seven digits rounds up
      {16777216.0f, "1.677722E+07", "16777216"},
      {0.0001f, "0.0001", "0.0001"},
      {0.00001f, "1E-05", "1E-05"},
      {1.5e-6f, "1.5E-06", "1.5E-06"},
      {std::nextafter(1.0f, 2.0f), "1", "1.00000012"},
      {std::numeric_limits<float>::denorm_min(), "1.401298E-45", "1.401298E-45"},
      {std::numeric_limits<float>::max(), "3.402823E+38", "3.40282347E+38"},
      {std::numeric_limits<float>::lowest(), "-3.402823E+38", "-3.40282347E+38"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN", "NaN"},
      {inf, "Infinity", "Infinity"},
      {-inf, "-Infinity", "-Infinity"},
  };
  for (const FloatCase& c : cases) {
    EXPECT_EQ(FormatFloat(c.value), c.general) << c.general;
    EXPECT_EQ(FormatFloatRoundTrip(c.value), c.roundTrip) << c.general;
  }
}

TEST(FormatFloatTest, RoundTripTextReadsBackToTheSameFloat) {
  // Bit patterns spread over every exponent, subnormals included.
  for (uint32_t bits = 1; bits < 0x7F800000u; bits += 0x3C6EFu) {
    float value = 0;
    // Copying the bytes gives the float with exactly these bits. The loop stops below 0x7F800000,
    // the bits of infinity, so only finite positive values are tried.
    std::memcpy(&value, &bits, sizeof value);
    std::string text = FormatFloatRoundTrip(value);
    float parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    ASSERT_TRUE(ec == std::errc() && end == text.data() + text.size()) << text;
    ASSERT_EQ(parsed, value) << text << " from bits " << bits;
    // The longest form has 15 characters: a minus sign, nine digits with a point, and an exponent
    // such as E+38.
    ASSERT_LE(text.size(), 15u) << text;
  }
}

TEST(FormatFloatTest, PrecisionOutsideOneToNineIsRefused) {
  EXPECT_THROW(FormatFloatGeneral(1.0f, 0), FormatError);
  EXPECT_THROW(FormatFloatGeneral(1.0f, 10), FormatError);
  EXPECT_EQ(FormatFloatGeneral(2.5f, 1), "3");
  EXPECT_EQ(FormatFloatGeneral(1234.0f, 2), "1.2E+03");
}

// The success test reads expected as the whole result, the error test as a part of the exception's
// message.
struct CompositeCase {
  const char* pattern;
  std::vector<std::string> args;
  const char* expected;
};

TEST(FormatCompositeTest, ReplacesIndexedArguments) {
  // In "{{{0}}}" the first two braces give a literal '{', then {0} is replaced, then the last two
  // give '}'. A positive width pads on the left, a negative one on the right.
  const std::vector<CompositeCase> cases = {
      {"Stage {0}", {"5"}, "Stage 5"},
      {"{1} / {0}", {"a", "b"}, "b / a"},
      {"{0}{0}", {"x"}, "xx"},
      {"{{{0}}}", {"5"}, "{5}"},
      {"no arguments", {}, "no arguments"},
      {"{0,3}|{0,-3}|", {"5"}, "  5|5  |"},
      {"{0,3}", {"한글"}, " 한글"},  // widths count characters, not bytes
      {"{0:N0}", {"7"}, "7"},        // a format has nothing to do on a text
      {"{0 }", {"7"}, "7"},
      {"", {}, ""},
  };
  for (const CompositeCase& c : cases) EXPECT_EQ(FormatComposite(c.pattern, c.args), c.expected) << c.pattern;
}

TEST(FormatCompositeTest, BadPatternsThrowNamingThePattern) {
  const std::vector<CompositeCase> cases = {
      {"Stage {1}", {"5"}, "argument {1} is missing (1 given)"},
      {"{0}", {}, "argument {0} is missing (0 given)"},
      {"open {", {"5"}, "expected an argument index"},
      {"{x}", {"5"}, "expected an argument index"},
      {"{0", {"5"}, "expected '}'"},
      {"{0,}", {"5"}, "expected a width"},
      {"a } b", {}, "'}' without '{'"},
      {"{99999999999}", {"5"}, "too large"},
  };
  for (const CompositeCase& c : cases) {
    // A try block in place of EXPECT_THROW, because the message is checked too: it has to hold
    // both the reason and the pattern.
    try {
      FormatComposite(c.pattern, c.args);
      ADD_FAILURE() << "no error for " << c.pattern;
    } catch (const FormatError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(c.expected), std::string::npos) << what;
      EXPECT_NE(what.find(c.pattern), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace velkora

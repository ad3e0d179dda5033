/*
 * Turns numbers into text by the rules of .NET's numeric patterns and fills composite patterns
 * such as "{0,5}" with texts. The FormatNumber overloads bring a finite value into a Decimal;
 * ApplyPattern then measures the pattern, rounds to the places it offers and walks it again to
 * write the result. The float functions share the rounding but choose between plain and exponent
 * notation themselves. FormatComposite stands apart from this path and expects arguments that are
 * already formatted.
 */
#include "platform/text/number_format.h"

#include "platform/text/utf8.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace velkora {

namespace {

// A number as the .NET formatter holds it: value = 0.d1d2d3... * 10^scale, with no leading or trailing
// zeros in `digits`; zero has no digits.
struct Decimal {
  bool negative = false;
  std::string digits;
  // Places the decimal point relative to the first digit: 1200 is "12" with scale 4, and 0.05 is
  // "5" with scale -1.
  int scale = 0;

  bool IsZero() const { return digits.empty(); }
};

void TrimTrailingZeros(Decimal& number) {
  std::size_t end = number.digits.find_last_not_of('0');
  // Dropping end zeros keeps the value, because scale counts from the front. When only zeros are
  // present, npos empties the string and scale returns to 0.
  number.digits.erase(end == std::string::npos ? 0 : end + 1);
  if (number.digits.empty()) number.scale = 0;
}

Decimal FromInteger(int64_t value) {
  Decimal number;
  number.negative = value < 0;
  // The most negative int64_t has no positive counterpart, so the sign is removed in unsigned
  // arithmetic, where wrapping is defined.
  uint64_t magnitude = number.negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  if (magnitude == 0) return number;
  number.digits = std::to_string(magnitude);
  number.scale = static_cast<int>(number.digits.size());
  TrimTrailingZeros(number);
  return number;
}

// Keeps the digits before position `keep` (counted from the first digit), rounding half away from
// zero; a result of zero loses its sign, as in .NET's RoundNumber.
void RoundAt(Decimal& number, int keep) {
  if (keep < 0) keep = 0;
  auto kept = static_cast<std::size_t>(keep);
  if (kept < number.digits.size()) {
    bool up = number.digits[kept] >= '5';
    number.digits.resize(kept);
    if (up) {
      // A carry turns trailing nines into zeros, which are not stored: "1996" kept to 3 digits
      // becomes "199", sheds both nines and ends as "2", scale unchanged.
      std::size_t i = kept;
      while (i > 0 && number.digits[i - 1] == '9') --i;
      if (i > 0) {
        number.digits.resize(i);
        ++number.digits[i - 1];
      } else {
        // No digit is left to take the carry, so the number gains a place: 99.6 kept to 2 digits
        // becomes "1" with scale 3, which is 100.
        number.digits.assign(1, '1');
        ++number.scale;
      }
    }
  }
  TrimTrailingZeros(number);
  if (number.IsZero()) number.negative = false;
}

// A finite double rounded half away from zero to `significant` digits. Only the digit after the last
// kept one decides, and it must be exact: std::to_chars rounds correctly at any precision, so asking for
// as many digits as the binary expansion can have (`exactDigits`: 767 for a double, 112 for a float)
// gives every digit exactly, and it writes the padding zeros cheaply.
Decimal Rounded(double value, int significant, int exactDigits) {
  Decimal number;
  number.negative = std::signbit(value);
  if (value == 0) return number;
  // The longest text is one digit, the point, 770 decimals and an exponent such as e-308, 777
  // characters together. A larger exactDigits needs a larger buffer.
  char buffer[800];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, exactDigits);
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  std::size_t e = text.find('e');
  auto wanted = static_cast<std::size_t>(significant) + 1;
  number.digits.reserve(wanted);
  for (std::size_t i = 0; i < e && number.digits.size() < wanted; ++i) {
    if (text[i] != '.') number.digits += text[i];
  }
  int exponent = 0;
  // std::from_chars takes a minus but no plus, so e+03 is read after its sign and e-03 from it.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  // The text has one digit before the point and Decimal has none: 1234.5 arrives as 1.2345e+03 and
  // gets scale 4.
  number.scale = exponent + 1;
  RoundAt(number, significant);
  return number;
}

constexpr std::string_view kPerMille = "\xE2\x80\xB0";

// The placeholders of a one-section custom pattern, measured as .NET's NumberToStringFormat does.
struct PatternShape {
  int digitCount = 0;
  int decimalPos = -1;
  int firstZero = -1;  // placeholder index of the first '0', or -1
  int lastZero = 0;    // placeholder count up to and including the last '0'
  int scaleAdjust = 0;
  bool groups = false;
};

// "#,##0.00" gives digitCount 6, decimalPos 4, firstZero 3, lastZero 6 and groups true. Quoted and
// escaped characters must be skipped just as ApplyPattern skips them, or the counts would not
// match the placeholders it meets.
PatternShape MeasurePattern(std::string_view pattern) {
  PatternShape shape;
  int thousandPos = -1;
  int thousandCount = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    switch (c) {
      case '#':
        ++shape.digitCount;
        break;
      case '0':
        if (shape.firstZero < 0) shape.firstZero = shape.digitCount;
        ++shape.digitCount;
        shape.lastZero = shape.digitCount;
        break;
      case '.':
        if (shape.decimalPos < 0) shape.decimalPos = shape.digitCount;
        break;
      case ',':
        // A comma before the first placeholder or after the point has no effect. Whether another
        // one groups or divides depends on what follows, so its position is noted and adjacent
        // commas are counted: "0,," divides by 1000000.
        if (shape.digitCount > 0 && shape.decimalPos < 0) {
          if (thousandPos >= 0) {
            if (thousandPos == shape.digitCount) {
              ++thousandCount;
              break;
            }
            // A comma at a later position shows that the earlier one stood between placeholders,
            // so "#,##0," both groups and divides: 1234567890 becomes 1,234,568.
            shape.groups = true;
          }
          thousandPos = shape.digitCount;
          thousandCount = 1;
        }
        break;
      case '%':
        shape.scaleAdjust += 2;
        break;
      case '\'':
      case '"': {
        std::size_t close = pattern.find(c, i + 1);
        i = close == std::string_view::npos ? pattern.size() : close;
        break;
      }
      case '\\':
        ++i;
        break;
      case ';':
        throw FormatError(fmt::format("numeric pattern \"{}\": sections (';') are not supported", pattern));
      case 'E':
      case 'e':
        if (i + 1 < pattern.size() && (pattern[i + 1] == '0' || ((pattern[i + 1] == '+' || pattern[i + 1] == '-') &&
                                                                 i + 2 < pattern.size() && pattern[i + 2] == '0'))) {
          throw FormatError(fmt::format("numeric pattern \"{}\": exponents are not supported", pattern));
        }
        break;
      default:
        if (pattern.substr(i, kPerMille.size()) == kPerMille) {
          shape.scaleAdjust += 3;
          i += kPerMille.size() - 1;
        }
        break;
    }
  }
  if (shape.decimalPos < 0) shape.decimalPos = shape.digitCount;
  if (thousandPos >= 0) {
    // Commas right before the decimal point divide by 1000 each instead of grouping.
    if (thousandPos == shape.decimalPos) {
      shape.scaleAdjust -= thousandCount * 3;
    } else {
      shape.groups = true;
    }
  }
  return shape;
}

// Walks the pattern as .NET does, so literals between placeholders land where .NET puts them.
std::string ApplyPattern(std::string_view pattern, Decimal number) {
  PatternShape shape = MeasurePattern(pattern);
  if (!number.IsZero()) {
    // The shift comes before rounding: 0.256 with "0%" becomes 25.6 and then 26, whereas rounding
    // first would leave 0.
    number.scale += shape.scaleAdjust;
    RoundAt(number, number.scale + shape.digitCount - shape.decimalPos);
  } else {
    number.negative = false;
  }
  // firstDigit is how many integer places must be filled, 3 for "000" and 1 for "#,##0"; lastDigit
  // is minus the number of required decimals, -2 for "0.00#".
  int firstDigit = shape.firstZero >= 0 && shape.firstZero < shape.decimalPos ? shape.decimalPos - shape.firstZero : 0;
  int lastDigit = shape.lastZero > shape.decimalPos ? shape.decimalPos - shape.lastZero : 0;
  // Place of the next digit, counting down: 1 is the units, 0 the first decimal, -1 the second.
  int digPos = std::max(number.scale, shape.decimalPos);
  // Above 0 this counts integer digits without a placeholder of their own, below 0 the
  // placeholders that come before the first stored digit: 0.05 with "0.00" gives -2.
  int adjust = number.scale - shape.decimalPos;

  // Integer positions after which a comma goes, counted from the decimal point.
  int totalDigits = digPos + (adjust < 0 ? adjust : 0);
  // Forced zeros count for grouping too: 5 with "0,000" prints 0,005.
  int groupedDigits = std::max(firstDigit, totalDigits);
  auto groupAfter = [&](int position) {
    return shape.groups && position > 1 && (position - 1) % 3 == 0 && position - 1 < groupedDigits;
  };

  std::string out;
  if (number.negative) out += '-';
  std::size_t cur = 0;
  auto nextDigit = [&]() -> char { return cur < number.digits.size() ? number.digits[cur] : '\0'; };
  auto emit = [&](char c) {
    out += c;
    if (groupAfter(digPos)) out += ',';
  };
  bool decimalWritten = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
      // More integer digits than placeholders: the extra ones go at the first placeholder.
      while (adjust > 0) {
        // 1234 with "0" writes 1, 2 and 3 here and leaves 4 to the placeholder. Stored digits can
        // run out first, as 1200 holds only "12", and zeros then fill in.
        char d = nextDigit();
        if (d) ++cur;
        emit(d ? d : '0');
        --digPos;
        --adjust;
      }
    }
    switch (c) {
      case '#':
      case '0': {
        char d = '\0';
        if (adjust < 0) {
          ++adjust;
          // Before the first stored digit a zero appears only from the first required place on, so
          // zero prints as 0 with "0" and as nothing with "#".
          d = digPos <= firstDigit ? '0' : '\0';
        } else if (nextDigit()) {
          d = number.digits[cur++];
        } else {
          d = digPos > lastDigit ? '0' : '\0';
        }
        if (d) emit(d);
        --digPos;
        break;
      }
      case '.':
        if (digPos != 0 || decimalWritten) break;
        // The point needs a required decimal or a digit still to come: "0.##" prints 5 as 5 and
        // 5.5 as 5.5.
        if (lastDigit < 0 || (shape.decimalPos < shape.digitCount && nextDigit())) {
          out += '.';
          decimalWritten = true;
        }
        break;
      case ',':
        break;
      case '%':
        out += '%';
        break;
      case '\'':
      case '"': {
        std::size_t close = pattern.find(c, i + 1);
        std::size_t end = close == std::string_view::npos ? pattern.size() : close;
        out += pattern.substr(i + 1, end - i - 1);
        i = end;
        break;
      }
      case '\\':
        if (i + 1 < pattern.size()) out += pattern[++i];
        break;
      default:
        out += c;
        break;
    }
  }
  return out;
}

std::string ExponentText(int exponent) {
  return fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
}

}  // namespace

std::string FormatNumber(std::string_view pattern, int64_t value) { return ApplyPattern(pattern, FromInteger(value)); }

std::string FormatNumber(std::string_view pattern, double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // Rounding to 15 digits first hides binary noise, and the pattern then rounds that result: 1.005
  // is stored slightly too low, becomes exactly 1.005 here and prints as 1.01 with "0.00".
  return ApplyPattern(pattern, Rounded(value, 15, 770));
}

std::string FormatFloatGeneral(float value, int precision) {
  if (precision < 1 || precision > 9) throw FormatError(fmt::format("float precision {} is outside 1..9", precision));
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // Zero has no digits, so it must not reach d[0] below. Unlike the patterns, this keeps the sign
  // of minus zero.
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  Decimal number = Rounded(value, precision, 120);
  std::string out = number.negative ? "-" : "";
  // Taken after rounding, which can add a place: 99.6 at precision 2 becomes 100 and prints as
  // 1E+02.
  int exponent = number.scale - 1;
  const std::string& d = number.digits;
  // .NET switches when the decimal point would move past the digits or more than four places left.
  if (exponent >= precision || exponent < -4) {
    out += d[0];
    if (d.size() > 1) out += '.' + d.substr(1);
    out += ExponentText(exponent);
  } else if (number.scale <= 0) {
    out += "0." + std::string(static_cast<std::size_t>(-number.scale), '0') + d;
  } else {
    auto integerDigits = static_cast<std::size_t>(number.scale);
    if (d.size() <= integerDigits) {
      out += d + std::string(integerDigits - d.size(), '0');
    } else {
      out += d.substr(0, integerDigits) + '.' + d.substr(integerDigits);
    }
  }
  return out;
}

std::string FormatFloat(float value) { return FormatFloatGeneral(value, 7); }

std::string FormatFloatRoundTrip(float value) {
  std::string shortText = FormatFloatGeneral(value, 7);
  if (!std::isfinite(value)) return shortText;
  float parsed = 0;
  auto [end, ec] = std::from_chars(shortText.data(), shortText.data() + shortText.size(), parsed);
  // The short text stands only if it reads back as the same float. 16777215 gives 1.677722E+07,
  // which is 16777220, so it falls through to nine digits, enough to tell any two floats apart.
  if (ec == std::errc() && end == shortText.data() + shortText.size() && parsed == value) return shortText;
  return FormatFloatGeneral(value, 9);
}

// Scans once from left to right; a fault throws and drops the text built so far. A positive width
// pads on the left and a negative one on the right: "{0,4}|{1,-4}|" with "ab" and "cd" gives "
// ab|cd  |".
std::string FormatComposite(std::string_view pattern, const std::vector<std::string>& args) {
  auto fail = [&](std::size_t at, const std::string& why) {
    return FormatError(fmt::format("composite pattern \"{}\" at offset {}: {}", pattern, at, why));
  };
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '}') {
      if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      throw fail(i, "'}' without '{' (write \"}}\" for a brace)");
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    std::size_t start = i++;
    if (i >= pattern.size() || !isDigit(pattern[i])) throw fail(start, "expected an argument index after '{'");
    std::size_t index = 0;
    for (; i < pattern.size() && isDigit(pattern[i]); ++i) {
      index = index * 10 + static_cast<std::size_t>(pattern[i] - '0');
      // Checked after each digit, so a long run of digits is refused before the number can
      // overflow.
      if (index > 1'000'000) throw fail(start, "argument index too large");
    }
    while (i < pattern.size() && pattern[i] == ' ') ++i;
    long alignment = 0;
    if (i < pattern.size() && pattern[i] == ',') {
      ++i;
      while (i < pattern.size() && pattern[i] == ' ') ++i;
      bool left = i < pattern.size() && pattern[i] == '-';
      if (left) ++i;
      if (i >= pattern.size() || !isDigit(pattern[i])) throw fail(start, "expected a width after ','");
      for (; i < pattern.size() && isDigit(pattern[i]); ++i) {
        alignment = alignment * 10 + (pattern[i] - '0');
        if (alignment > 1'000'000) throw fail(start, "width too large");
      }
      if (left) alignment = -alignment;
      while (i < pattern.size() && pattern[i] == ' ') ++i;
    }
    // The arguments are texts already, and .NET ignores a format for a text, so ":..." is skipped.
    if (i < pattern.size() && pattern[i] == ':') {
      while (i < pattern.size() && pattern[i] != '}') ++i;
    }
    if (i >= pattern.size() || pattern[i] != '}') throw fail(start, "expected '}' to close the argument");
    if (index >= args.size()) {
      throw fail(start, fmt::format("argument {{{}}} is missing ({} given)", index, args.size()));
    }
    const std::string& arg = args[index];
    auto width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    // Width counts code points, as one character can take several bytes in UTF-8. A text longer
    // than the width is written whole.
    std::size_t length = CountCodePoints(arg);
    std::string padding = length < width ? std::string(width - length, ' ') : std::string();
    if (alignment > 0) out += padding;
    out += arg;
    if (alignment < 0) out += padding;
  }
  return out;
}

}  // namespace velkora

#pragma once
// Numbers as the game's screens show them, following .NET's formatting rules so the texts match the
// original design exactly: custom numeric patterns ("#,###", "#,##0", "0.00"), the default text of a
// single-precision float, its round-trip text, and composite "{0}" patterns.

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace velkora {

// A pattern that cannot be applied: an unsupported construct, or a "{n}" without an argument.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A custom numeric pattern: '0' (digit, padded), '#' (digit if significant), ',' between digit
// placeholders (groups of three), '.' (decimal point), '%' (times 100), quoted or '\'-escaped
// literals and any other character as itself. A value that rounds to zero loses its sign, and "#,###"
// on 0 is empty, as in .NET. Sections (';') and exponents are not supported: FormatError.
std::string FormatNumber(std::string_view pattern, int64_t value);
// Any other integer that fits in int64_t, so FormatNumber("#,###", 5) is not ambiguous.
template <class T>
concept NumberFormatInteger =
    std::integral<T> && !std::same_as<T, bool> && (std::is_signed_v<T> ? sizeof(T) <= 8 : sizeof(T) < 8);
template <NumberFormatInteger T>
std::string FormatNumber(std::string_view pattern, T value) {
  return FormatNumber(pattern, static_cast<int64_t>(value));
}
// Doubles are first reduced to 15 significant digits, then rounded half away from zero
// (1234.5 -> "1,235"), as the .NET runtime the game was designed on does.
std::string FormatNumber(std::string_view pattern, double value);

// float.ToString(): "G7", at most seven significant digits without trailing zeros, exponent form
// ("1.234568E+07", "1E-05") when the decimal exponent is >= 7 or <= -5 (0.0001 stays as it is);
// "NaN", "Infinity", "-Infinity", "-0".
std::string FormatFloat(float value);
// float.ToString("R"): the G7 text when it parses back to the same float, else the G9 text.
std::string FormatFloatRoundTrip(float value);
// "G<precision>" for 1 <= precision <= 9 (the round-trip text needs G9).
std::string FormatFloatGeneral(float value, int precision);

// string.Format with already formatted arguments: "{0}" is args[0]; "{{" and "}}" are braces.
// A missing or malformed index throws FormatError naming the pattern.
std::string FormatComposite(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace velkora

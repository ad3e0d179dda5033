/*
 * Converts the argument of a button click between script text and a typed value, and compares such
 * values. Parsing tries quoted text, then true and false, then an integer and last a float, so
 * each text gets the narrowest kind that fits.
 */
#include "platform/script/click_arg.h"

#include "platform/script/script_value.h"
#include "platform/text/number_format.h"

#include <charconv>
#include <cmath>

namespace velkora {

namespace {

// Double holds every int32 and float exactly, so comparing through it loses nothing.
std::optional<double> AsNumber(const OperationArg& arg) {
  if (const auto* i = std::get_if<int32_t>(&arg)) return *i;
  if (const auto* f = std::get_if<float>(&arg)) return *f;
  return std::nullopt;
}

}  // namespace

// Every failure returns nullopt and writes its reason to `why`, which must not be null.
std::optional<OperationArg> ParseClickArg(std::string_view text, std::string* why) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) {
    *why = "the brackets hold no argument (leave them out to press a button by its operation alone)";
    return std::nullopt;
  }
  if (text.front() == '"') {
    std::string quoted;
    const std::optional<size_t> end = ReadQuotedText(text, 0, quoted, *why);
    if (!end) return std::nullopt;
    if (*end != text.size()) {
      *why = "the argument runs on after its closing quote";
      return std::nullopt;
    }
    return OperationArg(std::move(quoted));
  }
  if (text == "true") return OperationArg(true);
  if (text == "false") return OperationArg(false);
  const char* begin = text.data();
  const char* end = begin + text.size();
  int32_t whole = 0;
  // Requiring the whole text to be consumed sends "3.5" on to the float attempt; "3000000000"
  // overflows here and becomes a float too.
  if (auto [at, error] = std::from_chars(begin, end, whole); error == std::errc() && at == end) {
    return OperationArg(whole);
  }
  double number = 0.0;
  // from_chars also accepts "inf" and "nan", which isfinite turns away.
  if (auto [at, error] = std::from_chars(begin, end, number); error == std::errc() && at == end && std::isfinite(number)) {
    return OperationArg(static_cast<float>(number));
  }
  *why = "\"" + std::string(text) + "\" is not a number, a quoted text, true or false";
  return std::nullopt;
}

std::string ClickArgText(const OperationArg& arg) {
  switch (KindOf(arg)) {
    case OperationArgKind::Int:
      return std::to_string(std::get<int32_t>(arg));
    case OperationArgKind::Float:
      return FormatFloatRoundTrip(std::get<float>(arg));
    case OperationArgKind::String:
      return QuotedText(std::get<std::string>(arg));
    case OperationArgKind::Bool:
      return std::get<bool>(arg) ? "true" : "false";
    case OperationArgKind::None:
      break;
  }
  return "";
}

// "Buy" with the integer 3 gives "Buy(3)"; without an argument it stays "Buy", with no empty
// brackets.
std::string ClickName(std::string_view name, const OperationArg& arg) {
  if (KindOf(arg) == OperationArgKind::None) return std::string(name);
  return std::string(name) + "(" + ClickArgText(arg) + ")";
}

// Integer 2 matches float 2.0. Other pairs must agree in kind as well as value, so true does not
// match 1.
bool ClickArgMatches(const OperationArg& wanted, const OperationArg& passed) {
  std::optional<double> wantedNumber = AsNumber(wanted);
  std::optional<double> passedNumber = AsNumber(passed);
  if (wantedNumber && passedNumber) return *wantedNumber == *passedNumber;
  return wanted == passed;
}

}  // namespace velkora

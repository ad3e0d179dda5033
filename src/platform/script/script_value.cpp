/*
 * Compares engine values with the JSON a script expects, finds values by path and writes them as
 * text. A ScriptValue is a tree whose `kind_` says which alternative `storage_` holds; Append and
 * Add build it, and Find walks down to the part a check names. Matches then compares that part by
 * kind, with separate helpers for the number types, and ToText spells it out. The two quoting
 * functions share one set of escapes, which the script parser also reads through ReadQuotedText.
 */
#include "platform/script/script_value.h"

#include "platform/data/json.h"
#include "platform/text/number_format.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace velkora {

namespace {

// Integers beyond this are not all exact in a double.
constexpr double kExactDoubleIntegers = 9007199254740992.0;  // 2^53

// A number written with a fraction or an exponent ("2.0", "1e3") that is a whole number within the
// range a double holds exactly.
std::optional<double> WholeNumber(const JsonValue& value) {
  double number = 0.0;
  const std::string& text = value.NumberText();
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // A number too large for a double gives an error code here, so 1e400 is no match instead of
  // infinity.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (std::trunc(number) != number || std::fabs(number) > kExactDoubleIntegers) return std::nullopt;
  return number;
}

// Numbers that JSON holds as integers are compared as integers, without rounding through a double.
// Only other spellings take the detour: 1e3 matches a stored 1000, while 2.5 matches nothing.
bool MatchesInt(int64_t stored, const JsonValue& expected) {
  if (!expected.IsNumber()) return false;
  if (expected.IsInteger()) return expected.AsInt64() == stored;
  std::optional<double> whole = WholeNumber(expected);
  return whole && *whole == static_cast<double>(stored) &&
         std::fabs(static_cast<double>(stored)) <= kExactDoubleIntegers;
}

bool MatchesUInt(uint64_t stored, const JsonValue& expected) {
  if (!expected.IsNumber()) return false;
  // Asks for the unsigned value first, so that numbers above the signed 64-bit range are still
  // compared digit for digit.
  if (std::optional<uint64_t> exact = expected.AsUInt64()) return *exact == stored;
  std::optional<double> whole = WholeNumber(expected);
  return whole && *whole >= 0.0 && static_cast<double>(stored) <= kExactDoubleIntegers &&
         *whole == static_cast<double>(stored);
}

// The comparison is exact, with no tolerance. NaN needs its own test because it equals nothing,
// itself included.
bool MatchesFloat(float stored, const JsonValue& expected) {
  // Stored texts spell the values JSON has no number for.
  if (expected.IsString()) {
    const std::string& text = expected.AsString();
    if (std::isnan(stored)) return text == "NaN";
    if (std::isinf(stored)) return text == (stored > 0 ? "Infinity" : "-Infinity");
    return false;
  }
  if (!expected.IsNumber()) return false;
  float number = 0.0f;
  const std::string& text = expected.NumberText();
  // Parses straight to float, rounding the script's number as a float literal is rounded. Through
  // a double, 0.1 would differ from a stored 0.1f, which is about 0.10000000149.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() && number == stored;
}

}  // namespace

// The reverse of ReadQuotedText: a quote, a backslash and a newline are escaped, and all other
// characters, tabs included, go through as they are.
std::string QuotedText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + '"';
}

// `quote` is the offset of the opening quote, and the result is the offset just past the closing
// one: for "ab" at 0 it is 4. Text is appended to `out`, which is not cleared and may hold a part
// after a failure; `why` is set only then.
std::optional<size_t> ReadQuotedText(std::string_view text, size_t quote, std::string& out, std::string& why) {
  for (size_t i = quote + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') return i + 1;
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash as the last character has nothing to escape; leaving here keeps the index in
    // range and reports the missing closing quote.
    if (++i == text.size()) break;
    switch (text[i]) {
      case 'n':
        out += '\n';
        break;
      case '"':
      case '\\':
        out += text[i];
        break;
      default:
        why = std::string("unknown escape \\") + text[i] + " in a quoted text (use \\n, \\\" or \\\\)";
        return std::nullopt;
    }
  }
  why = "a quoted text has no closing quote";
  return std::nullopt;
}

// Only for a list: on any other kind std::get throws std::bad_variant_access. Add below has the
// same rule for objects.
void ScriptValue::Append(ScriptValue item) { std::get<std::vector<ScriptValue>>(storage_).push_back(std::move(item)); }

void ScriptValue::Add(std::string name, ScriptValue value) {
  std::get<std::vector<Member>>(storage_).emplace_back(std::move(name), std::move(value));
}

// Any other kind yields a shared empty list, so callers can loop without asking for the kind
// first. Members does the same.
const std::vector<ScriptValue>& ScriptValue::Items() const {
  static const std::vector<ScriptValue> none;
  const auto* items = std::get_if<std::vector<ScriptValue>>(&storage_);
  return items ? *items : none;
}

const std::vector<ScriptValue::Member>& ScriptValue::Members() const {
  static const std::vector<Member> none;
  const auto* members = std::get_if<std::vector<Member>>(&storage_);
  return members ? *members : none;
}

// Follows steps such as items[1].id and returns a pointer into this tree, valid only while the
// tree is unchanged; an empty path gives this value itself. `walked` grows from `root` with each
// step taken, so that `why` names the exact place where the path broke off.
const ScriptValue* ScriptValue::Find(std::string_view path, std::string_view root, std::string& why) const {
  const ScriptValue* current = this;
  std::string walked(root);
  size_t i = 0;
  while (i < path.size()) {
    if (path[i] == '[') {
      const size_t close = path.find(']', i);
      // A missing bracket gives empty digits here and is refused below. Signs and trailing
      // characters are refused too, so [-1] and [1x] are no indexes.
      const std::string_view digits = path.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1);
      size_t index = 0;
      auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
      if (close == std::string_view::npos || digits.empty() || error != std::errc() ||
          end != digits.data() + digits.size()) {
        why = "\"" + std::string(path.substr(i)) + "\" is not an index such as [0]";
        return nullptr;
      }
      if (current->kind_ != Kind::List) {
        why = walked + " is not a list";
        return nullptr;
      }
      const std::vector<ScriptValue>& items = current->Items();
      if (index >= items.size()) {
        why = walked + " has " + std::to_string(items.size()) + (items.size() == 1 ? " entry" : " entries") +
              ", none at [" + std::to_string(index) + "]";
        return nullptr;
      }
      current = &items[index];
      walked += "[" + std::to_string(index) + "]";
      i = close + 1;
      continue;
    }
    // The dot is skipped rather than required, as the first step has none. Two dots in a row or
    // one at the end leave an empty name, which is an error.
    if (path[i] == '.') ++i;
    // npos is the largest size_t, so min gives the nearer separator, or npos when neither follows.
    // In items[1].id the first stop is 5, at the bracket.
    const size_t stop = std::min(path.find('.', i), path.find('[', i));
    const std::string_view name = path.substr(i, stop == std::string_view::npos ? std::string_view::npos : stop - i);
    if (name.empty()) {
      why = "the path \"" + std::string(path) + "\" has an empty step";
      return nullptr;
    }
    if (current->kind_ != Kind::Object) {
      why = walked + " has no fields";
      return nullptr;
    }
    const ScriptValue* found = nullptr;
    for (const Member& member : current->Members()) {
      if (member.first == name) {
        found = &member.second;
        break;
      }
    }
    if (!found) {
      why = walked + " has no " + std::string(name);
      return nullptr;
    }
    current = found;
    walked += "." + std::string(name);
    i = stop == std::string_view::npos ? path.size() : stop;
  }
  return current;
}

// Kinds must agree, so the string "5" does not match the number 5. Lists need equal length and
// order.
bool ScriptValue::Matches(const JsonValue& expected) const {
  switch (kind_) {
    case Kind::Null:
      return expected.IsNull();
    case Kind::Bool:
      return expected.IsBool() && expected.AsBool() == std::get<bool>(storage_);
    case Kind::Int:
      return MatchesInt(std::get<int64_t>(storage_), expected);
    case Kind::UInt:
      return MatchesUInt(std::get<uint64_t>(storage_), expected);
    case Kind::Float:
      return MatchesFloat(std::get<float>(storage_), expected);
    case Kind::String:
      return expected.IsString() && expected.AsString() == std::get<std::string>(storage_);
    case Kind::List: {
      const std::vector<ScriptValue>& items = Items();
      if (!expected.IsArray() || expected.Items().size() != items.size()) return false;
      for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].Matches(expected.Items()[i])) return false;
      }
      return true;
    }
    case Kind::Object: {
      const std::vector<Member>& members = Members();
      // The order of members does not matter, but their number does: an expected object that names
      // only some of the fields does not match.
      if (!expected.IsObject() || expected.Members().size() != members.size()) return false;
      for (const Member& member : members) {
        const JsonValue* value = expected.Find(member.first);
        if (!value || !member.second.Matches(*value)) return false;
      }
      return true;
    }
  }
  return false;
}

std::string ScriptValue::ToText() const {
  switch (kind_) {
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return std::get<bool>(storage_) ? "true" : "false";
    case Kind::Int:
      return std::to_string(std::get<int64_t>(storage_));
    case Kind::UInt:
      return std::to_string(std::get<uint64_t>(storage_));
    case Kind::Float: {
      const float value = std::get<float>(storage_);
      // JSON has no number for infinity or NaN, so their spelling goes in quotes, as MatchesFloat
      // expects a string for them.
      return std::isfinite(value) ? FormatFloatRoundTrip(value) : QuotedText(FormatFloatRoundTrip(value));
    }
    case Kind::String:
      return QuotedText(std::get<std::string>(storage_));
    case Kind::List: {
      std::string text = "[";
      // A size above 1 means that something already follows the opening bracket, so the comma goes
      // between entries only: [1, 2].
      for (const ScriptValue& item : Items()) text += (text.size() > 1 ? ", " : "") + item.ToText();
      return text + "]";
    }
    case Kind::Object: {
      std::string text = "{";
      for (const Member& member : Members()) {
        text += (text.size() > 1 ? ", " : "") + QuotedText(member.first) + ": " + member.second.ToText();
      }
      return text + "}";
    }
  }
  return "?";
}

}  // namespace velkora

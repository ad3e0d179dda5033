/*
 * Turns JSON text into a tree of JsonValue nodes in one recursive pass, then answers typed
 * questions about those nodes. ParseFile reads a whole file and hands it to Parse, which runs a
 * short-lived JsonParser; its Document calls Value, and Value descends through Object and Array
 * back into itself. The parser's methods share one cursor, the line and column kept beside it and
 * the path of the member being read, so a syntax error can say where it stands. Numbers are
 * checked for form while parsing but stay text until AsDouble, AsInt64 or AsUInt64 converts them.
 */
#include "platform/data/json.h"

#include "platform/text/utf8.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <utility>

namespace velkora {

namespace {

std::string ErrorText(const std::string& file, SourcePos pos, const std::string& path, const std::string& message) {
  std::string text = file;
  if (pos.line > 0) text += fmt::format(":{}:{}", pos.line, pos.column);
  text += ": ";
  if (!path.empty()) text += path + ": ";
  text += message;
  return text;
}

// Deep enough for any data we author, shallow enough that the recursive parser and the destructor of
// the tree stay far from the stack's limit on hostile input.
constexpr int kMaxDepth = 256;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal exponent of the leading digit of a number in JSON form (0.01 -> -2, 120 -> 2), used to
// tell overflow from underflow when the value does not fit in a double.
long long LeadingExponent(std::string_view text) {
  std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
  long long intDigits = 0;
  long long zerosBefore = 0;  // digits before the first non-zero one
  bool fraction = false;
  bool nonZero = false;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      fraction = true;
      continue;
    }
    if (!fraction) ++intDigits;
    if (!nonZero && text[i] == '0') ++zerosBefore;
    if (text[i] != '0') nonZero = true;
  }
  // A number made of zeros has no leading digit, so its exponent part is ignored and AsDouble
  // would treat it as zero.
  if (!nonZero) return 0;
  long long exponent = 0;
  if (i < text.size()) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    for (; i < text.size(); ++i) {
      // Digits stop counting once the exponent reaches a billion. That keeps it below 10^10, so a
      // very long exponent cannot overflow the long long, yet its sign and huge size survive.
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  // For 0.05e3 there is one integer digit, two zeros before the 5 and an exponent of 3: 1 - 1 - 2
  // + 3 = 1, which is right for 50.
  return intDigits - 1 - zerosBefore + exponent;
}

}  // namespace

// The base class is initialised first, so ErrorText still sees the full strings before the members
// below move them away.
DataError::DataError(std::string file, SourcePos pos, std::string path, std::string message)
    : std::runtime_error(ErrorText(file, pos, path, message)),
      file_(std::move(file)),
      pos_(pos),
      path_(std::move(path)),
      message_(std::move(message)) {}

// Recursive descent over a view of the text. Neither the text nor the file name is copied, so both
// must outlive the parser; Parse meets this by using a temporary within one expression.
class JsonParser {
 public:
  JsonParser(std::string_view text, const std::string& file) : text_(text), file_(file) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
  }

  JsonValue Document() {
    SkipSpace();
    JsonValue root = Value(0);
    SkipSpace();
    // By now Object and Array have restored the path to empty, so trailing text is reported by
    // position alone.
    if (i_ < text_.size()) Fail(Here(), "expected the end of the document, found " + Found());
    return root;
  }

 private:
  [[noreturn]] void Fail(SourcePos pos, const std::string& message) const {
    throw DataError(file_, pos, path_, message);
  }

  SourcePos Here() const { return SourcePos{line_, column_}; }

  // What stands at the current position, for "expected X, found Y".
  std::string Found() const {
    if (i_ >= text_.size()) return "the end of the file";
    auto c = static_cast<unsigned char>(text_[i_]);
    if (c >= 0x20 && c < 0x7F) return fmt::format("'{}'", static_cast<char>(c));
    if (c >= 0x80) {
      // A well-formed multi-byte character is quoted whole. Malformed bytes fall through to the
      // hex form, so broken UTF-8 does not end up in the message.
      Utf8Step step = DecodeUtf8(text_, i_);
      if (step.codePoint != kReplacementCharacter) return fmt::format("'{}'", text_.substr(i_, step.length));
    }
    return fmt::format("byte 0x{:02X}", c);
  }

  // Consumes one byte and must not be called at the end of the text. Moving the cursor through
  // here keeps line and column in step with it.
  void Advance() {
    char c = text_[i_++];
    // LF, CRLF and a lone CR each count as one line break. In CRLF the CR merely adds a column,
    // and the LF after it starts the new line.
    if (c == '\n' || (c == '\r' && (i_ >= text_.size() || text_[i_] != '\n'))) {
      ++line_;
      column_ = 1;
    } else {
      ++column_;
    }
  }

  void SkipSpace() {
    while (i_ < text_.size()) {
      char c = text_[i_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
      Advance();
    }
  }

  bool Take(std::string_view word) {
    // The cursor stays put on a mismatch, so Value can try one word after another. What follows
    // the word is not checked here: in "truex" the x is rejected by the caller, which expects a
    // comma, a bracket or the end.
    if (text_.substr(i_, word.size()) != word) return false;
    for (std::size_t n = 0; n < word.size(); ++n) Advance();
    return true;
  }

  // Expects leading space to be skipped already and leaves the cursor just after the value. The
  // depth passed in is that of the enclosing container, 0 at the root, so 256 nested brackets pass
  // and the 257th throws.
  JsonValue Value(int depth) {
    JsonValue value;
    value.pos_ = Here();
    if (i_ >= text_.size()) Fail(Here(), "expected a value, found " + Found());
    char c = text_[i_];
    if (c == '{') {
      Object(value, depth + 1);
    } else if (c == '[') {
      Array(value, depth + 1);
    } else if (c == '"') {
      value.kind_ = JsonValue::Kind::String;
      value.text_ = String();
    } else if (c == '-' || IsDigit(c)) {
      value.kind_ = JsonValue::Kind::Number;
      value.text_ = Number();
    } else if (Take("true")) {
      value.kind_ = JsonValue::Kind::Bool;
      value.boolean_ = true;
    } else if (Take("false")) {
      // The boolean already defaults to false, and a matched null likewise keeps the default kind.
      value.kind_ = JsonValue::Kind::Bool;
    } else if (!Take("null")) {
      Fail(Here(), "expected a value, found " + Found());
    }
    return value;
  }

  void CheckDepth(int depth) const {
    // The path of such a value is as long as the nesting, so it is left out.
    if (depth > kMaxDepth) throw DataError(file_, Here(), "", fmt::format("nested deeper than {} levels", kMaxDepth));
  }

  void Object(JsonValue& value, int depth) {
    CheckDepth(depth);
    value.kind_ = JsonValue::Kind::Object;
    Advance();
    SkipSpace();
    if (i_ < text_.size() && text_[i_] == '}') {
      Advance();
      return;
    }
    // The path is one shared string: a member's name is appended before its value is parsed and
    // cut back to this length afterwards. Nested values thus build paths such as units[2].name
    // without a string per level.
    std::size_t pathLength = path_.size();
    while (true) {
      if (i_ >= text_.size() || text_[i_] != '"')
        Fail(Here(), "expected a member name in double quotes, found " + Found());
      JsonValue::Member member;
      member.keyPos = Here();
      // The name joins the path after the colon has been found, so an error in the key itself is
      // reported against the enclosing object.
      member.key = String();
      SkipSpace();
      if (i_ >= text_.size() || text_[i_] != ':') Fail(Here(), "expected ':', found " + Found());
      Advance();
      SkipSpace();
      if (!path_.empty()) path_ += '.';
      path_ += member.key;
      member.value = Value(depth);
      path_.resize(pathLength);
      // Repeated names are kept in file order; Find then returns the first.
      value.members_.push_back(std::move(member));
      SkipSpace();
      if (i_ < text_.size() && text_[i_] == '}') {
        Advance();
        return;
      }
      if (i_ >= text_.size() || text_[i_] != ',') Fail(Here(), "expected ',' or '}', found " + Found());
      Advance();
      // After a comma the loop demands another name, so a trailing comma as in {"a":1,} fails at
      // the closing brace.
      SkipSpace();
    }
  }

  void Array(JsonValue& value, int depth) {
    CheckDepth(depth);
    value.kind_ = JsonValue::Kind::Array;
    Advance();
    SkipSpace();
    if (i_ < text_.size() && text_[i_] == ']') {
      Advance();
      return;
    }
    std::size_t pathLength = path_.size();
    while (true) {
      // The size before the push is the index of the coming element, so the first one is [0].
      path_ += fmt::format("[{}]", value.items_.size());
      value.items_.push_back(Value(depth));
      path_.resize(pathLength);
      SkipSpace();
      if (i_ < text_.size() && text_[i_] == ']') {
        Advance();
        return;
      }
      if (i_ >= text_.size() || text_[i_] != ',') Fail(Here(), "expected ',' or ']', found " + Found());
      Advance();
      SkipSpace();
    }
  }

  // Checks the JSON grammar and returns the text unconverted, which preserves digits a double
  // would lose. Value calls it with the cursor on a minus sign or a digit, so the first read needs
  // no bounds check.
  std::string Number() {
    std::size_t start = i_;
    SourcePos pos = Here();
    auto digits = [&] {
      std::size_t from = i_;
      while (i_ < text_.size() && IsDigit(text_[i_])) Advance();
      return i_ - from;
    };
    if (text_[i_] == '-') Advance();
    if (i_ < text_.size() && text_[i_] == '0') {
      Advance();
      // Both 012 and -012 end here, reported at the start of the number; 0, -0 and 0.5 pass.
      if (i_ < text_.size() && IsDigit(text_[i_])) Fail(pos, "a number may not start with 0 followed by digits");
    } else if (digits() == 0) {
      Fail(Here(), "expected a digit, found " + Found());
    }
    if (i_ < text_.size() && text_[i_] == '.') {
      Advance();
      if (digits() == 0) Fail(Here(), "expected a digit after '.', found " + Found());
    }
    if (i_ < text_.size() && (text_[i_] == 'e' || text_[i_] == 'E')) {
      Advance();
      if (i_ < text_.size() && (text_[i_] == '+' || text_[i_] == '-')) Advance();
      if (digits() == 0) Fail(Here(), "expected a digit in the exponent, found " + Found());
    }
    return std::string(text_.substr(start, i_ - start));
  }

  uint32_t Hex4() {
    uint32_t code = 0;
    for (int n = 0; n < 4; ++n) {
      if (i_ >= text_.size()) Fail(Here(), "expected four hex digits after \\u, found " + Found());
      char c = text_[i_];
      uint32_t digit = 0;
      if (IsDigit(c)) {
        digit = static_cast<uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        digit = static_cast<uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        digit = static_cast<uint32_t>(c - 'A' + 10);
      } else {
        Fail(Here(), "expected four hex digits after \\u, found " + Found());
      }
      // The digits shift in from the left: 00e9 gives 0, 0, 14, then 14 * 16 + 9 = 233.
      code = code * 16 + digit;
      Advance();
    }
    return code;
  }

  // Starts on the opening quote and returns the decoded contents. An unterminated string is
  // reported at that quote, since the end of the file would say little about where it began.
  std::string String() {
    SourcePos start = Here();
    Advance();
    std::string out;
    while (true) {
      if (i_ >= text_.size()) Fail(start, "unterminated string");
      auto c = static_cast<unsigned char>(text_[i_]);
      if (c == '"') {
        Advance();
        return out;
      }
      if (c < 0x20) Fail(Here(), fmt::format("control character 0x{:02X} in a string (write it as an escape)", c));
      if (c == '\\') {
        Escape(out);
        continue;
      }
      if (c < 0x80) {
        out += static_cast<char>(c);
        Advance();
        continue;
      }
      Utf8Step step = DecodeUtf8(text_, i_);
      // The decoder's replacement character signals bad input, but a file may also contain that
      // character itself. Its three real bytes tell the two apart.
      if (step.codePoint == kReplacementCharacter && text_.substr(i_, 3) != "\xEF\xBF\xBD") {
        Fail(Here(), "invalid UTF-8 in a string");
      }
      out += text_.substr(i_, step.length);
      for (std::size_t n = 0; n < step.length; ++n) Advance();
    }
  }

  void Escape(std::string& out) {
    SourcePos pos = Here();
    Advance();
    if (i_ >= text_.size()) Fail(pos, "unterminated string");
    char c = text_[i_];
    Advance();
    constexpr std::string_view kEscapes = "\"\\/bfnrt";
    constexpr std::string_view kMeanings = "\"\\/\b\f\n\r\t";
    // The two strings run in parallel: n is at index 5 in the first, and index 5 of the second is
    // a line feed. Additions must go into both at the same place.
    if (std::size_t at = kEscapes.find(c); at != std::string_view::npos) {
      out += kMeanings[at];
      return;
    }
    if (c != 'u') Fail(pos, fmt::format("invalid escape '\\{}'", Printable(c)));
    uint32_t code = Hex4();
    if (code >= 0xDC00 && code <= 0xDFFF) Fail(pos, fmt::format("unpaired surrogate \\u{:04X}", code));
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (text_.substr(i_, 2) != "\\u") Fail(pos, fmt::format("unpaired surrogate \\u{:04X}", code));
      Advance();
      Advance();
      uint32_t low = Hex4();
      if (low < 0xDC00 || low > 0xDFFF) Fail(pos, fmt::format("unpaired surrogate \\u{:04X}", code));
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, static_cast<char32_t>(code));
  }

  static std::string Printable(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7F) return std::string(1, c);
    return fmt::format("x{:02X}", u);
  }

  std::string_view text_;
  const std::string& file_;
  std::size_t i_ = 0;
  int line_ = 1;
  int column_ = 1;
  std::string path_;  // where the parser stands, for the messages
};

// The end check makes sure the whole text was used. 1e3 and 1.0 are refused for their form, and
// 9223372036854775808 because it is one past the int64_t range.
bool JsonValue::IsInteger() const {
  if (kind_ != Kind::Number || text_.find_first_of(".eE") != std::string::npos) return false;
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), value);
  return ec == std::errc() && end == text_.data() + text_.size();
}

std::string_view JsonValue::KindName(Kind kind) {
  switch (kind) {
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return "a boolean";
    case Kind::Number:
      return "a number";
    case Kind::String:
      return "a string";
    case Kind::Array:
      return "an array";
    case Kind::Object:
      return "an object";
  }
  return "an unknown kind";
}

double JsonValue::AsDouble() const {
  if (kind_ != Kind::Number) throw std::logic_error(fmt::format("AsDouble on {}", KindName(kind_)));
  double value = 0;
  auto [end, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // The text is valid JSON but beyond a double: overflow becomes infinity, underflow zero.
    bool negative = text_.front() == '-';
    // from_chars reports the same error for too large and too small, so the leading exponent
    // decides: 1e999 gives infinity, 1e-999 zero. The sign is put back below, so -1e-999 becomes
    // negative zero.
    double magnitude = LeadingExponent(text_) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -magnitude : magnitude;
  }
  return value;
}

int64_t JsonValue::AsInt64() const {
  int64_t value = 0;
  if (!IsInteger()) throw std::logic_error(fmt::format("AsInt64 on {} '{}'", KindName(kind_), text_));
  std::from_chars(text_.data(), text_.data() + text_.size(), value);
  return value;
}

std::optional<uint64_t> JsonValue::AsUInt64() const {
  if (kind_ != Kind::Number || text_.find_first_of(".eE") != std::string::npos) return std::nullopt;
  // from_chars takes no minus sign for an unsigned type, so -0 needs its own case, while -5 is
  // refused further down.
  if (text_ == "-0") return 0;
  uint64_t value = 0;
  auto [end, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), value);
  if (ec != std::errc() || end != text_.data() + text_.size()) return std::nullopt;
  return value;
}

// Values that are not objects have no members and give null. The pointer refers into this value,
// so it lasts no longer than the value does.
const JsonValue* JsonValue::Find(std::string_view key) const {
  for (const Member& member : members_) {
    if (member.key == key) return &member.value;
  }
  return nullptr;
}

JsonValue JsonValue::Parse(std::string_view text, const std::string& file) { return JsonParser(text, file).Document(); }

JsonValue JsonValue::ParseFile(const std::string& path) {
  std::error_code ec;
  // On some platforms a directory opens like a file and fails at the first read, so it is caught
  // here with a clearer message. If the check itself fails, it yields false and fopen reports the
  // trouble.
  if (std::filesystem::is_directory(path, ec)) throw DataError(path, {}, "", "cannot read the file: it is a directory");
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) throw DataError(path, {}, "", std::string("cannot open the file: ") + std::strerror(errno));
  std::string text;
  char buffer[1 << 16];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, n);
  // fread returns 0 both at the end and on an error, so the stream is asked which it was;
  // otherwise a partly read file would be parsed as if complete.
  if (std::ferror(file.get()))
    throw DataError(path, {}, "", std::string("cannot read the file: ") + std::strerror(errno));
  return Parse(text, path);
}

}  // namespace velkora

#pragma once
// A JSON reader that remembers where every value and key stands in its file, so data errors can say
// `file:line:column: field path: what is wrong`. Members keep their order; numbers keep their text.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velkora {

struct SourcePos {
  int line = 0;  // 1-based; 0 when unknown
  int column = 0;  // 1-based, in bytes
};

// A fault in a data file. `what()` is the whole line "file:line:column: path: message".
class DataError : public std::runtime_error {
 public:
  DataError(std::string file, SourcePos pos, std::string path, std::string message);
  const std::string& File() const { return file_; }
  SourcePos Pos() const { return pos_; }
  const std::string& FieldPath() const { return path_; }
  const std::string& Message() const { return message_; }

 private:
  std::string file_;
  SourcePos pos_;
  std::string path_;
  std::string message_;
};

class JsonValue {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };
  struct Member;

  Kind GetKind() const { return kind_; }
  SourcePos Pos() const { return pos_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  bool IsBool() const { return kind_ == Kind::Bool; }
  bool IsNumber() const { return kind_ == Kind::Number; }
  bool IsString() const { return kind_ == Kind::String; }
  bool IsArray() const { return kind_ == Kind::Array; }
  bool IsObject() const { return kind_ == Kind::Object; }
  // A number written without fraction or exponent that fits in 64 bits.
  bool IsInteger() const;
  static std::string_view KindName(Kind kind);  // "null", "a boolean", "a number", ...

  bool AsBool() const { return boolean_; }
  double AsDouble() const;
  int64_t AsInt64() const;  // only when IsInteger()
  std::optional<uint64_t> AsUInt64() const;  // exact, for non-negative integers
  const std::string& NumberText() const { return text_; }
  const std::string& AsString() const { return text_; }
  const std::vector<JsonValue>& Items() const { return items_; }
  const std::vector<Member>& Members() const { return members_; }
  // The value of the first member named `key`, or null.
  const JsonValue* Find(std::string_view key) const;

  // Parses a whole document; a syntax error throws DataError naming `file`, line and column.
  static JsonValue Parse(std::string_view text, const std::string& file);
  static JsonValue ParseFile(const std::string& path);

 private:
  friend class JsonParser;
  Kind kind_ = Kind::Null;
  SourcePos pos_;
  bool boolean_ = false;
  std::string text_;  // string contents, or the number as written
  std::vector<JsonValue> items_;
  std::vector<Member> members_;
};

struct JsonValue::Member {
  std::string key;
  SourcePos keyPos;
  JsonValue value;
};

}  // namespace velkora

#pragma once
// A stored value as the game hands it to `expect record`: a tree of scalars that keep the type they are
// stored with, lists and named members. Numbers compare exactly as stored: a float field against the
// script's number read as a float, an integer field against the script's integer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace velkora {

class JsonValue;

// `text` in double quotes as a script writes it, with \", \\ and \n escaped.
std::string QuotedText(std::string_view text);
// The other way: reads the quoted text opening at `text[quote]` into `out`, undoing those escapes, and
// gives the offset just past its closing quote; nullopt with `why` said when it is unknown or unclosed.
std::optional<size_t> ReadQuotedText(std::string_view text, size_t quote, std::string& out, std::string& why);

class ScriptValue {
 public:
  enum class Kind { Null, Bool, Int, UInt, Float, String, List, Object };
  using Member = std::pair<std::string, ScriptValue>;

  ScriptValue() = default;
  static ScriptValue Bool(bool value) { return ScriptValue(Kind::Bool, value); }
  static ScriptValue Int(int64_t value) { return ScriptValue(Kind::Int, value); }
  static ScriptValue UInt(uint64_t value) { return ScriptValue(Kind::UInt, value); }
  static ScriptValue Float(float value) { return ScriptValue(Kind::Float, value); }
  static ScriptValue String(std::string value) { return ScriptValue(Kind::String, std::move(value)); }
  static ScriptValue List() { return ScriptValue(Kind::List, std::vector<ScriptValue>()); }
  static ScriptValue Object() { return ScriptValue(Kind::Object, std::vector<Member>()); }

  Kind GetKind() const { return kind_; }
  // Adds an element to a list, or a member to an object.
  void Append(ScriptValue item);
  void Add(std::string name, ScriptValue value);
  const std::vector<ScriptValue>& Items() const;
  const std::vector<Member>& Members() const;

  // The value `path` leads to from here: members by ".name" (the first step may leave out the dot)
  // and elements by "[i]", as in "weaponList[0].grade" or "books.Enemy". Null, with the reason in
  // `why`, when a step finds nothing; `root` names this value in the reason.
  const ScriptValue* Find(std::string_view path, std::string_view root, std::string& why) const;

  // Whether a value written in a script (a number, true, false, null, a string or JSON of lists and
  // objects) equals this one.
  bool Matches(const JsonValue& expected) const;

  // JSON as a script would write it: floats in their shortest round-trip form.
  std::string ToText() const;

 private:
  using Storage = std::variant<std::monostate, bool, int64_t, uint64_t, float, std::string, std::vector<ScriptValue>,
                               std::vector<Member>>;
  ScriptValue(Kind kind, Storage storage) : kind_(kind), storage_(std::move(storage)) {}

  Kind kind_ = Kind::Null;
  Storage storage_;
};

}  // namespace velkora

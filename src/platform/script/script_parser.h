#pragma once
// Reads scenario scripts: one command a line, `#` starting a comment outside quotes, words separated by
// blanks. Quoted texts ("...") take the escapes \n, \" and \\; a NAME or FILE may be quoted too when
// it holds blanks. A record's VALUE is the rest of its line, as JSON.
//
// The whole script is read before the game starts, so a fault anywhere in it stops the run with its
// line before anything happens.

#include "platform/script/script_command.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace velkora {

// A script that cannot be run; what() is "FILE:LINE: what is wrong".
class ScriptSyntaxError : public std::runtime_error {
 public:
  ScriptSyntaxError(const std::string& file, int line, const std::string& message);
  int Line() const { return line_; }

 private:
  int line_;
};

// A script file that cannot be read; `what()` is "FILE: REASON".
class ScriptFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScriptParser final {
 public:
  // Seconds a `wait-until` waits when its line gives no time-out.
  static constexpr double kDefaultTimeout = 10.0;

  // Throws ScriptSyntaxError naming `file` and the line.
  static Script Parse(std::string_view text, const std::string& file);
  // The same for a file; one that cannot be read is a ScriptFileError.
  static Script ParseFile(const std::string& path);
};

}  // namespace velkora

#pragma once
// The debug log: plain lines with no levels, to stderr and, once a data dir is known, to velkora.log
// in it (kept small by rotation). Players never see it.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace velkora {

class Log final {
 public:
  static void Line(std::string_view line);

  template <class... Args>
  static void Format(fmt::format_string<Args...> format, Args&&... args) {
    Line(fmt::format(format, std::forward<Args>(args)...));
  }

  // Appends to DIR/velkora.log from now on; when it passes kRotateBytes it becomes velkora.log.1.
  // False (and a line on stderr) when the file cannot be opened.
  static bool OpenFile(const std::string& dataDir);
  static void CloseFile();

  // Receives every line too (tests check what was logged); null removes it.
  static void SetSink(std::function<void(std::string_view)> sink);
  // Whether lines also go to stderr (on by default; tests of noisy paths turn it off).
  static void SetEchoToStderr(bool echo);

  static constexpr long kRotateBytes = 1 << 20;
};

}  // namespace velkora

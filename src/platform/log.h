#pragma once
// The debug log: plain lines with no levels, to stderr and, once a data dir is known, to velkora.log
// in it (kept small by rotation). Players never see it.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velkora {

class Log final {
 public:
  // Safe from any thread; each line reaches the file whole and is flushed at once, so a crash loses
  // nothing that was logged before it.
  static void Line(std::string_view line);

  template <class... Args>
  static void Format(fmt::format_string<Args...> format, Args&&... args) {
    Line(fmt::format(format, std::forward<Args>(args)...));
  }

  // Appends to DIR/velkora.log from now on; when it passes kRotateBytes it becomes velkora.log.1
  // (replacing the older one) and a new file starts. False (and a line on stderr) when the file
  // cannot be opened.
  static bool OpenFile(const std::string& dataDir);
  static void CloseFile();

  // Receives every line too (tests check what was logged); null removes it. It is called outside the
  // log's lock, so it may log itself.
  static void SetSink(std::function<void(std::string_view)> sink);
  // Whether lines also go to stderr (on by default; tests of noisy paths turn it off).
  static void SetEchoToStderr(bool echo);

  static constexpr long kRotateBytes = 1 << 20;
};

// Collects the lines logged during its life and keeps them off stderr, for tests of what is logged.
class LogCapture final {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  // How many lines contain `part`.
  int Count(std::string_view part) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace velkora

/*
 * Sends each line to stderr, the open file and the sink, in that order, from one shared state. A
 * single mutex guards that state and the writes, while the sink runs after the lock is released.
 * LogCapture builds on the same sink to gather lines in memory.
 */
#include "platform/log.h"

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace velkora {

namespace {

struct LogState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  std::string path;
  long size = 0;
  bool echo = true;
  std::function<void(std::string_view)> sink;
};

// Built on first use, so logging works even during static initialisation.
LogState& State() {
  static LogState state;
  return state;
}

void WriteLine(std::FILE* file, std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), file);
  std::fputc('\n', file);
  std::fflush(file);
}

// Called with the lock held. When the old file cannot move aside it is started over, which keeps the
// log within bounds; when no file can be opened the lines still reach stderr and the sink.
void Rotate(LogState& s) {
  std::fclose(s.file);
  std::error_code ec;
  std::filesystem::rename(s.path, s.path + ".1", ec);
  s.file = std::fopen(s.path.c_str(), "w");
  s.size = 0;
  if (!s.file) std::fprintf(stderr, "cannot reopen the log file %s after rotating it\n", s.path.c_str());
}

}  // namespace

void Log::Line(std::string_view line) {
  LogState& s = State();
  std::function<void(std::string_view)> sink;
  {
    std::lock_guard lock(s.mutex);
    // Checked before writing, so a file may end slightly over the limit: at 1048570 bytes a
    // 10-character line still fits in, making 1048581, and the next line rotates.
    if (s.file && s.size >= kRotateBytes) Rotate(s);
    if (s.echo) WriteLine(stderr, line);
    if (s.file) {
      WriteLine(s.file, line);
      s.size += static_cast<long>(line.size()) + 1;
    }
    // Copied under the lock, so a concurrent SetSink cannot destroy the function while it runs.
    sink = s.sink;
  }
  if (sink) sink(line);
}

bool Log::OpenFile(const std::string& dataDir) {
  // Must precede the lock: CloseFile takes the same non-recursive mutex.
  CloseFile();
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.path = (std::filesystem::path(dataDir) / "velkora.log").string();
  s.file = std::fopen(s.path.c_str(), "a");
  if (!s.file) {
    std::fprintf(stderr, "cannot open the log file %s\n", s.path.c_str());
    return false;
  }
  std::error_code ec;
  auto size = std::filesystem::file_size(s.path, ec);
  // Appending keeps earlier content, which counts towards rotation.
  s.size = ec ? 0 : static_cast<long>(size);
  return true;
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

void Log::SetSink(std::function<void(std::string_view)> sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sink = std::move(sink);
}

void Log::SetEchoToStderr(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

LogCapture::LogCapture() {
  Log::SetEchoToStderr(false);
  Log::SetSink([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
  // The sink holds `this`, so it is removed before lines_ is destroyed.
  Log::SetSink(nullptr);
  Log::SetEchoToStderr(true);
}

int LogCapture::Count(std::string_view part) const {
  int count = 0;
  for (const std::string& line : lines_) {
    // A line counts once however often it contains `part`; an empty `part` matches every line.
    if (line.find(part) != std::string::npos) ++count;
  }
  return count;
}

}  // namespace velkora

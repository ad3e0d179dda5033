#include "platform/log.h"

#include <cstdio>
#include <filesystem>
#include <utility>

namespace velkora {

namespace {

struct LogState {
  std::FILE* file = nullptr;
  std::string path;
  long size = 0;
  bool echo = true;
  std::function<void(std::string_view)> sink;
};

LogState& State() {
  static LogState state;
  return state;
}

void Rotate(LogState& s) {
  std::fclose(s.file);
  std::error_code ec;
  std::filesystem::rename(s.path, s.path + ".1", ec);
  s.file = std::fopen(s.path.c_str(), "a");
  s.size = 0;
}

}  // namespace

void Log::Line(std::string_view line) {
  LogState& s = State();
  if (s.echo) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (s.file) {
    if (s.size >= kRotateBytes) Rotate(s);
    if (s.file) {
      std::fwrite(line.data(), 1, line.size(), s.file);
      std::fputc('\n', s.file);
      std::fflush(s.file);
      s.size += static_cast<long>(line.size()) + 1;
    }
  }
  if (s.sink) s.sink(line);
}

bool Log::OpenFile(const std::string& dataDir) {
  CloseFile();
  LogState& s = State();
  s.path = (std::filesystem::path(dataDir) / "velkora.log").string();
  s.file = std::fopen(s.path.c_str(), "a");
  if (!s.file) {
    std::fprintf(stderr, "cannot open the log file %s\n", s.path.c_str());
    return false;
  }
  std::error_code ec;
  auto size = std::filesystem::file_size(s.path, ec);
  s.size = ec ? 0 : static_cast<long>(size);
  return true;
}

void Log::CloseFile() {
  LogState& s = State();
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

void Log::SetSink(std::function<void(std::string_view)> sink) { State().sink = std::move(sink); }

void Log::SetEchoToStderr(bool echo) { State().echo = echo; }

}  // namespace velkora

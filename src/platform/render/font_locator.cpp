/*
 * Finds the font file in order of preference: a path the caller gives, then the answer of
 * fc-match, then a list of known paths. Locate drives the search and throws FontError when nothing
 * is left. RunFcMatch has CaptureOutput run the child process and hands its text to
 * ParseFcMatchAnswer, and a failure in either becomes nullopt, which moves the search on to the
 * known paths.
 */
#include "platform/render/font_locator.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char** environ;

namespace velkora {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFamily = "Noto Sans CJK KR";
constexpr const char* kAnswerFormat = "%{family}\t%{file}\t%{index}";

// Face 1 of Debian's collection is the Korean one; every face holds the Japanese glyphs as well.
const std::vector<FontFile> kDebianFiles = {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 1}};

// What a child process wrote on its standard output; nullopt when it could not start or failed.
std::optional<std::string> CaptureOutput(const char* program, std::vector<const char*> arguments) {
  int pipeEnds[2];
  // Close-on-exec keeps both pipe ends out of the child; the duplicate made on its standard output
  // does stay open there.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  arguments.insert(arguments.begin(), program);
  // The argument array that posix_spawnp takes must end with a null pointer.
  arguments.push_back(nullptr);
  pid_t child = 0;
  const int spawned =
      posix_spawnp(&child, program, &actions, nullptr, const_cast<char* const*>(arguments.data()), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end has to go before the loop below, or read would never report end of
  // file.
  close(pipeEnds[1]);
  std::string output;
  if (spawned == 0) {
    char buffer[4096];
    while (true) {
      const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
      if (got > 0) {
        output.append(buffer, static_cast<size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        break;
      }
    }
  }
  close(pipeEnds[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  // Waiting comes after the pipe is drained, since a child blocked on a full pipe would never
  // exit.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

}  // namespace

FontLocator::FontLocator() : FontLocator(&FontLocator::RunFcMatch, kDebianFiles) {}

FontLocator::FontLocator(AskFontconfig askFontconfig, std::vector<FontFile> knownFiles)
    : askFontconfig_(std::move(askFontconfig)), knownFiles_(std::move(knownFiles)) {}

FontFile FontLocator::Locate(const std::optional<std::string>& overridePath) const {
  std::error_code error;
  // A given path never falls back to another font: it is used or it throws.
  if (overridePath) {
    const fs::file_status status = fs::status(*overridePath, error);
    if (error) throw FontError(*overridePath + ": " + error.message());
    if (!fs::is_regular_file(status)) throw FontError(*overridePath + ": is not a font file");
    return {*overridePath, 0};
  }
  if (askFontconfig_) {
    // With an error code passed, a path that can't be examined counts as no file instead of
    // throwing.
    if (std::optional<FontFile> found = askFontconfig_(); found && fs::is_regular_file(found->path, error)) {
      return *found;
    }
  }
  for (const FontFile& file : knownFiles_) {
    if (fs::is_regular_file(file.path, error)) return file;
  }
  throw FontError(
      std::string("no font for Korean and Japanese text: install Noto Sans CJK (Debian: fonts-noto-cjk) "
                  "or pass --font FILE"));
}

std::optional<FontFile> FontLocator::RunFcMatch() {
  const std::optional<std::string> answer = CaptureOutput("fc-match", {"-f", kAnswerFormat, kFamily});
  return answer ? ParseFcMatchAnswer(*answer) : std::nullopt;
}

std::optional<FontFile> FontLocator::ParseFcMatchAnswer(std::string_view answer) {
  const size_t first = answer.find('\t');
  const size_t last = answer.rfind('\t');
  // Two separate tabs are required. "Noto Sans CJK KR\t/f.ttc\t1\n" splits into the family,
  // "/f.ttc" and, once the newline is trimmed, "1".
  if (first == std::string_view::npos || first == last) return std::nullopt;
  const std::string_view family = answer.substr(0, first);
  const std::string_view file = answer.substr(first + 1, last - first - 1);
  std::string_view index = answer.substr(last + 1);
  while (!index.empty() && (index.back() == '\n' || index.back() == '\r')) index.remove_suffix(1);
  if (family.find("Noto Sans CJK") == std::string_view::npos || file.empty()) return std::nullopt;
  FontFile found{std::string(file), 0};
  // An empty index keeps face 0; otherwise the whole text must be a non-negative number, so "1x"
  // and "-1" are both refused.
  if (!index.empty()) {
    auto [end, failure] = std::from_chars(index.data(), index.data() + index.size(), found.faceIndex);
    if (failure != std::errc() || end != index.data() + index.size() || found.faceIndex < 0) return std::nullopt;
  }
  return found;
}

}  // namespace velkora

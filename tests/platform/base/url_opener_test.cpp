/*
 * Checks which addresses count as web addresses, the opener that writes them to the log, the
 * shared current opener and the one that runs xdg-open. For the last, the fixture puts a script of
 * that name first on PATH, so no browser starts. The script leaves its arguments in a file, and
 * the test polls for that file because the script runs in a process of its own.
 */
#include "platform/url_opener.h"

#include "platform/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace velkora {
namespace {

TEST(UrlOpener, HandsOnOnlyWebAddresses) {
  struct Case {
    std::string url;
    bool web;
  };
  // An address needs the http or https scheme and a host, and may hold no blank or line break.
  // Shell characters such as `$` and `;` are accepted.
  const Case cases[] = {
      {"https://brindlemoor.example/velkora/terms", true},
      {"http://example.org", true},
      {"https://example.org/a?b=1&c=$(id);d", true},
      {"ftp://example.org", false},
      {"file:///etc/passwd", false},
      {"--help", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlOpener::IsWebAddress(c.url), c.web) << c.url;
}

TEST(UrlOpener, TheLoggingOpenerWritesTheAddressToTheLog) {
  std::vector<std::string> lines;
  Log::SetEchoToStderr(false);
  Log::SetSink([&](std::string_view line) { lines.emplace_back(line); });
  LoggingUrlOpener opener;
  EXPECT_TRUE(opener.Open("https://example.org/terms"));
  EXPECT_FALSE(opener.Open("javascript:alert(1)"));
  Log::SetSink(nullptr);
  Log::SetEchoToStderr(true);
  EXPECT_EQ(lines, (std::vector<std::string>{"Open in the browser: https://example.org/terms",
                                             "Not opened: \"javascript:alert(1)\" is not an http or https address"}));
}

TEST(UrlOpener, IsTheLoggingOneUnlessAnotherIsSet) {
  EXPECT_NE(dynamic_cast<LoggingUrlOpener*>(&UrlOpener::Current()), nullptr);
  XdgUrlOpener xdg;
  UrlOpener::SetCurrent(&xdg);
  EXPECT_EQ(&UrlOpener::Current(), &xdg);
  // Null brings the logging opener back; without it the current opener would still point at the
  // local `xdg` after the test.
  UrlOpener::SetCurrent(nullptr);
  EXPECT_NE(dynamic_cast<LoggingUrlOpener*>(&UrlOpener::Current()), nullptr);
}

// An xdg-open of our own on PATH writes the arguments it was given, one a line.
class XdgUrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("velkora_xdg_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path script = dir / "xdg-open";
    // Writes the number of arguments first, then the arguments. The file is filled under another
    // name and then renamed, so a reader that finds `args` finds it complete.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << (dir / "args.tmp").string() << "\"\nmv \""
                          << (dir / "args.tmp").string() << "\" \"" << (dir / "args").string() << "\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // Copied into a string because setenv may invalidate the pointer; an unset PATH gives null and
    // is kept as empty. The old entries stay behind the new one, since the script itself needs
    // `mv`.
    const char* path = std::getenv("PATH");
    oldPath = path ? path : "";
    ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", oldPath.c_str(), 1);
    std::filesystem::remove_all(dir);
  }
  std::string Arguments() {
    const std::filesystem::path file = dir / "args";
    // Waits at most 500 times 10 ms, five seconds. After that the text comes back empty and the
    // comparison fails instead of hanging.
    for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
  }

  std::filesystem::path dir;
  std::string oldPath;
};

TEST_F(XdgUrlOpenerTest, PassesTheAddressAsOneArgumentWithoutAShell) {
  XdgUrlOpener opener;
  // A shell would split this at `&` and `;` and run the `$(...)`, where `${IFS}` stands in for the
  // blank that an address may not hold. The leading count of 1 shows that it arrived as a single
  // argument.
  const std::string url = "https://example.org/a?b=1&c=$(touch${IFS}pwned);d='x'";
  ASSERT_TRUE(opener.Open(url));
  EXPECT_EQ(Arguments(), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(XdgUrlOpenerTest, RefusesWhatIsNotAWebAddressWithoutStartingAnything) {
  XdgUrlOpener opener;
  EXPECT_FALSE(opener.Open("--version"));
  // Gives a script started by mistake the time to write its file before the test looks for it.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(std::filesystem::exists(dir / "args"));
}

}  // namespace
}  // namespace velkora

/*
 * Checks where log lines go: to a file, to a sink and, with neither in place, to stderr. The log
 * is state shared by the whole process, so the fixture closes the file after each test and the
 * captures are scoped to the tests that use them. File tests write to a directory of their own,
 * close the log and then read back what is on disk, including the file set aside by rotation.
 */
#include "platform/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace velkora {
namespace {

class LogFileTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("velkora_log_" + std::to_string(::getpid()) + "_" +
                                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    // The log appends to an existing file, so leftovers from an earlier run under the same process
    // id would add lines.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // The log outlives the fixture; left open, it would carry the next test's lines into a file
    // already removed.
    Log::CloseFile();
    std::filesystem::remove_all(dir_);
  }

  static std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::filesystem::path dir_;
};

TEST_F(LogFileTest, LinesGoToTheFileAndTheSink) {
  LogCapture capture;
  ASSERT_TRUE(Log::OpenFile(dir_.string()));
  Log::Line("first");
  Log::Format("stage {} has {} enemies", 5, 12);
  Log::CloseFile();
  Log::Line("after closing");
  EXPECT_EQ(ReadLines(dir_ / "velkora.log"), (std::vector<std::string>{"first", "stage 5 has 12 enemies"}));
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"first", "stage 5 has 12 enemies", "after closing"}));
  EXPECT_EQ(capture.Count("stage"), 1);
}

TEST_F(LogFileTest, ReopeningAppends) {
  LogCapture capture;
  ASSERT_TRUE(Log::OpenFile(dir_.string()));
  Log::Line("one");
  // Opening again without closing first must keep the line already written.
  ASSERT_TRUE(Log::OpenFile(dir_.string()));
  Log::Line("two");
  Log::CloseFile();
  EXPECT_EQ(ReadLines(dir_ / "velkora.log"), (std::vector<std::string>{"one", "two"}));
}

TEST_F(LogFileTest, AMissingDirectoryIsRefused) {
  LogCapture capture;
  // The missing directories are not created, and the failed open must not stop lines from reaching
  // the sink.
  EXPECT_FALSE(Log::OpenFile((dir_ / "no" / "such").string()));
  Log::Line("still logged");
  EXPECT_EQ(capture.Count("still logged"), 1);
}

TEST_F(LogFileTest, RotatesPastTheLimitKeepingOneOldFile) {
  LogCapture capture;
  ASSERT_TRUE(Log::OpenFile(dir_.string()));
  const std::string line(1023, 'x');  // 1 KiB with its newline
  // Writes a 2-byte marker line and 1024 lines of 1024 bytes, 1,048,578 bytes in all, so the
  // marker shows which round a kept line came from.
  auto fill = [&](char mark) {
    Log::Line(std::string(1, mark));
    for (int i = 0; i < 1024; ++i) Log::Line(line);
  };
  fill('A');
  fill('B');
  Log::Line("last");
  Log::CloseFile();
  EXPECT_TRUE(std::filesystem::exists(dir_ / "velkora.log.1"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "velkora.log.2"));
  // The extra 1024 bytes allow for one full line beyond the limit.
  EXPECT_LE(std::filesystem::file_size(dir_ / "velkora.log"), static_cast<std::uintmax_t>(Log::kRotateBytes) + 1024);
  EXPECT_LE(std::filesystem::file_size(dir_ / "velkora.log.1"), static_cast<std::uintmax_t>(Log::kRotateBytes) + 1024);
  // The newest lines are in the live file; the rotated one holds the file before it, the oldest is gone.
  std::vector<std::string> live = ReadLines(dir_ / "velkora.log");
  std::vector<std::string> old = ReadLines(dir_ / "velkora.log.1");
  ASSERT_FALSE(live.empty());
  EXPECT_EQ(live.back(), "last");
  std::size_t total = live.size() + old.size();
  // 2 * 1025 + 1 = 2051 lines were written, so fewer on disk proves that the oldest file was
  // dropped and not merely renamed.
  EXPECT_LT(total, 2u * 1025u + 1u);
  EXPECT_GT(total, 1024u);
  for (const std::string& kept : live) EXPECT_TRUE(kept == line || kept == "B" || kept == "last") << kept;
  // The 'A' marker was the very first line, so it must have gone with the oldest file.
  for (const std::string& kept : old) EXPECT_NE(kept, "A");
}

TEST_F(LogFileTest, AnExistingLargeFileRotatesAtTheFirstLine) {
  {
    // The stream's own block closes it, so the full size is on disk before the log opens the file.
    std::ofstream big(dir_ / "velkora.log");
    big << std::string(static_cast<std::size_t>(Log::kRotateBytes) + 10, 'o') << '\n';
  }
  LogCapture capture;
  ASSERT_TRUE(Log::OpenFile(dir_.string()));
  Log::Line("fresh");
  Log::CloseFile();
  // The size found at opening counts towards the limit, so the old content moves aside before this
  // line is written.
  EXPECT_EQ(ReadLines(dir_ / "velkora.log"), std::vector<std::string>{"fresh"});
  EXPECT_GT(std::filesystem::file_size(dir_ / "velkora.log.1"), static_cast<std::uintmax_t>(Log::kRotateBytes));
}

TEST_F(LogFileTest, LinesFromManyThreadsStayWhole) {
  LogCapture capture;
  ASSERT_TRUE(Log::OpenFile(dir_.string()));
  Log::SetSink(nullptr);  // the capture's vector is not meant for several threads
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // t is captured by value because the loop goes on changing it while the thread runs.
    threads.emplace_back([t] {
      for (int i = 0; i < 500; ++i) Log::Format("thread {} line {} {}", t, i, std::string(40, 'z'));
    });
  }
  for (std::thread& thread : threads) thread.join();
  Log::CloseFile();
  std::vector<std::string> lines = ReadLines(dir_ / "velkora.log");
  ASSERT_EQ(lines.size(), 2000u);
  // A line cut or mixed with another would not end in its 40 z's, and the count of 4 * 500 above
  // catches lost or split lines.
  for (const std::string& line : lines) ASSERT_EQ(line.substr(line.size() - 40), std::string(40, 'z')) << line;
}

TEST(LogTest, ASinkMayLogWithoutDeadlock) {
  LogCapture capture;
  bool inside = false;
  std::vector<std::string> seen;
  // The sink is called again from inside itself, so the log may not hold a non-recursive lock
  // while calling it. The flag limits this to one nested line; without it the recursion would not
  // end.
  Log::SetSink([&](std::string_view line) {
    seen.emplace_back(line);
    if (!inside) {
      inside = true;
      Log::Line("from the sink");
    }
  });
  Log::Line("outer");
  // The sink refers to seen and inside, so it has to be removed before they go out of scope.
  Log::SetSink(nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"outer", "from the sink"}));
}

TEST(LogTest, CaptureEndsWithItsScope) {
  {
    LogCapture capture;
    Log::Line("captured");
    EXPECT_EQ(capture.Count("captured"), 1);
    capture.Clear();
    EXPECT_TRUE(capture.Lines().empty());
  }
  // With the capture gone, a line must reach stderr again with its newline.
  testing::internal::CaptureStderr();
  Log::Line("to stderr");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "to stderr\n");
}

}  // namespace
}  // namespace velkora

#pragma once
// The kill loop of the durability tests: a child that reports each step it has finished through a pipe
// is killed after a chosen number of reports and a little more time, so that the kill lands inside a
// later step.

#include "child_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <signal.h>
#include <thread>
#include <vector>

namespace velkora {

// Runs `body` in a child, waits for `reportsBeforeKill` of its reports and `extra` longer, then kills it.
// Appends to `reported` every report the child sent, those still in the pipe at the kill included. A
// child that ends by itself is a fatal failure, so call this inside ASSERT_NO_FATAL_FAILURE.
inline void KillAfterReports(const std::function<int(const NumberPipe&)>& body, int reportsBeforeKill,
                             std::chrono::microseconds extra, std::vector<uint64_t>& reported) {
  NumberPipe reports;
  ASSERT_TRUE(reports.Ok());
  ChildProcess child = ChildProcess::Start([&] {
    reports.CloseRead();
    return body(reports);
  });
  ASSERT_TRUE(child.Started());
  reports.CloseWrite();
  for (int i = 0; i < reportsBeforeKill; ++i) {
    std::optional<uint64_t> report = reports.Receive();
    ASSERT_TRUE(report.has_value()) << "the child ended by itself with " << child.Wait();
    reported.push_back(*report);
  }
  std::this_thread::sleep_for(extra);
  child.Kill();
  ASSERT_EQ(child.Wait(), 128 + SIGKILL) << "the child ended before the kill";
  while (std::optional<uint64_t> report = reports.Receive()) reported.push_back(*report);
}

}  // namespace velkora

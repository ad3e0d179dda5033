#pragma once
// Root may write wherever it likes, so a refused permission cannot be seen by a test run as root (as CI
// runs). There the check runs in a forked child that has given up root for the "nobody" user, on a
// folder handed over to that user first; anyone else runs it in place.

#include "child_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <grp.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace velkora {

inline constexpr uid_t kNobodyId = 65534;

// The text that `check` returns, computed by a user that permissions bind. `folder` and everything in
// it become that user's when the test runs as root.
inline std::string AsUnprivilegedUser(const std::filesystem::path& folder, const std::function<std::string()>& check) {
  if (geteuid() != 0) return check();
  std::error_code ec;
  lchown(folder.c_str(), kNobodyId, kNobodyId);
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    lchown(it->path().c_str(), kNobodyId, kNobodyId);
  }
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "cannot make a pipe to the unprivileged child";
    return {};
  }
  ChildProcess child = ChildProcess::Start([&] {
    close(fds[0]);
    if (setgroups(0, nullptr) != 0 || setgid(kNobodyId) != 0 || setuid(kNobodyId) != 0) return 3;
    const std::string text = check();
    return write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 4;
  });
  close(fds[1]);
  std::string text;
  char buffer[512];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof(buffer))) > 0) text.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  EXPECT_EQ(child.Wait(), 0) << "the unprivileged child could not drop root or report";
  return text;
}

}  // namespace velkora

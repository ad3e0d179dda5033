#pragma once
// Helpers for the tests that need a second process: a forked child running a function, and a pipe of
// 64-bit numbers between the two.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace velkora {

// A pipe that carries whole uint64_t values, one write each, so a reader never sees half a number.
class NumberPipe {
 public:
  NumberPipe() {
    if (pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
  }
  NumberPipe(const NumberPipe&) = delete;
  NumberPipe& operator=(const NumberPipe&) = delete;
  ~NumberPipe() {
    CloseRead();
    CloseWrite();
  }

  bool Ok() const { return fds_[0] >= 0; }
  void CloseRead() { CloseEnd(0); }
  void CloseWrite() { CloseEnd(1); }

  bool Send(uint64_t value) const { return write(fds_[1], &value, sizeof(value)) == sizeof(value); }
  // nullopt once every writer has closed its end (or died).
  std::optional<uint64_t> Receive() const {
    uint64_t value = 0;
    ssize_t n;
    while ((n = read(fds_[0], &value, sizeof(value))) < 0 && errno == EINTR) {
    }
    if (n != sizeof(value)) return std::nullopt;
    return value;
  }

 private:
  void CloseEnd(int end) {
    if (fds_[end] >= 0) close(fds_[end]);
    fds_[end] = -1;
  }

  int fds_[2] = {-1, -1};
};

class ChildProcess {
 public:
  // Runs `body` in a forked child that ends with its result (2 after printing an escaped exception) and
  // never returns into the test framework.
  static ChildProcess Start(const std::function<int()>& body) {
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
      int code = 2;
      try {
        code = body();
      } catch (const std::exception& e) {
        std::fprintf(stderr, "child: %s\n", e.what());
      }
      _exit(code);
    }
    return ChildProcess(pid);
  }

  ChildProcess(ChildProcess&& other) noexcept : pid_(std::exchange(other.pid_, -1)) {}
  ChildProcess& operator=(ChildProcess&&) = delete;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() {
    if (pid_ > 0) {
      Kill();
      Wait();
    }
  }

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  void Kill() const { kill(pid_, SIGKILL); }
  // The exit code, or 128 + the signal that ended the child.
  int Wait() {
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
  }

 private:
  explicit ChildProcess(pid_t pid) : pid_(pid) {}

  pid_t pid_;
};

}  // namespace velkora

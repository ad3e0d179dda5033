#include "platform/out_of_memory.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <unistd.h>

namespace velkora {

namespace {

const char* stoppingProgram = "velkora";

void WriteAll(const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    ssize_t written = write(STDERR_FILENO, text, left);
    if (written <= 0) return;
    text += written;
    left -= static_cast<size_t>(written);
  }
}

// Only system calls here: the allocator has nothing left to give.
[[noreturn]] void Stop() {
  WriteAll(stoppingProgram);
  WriteAll(": out of memory\n");
  _exit(1);
}

}  // namespace

void StopWhenOutOfMemory(const char* program) {
  stoppingProgram = program;
  std::set_new_handler(Stop);
}

}  // namespace velkora

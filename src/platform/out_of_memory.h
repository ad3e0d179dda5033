#pragma once
// What the program does when memory runs out: it prints "<program>: out of memory" and exits with code 1
// at once. Nothing runs after the failed allocation, no destructor either, so a store is left exactly as
// its last completed flush made it and never half written.

namespace velkora {

// Installs the stop as the allocation failure handler; `program` must outlive the process.
void StopWhenOutOfMemory(const char* program);

}  // namespace velkora

#pragma once
// The one failure type of the store, the data dir and the instance lock. `what()` is a single line that
// names the file or folder concerned, ready for `velkora` to print before it exits with code 1.

#include <stdexcept>
#include <string>

namespace velkora {

class StoreError : public std::runtime_error {
 public:
  // Whether the file system had no room left (a full disk, a quota, a file size limit): the one cause a
  // player can mend by freeing space.
  enum class Cause { Other, NoSpace };

  explicit StoreError(const std::string& message, Cause cause = Cause::Other)
      : std::runtime_error(message), cause_(cause) {}

  Cause GetCause() const { return cause_; }

 private:
  Cause cause_;
};

}  // namespace velkora

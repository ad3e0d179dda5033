#pragma once
// The one failure type of the store, the data dir and the instance lock. `what()` is a single line that
// names the file or folder concerned, ready for `velkora` to print before it exits with code 1.

#include <stdexcept>

namespace velkora {

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace velkora

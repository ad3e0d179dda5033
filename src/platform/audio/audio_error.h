#pragma once
// The failure of reading a sound file or opening the sound device; `what()` is one line that names the
// file or the device and says why.

#include <stdexcept>

namespace velkora {

class AudioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace velkora

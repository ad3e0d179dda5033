#pragma once
// A text that comes with the content, with the name of the file it was read from, so a fault in it can
// name where it stands.

#include <string>

namespace velkora {

struct TextAsset {
  std::string name;
  std::string text;
};

}  // namespace velkora

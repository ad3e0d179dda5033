#pragma once
// The small pieces the simulator's JSON reports are written with.

#include <string>

namespace velkora {

// `text` as a JSON string, quotes included.
std::string JsonString(const std::string& text);
// Three decimals are more than a mean of a few runs can tell.
double Round3(double value);

}  // namespace velkora

#pragma once
// Checks of command-line values that say in a few words what a value must be, where CLI11's own name
// a range of 309 digits or let a negative number wrap around.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

namespace velkora {

// A number of 0 or more ("-1" is refused with "must be 0 or more").
inline CLI::Validator ZeroOrMore() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size()) return "\"" + text + "\" is not a number";
        return value >= 0 ? std::string() : "must be 0 or more, not " + text;
      },
      "NUMBER >= 0");
}

// A whole number of 0 or more written with digits only, so "-3" is not taken for 2^64 - 3.
inline CLI::Validator WholeNumber() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
          return std::isdigit(c) != 0;
        });
        return digits ? std::string() : "must be a whole number of 0 or more, not " + text;
      },
      "N >= 0");
}

}  // namespace velkora

#pragma once
// Standard Base64 (RFC 4648 alphabet "A-Z a-z 0-9 + /", '=' padding, no line breaks), the text form of
// every stored record. Decoding is strict: a stored text is either exactly what an encoder writes or an
// error, so a damaged record is never half-read.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velkora {

// A text that is not canonical Base64. `what()` names the character position and the fault.
class Base64Error : public std::runtime_error {
 public:
  Base64Error(std::string reason, size_t position);
  const std::string& Reason() const { return reason_; }
  size_t Position() const { return position_; }

 private:
  std::string reason_;
  size_t position_;
};

std::string EncodeBase64(std::span<const uint8_t> bytes);
// Appends the text to `out` (no allocation beyond the growth of `out`).
void EncodeBase64(std::span<const uint8_t> bytes, std::string& out);

// Refuses, with a Base64Error: a length that is not a multiple of 4, any character outside the alphabet
// (white space included), '=' anywhere but the last one or two places, and padding bits that are not
// zero (a text no encoder writes).
std::vector<uint8_t> DecodeBase64(std::string_view text);
// Appends the bytes to `out`, which is left as it was when the text is refused.
void DecodeBase64(std::string_view text, std::vector<uint8_t>& out);
// The most bytes a text of `chars` characters decodes to.
constexpr size_t Base64DecodedCapacity(size_t chars) { return chars / 4 * 3; }
// Writes the bytes to the start of `out` and returns how many, for a caller that keeps its buffer (and
// so pays no zero-filling) between texts. `out` holds at least Base64DecodedCapacity(text.size()) bytes
// (std::length_error otherwise); after a refusal its contents are unspecified.
size_t DecodeBase64Into(std::string_view text, std::span<uint8_t> out);

}  // namespace velkora

#pragma once
// UTF-8 as the interface reads it: every byte sequence decodes to something (a broken sequence is
// U+FFFD, one per maximal invalid subpart as the Unicode standard recommends) and no helper reads past
// the end of its input.

#include <cstddef>
#include <string>
#include <string_view>

namespace velkora {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct Utf8Step {
  char32_t codePoint = kReplacementCharacter;
  std::size_t length = 0;  // bytes consumed; at least 1 unless `offset` was at or past the end
};

// The code point that starts at `offset`. Overlong forms, surrogates, values above U+10FFFF and cut
// sequences all give U+FFFD.
Utf8Step DecodeUtf8(std::string_view text, std::size_t offset);
std::u32string DecodeUtf8(std::string_view text);
std::size_t CountCodePoints(std::string_view text);

// Appends the encoding of `codePoint`; surrogates and values above U+10FFFF are written as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);
std::string EncodeUtf8(std::u32string_view codePoints);

// The longest prefix with at most `maxCodePoints` code points (each U+FFFD of a broken sequence counts
// as one), or with at most `maxBytes` bytes, never cutting a sequence in two.
std::string_view TruncateCodePoints(std::string_view text, std::size_t maxCodePoints);
std::string_view TruncateBytes(std::string_view text, std::size_t maxBytes);

}  // namespace velkora

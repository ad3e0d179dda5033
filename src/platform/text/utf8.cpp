/*
 * Decodes and encodes UTF-8 one code point at a time. The single-step decoder does all the
 * validation, and whole-string decoding, counting and both truncations advance by the length it
 * reports, so they agree on where a broken sequence ends. Inside the text that length is at least
 * 1, which is what lets their loops finish.
 */
#include "platform/text/utf8.h"

namespace velkora {

Utf8Step DecodeUtf8(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return Utf8Step{kReplacementCharacter, 0};
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[offset + i]); };
  unsigned char lead = byte(0);
  if (lead < 0x80) return Utf8Step{lead, 1};

  // The range the second byte must fall in excludes overlong forms, surrogates and values above
  // U+10FFFF, so every later byte only has to be a plain continuation byte.
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  char32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // The lead byte's payload bits start the code and each later byte shifts in six more. E2 82 AC
    // starts at 2, becomes 0x82, then 0x20AC.
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    // Bytes 80 to C1 and F5 to FF cannot start a sequence, so one is consumed and decoding resumes
    // at the next.
    return Utf8Step{kReplacementCharacter, 1};
  }

  for (std::size_t i = 1; i < length; ++i) {
    if (offset + i >= text.size()) return Utf8Step{kReplacementCharacter, i};
    unsigned char next = byte(i);
    // Consuming only i bytes leaves the offending one to start the next step: E2 82 41 gives
    // U+FFFD with length 2, then 'A'.
    if (next < low || next > high) return Utf8Step{kReplacementCharacter, i};
    code = (code << 6) | (next & 0x3F);
    // The narrowed range holds for the second byte only.
    low = 0x80;
    high = 0xBF;
  }
  return Utf8Step{code, length};
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  // Every step consumes at least one byte, so the byte count is an upper bound on the code points.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    Utf8Step step = DecodeUtf8(text, i);
    out += step.codePoint;
    i += step.length;
  }
  return out;
}

std::size_t CountCodePoints(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) i += DecodeUtf8(text, i).length;
  return count;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) codePoint = kReplacementCharacter;
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and the low six bits are 0x29.
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

std::string EncodeUtf8(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (char32_t c : codePoints) AppendUtf8(out, c);
  return out;
}

std::string_view TruncateCodePoints(std::string_view text, std::size_t maxCodePoints) {
  std::size_t end = 0;
  for (std::size_t count = 0; end < text.size() && count < maxCodePoints; ++count) end += DecodeUtf8(text, end).length;
  return text.substr(0, end);
}

std::string_view TruncateBytes(std::string_view text, std::size_t maxBytes) {
  std::size_t end = 0;
  while (end < text.size()) {
    std::size_t next = end + DecodeUtf8(text, end).length;
    // Tested before `end` moves, so a two-byte character with maxBytes 1 yields an empty prefix.
    if (next > maxBytes) break;
    end = next;
  }
  return text.substr(0, end);
}

}  // namespace velkora

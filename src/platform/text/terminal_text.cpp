/*
 * Copies spaces through and handles each word between them, cutting an overlong one before its
 * control bytes are escaped.
 */
#include "platform/text/terminal_text.h"

#include "platform/text/utf8.h"

#include <fmt/format.h>

namespace velkora {

namespace {

void AppendEscaped(std::string& out, std::string_view word) {
  for (char c : word) {
    // Unsigned, so that UTF-8 bytes from 0x80 up never compare as below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      out += fmt::format("\\x{:02x}", byte);
    } else {
      out += c;
    }
  }
}

}  // namespace

std::string TerminalText(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      out += text[i++];
      continue;
    }
    size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(i, end - i);
    // Measured before escaping: 200 bytes of 0x01 pass whole and show as 800 characters.
    if (word.size() > kMaxShownWord) {
      const std::string_view kept = TruncateBytes(word, kMaxShownWord);
      AppendEscaped(out, kept);
      // A two-byte character ending a 201-byte word is dropped whole: 199 kept, "+2".
      out += fmt::format("…(+{} bytes)", word.size() - kept.size());
    } else {
      AppendEscaped(out, word);
    }
    i = end;
  }
  return out;
}

}  // namespace velkora

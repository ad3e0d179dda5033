#pragma once
// Messages that quote what a user wrote (a script's words, a file name) go to a terminal: control bytes
// could move its cursor or change its colours, and a word of megabytes would bury the message. Shown
// text escapes every control byte and cuts each overlong word.

#include <cstddef>
#include <string>
#include <string_view>

namespace velkora {

// Longest run of non-blank bytes shown whole; longer ones keep this many bytes (never half a UTF-8
// sequence) and say how much was left out.
inline constexpr std::size_t kMaxShownWord = 200;

// `text` with tab, newline and the other control bytes written as \t, \n and \xNN, and every word past
// kMaxShownWord bytes cut: "abc…(+1048493 bytes)".
std::string TerminalText(std::string_view text);

}  // namespace velkora

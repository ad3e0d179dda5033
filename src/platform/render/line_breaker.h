#pragma once
// Where a text's lines end inside a box of a given width, for English, Korean and Japanese alike:
// English and Korean break between words (at spaces); Japanese and Chinese, which have no spaces, between
// any two characters except before closing marks and small kana or after opening marks. A word wider
// than the box is cut between characters, so nothing is ever lost past the right edge.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velkora {

// Width of a run of UTF-8 text in whatever unit the caller lays out in.
using MeasureText = std::function<float(std::string_view)>;

// The lines of `text` no wider than `maxWidth`, or split only at line feeds when `maxWidth` is 0 or
// less. Spaces where a line was broken are dropped; broken UTF-8 comes out as U+FFFD. Every line holds at
// least one character, even where that one alone is too wide.
std::vector<std::string> BreakLines(std::string_view text, float maxWidth, const MeasureText& measure);

}  // namespace velkora

#pragma once
// The argument of `click Class.Operation(ARG)`: which bound button a script means when several carry
// one operation (the sort buttons 1 to 4, the ten trap slots), written as a script writes it.

#include "platform/scene/component_type.h"

#include <optional>
#include <string>
#include <string_view>

namespace velkora {

// `text` between the brackets, blanks trimmed: a whole number (an int), a number with a point or an
// exponent (a float), true or false, or a quoted text with \n, \" and \\ escapes. Nullopt, with `why`
// set, when it is none of these.
std::optional<OperationArg> ParseClickArg(std::string_view text, std::string* why);

// The argument as a script would write it: 2, 2.5, "trap1", false.
std::string ClickArgText(const OperationArg& arg);

// `NAME(ARG)`, or NAME alone when no argument is given.
std::string ClickName(std::string_view name, const OperationArg& arg);

// Whether a button that passes `passed` is the one the script asks for with `wanted`: the same text or
// truth value, or the same number whether either side is an int or a float.
bool ClickArgMatches(const OperationArg& wanted, const OperationArg& passed);

}  // namespace velkora

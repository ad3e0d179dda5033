#pragma once
// One line of a scenario script, as the parser reads it and the driver runs it, and a whole script.

#include "platform/geometry.h"
#include "platform/scene/component_type.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkora {

enum class ScriptOp {
  Wait,
  Frames,
  WaitUntil,
  Click,
  ClickText,
  Type,
  Touch,
  Drag,
  Key,
  Expect,
  Screenshot,
  Dump,
  Pause,
  Resume,
  Quit
};

// What `expect` and `wait-until` look at.
enum class ScriptCheck { Visible, Hidden, Gone, Text, NoText, Popup, State, Record, Stored, Sound, Music };

// "visible", "no-text", ... as scripts spell them.
std::string_view ScriptCheckName(ScriptCheck check);

struct ScriptCommand {
  ScriptOp op = ScriptOp::Wait;
  int line = 0;
  ScriptCheck check = ScriptCheck::Visible;  // expect, wait-until
  // NAME, STATE, CUE, a record's PATH, a FILE, or the key's name.
  std::string name;
  // A quoted TEXT (unescaped), or a record's VALUE as written.
  std::string text;
  // click NAME(ARG): the argument the pressed button's binding passes; none for a plain click NAME.
  OperationArg arg;
  double seconds = 0.0;  // wait; wait-until's time-out
  int64_t frames = 0;
  Vec2 from;  // touch, drag
  Vec2 to;    // drag

  bool operator==(const ScriptCommand&) const = default;
};

struct Script {
  std::string file;  // as named on the command line; failures start with it
  // From `seed` and `now` at the head of the script: they fix the start, so they come before the rest.
  std::optional<uint64_t> seed;
  std::optional<std::string> now;
  std::vector<ScriptCommand> commands;
};

}  // namespace velkora

#pragma once
// What the event system tells the widget that has the keyboard focus (an input field being edited).

#include <string_view>

namespace velkora {

// The keys the interface reacts to; everything else stays with the game (Escape is the back key).
enum class UiKey { Enter, Backspace, Delete, Left, Right, Home, End };

enum class KeyResult {
  Ignored,
  Handled,
  Release,  // handled, and the widget gives up the focus (Enter ends an edit)
};

// Focus comes with a press on the object (or a descendant) and goes with a press elsewhere, with the
// object being hidden, or with a Release.
class SelectHandler {
 public:
  virtual ~SelectHandler() = default;
  virtual void OnSelect() = 0;
  virtual void OnDeselect() = 0;
};

class TextInputHandler {
 public:
  virtual ~TextInputHandler() = default;
  // Committed text from the input layer (SDL text input), UTF-8.
  virtual void OnTextInput(std::string_view utf8) = 0;
  virtual KeyResult OnKey(UiKey key) = 0;
};

}  // namespace velkora

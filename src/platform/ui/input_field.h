#pragma once
// A one-line text entry. A press on it takes the keyboard focus and starts an edit: typed text (SDL
// text input, through the input layer and the event system) goes in at the caret, Backspace and
// Delete remove a character, Left, Right, Home and End move the caret. Enter, a press elsewhere, or the
// field being hidden ends the edit and calls `onEndEdit`, which passes the content to an operation that
// takes a string (or its number to one that takes an int).
//
// With integer content only digits go in, and a minus sign in front; that is what the stage screen's
// field takes. Text set by code is kept as given. While editing, `textComponent` shows the content
// with a caret mark; `placeholder` shows while the content is empty and no edit runs.
//
// With `selectAllOnFocus`, an edit starts with the whole content selected, shown in `selectionColor`:
// what is typed then replaces it, Backspace and Delete clear it, and a caret key keeps the content and
// moves the caret as it says.

#include "platform/geometry.h"
#include "platform/scene/component.h"
#include "platform/ui/keyboard_events.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_event.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velkora {

class Text;

enum class InputContentType : int32_t { Standard = 0, IntegerNumber = 1 };

class InputField final : public Component,
                         public PointerDownHandler,
                         public SelectHandler,
                         public TextInputHandler,
                         public UiEventSource {
  VELKORA_COMPONENT(InputField)

 public:
  static constexpr std::string_view kCaret = "|";

  bool interactable = true;
  Ref<Text> textComponent;  // null: the first Text among the field's descendants
  Ref<GameObject> placeholder;
  InputContentType contentType = InputContentType::Standard;
  int32_t characterLimit = 0;  // in code points; 0 for none
  bool selectAllOnFocus = false;
  Color selectionColor{0.55f, 0.75f, 1.0f, 1.0f};
  UiEvent onEndEdit;

  void Fields(FieldVisitor& v) override;

  const std::string& GetText() const { return text_; }
  // Replaces the content and puts the caret at its end; no event.
  void SetText(std::string text);
  // The content as a whole number, when it is one that fits in 32 bits.
  std::optional<int32_t> IntValue() const;

  bool IsEditing() const { return editing_; }
  // The whole content is selected (selectAllOnFocus, before the first key of the edit).
  bool IsAllSelected() const { return allSelected_; }
  // Byte offset of the caret in the content, always at a code-point boundary.
  size_t CaretPosition() const { return caret_; }
  bool IsInteractable() const;

  void Awake() override;
  void OnDisable() override;

  void OnPointerDown(const PointerEvent& event) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(std::string_view utf8) override;
  KeyResult OnKey(UiKey key) override;
  void ListEvents(std::vector<std::pair<std::string_view, const UiEvent*>>& out) const override;

 private:
  bool Accepts(char32_t codePoint, size_t at) const;
  void EndEdit();
  void RefreshDisplay();
  Text* Display() const;

  std::string text_;
  size_t caret_ = 0;
  bool editing_ = false;
  bool allSelected_ = false;
  Color displayColor_;  // the display's own colour, while the selection shows in another
  bool colorHeld_ = false;
};

}  // namespace velkora

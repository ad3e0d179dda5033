/*
 * Edits one line of UTF-8 text, kept as bytes with a byte offset for the caret, and mirrors it
 * into a Text. An edit opens in OnSelect and closes through EndEdit, reached from OnDeselect or
 * OnDisable; typed text and keys outside that span are ignored. The handlers change the content,
 * caret and selection first and then call RefreshDisplay, which derives the shown string, its
 * colour and the placeholder from them. The caret must stay on a character boundary, since
 * insertions and erasures start from it.
 */
#include "platform/ui/input_field.h"

#include "platform/scene/game_object.h"
#include "platform/text/utf8.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

#include <charconv>

namespace velkora {

namespace {

constexpr EnumName kContentTypeNames[] = {{"Standard", static_cast<int32_t>(InputContentType::Standard)},
                                          {"IntegerNumber", static_cast<int32_t>(InputContentType::IntegerNumber)}};

// Bytes of the form 10xxxxxx continue a character. In é, stored as C3 A9, A9 masks to 80 and
// continues, while C3 masks to C0 and starts one.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

void InputField::Fields(FieldVisitor& v) {
  v("interactable", interactable);
  v("textComponent", textComponent);
  v("placeholder", placeholder);
  v("contentType", contentType, kContentTypeNames);
  v("characterLimit", characterLimit);
  v("selectAllOnFocus", selectAllOnFocus);
  v("selectionColor", selectionColor);
  v("text", text_);
  v("onEndEdit", onEndEdit.bindings);
}

void InputField::SetText(std::string text) {
  text_ = std::move(text);
  caret_ = text_.size();
  RefreshDisplay();
}

std::optional<int32_t> InputField::IntValue() const {
  int32_t value = 0;
  const char* end = text_.data() + text_.size();
  // Parsing stops at the first byte that does not fit, so "12a" ends early and gives no value;
  // 2147483648 is out of range and gives none either.
  auto [stop, error] = std::from_chars(text_.data(), end, value);
  if (text_.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

bool InputField::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(gameObject()); }

void InputField::Awake() {
  onEndEdit.Bind(*this, "onEndEdit");
  // Fields hands the content to the visitor without moving the caret, so it is put at the end
  // here.
  caret_ = text_.size();
  RefreshDisplay();
}

void InputField::OnDisable() {
  if (!editing_) return;
  // A field on its way out (a scene reload) tells no screen of an edit nobody will see the end of.
  if (gameObject().IsBeingDestroyed()) {
    editing_ = false;
    return;
  }
  // Hiding the field takes its focus away, and that ends the edit as any focus loss does.
  EndEdit();
}

void InputField::OnPointerDown(const PointerEvent&) {
  // Without the font's metrics a press cannot tell one character from another; it puts the caret last.
  if (!editing_) return;
  caret_ = text_.size();
  RefreshDisplay();
}

void InputField::OnSelect() {
  if (editing_ || !IsInteractable()) return;
  editing_ = true;
  caret_ = text_.size();
  if (selectAllOnFocus && !text_.empty()) {
    allSelected_ = true;
    // The colour is saved before RefreshDisplay paints over it, and only when none is held; a
    // second save could take selectionColor for the display's own.
    if (const Text* display = Display(); display && !colorHeld_) {
      displayColor_ = display->color;
      colorHeld_ = true;
    }
  }
  RefreshDisplay();
}

void InputField::OnDeselect() {
  if (editing_) EndEdit();
}

bool InputField::Accepts(char32_t codePoint, size_t at) const {
  if (codePoint < 0x20 || codePoint == 0x7F || codePoint == kReplacementCharacter) return false;
  if (contentType == InputContentType::IntegerNumber) {
    // No digit goes ahead of a leading minus: with "-5" and the caret at 0, typing 3 would make
    // "3-5".
    if (codePoint >= '0' && codePoint <= '9') return !(at == 0 && !text_.empty() && text_[0] == '-');
    return codePoint == '-' && at == 0 && (text_.empty() || text_[0] != '-');
  }
  return true;
}

void InputField::OnTextInput(std::string_view utf8) {
  if (!editing_) return;
  if (allSelected_) {
    allSelected_ = false;
    text_.clear();
    caret_ = 0;
  }
  size_t count = CountCodePoints(text_);
  for (size_t offset = 0; offset < utf8.size();) {
    Utf8Step step = DecodeUtf8(utf8, offset);
    offset += step.length;
    // Tested before each character, so long input is cut rather than refused: with standard
    // content, a limit of 3 and "ab" present, typing "cde" leaves "abc".
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
    if (!Accepts(step.codePoint, caret_)) continue;
    std::string encoded;
    AppendUtf8(encoded, step.codePoint);
    text_.insert(caret_, encoded);
    caret_ += encoded.size();
    ++count;
  }
  RefreshDisplay();
}

KeyResult InputField::OnKey(UiKey key) {
  if (!editing_) return KeyResult::Ignored;
  // Caret keys drop the selection and go on to the switch, starting from the end of the content:
  // Left on a selected "abc" lands before the c.
  if (allSelected_ && key != UiKey::Enter) {
    allSelected_ = false;
    if (key == UiKey::Backspace || key == UiKey::Delete) {
      text_.clear();
      caret_ = 0;
      RefreshDisplay();
      return KeyResult::Handled;
    }
  }
  switch (key) {
    case UiKey::Enter:
      return KeyResult::Release;
    case UiKey::Backspace:
      if (caret_ > 0) {
        // Backs up to the character's first byte, so a two-byte é goes whole.
        size_t start = caret_ - 1;
        while (start > 0 && IsContinuationByte(text_[start])) --start;
        text_.erase(start, caret_ - start);
        caret_ = start;
      }
      break;
    case UiKey::Delete:
      if (caret_ < text_.size()) text_.erase(caret_, DecodeUtf8(text_, caret_).length);
      break;
    case UiKey::Left:
      while (caret_ > 0) {
        --caret_;
        if (!IsContinuationByte(text_[caret_])) break;
      }
      break;
    case UiKey::Right:
      if (caret_ < text_.size()) caret_ += DecodeUtf8(text_, caret_).length;
      break;
    case UiKey::Home:
      caret_ = 0;
      break;
    case UiKey::End:
      caret_ = text_.size();
      break;
  }
  RefreshDisplay();
  return KeyResult::Handled;
}

void InputField::ListEvents(std::vector<std::pair<std::string_view, const UiEvent*>>& out) const {
  out.emplace_back("onEndEdit", &onEndEdit);
}

void InputField::EndEdit() {
  // Cleared before the event goes out, so a handler sees a finished edit, and a deselect that
  // comes after OnDisable does not report the end twice.
  editing_ = false;
  allSelected_ = false;
  RefreshDisplay();
  onEndEdit.Invoke(gameObject(), OperationArg(text_));
}

Text* InputField::Display() const {
  if (Text* text = textComponent.Get()) return text;
  const GameObject* hint = placeholder.Get();
  for (Text* text : gameObject().GetComponentsInChildren<Text>(true)) {
    // The placeholder's own Text is passed over: RefreshDisplay hides the placeholder during an
    // edit, and the typed content would vanish with it.
    bool inHint = hint && (&text->gameObject() == hint || text->gameObject().IsDescendantOf(*hint));
    if (!inHint) return text;
  }
  return nullptr;
}

void InputField::RefreshDisplay() {
  if (Text* display = Display()) {
    if (allSelected_) {
      display->color = selectionColor;
    } else if (colorHeld_) {
      display->color = displayColor_;
      colorHeld_ = false;
    }
    if (editing_) {
      // The mark goes into a copy and leaves the content alone: "12" with the caret at 1 shows as
      // "1|2".
      std::string shown = text_;
      shown.insert(caret_, kCaret);
      display->SetText(std::move(shown));
    } else {
      display->SetText(text_);
    }
  }
  if (GameObject* hint = placeholder.Get()) {
    bool show = !editing_ && text_.empty();
    if (hint->ActiveSelf() != show) hint->SetActive(show);
  }
}

}  // namespace velkora

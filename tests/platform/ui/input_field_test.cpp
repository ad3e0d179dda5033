/*
 * Types into a number field through the event system and checks the content, the shown text with
 * its caret, the placeholder and the operation called when the edit ends. A press on the field
 * starts an edit, text and keys then go to it, and Enter, a press elsewhere or hiding the field
 * ends it and calls the onEndEdit bindings. The world is a plain struct apart from the test
 * fixture, so a test with a table of cases can build a fresh one per case and carry no focus or
 * content over.
 */
#include "platform/ui/input_field.h"

#include "platform/log.h"
#include "platform/ui/text.h"
#include "ui_receiver.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velkora {
namespace {

using test::Receiver;

// A stage-number field at (100, 100, 200x50) with its text and a placeholder, on a screen that
// receives its end of edit; a button-less panel elsewhere to press for focus loss.
struct StageField : test::UiWorld {
  StageField() {
    Panel("Elsewhere", nullptr, {600, 100, 200, 200});
    // The receiver and the field share this object, so a binding with a null target reaches the
    // receiver.
    object = Panel("StageInput", nullptr, {100, 100, 200, 50});
    receiver = object->AddComponent<Receiver>();
    GameObject* shown = Place("Text", object, {0, 0, 200, 50});
    display = shown->AddComponent<Text>();
    hint = Place("Placeholder", object, {0, 0, 200, 50});
    hint->AddComponent<Text>()->text = "ui_stage_hint";
    // The scope lasts to the end of the constructor, so the field wakes with its placeholder and
    // content type already set.
    Scene::ConstructionScope scope(scene);
    field = object->AddComponent<InputField>();
    field->placeholder = hint;
    field->contentType = InputContentType::IntegerNumber;
  }
  void Bind(std::string operation) {
    // The argument members stay at zero and empty; the content of the field is what the operation
    // receives when the edit ends.
    field->onEndEdit.bindings.push_back({{}, "Receiver", std::move(operation), 0, 0.0f, ""});
  }
  void Focus() {
    // The field covers 100 to 300 in x and 100 to 150 in y, so this press lands on it.
    Events().PointerDown({150, 120});
    Events().PointerUp({150, 120});
  }
  void Type(std::string_view text) {
    // Text goes nowhere without an edit, so the field is pressed first.
    Focus();
    Events().TextInput(text);
  }

  GameObject* object = nullptr;
  Receiver* receiver = nullptr;
  Text* display = nullptr;
  GameObject* hint = nullptr;
  InputField* field = nullptr;
};

// The fixture has a world of its own as well; tests that loop over cases mostly use a local
// StageField and leave this one alone.
class InputFieldTest : public ::testing::Test, public StageField {};

TEST_F(InputFieldTest, IntegerContentTakesDigitsAndALeadingMinusOnly) {
  struct Case {
    std::string typed;
    std::string content;
    int32_t limit;
  };
  // Characters that do not fit are dropped one by one and the rest is kept: "3.5" becomes 35, and
  // in "--1" the second minus goes because it is not leading. A limit of 0 means no limit. The
  // minus counts towards a limit, so "-12" with limit 2 gives "-1".
  const std::vector<Case> cases = {
      {"37", "37", 0},  {"12a3", "123", 0}, {"-5", "-5", 0},       {"5-", "5", 0},      {"--1", "-1", 0},
      {"3.5", "35", 0}, {" 7\n", "7", 0},   {"스테이지9", "9", 0}, {"12345", "123", 3}, {"-12", "-1", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    StageField t;
    t.field->characterLimit = c.limit;
    t.Type(c.typed);
    EXPECT_EQ(t.field->GetText(), c.content);
  }
}

TEST_F(InputFieldTest, StandardContentTakesAnyPrintableText) {
  field->contentType = InputContentType::Standard;
  field->characterLimit = 4;
  // The tab and the invalid byte are dropped, then the limit of 4 cuts off "cd". The limit counts
  // characters: the result is 4 characters but 8 bytes. The literal is split because c and d are
  // hex digits and would otherwise be read as part of the \xff escape.
  Type(
      "가나\tab\xff"
      "cd");
  EXPECT_EQ(field->GetText(), "가나ab");
  Events().Key(UiKey::Backspace);  // removes a whole character, not a byte of it
  Events().Key(UiKey::Backspace);
  Events().Key(UiKey::Backspace);
  EXPECT_EQ(field->GetText(), "가");
}

TEST_F(InputFieldTest, TheCaretMovesAndEditsByCharacters) {
  field->contentType = InputContentType::Standard;
  Type("日本");
  Events().Key(UiKey::Left);
  Events().TextInput("x");
  EXPECT_EQ(field->GetText(), "日x本");
  // The caret is drawn into the shown text as a bar but is never part of the content.
  EXPECT_EQ(display->text, "日x|本");
  Events().Key(UiKey::Home);
  Events().Key(UiKey::Delete);
  EXPECT_EQ(field->GetText(), "x本");
  Events().Key(UiKey::End);
  Events().Key(UiKey::Right);  // already at the end
  Events().TextInput("!");
  EXPECT_EQ(field->GetText(), "x本!");
  // The caret position is a byte offset: "x本!" has 3 characters and 5 bytes, so the end is 5.
  EXPECT_EQ(field->CaretPosition(), field->GetText().size());
}

TEST_F(InputFieldTest, SelectAllOnFocusLetsTypingReplaceTheContent) {
  struct Case {
    const char* name;
    UiKey key;
    bool keyFirst;
    std::string typed;
    std::string content;
  };
  // A key is pressed only where keyFirst is true, so Enter in the first row is not used. Backspace
  // and Delete remove the whole selection, while End and Home only drop it and place the caret:
  // 125 then becomes 1254 or 3125.
  const Case cases[] = {
      {"typing replaces", UiKey::Enter, false, "7", "7"},
      {"backspace clears", UiKey::Backspace, true, "", ""},
      {"delete clears", UiKey::Delete, true, "9", "9"},
      {"a caret key keeps it and types after", UiKey::End, true, "4", "1254"},
      {"home types before", UiKey::Home, true, "3", "3125"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageField t;
    t.field->selectAllOnFocus = true;
    t.field->SetText("125");
    t.display->color = Color::White();
    t.Focus();
    EXPECT_TRUE(t.field->IsAllSelected());
    // The selection is shown through the colour of the text, which has to return to the earlier
    // white once the selection is gone.
    EXPECT_EQ(t.display->color, t.field->selectionColor) << "the selection shows";
    if (c.keyFirst) t.Events().Key(c.key);
    t.Events().TextInput(c.typed);
    EXPECT_EQ(t.field->GetText(), c.content);
    EXPECT_FALSE(t.field->IsAllSelected());
    EXPECT_EQ(t.display->color, Color::White());
  }
  // Without it, typing goes after the content as before.
  field->SetText("12");
  Type("3");
  EXPECT_EQ(field->GetText(), "123");
}

TEST_F(InputFieldTest, TheEditEndsOnEnterFocusLossOrHidingAndPassesTheContent) {
  struct Case {
    std::string name;
    std::string operation;
    std::function<void(StageField&)> end;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"Enter", "ButtonStart", [](StageField& t) { EXPECT_TRUE(t.Events().Key(UiKey::Enter)); }, {"ButtonStart"}},
      {"a press elsewhere",
       "ButtonStart",
       [](StageField& t) {
         t.Events().PointerDown({700, 150});
         t.Events().PointerUp({700, 150});
       },
       {"ButtonStart"}},
      {"a press on nothing",
       "ButtonStart",
       [](StageField& t) {
         // This point lies outside both panels, so the press hits no object at all and still has
         // to end the edit.
         t.Events().PointerDown({1000, 600});
         t.Events().PointerUp({1000, 600});
       },
       {"ButtonStart"}},
      {"the field hidden", "ButtonStart", [](StageField& t) { t.object->SetActive(false); }, {"ButtonStart"}},
      {"a string operation gets the text",
       "ButtonOpen",
       [](StageField& t) { t.Events().Key(UiKey::Enter); },
       {"ButtonOpen 42"}},
      {"an int operation gets the number",
       "ButtonChangeSortType",
       [](StageField& t) { t.Events().Key(UiKey::Enter); },
       {"ButtonChangeSortType 42"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageField t;
    t.Bind(c.operation);
    t.Type("42");
    EXPECT_TRUE(t.field->IsEditing());
    EXPECT_TRUE(t.Events().WantsTextInput());
    EXPECT_TRUE(t.receiver->calls.empty());
    c.end(t);
    EXPECT_FALSE(t.field->IsEditing());
    EXPECT_FALSE(t.Events().WantsTextInput());
    EXPECT_EQ(t.receiver->calls, c.calls);
    // The caret bar has to be gone from the shown text once the edit is over.
    EXPECT_EQ(t.display->text, "42");
  }
}

TEST_F(InputFieldTest, AFieldDestroyedWhileEditingCallsNobody) {
  // The receiver is on another object that outlives the field, so a call made during destruction
  // would be seen here.
  auto* screen = scene.CreateObject("StageView")->AddComponent<Receiver>();
  field->onEndEdit.bindings.push_back({&screen->gameObject(), "Receiver", "ButtonStart", 0, 0.0f, ""});
  Type("3");
  scene.Destroy(object);
  scene.FlushDestroyed();
  EXPECT_TRUE(screen->calls.empty());
  EXPECT_FALSE(Events().WantsTextInput());
  EXPECT_FALSE(Events().TextInput("4"));
}

TEST_F(InputFieldTest, AnEmptyEndPassesNoNumberToAnIntOperation) {
  LogCapture log;
  Bind("ButtonChangeSortType");
  Focus();
  Events().Key(UiKey::Enter);
  // An empty field holds no number, and the operation is skipped with a log line and not called
  // with 0.
  EXPECT_TRUE(receiver->calls.empty());
  EXPECT_EQ(log.Count("not called: the value does not fit an int"), 1);
}

TEST_F(InputFieldTest, KeysAndTextWithoutAnEditGoNowhere) {
  EXPECT_FALSE(Events().TextInput("5"));
  EXPECT_FALSE(Events().Key(UiKey::Enter));
  field->interactable = false;
  // The press inside Type must not start an edit on a field that is not interactable, so the text
  // finds no taker.
  Type("5");
  EXPECT_FALSE(field->IsEditing());
  EXPECT_EQ(field->GetText(), "");
}

TEST_F(InputFieldTest, IntValueIsThereOnlyForAWholeNumberThatFits) {
  struct Case {
    std::string text;
    std::optional<int32_t> value;
  };
  const std::vector<Case> cases = {{"37", 37},
                                   {"-4", -4},
                                   {"0", 0},
                                   {"", std::nullopt},
                                   {"-", std::nullopt},
                                   {"12a", std::nullopt},
                                   {"2147483647", 2147483647},
                                   {"2147483648", std::nullopt},
                                   {" 5", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // SetText does not filter as typing does, which is how "12a" and " 5" get in. IntValue takes
    // the whole text or nothing: 2147483647 is the largest int32_t, and one more gives no value.
    field->SetText(c.text);
    EXPECT_EQ(field->IntValue(), c.value);
  }
}

TEST_F(InputFieldTest, ThePlaceholderShowsWhileEmptyAndNotEditing) {
  EXPECT_TRUE(hint->ActiveSelf());
  Focus();
  // Focus alone hides the placeholder, though the content is still empty; the caret stands in its
  // place.
  EXPECT_FALSE(hint->ActiveSelf());
  EXPECT_EQ(display->text, "|");
  Events().Key(UiKey::Enter);
  EXPECT_TRUE(hint->ActiveSelf());
  field->SetText("5");  // code sets it, as the stage screen does when it opens
  EXPECT_FALSE(hint->ActiveSelf());
  EXPECT_EQ(display->text, "5");
  EXPECT_TRUE(receiver->calls.empty());
}

}  // namespace
}  // namespace velkora

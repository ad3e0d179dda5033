/*
 * Plays a parsed script against the running game, from the hook called before each frame. Run
 * executes commands in order until one answers Again, which is then executed again next frame; one
 * that answers Done lets the next start in the same frame. Commands that span frames share
 * `started_`, `until_`, `framesLeft_` and `dragMoves_`, which is sound because one command is
 * active at a time. Checks return an Outcome, whose `saw` text goes into the failure line. The
 * first failure ends the script, and Finish turns the result into the exit code once the loop is
 * over.
 */
#include "platform/script/script_driver.h"

#include "platform/audio/audio_service.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/command.h"
#include "platform/data/json.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/script/click_arg.h"
#include "platform/script/scene_dump.h"
#include "platform/text/terminal_text.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_query.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <ostream>
#include <system_error>

namespace velkora {

namespace {

// Frame times are n / frameRate: a wait may end a hair under the decimal the script gave.
constexpr double kTimeSlack = 1e-9;
// Failure lines list at most this many of the texts or cues seen.
constexpr size_t kListedMax = 8;

// Joins the items with commas and cuts the list at kListedMax: ten items give eight, then " and 2
// more". An empty list gives an empty string, so callers report that case in words of their own
// first.
template <class Items, class Show>
std::string Listed(const Items& items, Show show) {
  std::string out;
  size_t shown = 0;
  for (const auto& item : items) {
    if (shown == kListedMax) {
      out += fmt::format(" and {} more", items.size() - shown);
      break;
    }
    out += (shown++ > 0 ? ", " : "") + show(item);
  }
  return out;
}

// A key (escape is the phone's back key), pressed and released, for the input layer's next read.
void PushKey(const std::string& name) {
  const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
  // Down must be queued before up, and both go out in one call, so the key is not held across
  // frames.
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&event);
  }
}

// "NAME(1) on Path, NAME(2) on Path": which buttons carry the operation with which argument.
// Hidden ones are marked: a script that clicks on a screen it has not opened yet reads why.
std::string ListBound(const std::string& name, const std::vector<BoundButton>& bound) {
  std::string out;
  for (const BoundButton& b : bound) {
    if (!out.empty()) out += ", ";
    out += ClickName(name, b.arg) + " on " + b.button->gameObject().Path();
    if (!UiQuery::IsVisible(b.button->gameObject())) out += " (hidden)";
  }
  return out;
}

}  // namespace

ScriptDriver::ScriptDriver(Script script, Scene& scene, FrameHooks* inner, std::ostream& errors)
    : script_(std::move(script)), scene_(scene), inner_(inner), errors_(errors), pointer_(scene) {
  // Cues from before the run are not the script's to hear.
  if (const NullAudioBackend* recorder = AudioService::Recorder()) heardUpTo_ = recorder->LastSequence();
}

// The order of the tests matters. A script that ends by itself or fails stops the loop at once,
// without calling the inner hook. A script that sent `quit` still lets the inner hook run this
// frame, so the game has a frame to act on the event; if the loop is still running at the next
// call, it is stopped here.
void ScriptDriver::BeforeFrame(MainLoop& loop) {
  // The quit went out a frame ago and nothing took it.
  if (quitSent_) {
    loop.Quit();
    return;
  }
  if (!finished_) Run(loop);
  if (finished_ && !quitSent_) {
    loop.Quit();
    return;
  }
  if (inner_) inner_->BeforeFrame(loop);
}

void ScriptDriver::AfterFrame(MainLoop& loop) {
  if (inner_) inner_->AfterFrame(loop);
}

// Call it after the loop has ended. Commands left over without a failure mean the game stopped by
// itself, which counts as a failure on the next command due. A script's own `quit` sets
// `finished_`, so it does not end up here even with commands after it.
int ScriptDriver::Finish() {
  if (!failure_ && !finished_ && next_ < script_.commands.size()) {
    Fail(script_.commands[next_], "expected the script to run to its end, saw the game quit first");
  }
  return failure_ ? kExitFailed : kExitOk;
}

// Several commands can run in one frame: for a click, a wait of 0.5 and another click, the first
// click and the start of the wait share a frame, and the second click runs in the frame where the
// wait is over.
void ScriptDriver::Run(MainLoop& loop) {
  while (next_ < script_.commands.size()) {
    const Step step = Execute(script_.commands[next_], loop);
    // Leaves `next_` on the command that failed or needs another frame. `started_` stays set too,
    // so a waiting command goes on instead of starting over.
    if (failure_ || step == Step::Again) break;
    ++next_;
    // Must be cleared between commands, or the next wait, drag or key would take itself for
    // already begun and use the previous one's counters.
    started_ = false;
    // Commands after `quit` are not run.
    if (quitSent_) break;
  }
  if (failure_ || quitSent_ || next_ == script_.commands.size()) finished_ = true;
}

ScriptDriver::Step ScriptDriver::Execute(const ScriptCommand& command, MainLoop& loop) {
  switch (command.op) {
    case ScriptOp::Wait:
      if (!started_) {
        started_ = true;
        // The end is fixed on the first call and only compared later. A wait of 0 is over in the
        // same call, since the time has already reached it.
        until_ = loop.GameTime() + command.seconds;
      }
      return loop.GameTime() >= until_ - kTimeSlack ? Step::Done : Step::Again;
    case ScriptOp::Frames:
      if (!started_) {
        started_ = true;
        framesLeft_ = command.frames;
      }
      // Tested before counting down, so `frames 2` answers Again twice and is done on the third
      // call, two frames after it began. `frames 0` costs no frame.
      if (framesLeft_ == 0) return Step::Done;
      --framesLeft_;
      return Step::Again;
    case ScriptOp::WaitUntil:
      return RunWaitUntil(command, loop);
    case ScriptOp::Click:
      RunClick(command);
      return Step::Done;
    case ScriptOp::ClickText:
      RunClickText(command);
      return Step::Done;
    case ScriptOp::Type:
      RunType(command);
      return Step::Done;
    case ScriptOp::Touch:
      RunTouch(command);
      return Step::Done;
    case ScriptOp::Drag:
      return RunDrag(command);
    case ScriptOp::Key:
      // The input layer reads the key in this frame; the command ends once the frame has seen it.
      if (started_) return Step::Done;
      started_ = true;
      PushKey(command.name);
      return Step::Again;
    case ScriptOp::Expect: {
      // Evaluated once, in the frame the command is reached. Anything that needs time to appear
      // calls for wait-until.
      const Outcome outcome = Evaluate(command);
      if (!outcome.held) Fail(command, Expected(command) + ", saw " + outcome.saw);
      return Step::Done;
    }
    case ScriptOp::Screenshot:
      RunScreenshot(command);
      return Step::Done;
    case ScriptOp::Dump:
      RunDump(command);
      return Step::Done;
    case ScriptOp::Pause:
    case ScriptOp::Resume:
      if (!hooks_.pause) {
        Fail(command, "expected the game to take the " +
                          std::string(command.op == ScriptOp::Pause ? "pause" : "resume") +
                          " notification, saw nothing registered for it");
      } else {
        hooks_.pause(command.op == ScriptOp::Pause);
      }
      return Step::Done;
    case ScriptOp::Quit:
      // The way out a closed window takes, so the game's quit notification runs as it would for a player.
      Input::PushQuit();
      // Makes Run stop after this command and tells BeforeFrame to leave the game one frame to
      // handle the event before stopping the loop itself.
      quitSent_ = true;
      return Step::Done;
  }
  return Step::Done;
}

// The check comes before the clock, so a condition that comes true in the very frame the time runs
// out still passes. The time-out counts from the first evaluation that did not hold; with 0
// seconds the command fails in that same call, much like an expect.
ScriptDriver::Step ScriptDriver::RunWaitUntil(const ScriptCommand& command, MainLoop& loop) {
  const Outcome outcome = Evaluate(command);
  if (outcome.held) return Step::Done;
  if (!started_) {
    started_ = true;
    until_ = loop.GameTime() + command.seconds;
  }
  if (loop.GameTime() < until_ - kTimeSlack) return Step::Again;
  Fail(command, fmt::format("{} within {} s, saw {}", Expected(command), command.seconds, outcome.saw));
  return Step::Done;
}

// With an argument, only buttons bound to the operation are candidates. A plain name also takes
// buttons on the objects it stands for, but is refused when the visible bound ones pass different
// arguments. Both ways end in ClickFirstClickable.
void ScriptDriver::RunClick(const ScriptCommand& command) {
  const NameResolver names(scene_, hooks_.views);
  const std::string expected = "expected a visible, interactable button " + ClickName(command.name, command.arg);
  const std::vector<BoundButton> bound = names.FindBound(command.name);
  if (KindOf(command.arg) != OperationArgKind::None) {
    std::vector<Button*> buttons;
    for (const BoundButton& b : bound) {
      // FindBound lists a button once per argument it passes, so one button could match more than
      // once; it is kept once.
      if (ClickArgMatches(command.arg, b.arg) && std::find(buttons.begin(), buttons.end(), b.button) == buttons.end()) {
        buttons.push_back(b.button);
      }
    }
    if (buttons.empty()) {
      Fail(command, expected + ", saw " +
                        (bound.empty() ? "no button bound to " + command.name : "only " + ListBound(command.name, bound)));
      return;
    }
    ClickFirstClickable(command, buttons, expected);
    return;
  }
  const std::vector<Button*> buttons = names.FindButtons(command.name);
  if (buttons.empty()) {
    std::string why;
    // FindButtons gives no reason for an empty result, so the name is looked up again just to
    // learn why.
    names.Find(command.name, &why);
    Fail(command, expected + ", saw " + (why.empty() ? "no button named or bound to " + command.name : why));
    return;
  }
  // A plain name must not pick one of several buttons that do different things (sort 1 or sort 4).
  std::vector<BoundButton> shown;
  // Only visible buttons count towards the ambiguity. If the buttons passing 1 and 4 are both on
  // screen, the plain name fails; if the one passing 4 is hidden, the name is clear enough and the
  // click goes ahead.
  for (const BoundButton& b : bound) {
    if (UiQuery::IsVisible(b.button->gameObject())) shown.push_back(b);
  }
  // Comparing with the first entry is enough to find a difference. With nothing shown, any_of does
  // not call the lambda, so front() is not touched on an empty list.
  const bool several = std::any_of(shown.begin(), shown.end(),
                                   [&](const BoundButton& b) { return !ClickArgMatches(shown.front().arg, b.arg); });
  if (several) {
    Fail(command, expected + ", saw several with different arguments (name one as " + command.name +
                      "(ARG)): " + ListBound(command.name, shown));
    return;
  }
  ClickFirstClickable(command, buttons, expected);
}

// Presses at most one button: the first in the given order that can be clicked. If that click
// reaches nothing, the command fails without trying the others. Callers handle an empty list
// themselves, since the message here speaks of a button that was found.
void ScriptDriver::ClickFirstClickable(const ScriptCommand& command, const std::vector<Button*>& buttons,
                                       const std::string& expected) {
  for (Button* button : buttons) {
    if (!UiQuery::IsClickable(*button)) continue;
    if (!UiQuery::Click(button->gameObject())) Fail(command, expected + ", saw the click reach nothing");
    return;
  }
  // Reached when no candidate was clickable. One visible button is enough to report "not
  // interactable", as the script then is on the right screen.
  const bool anyVisible =
      std::any_of(buttons.begin(), buttons.end(), [](const Button* b) { return UiQuery::IsVisible(b->gameObject()); });
  Fail(command, expected + ", saw " + (anyVisible ? "it not interactable" : "it hidden"));
}

// The label alone decides. Unlike a plain RunClick, several buttons with the same label are no
// failure; the first clickable one is pressed.
void ScriptDriver::RunClickText(const ScriptCommand& command) {
  const std::vector<Button*> buttons = UiQuery::FindButtonsByLabel(scene_, command.text);
  const std::string expected = "expected a visible, interactable button labelled " + QuotedText(command.text);
  if (buttons.empty()) {
    Fail(command, expected + ", saw no button with that label");
    return;
  }
  ClickFirstClickable(command, buttons, expected);
}

void ScriptDriver::RunType(const ScriptCommand& command) {
  const NameResolver names(scene_, hooks_.views);
  const std::string expected = "expected a visible input field " + command.name + " taking " + QuotedText(command.text);
  std::string why;
  // Takes the first visible match. When there is none, a second lookup tells a hidden object from
  // a name that stands for nothing.
  GameObject* object = names.FindVisible(command.name, &why);
  if (!object) {
    const bool any = !names.Find(command.name).empty();
    Fail(command, expected + ", saw " + (any ? "it hidden" : why.empty() ? "nothing named " + command.name : why));
    return;
  }
  auto* field = object->GetComponent<InputField>();
  Canvas* canvas = Canvas::Of(*object);
  if (!field || !canvas) {
    Fail(command, expected + ", saw " + object->Path() + ", which is no input field on a canvas");
    return;
  }
  EventSystem& events = canvas->Events();
  // Selecting has to come first: it is what should put the field into editing, and the text below
  // is sent to the event system, not to the field. A field that is still not editing afterwards is
  // reported as not interactable.
  events.Select(object);
  if (!field->IsEditing()) {
    Fail(command, expected + ", saw it not interactable");
    return;
  }
  // A player's first press on the field selects what it holds, so typing replaces it.
  field->SetText("");
  events.TextInput(command.text);
  // Compares what the field holds with what was typed, so a field that alters or refuses part of
  // the input fails the command here and Enter is not sent.
  if (field->GetText() != command.text) {
    Fail(command, expected + ", saw it take " + QuotedText(field->GetText()));
    return;
  }
  events.Key(UiKey::Enter);
}

// Press and release happen in one call at one point, with no frame between them. A gesture that
// needs frames to pass is RunDrag's work.
void ScriptDriver::RunTouch(const ScriptCommand& command) {
  pointer_.PointerDown(command.from);
  pointer_.PointerUp(command.from);
}

// Spread over frames so the game can react to the movement: one call presses, the next kDragMoves
// calls each move once, and a last call releases. The pointer thus stays down across several
// frames, and a failure check by Run follows each step.
ScriptDriver::Step ScriptDriver::RunDrag(const ScriptCommand& command) {
  if (!started_) {
    started_ = true;
    dragMoves_ = 0;
    pointer_.PointerDown(command.from);
    return Step::Again;
  }
  if (dragMoves_ < kDragMoves) {
    ++dragMoves_;
    // The cast keeps this from being an integer division, which would give 0 until the last move.
    // Shares grow evenly, reaching one half after half the moves and 1 on the last, so the pointer
    // has arrived at `to` before it is released.
    const float share = static_cast<float>(dragMoves_) / kDragMoves;
    pointer_.PointerMove(command.from + (command.to - command.from) * share);
    return Step::Again;
  }
  pointer_.PointerUp(command.to);
  return Step::Done;
}

void ScriptDriver::RunScreenshot(const ScriptCommand& command) {
  if (!screenshot_) {
    Fail(command, "expected a screen to take a screenshot of, saw none");
    return;
  }
  const std::filesystem::path file(command.name);
  std::error_code error;
  // A bare file name has no folder to create. The error_code overload is used because this call
  // stands outside the try below and must not throw out of the frame hook.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  try {
    screenshot_(file);
  } catch (const std::exception& e) {
    Fail(command, std::string("screenshot not written: ") + e.what());
  }
}

void ScriptDriver::RunDump(const ScriptCommand& command) {
  // An exception from writing becomes a failure with the script's line, instead of leaving the
  // game loop.
  try {
    SceneDump::Write(scene_, command.name, hooks_.views);
  } catch (const std::exception& e) {
    Fail(command, std::string("dump not written: ") + e.what());
  }
}

// Shared by expect and wait-until. It changes nothing in the driver except through CheckSound,
// which moves the mark of cues already heard. Record and Stored use the same check and differ in
// the hook they read through.
ScriptDriver::Outcome ScriptDriver::Evaluate(const ScriptCommand& command) {
  switch (command.check) {
    case ScriptCheck::Visible:
      return CheckVisible(command.name, true);
    case ScriptCheck::Hidden:
      return CheckVisible(command.name, false);
    case ScriptCheck::Gone:
      return CheckGone(command.name);
    case ScriptCheck::Text:
      return CheckText(command.text, true);
    case ScriptCheck::NoText:
      return CheckText(command.text, false);
    case ScriptCheck::Popup:
      return CheckPopup(command.text);
    case ScriptCheck::State:
      return CheckState(command.name);
    case ScriptCheck::Record:
      return CheckRecord(command, hooks_.record);
    case ScriptCheck::Stored:
      return CheckRecord(command, hooks_.stored);
    case ScriptCheck::Sound:
      return CheckSound(command.name);
    case ScriptCheck::Music:
      return CheckMusic(command.name);
  }
  return {};
}

// Visible and hidden are not plain opposites. One visible match is enough for visible, while
// hidden needs at least one match and none of them visible. A name that matches nothing fails
// both; that case belongs to CheckGone.
ScriptDriver::Outcome ScriptDriver::CheckVisible(const std::string& name, bool wantVisible) const {
  std::string why;
  const std::vector<NameMatch> matches = NameResolver(scene_, hooks_.views).Find(name, &why);
  if (matches.empty()) return {false, why.empty() ? "nothing named " + name : why};
  const auto shown = std::find_if(matches.begin(), matches.end(), [](const NameMatch& m) { return m.visible; });
  if (wantVisible) {
    if (shown != matches.end()) return {true, {}};
    return {false, matches.size() == 1 ? "it hidden" : fmt::format("all {} of them hidden", matches.size())};
  }
  if (shown == matches.end()) return {true, {}};
  return {false, shown->object->Path() + " visible"};
}

// Holds only when nothing matches, so a hidden object still counts as there. An object being
// destroyed is already left out by the resolver and counts as gone at once.
ScriptDriver::Outcome ScriptDriver::CheckGone(const std::string& name) const {
  const std::vector<NameMatch> matches = NameResolver(scene_, hooks_.views).Find(name, nullptr);
  if (matches.empty()) return {true, {}};
  return {false, matches.size() == 1 ? matches.front().object->Path() + " still there"
                                     : fmt::format("{} of them still there, {} first", matches.size(),
                                                   matches.front().object->Path())};
}

ScriptDriver::Outcome ScriptDriver::CheckText(const std::string& text, bool wantShown) const {
  const std::vector<Text*> texts = UiQuery::VisibleTexts(scene_);
  // The whole text must be equal; a part of a longer text is no match. With no visible text at
  // all, no-text holds and text fails.
  const auto found = std::find_if(texts.begin(), texts.end(), [&](const Text* t) { return t->text == text; });
  if (!wantShown) {
    if (found == texts.end()) return {true, {}};
    return {false, "it on " + (*found)->gameObject().Path()};
  }
  if (found != texts.end()) return {true, {}};
  if (texts.empty()) return {false, "no visible text"};
  return {false, "the visible texts " + Listed(texts, [](const Text* t) { return QuotedText(t->text); })};
}

ScriptDriver::Outcome ScriptDriver::CheckPopup(const std::string& text) const {
  if (!hooks_.popup) return {false, "nothing registered to read popups"};
  const std::optional<std::string> showing = hooks_.popup();
  if (!showing) return {false, "no text popup"};
  if (*showing == text) return {true, {}};
  return {false, "popup " + QuotedText(*showing)};
}

ScriptDriver::Outcome ScriptDriver::CheckState(const std::string& state) const {
  if (!hooks_.state) return {false, "nothing registered to read the battle state"};
  const std::optional<std::string> current = hooks_.state();
  if (!current) return {false, "no battle"};
  if (*current == state) return {true, {}};
  return {false, *current};
}

ScriptDriver::Outcome ScriptDriver::CheckRecord(
    const ScriptCommand& command, const std::function<std::optional<ScriptValue>(std::string_view)>& read) const {
  if (!read) return {false, "nothing registered to read records"};
  const std::string_view path = command.name;
  // The record's name ends at the first dot or bracket, whichever comes first: "Player.items[2]"
  // gives "Player" and leaves ".items[2]" for Find. With neither, both positions are npos, the
  // whole path is the name and the rest is empty.
  const std::string record(path.substr(0, std::min(path.find('.'), path.find('['))));
  const std::optional<ScriptValue> value = read(record);
  if (!value) return {false, "no " + record + " record" + (command.check == ScriptCheck::Stored ? " stored" : "")};
  std::string why;
  const ScriptValue* found = value->Find(path.substr(record.size()), record, why);
  if (!found) return {false, why};
  // The expected value is parsed as JSON and compared as a value, not as text.
  if (found->Matches(JsonValue::Parse(command.text, script_.file))) return {true, {}};
  return {false, found->ToText()};
}

ScriptDriver::Outcome ScriptDriver::CheckMusic(const std::string& clip) const {
  const NullAudioBackend* recorder = AudioService::Recorder();
  if (!recorder) return {false, "no recording of the sound (it plays on a device)"};
  const std::string playing = recorder->MusicClip();
  // In a script "none" means that no music plays, which the recorder reports as an empty clip
  // name.
  if (playing == (clip == "none" ? std::string() : clip)) return {true, {}};
  return {false, playing.empty() ? "no music" : playing};
}

// Looks at cues newer than `heardUpTo_`. A hit moves the mark to the latest cue, not just to the
// one found: with the mark at 4 and cues 5 "tap" and 6 "coin", hearing "coin" sets it to 6, and
// "tap" must then sound again to be heard. A miss leaves the mark alone, so wait-until keeps the
// earlier cues in view from frame to frame.
ScriptDriver::Outcome ScriptDriver::CheckSound(const std::string& cue) {
  NullAudioBackend* recorder = AudioService::Recorder();
  if (!recorder) return {false, "no recording of the sound (it plays on a device)"};
  const std::vector<AudioCue> cues = recorder->CuesAfter(heardUpTo_);
  const bool heard = std::any_of(cues.begin(), cues.end(), [&](const AudioCue& c) { return c.clip == cue; });
  if (heard) {
    heardUpTo_ = recorder->LastSequence();
    return {true, {}};
  }
  if (cues.empty()) return {false, "no sound"};
  return {false, Listed(cues, [](const AudioCue& c) { return c.clip; })};
}

// Only the first failure is kept and printed; later ones are ignored, since they may just follow
// from it. Setting `failure_` is also what makes Run stop and Finish return the failing exit code.
// The line reads like "intro.txt:12: expected ...", and is flushed so it is out before anything
// else happens.
void ScriptDriver::Fail(const ScriptCommand& command, const std::string& message) {
  if (failure_) return;
  failure_ = TerminalText(script_.file + ":" + std::to_string(command.line) + ": " + message);
  errors_ << *failure_ << "\n";
  errors_.flush();
}

// Names the part of the command that its check compares, so the cases must agree with Evaluate:
// the quoted text for text checks and popups, path and value for records, and the name for the
// rest.
std::string ScriptDriver::Expected(const ScriptCommand& command) {
  std::string what = "expected " + std::string(ScriptCheckName(command.check)) + " ";
  switch (command.check) {
    case ScriptCheck::Text:
    case ScriptCheck::NoText:
    case ScriptCheck::Popup:
      return what + QuotedText(command.text);
    case ScriptCheck::Record:
    case ScriptCheck::Stored:
      return what + command.name + " " + command.text;
    default:
      return what + command.name;
  }
}

}  // namespace velkora

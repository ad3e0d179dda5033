#pragma once
// Runs a scenario script on the running game. It sits in the main loop's frame hooks in front of the
// play command's own: before each frame it runs commands until one needs game time to pass (wait,
// frames, wait-until, the back key, a drag), then lets the frame happen.
//
// Input goes in the way a player's does: clicks and touches through the canvas's event system, the
// back key as key events for the input layer to read in the same frame, text through the selected
// input field. Everything it checks is engine state (objects, widgets, texts, the recorded sound cues)
// except what only the game knows, which the game registers as Hooks; a command that needs a hook the
// game did not register fails rather than passing unchecked.
//
// The first failure prints "FILE:LINE: expected ..., saw ..." and ends the run; Finish() then gives
// exit code 1.

#include "platform/loop/main_loop.h"
#include "platform/script/name_resolver.h"
#include "platform/script/script_command.h"
#include "platform/script/script_value.h"
#include "platform/ui/canvas_input.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkora {

class Button;

class Scene;

class ScriptDriver final : public FrameHooks {
 public:
  // Frames a `drag` moves the pointer over between its press and its release.
  static constexpr int kDragMoves = 5;

  struct Hooks {
    // A live record by its class name ("UserInventoryDataBase") as a value tree; nullopt when the game
    // has no such record loaded.
    std::function<std::optional<ScriptValue>(std::string_view record)> record;
    // The record of that class as the store holds it now (what a restart would load); nullopt when
    // the store holds none.
    std::function<std::optional<ScriptValue>(std::string_view record)> stored;
    // The battle's current state by name; nullopt while there is no battle to ask.
    std::function<std::optional<std::string>()> state;
    // The text of the text popup now showing; nullopt while none shows.
    std::function<std::optional<std::string>()> popup;
    // Which components are views, and whether each is open.
    NameResolver::ViewReader views;
    // The application's pause (true) and resume (false) notifications.
    std::function<void(bool paused)> pause;
  };

  // `inner` (null for none) gets every frame hook after the script's step; `errors` receives the
  // failure line. Both must outlive the driver.
  ScriptDriver(Script script, Scene& scene, FrameHooks* inner, std::ostream& errors);

  Hooks& GameHooks() { return hooks_; }
  // How `screenshot` writes a PNG of the current frame; it may throw std::exception.
  void SetScreenshotWriter(std::function<void(const std::filesystem::path&)> writer) {
    screenshot_ = std::move(writer);
  }

  void BeforeFrame(MainLoop& loop) override;
  void AfterFrame(MainLoop& loop) override;

  // Every command has run, or one failed.
  bool Finished() const { return finished_; }
  const std::optional<std::string>& Failure() const { return failure_; }
  // Once the loop is over: kExitOk when the whole script ran and held, else kExitFailed (a game that
  // ended before its script did is a failure of the command it was on).
  int Finish();

 private:
  enum class Step { Done, Again };
  struct Outcome {
    bool held = false;
    std::string saw;
  };

  void Run(MainLoop& loop);
  Step Execute(const ScriptCommand& command, MainLoop& loop);
  Step RunWaitUntil(const ScriptCommand& command, MainLoop& loop);
  Step RunDrag(const ScriptCommand& command);
  void RunClick(const ScriptCommand& command);
  void RunClickText(const ScriptCommand& command);
  // Presses the first of `buttons` that can be pressed; else fails saying why none could.
  void ClickFirstClickable(const ScriptCommand& command, const std::vector<Button*>& buttons,
                           const std::string& expected);
  void RunType(const ScriptCommand& command);
  void RunTouch(const ScriptCommand& command);
  void RunScreenshot(const ScriptCommand& command);
  void RunDump(const ScriptCommand& command);

  Outcome Evaluate(const ScriptCommand& command);
  Outcome CheckVisible(const std::string& name, bool wantVisible) const;
  // No object of that name is left (templates aside).
  Outcome CheckGone(const std::string& name) const;
  Outcome CheckText(const std::string& text, bool wantShown) const;
  Outcome CheckPopup(const std::string& text) const;
  Outcome CheckState(const std::string& state) const;
  Outcome CheckRecord(const ScriptCommand& command, const std::function<std::optional<ScriptValue>(std::string_view)>& read) const;
  Outcome CheckMusic(const std::string& clip) const;
  Outcome CheckSound(const std::string& cue);

  void Fail(const ScriptCommand& command, const std::string& message);
  static std::string Expected(const ScriptCommand& command);

  Script script_;
  Scene& scene_;
  FrameHooks* inner_;
  std::ostream& errors_;
  Hooks hooks_;
  CanvasInput pointer_;
  std::function<void(const std::filesystem::path&)> screenshot_;

  size_t next_ = 0;       // the command running or about to
  bool started_ = false;  // whether the current command has begun
  double until_ = 0.0;    // game time a wait runs to, or a wait-until gives up at
  int64_t framesLeft_ = 0;
  int dragMoves_ = 0;
  uint64_t heardUpTo_ = 0;  // the last sound cue heard so far: from the start, then each `expect sound`
  bool finished_ = false;
  bool quitSent_ = false;
  std::optional<std::string> failure_;
};

}  // namespace velkora

/*
 * Keeps one handler each for quit, pause and screenshot, plus the first failure message, in
 * function-local statics shared by the whole process. The setters replace a handler and the Notify
 * functions call it if there is one.
 */
#include "shell/application.h"

#include "platform/input/input.h"

#include <utility>

namespace velkora {

namespace {

std::function<void()>& OnQuitHandler() {
  // Built at the first call, so a handler can be set even while other statics are still being
  // initialised.
  static std::function<void()> handler;
  return handler;
}

std::function<void(bool)>& OnPauseHandler() {
  static std::function<void(bool)> handler;
  return handler;
}

std::function<void(const std::string&, const std::string&)>& OnScreenshotHandler() {
  static std::function<void(const std::string&, const std::string&)> handler;
  return handler;
}

}  // namespace

std::optional<std::string>& FailureMessage() {
  static std::optional<std::string> message;
  return message;
}

void Application::Quit() { Input::PushQuit(); }

void Application::Fail(std::string message) {
  // A later failure still asks to quit but cannot hide the first cause: "a" followed by "b" leaves
  // "a".
  if (!FailureMessage()) FailureMessage() = std::move(message);
  Quit();
}

const std::optional<std::string>& Application::Failure() { return FailureMessage(); }

void Application::SetOnQuit(std::function<void()> onQuit) { OnQuitHandler() = std::move(onQuit); }

void Application::NotifyQuit() {
  // Calling an empty std::function would throw, hence the test. Nothing here limits the calls to
  // one; that is up to the caller.
  if (const auto& handler = OnQuitHandler()) handler();
}

void Application::SetOnPause(std::function<void(bool)> onPause) { OnPauseHandler() = std::move(onPause); }

void Application::NotifyPause(bool paused) {
  if (const auto& handler = OnPauseHandler()) handler(paused);
}

void Application::SetOnScreenshot(std::function<void(const std::string&, const std::string&)> onScreenshot) {
  OnScreenshotHandler() = std::move(onScreenshot);
}

void Application::NotifyScreenshot(const std::string& file) {
  if (const auto& handler = OnScreenshotHandler()) handler(file, {});
}

void Application::NotifyScreenshotFailed(const std::string& error) {
  if (const auto& handler = OnScreenshotHandler()) handler({}, error);
}

}  // namespace velkora

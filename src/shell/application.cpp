#include "shell/application.h"

#include "platform/input/input.h"

#include <utility>

namespace velkora {

namespace {

std::function<void()>& OnQuitHandler() {
  static std::function<void()> handler;
  return handler;
}

std::function<void(bool)>& OnPauseHandler() {
  static std::function<void(bool)> handler;
  return handler;
}

}  // namespace

void Application::Quit() { Input::PushQuit(); }

void Application::SetOnQuit(std::function<void()> onQuit) { OnQuitHandler() = std::move(onQuit); }

void Application::NotifyQuit() {
  if (const auto& handler = OnQuitHandler()) handler();
}

void Application::SetOnPause(std::function<void(bool)> onPause) { OnPauseHandler() = std::move(onPause); }

void Application::NotifyPause(bool paused) {
  if (const auto& handler = OnPauseHandler()) handler(paused);
}

}  // namespace velkora

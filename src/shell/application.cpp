#include "shell/application.h"

#include "platform/input/input.h"

#include <utility>

namespace velkora {

namespace {

std::function<void()>& OnQuitHandler() {
  static std::function<void()> handler;
  return handler;
}

}  // namespace

void Application::Quit() { Input::PushQuit(); }

void Application::SetOnQuit(std::function<void()> onQuit) { OnQuitHandler() = std::move(onQuit); }

void Application::NotifyQuit() {
  if (const auto& handler = OnQuitHandler()) handler();
}

}  // namespace velkora

#include "platform/input/input.h"

#include "platform/log.h"

#include <SDL.h>

namespace velkora {

namespace {

Input* current = nullptr;

}  // namespace

Input::Input() {
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) Log::Format("Cannot start SDL events: {}", SDL_GetError());
  current = this;
}

Input::~Input() {
  if (current == this) current = nullptr;
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

const Input* Input::Current() { return current; }

void Input::PushQuit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  if (SDL_PushEvent(&quit) < 0) Log::Format("Cannot ask to quit: {}", SDL_GetError());
}

void Input::Poll() {
  backPresses_ = 0;
  backReleases_ = 0;
  fullscreenToggles_ = 0;
  screenshot_ = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      quit_ = true;
      continue;
    }
    if (event.type == SDL_KEYUP) {
      if (event.key.keysym.sym == SDLK_ESCAPE) ++backReleases_;
      continue;
    }
    if (event.type != SDL_KEYDOWN || event.key.repeat) continue;
    const SDL_Keysym& key = event.key.keysym;
    const bool alt = (key.mod & KMOD_ALT) != 0;
    switch (key.sym) {
      case SDLK_ESCAPE:
        ++backPresses_;
        break;
      case SDLK_F11:
        ++fullscreenToggles_;
        break;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        if (alt) ++fullscreenToggles_;
        break;
      case SDLK_F12:
        screenshot_ = true;
        break;
      default:
        break;
    }
  }
}

}  // namespace velkora

/*
 * Turns SDL's event queue into the state of one frame: Poll clears what the previous call
 * gathered, drains the queue and sorts each event into the fields that the header's accessors
 * return. Only the quit request, the pause state and the text input switch carry over from one
 * Poll to the next. Key names go through one lower-casing helper, so KeyPresses and KeyName spell
 * a key alike.
 */
#include "platform/input/input.h"

#include "platform/log.h"

#include <SDL.h>

namespace velkora {

namespace {

Input* current = nullptr;

// Copies SDL's name before changing it, as SDL owns that buffer. Only ASCII capitals change:
// "Space" becomes "space", while the bytes of a non-ASCII name stay as they are.
std::string LowerName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

}  // namespace

Input::Input() {
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) Log::Format("Cannot start SDL events: {}", SDL_GetError());
  // Text input stays off until a field is being edited, so typing never reaches the game otherwise.
  SDL_StopTextInput();
  current = this;
}

void Input::SetTextInputWanted(bool wanted) {
  // SDL is called only on a real change; textInput_ starts false to match the stop in the
  // constructor.
  if (wanted == textInput_) return;
  textInput_ = wanted;
  if (wanted) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

Input::~Input() {
  // An older Input that dies after a newer one was made must not clear the newer one's
  // registration.
  if (current == this) current = nullptr;
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

const Input* Input::Current() { return current; }

void Input::PushQuit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  if (SDL_PushEvent(&quit) < 0) Log::Format("Cannot ask to quit: {}", SDL_GetError());
}

std::string Input::KeyName(std::string_view name) {
  // The temporary string supplies the terminating null that a string_view does not promise.
  const SDL_Keycode key = SDL_GetKeyFromName(std::string(name).c_str());
  return key == SDLK_UNKNOWN ? std::string() : LowerName(key);
}

void Input::Poll() {
  backPresses_ = 0;
  backReleases_ = 0;
  fullscreenToggles_ = 0;
  screenshot_ = false;
  pointer_.clear();
  editKeys_.clear();
  keyPresses_.clear();
  typed_.clear();
  wheel_ = 0.0f;
  pauseChange_.reset();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        quit_ = true;
        continue;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) continue;
        pointer_.push_back({event.type == SDL_MOUSEBUTTONDOWN ? PointerSample::Phase::Down : PointerSample::Phase::Up,
                            Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
        continue;
      case SDL_MOUSEMOTION:
        pointer_.push_back({PointerSample::Phase::Move,
                            Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
        continue;
      case SDL_MOUSEWHEEL:
        // Summed because one Poll may see several wheel events, each possibly a fraction: 0.5 and
        // 0.25 give 0.75.
        wheel_ += event.wheel.preciseY;
        continue;
      case SDL_TEXTINPUT:
        typed_ += event.text.text;
        continue;
      case SDL_WINDOWEVENT: {
        const Uint8 what = event.window.event;
        const bool away = what == SDL_WINDOWEVENT_MINIMIZED || what == SDL_WINDOWEVENT_FOCUS_LOST;
        const bool back = what == SDL_WINDOWEVENT_RESTORED || what == SDL_WINDOWEVENT_FOCUS_GAINED;
        // Minimising also takes the focus: one pause, however many events say so.
        if ((away && !paused_) || (back && paused_)) {
          paused_ = away;
          // Focus lost and regained within one Poll leaves false here, not nullopt.
          pauseChange_ = paused_;
        }
        continue;
      }
      default:
        // Only event types not handled above get past this switch; the other cases continue with
        // the next event.
        break;
    }
    if (event.type == SDL_KEYUP) {
      if (event.key.keysym.sym == SDLK_ESCAPE) ++backReleases_;
      continue;
    }
    if (event.type != SDL_KEYDOWN || event.key.repeat) continue;
    const SDL_Keysym& key = event.key.keysym;
    const bool alt = (key.mod & KMOD_ALT) != 0;
    // What is typed into a field is the field's, never a key of the game's.
    if (!textInput_) keyPresses_.push_back(LowerName(key.sym));
    // Runs during text editing too, so Escape and the function keys still work then.
    switch (key.sym) {
      case SDLK_ESCAPE:
        ++backPresses_;
        break;
      case SDLK_F11:
        ++fullscreenToggles_;
        break;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        // Alt+Enter adds no EditKey::Enter, so switching full screen is not also taken as Enter by
        // the edited field.
        if (alt) {
          ++fullscreenToggles_;
        } else {
          editKeys_.push_back(EditKey::Enter);
        }
        break;
      case SDLK_F12:
        screenshot_ = true;
        break;
      case SDLK_BACKSPACE:
        editKeys_.push_back(EditKey::Backspace);
        break;
      case SDLK_DELETE:
        editKeys_.push_back(EditKey::Delete);
        break;
      case SDLK_LEFT:
        editKeys_.push_back(EditKey::Left);
        break;
      case SDLK_RIGHT:
        editKeys_.push_back(EditKey::Right);
        break;
      case SDLK_HOME:
        editKeys_.push_back(EditKey::Home);
        break;
      case SDLK_END:
        editKeys_.push_back(EditKey::End);
        break;
      default:
        break;
    }
  }
}

}  // namespace velkora

/*
 * Opens one SDL renderer over either a window or a memory surface, so that drawing code need not
 * know which it has. Both factories fill a Screen step by step and store each SDL handle as soon
 * as it exists, so an exception midway lets the destructor release what was already made. A frame
 * runs BeginFrame, then the caller's drawing, then WritePng if wanted, then Present. Calls that
 * concern only a window test `window_`, which stays null offscreen.
 */
#include "platform/render/screen.h"

#include "platform/file_write.h"
#include "platform/log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>
#include <vector>

namespace velkora {

namespace {

constexpr SDL_Color kBarColour{0, 0, 0, 255};
constexpr SDL_Color kCanvasColour{24, 28, 38, 255};

// SDL keeps only its latest error message, so build this text before another failing SDL call can
// replace it.
std::string SdlFailure(const std::string& what) { return what + ": " + SDL_GetError(); }

// The PNG of `picture` in memory, through an SDL stream that appends to `out`; 0 on success.
int EncodePng(SDL_Surface* picture, std::vector<uint8_t>& out) {
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return -1;
  stream->type = SDL_RWOPS_UNKNOWN;
  // The stream only borrows the vector, which is enough because the stream is closed before this
  // function returns.
  stream->hidden.unknown.data1 = &out;
  stream->size = [](SDL_RWops* s) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(s->hidden.unknown.data1)->size());
  };
  stream->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 {
    // Only asking where the end is: the encoder writes straight through.
    const auto end = static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(s->hidden.unknown.data1)->size());
    // With 8 bytes written, offset 0 from the current position or the end gives 8; a real move, or
    // any seek from the start, gives -1.
    return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? end : -1;
  };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
    auto* bytes = static_cast<std::vector<uint8_t>*>(s->hidden.unknown.data1);
    const auto* from = static_cast<const uint8_t*>(data);
    // The encoder passes `count` items of `size` bytes and expects the number of items back, not
    // of bytes: 2 items of 4 bytes append 8 bytes and return 2.
    bytes->insert(bytes->end(), from, from + size * count);
    return count;
  };
  stream->close = [](SDL_RWops* s) -> int {
    // Frees the stream alone; the vector and its bytes stay with the caller.
    SDL_FreeRW(s);
    return 0;
  };
  // The final 1 tells SDL_image to close the stream, which runs the close callback above, so it
  // must not be freed here as well.
  return IMG_SavePNG_RW(picture, stream, 1);
}

}  // namespace

std::unique_ptr<Screen> Screen::OpenWindow(WindowSize size, bool fullscreen) {
  std::unique_ptr<Screen> screen(new Screen());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw RenderError(SdlFailure("cannot start SDL video"));
  // Set only after SDL started, so the destructor's quit matches exactly one successful start.
  screen->videoStarted_ = true;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  screen->window_ =
      SDL_CreateWindow("Velkora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
  if (!screen->window_) throw RenderError(SdlFailure("cannot open a window"));
  SDL_SetWindowMinimumSize(screen->window_, 320, 180);
  // Three tries, from best to last resort: hardware with vsync, hardware without it, then
  // software. The -1 lets SDL pick the first driver that supports the flags.
  SDL_Renderer* renderer =
      SDL_CreateRenderer(screen->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(screen->window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) {
    // Logged before the next try, while SDL's message still tells why the hardware renderer
    // failed.
    Log::Line(SdlFailure("No hardware renderer, drawing in software"));
    renderer = SDL_CreateRenderer(screen->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) throw RenderError(SdlFailure("cannot create a renderer for the window"));
  screen->AdoptRenderer(renderer);
  return screen;
}

std::unique_ptr<Screen> Screen::OpenOffscreen(WindowSize size) {
  std::unique_ptr<Screen> screen(new Screen());
  // The software renderer draws straight into this surface, so it must live as long as the
  // renderer. The video subsystem is not started on this path.
  screen->surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!screen->surface_) throw RenderError(SdlFailure("cannot create an offscreen surface"));
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen->surface_);
  if (!renderer) throw RenderError(SdlFailure("cannot create the offscreen renderer"));
  screen->AdoptRenderer(renderer);
  return screen;
}

// The last step of both factories. `renderer_` has to be set first because OutputSize asks it for
// the size, and `window_` must already be set for a window, since vsync is reported only with one.
void Screen::AdoptRenderer(SDL_Renderer* renderer) {
  renderer_ = renderer;
  // Zeroed so that a failed query leaves a null name and no flags, which read as "unknown" and no
  // vsync.
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  rendererName_ = info.name ? info.name : "unknown";
  vsync_ = window_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  const WindowSize size = OutputSize();
  Log::Format("Screen: {} renderer{}, {}x{}{}", rendererName_, vsync_ ? " with vsync" : "", size.width, size.height,
              window_ ? "" : " offscreen");
}

// The renderer goes first because it draws into the surface or window, and the video subsystem
// last because the window depends on it. Handles that were never made are null and skipped.
Screen::~Screen() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// SDL's desktop full-screen flag includes the plain full-screen bit, so this test covers the mode
// used here.
bool Screen::IsFullscreen() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void Screen::SetFullscreen(bool fullscreen) {
  if (!window_ || fullscreen == IsFullscreen()) return;
  // A refused switch is only logged, so ask IsFullscreen afterwards for the state the window is
  // really in.
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Line(SdlFailure(fullscreen ? "Cannot switch to full screen" : "Cannot leave full screen"));
  }
}

int Screen::DisplayWidth() const {
  if (!window_) return 0;
  const int display = SDL_GetWindowDisplayIndex(window_);
  SDL_DisplayMode mode{};
  if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) return 0;
  return mode.w;
}

WindowSize Screen::WindowedSize() const {
  if (!window_) return OutputSize();
  WindowSize size;
  SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

void Screen::SetWindowedSize(WindowSize size) {
  // SDL keeps the size of a full-screen window for when it returns to a window.
  if (window_) SDL_SetWindowSize(window_, size.width, size.height);
}

WindowSize Screen::OutputSize() const {
  WindowSize size;
  // A failed query gives 1x1, so Layout and WritePng still work with a size above zero.
  if (SDL_GetRendererOutputSize(renderer_, &size.width, &size.height) != 0) return {1, 1};
  return size;
}

CanvasLayout Screen::Layout() const {
  // Worked out anew on each call, so a resized window is letterboxed correctly without any resize
  // event.
  const WindowSize size = OutputSize();
  return CanvasLayout::Fit(size.width, size.height);
}

void Screen::BeginFrame() {
  SDL_SetRenderDrawColor(renderer_, kBarColour.r, kBarColour.g, kBarColour.b, kBarColour.a);
  // Clears the whole output to the bar colour; the canvas rect then covers its part, and what it
  // leaves uncovered is the bars.
  SDL_RenderClear(renderer_);
  const CanvasLayout layout = Layout();
  const SDL_Rect canvas{layout.x, layout.y, layout.width, layout.height};
  SDL_SetRenderDrawColor(renderer_, kCanvasColour.r, kCanvasColour.g, kCanvasColour.b, kCanvasColour.a);
  SDL_RenderFillRect(renderer_, &canvas);
}

void Screen::Present() { SDL_RenderPresent(renderer_); }

void Screen::WritePng(const std::filesystem::path& file) const {
  const WindowSize size = OutputSize();
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!picture) throw RenderError(SdlFailure("cannot write screenshot " + file.string()));
  std::vector<uint8_t> png;
  // Reads in the same pixel format as `picture`, row by row at its pitch. Encoding runs only if
  // the read worked, and the surface is freed before either failure throws.
  int result = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, picture->pixels, picture->pitch);
  if (result == 0) result = EncodePng(picture, png);
  SDL_FreeSurface(picture);
  if (result != 0) throw RenderError(SdlFailure("cannot write screenshot " + file.string()));
  // SDL's file streams do not report a failed write, so the file is written here.
  try {
    WriteWholeFile(file, png);
  } catch (const FileWriteError& e) {
    // Turned into a RenderError so callers have one exception type to catch for drawing and
    // writing alike.
    throw RenderError(std::string("screenshot not written: ") + e.what());
  }
}

}  // namespace velkora

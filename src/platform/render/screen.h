#pragma once
// Where frames are drawn: a resizable window, or with no window an offscreen surface. Both are drawn
// through one SDL renderer, so whatever draws on one draws the same on the other and screenshots come
// out alike. A frame is the reference canvas letterboxed in the output: dark bars, then the canvas.

#include "platform/render/canvas_layout.h"
#include "platform/settings.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace velkora {

// A window, renderer or file that could not be made; the message says which and why.
class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Screen final {
 public:
  // A window of `size` (or the whole desktop when `fullscreen`) drawn by a hardware renderer with
  // vsync when the system has one, else by SDL's software renderer. Throws RenderError.
  static std::unique_ptr<Screen> OpenWindow(WindowSize size, bool fullscreen);
  // No window: SDL's software renderer on a surface of `size`. Throws RenderError.
  static std::unique_ptr<Screen> OpenOffscreen(WindowSize size);

  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  bool HasWindow() const { return window_ != nullptr; }
  bool IsFullscreen() const;
  // Full screen at the desktop's resolution, or back to the window; nothing happens offscreen.
  void SetFullscreen(bool fullscreen);
  // The width of the display the window is on, in its desktop mode; 0 offscreen or when unknown.
  int DisplayWidth() const;
  // The window's size (the display's in full screen); offscreen, the surface's, which never changes.
  WindowSize WindowedSize() const;
  // Resizes the window; in full screen SDL keeps the size for when the window comes back. Nothing
  // happens offscreen.
  void SetWindowedSize(WindowSize size);

  // SDL's name of the renderer in use ("opengl", "software", ...) and whether it waits for vsync.
  const std::string& RendererName() const { return rendererName_; }
  bool HasVsync() const { return vsync_; }
  SDL_Renderer* Renderer() const { return renderer_; }

  // The drawable size in pixels (larger than the window's size on a high-density display).
  WindowSize OutputSize() const;
  CanvasLayout Layout() const;

  // Starts a frame: bars over the whole output, then the empty canvas.
  void BeginFrame();
  void Present();
  // Writes what was drawn since BeginFrame as a PNG; call it before Present, after which a window's
  // picture is gone. Throws RenderError naming the file.
  void WritePng(const std::filesystem::path& file) const;

 private:
  Screen() = default;
  void AdoptRenderer(SDL_Renderer* renderer);

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen only
  SDL_Renderer* renderer_ = nullptr;
  std::string rendererName_;
  bool vsync_ = false;
  bool videoStarted_ = false;
};

}  // namespace velkora

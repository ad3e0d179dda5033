/*
 * Gives drawing tests a per-process temporary folder and 32-bit ARGB surfaces that free
 * themselves, to be filled, loaded from PNG and read pixel by pixel.
 */
#pragma once
// Scratch folders and pictures for the drawing tests.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace velkora::test {

// Owns its folder from construction to destruction. Two live objects with the same name in one
// process share a path, so the second would wipe the first.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / ("velkora-" + name + "-" + std::to_string(::getpid()))) {
    // A folder left by an earlier run with the same process id must not leak files into this one.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

inline SurfacePtr MakeSurface(int width, int height, uint32_t argb) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
  SDL_FillRect(surface.get(), nullptr, argb);
  return surface;
}

inline SurfacePtr LoadPng(const std::filesystem::path& file) {
  SurfacePtr converted(nullptr, &SDL_FreeSurface);
  // A file that does not load leaves the result null, so check it before reading pixels.
  if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
    converted.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(loaded);
  }
  return converted;
}

// 0xAARRGGBB of one pixel of an ARGB8888 surface.
inline uint32_t PixelAt(const SDL_Surface& surface, int x, int y) {
  // Rows are pitch bytes apart, which may exceed width * 4.
  const auto* row = static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch;
  return reinterpret_cast<const uint32_t*>(row)[x];
}

}  // namespace velkora::test

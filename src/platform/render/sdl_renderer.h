#pragma once
// Draws frames through SDL onto a Screen (a window or the offscreen surface): sprites from the sheets'
// textures, tinted by colour and alpha modulation, turned about their pivot and flipped; fills as
// triangles (SDL_RenderGeometry); rects; texts from a TextCache drawn at the output's pixel size so they
// stay sharp at any window size; clip rects. Canvas units are scaled into the letterboxed canvas, and
// nothing lands on the bars.

#include "platform/render/canvas_layout.h"
#include "platform/render/clip_stack.h"
#include "platform/render/fill_geometry.h"
#include "platform/render/renderer.h"
#include "platform/render/text_cache.h"

#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace velkora {

class Font;
class Screen;
class SpriteSheetLibrary;
struct SpriteSource;

class SdlRenderer final : public Renderer {
 public:
  // Texts draw nothing without a font.
  SdlRenderer(Screen& screen, const SpriteSheetLibrary& sprites, Font* font,
              size_t textCapacity = TextCache::kDefaultCapacity);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Onto whatever the screen's frame holds so far (Screen::BeginFrame first).
  void Draw(const DrawList& list) override;

  // Null without a font.
  const TextCache* Texts() const { return texts_.get(); }

  // The sprite textures made so far (each image's on its first draw) and the video memory they take at
  // four bytes a pixel.
  struct TextureMemory {
    size_t textures = 0;
    size_t bytes = 0;
  };
  TextureMemory SpriteTextureMemory() const { return textureMemory_; }

 private:
  SDL_Texture* TextureOf(int image);
  void DrawSprite(const DrawSpriteCommand& command);
  void DrawFilled(const DrawSpriteCommand& command, SDL_Texture* texture, const SpriteSource& source);
  void DrawRect(const DrawRectCommand& command);
  void DrawText(const DrawTextCommand& command);
  void ApplyClip();

  Screen& screen_;
  SDL_Renderer* renderer_;
  const SpriteSheetLibrary& sprites_;
  std::unique_ptr<TextCache> texts_;
  std::vector<SDL_Texture*> textures_;  // by image of the library, made when first drawn
  std::vector<bool> textureFailed_;
  TextureMemory textureMemory_;
  CanvasLayout layout_;
  ClipStack clips_;
  FillMesh mesh_;
  std::vector<SDL_Vertex> vertices_;
  bool unmatchedPopLogged_ = false;
};

}  // namespace velkora

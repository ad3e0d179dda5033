/*
 * Turns a draw list into SDL calls, in list order, scaling canvas units to output pixels. Draw
 * takes the screen's current layout and resets the clip stack; the drawing methods then read that
 * shared layout_, so they are valid only within a Draw. Sprites get their texture from TextureOf
 * and go either straight to SDL or through DrawFilled's mesh, while texts come as ready pictures
 * from the cache. Colour modulation and clip rect are state that SDL keeps between calls, so each
 * textured draw sets its own tint and Draw lifts the clip at the end.
 */
#include "platform/render/sdl_renderer.h"

#include "platform/log.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_sheet_library.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace velkora {

namespace {

// Maps 0..1 to 0..255, rounded to nearest: 0.5 gives 127.5 and so 128. The negated test also sends
// NaN to 0, and values of 1 or more stop at 255, so the cast can't overflow.
Uint8 Channel(float value) {
  if (!(value > 0.0f)) return 0;
  if (value >= 1.0f) return 255;
  return static_cast<Uint8>(std::lround(value * 255.0f));
}

SDL_Color Bytes(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// The modulation stays on the texture until changed, so set it before each copy; otherwise the
// last user's tint shows.
void Tint(SDL_Texture* texture, SDL_Color c) {
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
}

// Joins several lambdas into one callable, so std::visit picks the one whose parameter matches the
// command's type.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Spelled out for compilers without deduction for aggregates (clang 14).
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// The whole reference canvas, used as the outermost clip so that drawing stays off the bars.
constexpr Rect kCanvas{0.0f, 0.0f, CanvasLayout::kReferenceWidth, CanvasLayout::kReferenceHeight};

}  // namespace

// renderer_ is declared before texts_ and so is set first, which the text cache relies on when it
// is built from it.
SdlRenderer::SdlRenderer(Screen& screen, const SpriteSheetLibrary& sprites, Font* font, size_t textCapacity)
    : screen_(screen),
      renderer_(screen.Renderer()),
      sprites_(sprites),
      texts_(font ? std::make_unique<TextCache>(renderer_, *font, textCapacity) : nullptr) {}

// The textures belong to the Screen's renderer, and SDL frees them along with it, so this object
// must be destroyed before the Screen.
SdlRenderer::~SdlRenderer() {
  for (SDL_Texture* texture : textures_) {
    if (texture) SDL_DestroyTexture(texture);
  }
}

void SdlRenderer::Draw(const DrawList& list) {
  // Taken anew for each list, so a window resized since the last one is drawn at its new scale.
  layout_ = screen_.Layout();
  clips_.Reset(kCanvas);
  ApplyClip();
  for (const DrawCommand& command : list.Commands()) {
    std::visit(Overloaded{
                   [this](const DrawSpriteCommand& c) {
                     if (!clips_.Empty()) DrawSprite(c);
                   },
                   [this](const DrawRectCommand& c) {
                     if (!clips_.Empty()) DrawRect(c);
                   },
                   [this](const DrawTextCommand& c) {
                     if (!clips_.Empty()) DrawText(c);
                   },
                   [this](const PushClipCommand& c) {
                     // Pushes and pops are handled even while the clip is empty and drawing is
                     // skipped, so the stack stays matched with the list.
                     clips_.Push(c.rect);
                     ApplyClip();
                   },
                   [this](const PopClipCommand&) {
                     if (clips_.Pop()) {
                       ApplyClip();
                     } else if (!unmatchedPopLogged_) {
                       // Logged once in the renderer's lifetime, since the same list may well come
                       // back every frame.
                       unmatchedPopLogged_ = true;
                       Log::Line("Draw list pops a clip it never pushed; the pop is ignored");
                     }
                   },
               },
               command);
  }
  // The clip would otherwise outlast this list and cut whatever is drawn next, such as the canvas
  // fill of BeginFrame.
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// Rounds the two edges rather than the width, so clips that share an edge on the canvas share it
// in pixels. Edges at 10.4 and 20.6 become 10 and 21, a width of 11, though the exact width of
// 10.2 would round to 10.
void SdlRenderer::ApplyClip() {
  const Rect& clip = *clips_.Current();
  const Vec2 topLeft = layout_.CanvasToOutput({clip.x, clip.y});
  const Vec2 bottomRight = layout_.CanvasToOutput({clip.x + clip.width, clip.y + clip.height});
  const int left = static_cast<int>(std::lround(topLeft.x));
  const int top = static_cast<int>(std::lround(topLeft.y));
  const SDL_Rect rect{left, top, std::max(static_cast<int>(std::lround(bottomRight.x)) - left, 0),
                      std::max(static_cast<int>(std::lround(bottomRight.y)) - top, 0)};
  SDL_RenderSetClipRect(renderer_, &rect);
}

// Makes an image's texture on first use and keeps it. Both vectors grow together, so image 5 on
// empty ones makes six slots each. A failure is remembered, which keeps a bad image from being
// retried and logged on every draw; callers get null for it.
SDL_Texture* SdlRenderer::TextureOf(int image) {
  const auto index = static_cast<size_t>(image);
  if (index >= textures_.size()) {
    textures_.resize(index + 1, nullptr);
    textureFailed_.resize(index + 1, false);
  }
  if (!textures_[index] && !textureFailed_[index]) {
    textures_[index] = SDL_CreateTextureFromSurface(renderer_, sprites_.Image(image));
    if (textures_[index]) {
      const SDL_Surface* surface = sprites_.Image(image);
      ++textureMemory_.textures;
      textureMemory_.bytes += static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4;
      SDL_SetTextureBlendMode(textures_[index], SDL_BLENDMODE_BLEND);
      // Art is stretched to whatever its widget is sized; blocky pixels would show at every size but its own.
      SDL_SetTextureScaleMode(textures_[index], SDL_ScaleModeLinear);
    } else {
      textureFailed_[index] = true;
      Log::Format("Sprite image {} cannot be drawn: {}", image, SDL_GetError());
    }
  }
  return textures_[index];
}

void SdlRenderer::DrawSprite(const DrawSpriteCommand& command) {
  const SpriteSource* source = sprites_.Source(command.sprite);
  // Written as negated comparisons so that NaN sizes and alphas are dropped along with zero and
  // negative ones. This comes before TextureOf, so a sprite that would not show costs no texture.
  if (!source || !(command.tint.a > 0.0f) || !(command.dest.width > 0.0f) || !(command.dest.height > 0.0f)) return;
  SDL_Texture* texture = TextureOf(source->image);
  if (!texture) return;
  if (command.fill != FillMethod::Simple) {
    DrawFilled(command, texture, *source);
    return;
  }
  Tint(texture, Bytes(command.tint));
  const SDL_Rect from{source->x, source->y, source->width, source->height};
  const float scale = layout_.scale;
  const Vec2 at = layout_.CanvasToOutput({command.dest.x, command.dest.y});
  const SDL_FRect to{at.x, at.y, command.dest.width * scale, command.dest.height * scale};
  const int flip = (command.flipX ? SDL_FLIP_HORIZONTAL : 0) | (command.flipY ? SDL_FLIP_VERTICAL : 0);
  if (command.rotation == 0.0f && flip == 0) {
    SDL_RenderCopyF(renderer_, texture, &from, &to);
    return;
  }
  // The pivot is a fraction of the drawn size, measured from its top left corner: 0.5 across a
  // sprite 200 pixels wide turns it about pixel 100.
  const SDL_FPoint pivot{command.pivot.x * to.w, command.pivot.y * to.h};
  SDL_RenderCopyExF(renderer_, texture, &from, &to, command.rotation, &pivot, static_cast<SDL_RendererFlip>(flip));
}

// Mesh coordinates run over the sprite, but SDL wants them over the whole image. For a sprite at x
// 64, 32 wide, in an image 256 wide, u 0.5 becomes (64 + 16) / 256 = 0.3125. The mesh and vertex
// buffers are members, so their storage can be reused by the next fill.
void SdlRenderer::DrawFilled(const DrawSpriteCommand& command, SDL_Texture* texture, const SpriteSource& source) {
  BuildFillMesh(command, mesh_);
  if (mesh_.indices.empty()) return;
  const SDL_Surface* image = sprites_.Image(source.image);
  const float width = static_cast<float>(image->w);
  const float height = static_cast<float>(image->h);
  const SDL_Color colour = Bytes(command.tint);
  vertices_.clear();
  for (const FillVertex& vertex : mesh_.vertices) {
    const Vec2 at = layout_.CanvasToOutput(vertex.position);
    vertices_.push_back({{at.x, at.y},
                         colour,
                         {(static_cast<float>(source.x) + vertex.uv.x * static_cast<float>(source.width)) / width,
                          (static_cast<float>(source.y) + vertex.uv.y * static_cast<float>(source.height)) / height}});
  }
  // The vertices carry the tint; a modulation left on the texture would apply it twice.
  Tint(texture, {255, 255, 255, 255});
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), mesh_.indices.data(),
                     static_cast<int>(mesh_.indices.size()));
}

void SdlRenderer::DrawRect(const DrawRectCommand& command) {
  const SDL_Color c = Bytes(command.color);
  // Tested after rounding to bytes, so an alpha such as 0.001, which becomes 0, is skipped too.
  if (c.a == 0) return;
  const float scale = layout_.scale;
  const Vec2 at = layout_.CanvasToOutput({command.dest.x, command.dest.y});
  const SDL_FRect to{at.x, at.y, command.dest.width * scale, command.dest.height * scale};
  if (!(to.w > 0.0f) || !(to.h > 0.0f)) return;
  // Translucent rects (dimmers, fades) cover what lies beneath rather than replace it.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(renderer_, &to);
}

void SdlRenderer::DrawText(const DrawTextCommand& command) {
  if (!texts_ || command.text.empty()) return;
  const SDL_Color c = Bytes(command.color);
  if (c.a == 0) return;
  const float scale = layout_.scale;
  // Text is rendered at its final pixel size, at least 1: size 20 at scale 1.5 asks the cache for
  // 30.
  const int pixelSize = std::max(static_cast<int>(std::lround(command.size * scale)), 1);
  // Rounded down so that lines wrap within the box: 100.7 pixels gives 100. Zero stands for no
  // wrapping, so a wrapped text in a very narrow box gets at least 1.
  const int wrapWidth = command.wrap ? std::max(static_cast<int>(std::floor(command.box.width * scale)), 1) : 0;
  const TextPicture* picture = texts_->Get(command.text, pixelSize, wrapWidth, command.align);
  if (!picture) return;
  const Vec2 at = layout_.CanvasToOutput({command.box.x, command.box.y});
  const float boxWidth = command.box.width * scale;
  const float boxHeight = command.box.height * scale;
  const auto width = static_cast<float>(picture->width);
  const auto height = static_cast<float>(picture->height);
  float x = at.x;
  // A 120 pixel picture in a 200 pixel box moves right by 40. One of 240 moves by -20 and sticks
  // out equally on both sides; nothing here cuts it to the box.
  if (command.align == TextAlign::Center) x += (boxWidth - width) * 0.5f;
  if (command.align == TextAlign::Right) x += boxWidth - width;
  float y = at.y;
  if (command.verticalAlign == TextVerticalAlign::Middle) y += (boxHeight - height) * 0.5f;
  if (command.verticalAlign == TextVerticalAlign::Bottom) y += boxHeight - height;
  // Whole pixels, so the glyphs are copied as drawn rather than resampled.
  const SDL_Rect to{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), picture->width,
                    picture->height};
  // The cache isn't told the colour; tinting at draw time lets one picture serve texts that differ
  // only in colour.
  Tint(picture->texture, c);
  SDL_RenderCopy(renderer_, picture->texture, nullptr, &to);
}

}  // namespace velkora

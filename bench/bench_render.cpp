// The cost of drawing one battle frame in software, twice.
//
// A made-up frame: 2,000 world sprites (SpriteRenderers seen through a camera, some turned or mirrored,
// sorted by layer and order), 200 widget draws (panels, icons, bars and radial cool-downs, translucent
// backgrounds, one clipped scroll area) and 50 Korean, Japanese and English texts, the world drawer
// filling a draw list and the SDL renderer consuming it. Also measured on it: a lobby frame (the widgets
// and texts alone, no world) from the start of the frame to its present, as frames per second.
//
// The game's own frame: the veteran's records of the screenshot scripts (tests/scenarios/screenshots)
// at stage 125, 8 s into the battle with its crowd, damage numbers, traps and interface, filled into a
// draw list as the play loop does and drawn by the SDL renderer.
//
// Each has its floor: the same draws (textures, source and destination rects, tints, fill meshes and text
// pictures, in the same order under the same clips), worked out from the engine's own list before the
// timing starts and issued straight to SDL, in the same binary on the same 1280x720 offscreen surface.
//
// The last lines printed are `frame-ratio X.XX` for the made-up frame and, last of all,
// `battle-frame-ms X floor-ms Y` for the game's (each the best of several repetitions).

#include "bench_support.h"
#include "platform/clock.h"
#include "platform/data/json.h"
#include "platform/log.h"
#include "platform/loop/main_loop.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/render/canvas_layout.h"
#include "platform/render/clip_stack.h"
#include "platform/render/draw_list.h"
#include "platform/render/fill_geometry.h"
#include "platform/render/font.h"
#include "platform/render/font_locator.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprite_sheet_library.h"
#include "platform/render/text_cache.h"
#include "platform/render/world_drawer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/scene_picture.h"
#include "records/data_base_root.h"
#include "records/record_codec.h"
#include "records/record_json.h"
#include "screens/escape_system.h"
#include "screens/normal_stage_select_view.h"
#include "shell/application.h"
#include "shell/game_scene.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velkora {
namespace {

constexpr int kWorldSprites = 2000;
constexpr int kWidgets = 200;
constexpr int kTexts = 50;
// FramePair opens its screen at this size, and ReadFrame takes its buffer length and its row pitch
// from the same two numbers.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

const std::filesystem::path kSource(VELKORA_SOURCE_DIR);
// Built from kSource, so it has to stay below it: globals of one file are initialised in the order
// they are written.
const std::filesystem::path kVeteran = kSource / "tests/scenarios/screenshots";

// BuildWidgets cycles through these 14 samples and through five font sizes. The two cycles only
// meet again after 70 texts, so each of the 50 texts is a different pair of sample and size.
const char* const kTextSamples[] = {
    "스테이지 12",
    "공격력 1,250",
    "Stage 12",
    "ステージ12",
    "업그레이드",
    "Upgrade",
    "アップグレード",
    "궁수의 화살이 적을 관통합니다",
    "Traps fight beside the archer",
    "罠は弓兵と共に戦う",
    "보상 받기",
    "Claim rewards",
    "報酬を受け取る",
    "9,999",
};

// Clamps before converting. The negated test also sends NaN to 0, which a plain `value <= 0` would
// let through. 0.5 gives 127.5, which lround takes away from zero to 128.
Uint8 Byte(float value) {
  if (!(value > 0.0f)) return 0;
  if (value >= 1.0f) return 255;
  return static_cast<Uint8>(std::lround(value * 255.0f));
}

SDL_Color Bytes(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// The art and the font both frames draw with, loaded once.
struct Art {
  Art() {
    sprites.LoadSheets(BuiltArtDir());
    SpriteLibrary::SetCurrent(&sprites);
    font = Font::Open(FontLocator().Locate(std::nullopt));
  }
  // The current library is a plain global pointer to `sprites`, so it is cleared before that
  // member goes.
  ~Art() { SpriteLibrary::SetCurrent(nullptr); }
  Art(const Art&) = delete;
  Art& operator=(const Art&) = delete;

  SpriteSheetLibrary sprites;
  std::unique_ptr<Font> font;
};

// Loaded on the first call, which comes from inside FramePair's constructor. The art is therefore
// complete before the static scene that asked for it, and statics die in reverse order, so it
// outlives that scene's renderers.
Art& SharedArt() {
  static Art art;
  return art;
}

// One SDL call of the floor, with everything it needs worked out.
struct CopyDraw {
  // Borrowed, not owned: a sheet texture belongs to DirectFrame's textures_, a text picture to its
  // texts_.
  SDL_Texture* texture;
  SDL_Rect source;  // empty for the whole texture (a text picture)
  SDL_FRect dest;
  double angle;
  // In output pixels from the top left corner of `dest`, as SDL_RenderCopyExF takes it.
  SDL_FPoint pivot;
  SDL_RendererFlip flip;
  SDL_Color tint;
};
struct GeometryDraw {
  SDL_Texture* texture;
  // Positions are in output pixels, texture coordinates run over the whole sheet, and each vertex
  // carries the tint.
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};
struct FillRectDraw {
  SDL_FRect dest;
  SDL_Color colour;
};
struct ClipDraw {
  SDL_Rect rect;
};
using DirectDraw = std::variant<CopyDraw, GeometryDraw, FillRectDraw, ClipDraw>;

// A draw list turned into plain SDL calls on the same renderer: its own textures of the sprite sheets and
// its own text pictures, so nothing of the engine's renderer is asked for while it draws.
class DirectFrame {
 public:
  DirectFrame(Screen& screen, const SpriteSheetLibrary& sprites, Font& font)
      : screen_(screen), sprites_(sprites), texts_(screen.Renderer(), font) {}
  // Needs the renderer to be alive still, which FramePair ensures by declaring its screen ahead of
  // the floor.
  ~DirectFrame() {
    for (const auto& [image, texture] : textures_) SDL_DestroyTexture(texture);
  }
  DirectFrame(const DirectFrame&) = delete;
  DirectFrame& operator=(const DirectFrame&) = delete;

  // Works out the draws of `list`, skipping what the engine's renderer would not draw either.
  void Build(const DrawList& list) {
    // The layout is read once here and worked into each draw, so the list only fits the output
    // size of this moment; a resized screen needs another Build.
    layout_ = screen_.Layout();
    draws_.clear();
    clips_.Reset(Rect{0.0f, 0.0f, CanvasLayout::kReferenceWidth, CanvasLayout::kReferenceHeight});
    // The full canvas is issued as a clip too, so the frame starts from a known clip whatever the
    // renderer had before.
    draws_.emplace_back(ClipDraw{OutputClip()});
    for (const DrawCommand& command : list.Commands()) {
      if (const auto* push = std::get_if<PushClipCommand>(&command)) {
        clips_.Push(push->rect);
        draws_.emplace_back(ClipDraw{OutputClip()});
      } else if (std::holds_alternative<PopClipCommand>(command)) {
        if (clips_.Pop()) draws_.emplace_back(ClipDraw{OutputClip()});
      } else if (clips_.Empty()) {
        // Nothing can show through an empty clip. Pushes and pops are handled above this test, so
        // the stack stays balanced and drawing resumes once the empty clip is popped.
        continue;
      } else if (const auto* sprite = std::get_if<DrawSpriteCommand>(&command)) {
        AddSprite(*sprite);
      } else if (const auto* rect = std::get_if<DrawRectCommand>(&command)) {
        AddRect(*rect);
      } else if (const auto* text = std::get_if<DrawTextCommand>(&command)) {
        AddText(*text);
      }
    }
  }

  // Replays the prepared draws in order and computes nothing but which SDL call to make. Build has
  // to have run first, or there is nothing to draw.
  void Draw() const {
    SDL_Renderer* r = screen_.Renderer();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (const DirectDraw& draw : draws_) {
      if (const auto* copy = std::get_if<CopyDraw>(&draw)) {
        // SDL keeps the modulation on the texture, and many draws share one sheet, so each copy
        // sets its own tint or it would inherit the one before.
        SDL_SetTextureColorMod(copy->texture, copy->tint.r, copy->tint.g, copy->tint.b);
        SDL_SetTextureAlphaMod(copy->texture, copy->tint.a);
        // A zero width stands for the whole texture; AddText leaves the source empty for this.
        const SDL_Rect* source = copy->source.w > 0 ? &copy->source : nullptr;
        // An unturned, unmirrored picture takes the plain copy; the pivot has no effect on it.
        if (copy->angle == 0.0 && copy->flip == SDL_FLIP_NONE) {
          SDL_RenderCopyF(r, copy->texture, source, &copy->dest);
        } else {
          SDL_RenderCopyExF(r, copy->texture, source, &copy->dest, copy->angle, &copy->pivot, copy->flip);
        }
      } else if (const auto* geometry = std::get_if<GeometryDraw>(&draw)) {
        // The tint travels in the vertex colours here, so the sheet's own modulation, which an
        // earlier copy may have left coloured, goes back to neutral.
        SDL_SetTextureColorMod(geometry->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(geometry->texture, 255);
        SDL_RenderGeometry(r, geometry->texture, geometry->vertices.data(),
                           static_cast<int>(geometry->vertices.size()), geometry->indices.data(),
                           static_cast<int>(geometry->indices.size()));
      } else if (const auto* fill = std::get_if<FillRectDraw>(&draw)) {
        SDL_SetRenderDrawColor(r, fill->colour.r, fill->colour.g, fill->colour.b, fill->colour.a);
        SDL_RenderFillRectF(r, &fill->dest);
      } else {
        // ClipDraw is the one alternative left after the three tests above, so std::get cannot
        // throw.
        SDL_RenderSetClipRect(r, &std::get<ClipDraw>(draw).rect);
      }
    }
    // SDL remembers the clip between calls; without this the last one would still be in force
    // after the frame.
    SDL_RenderSetClipRect(r, nullptr);
  }

  // Clip changes count as draws here, the opening one included.
  size_t DrawCount() const { return draws_.size(); }

 private:
  // Rounds the two corners and subtracts, instead of rounding the size, so clips that share an
  // edge on the canvas share it in pixels. Edges at 10.4 and 20.6 become 10 and 21, a width of 11,
  // where the width of 10.2 alone would round to 10. A negative size becomes 0.
  SDL_Rect OutputClip() const {
    const Rect& clip = *clips_.Current();
    const Vec2 topLeft = layout_.CanvasToOutput({clip.x, clip.y});
    const Vec2 bottomRight = layout_.CanvasToOutput({clip.x + clip.width, clip.y + clip.height});
    const int left = static_cast<int>(std::lround(topLeft.x));
    const int top = static_cast<int>(std::lround(topLeft.y));
    return {left, top, std::max(static_cast<int>(std::lround(bottomRight.x)) - left, 0),
            std::max(static_cast<int>(std::lround(bottomRight.y)) - top, 0)};
  }

  // Keeps fractions, unlike OutputClip: sprites and rects go to SDL's float calls at their exact
  // place.
  SDL_FRect OutputRect(const Rect& canvas) const {
    const Vec2 at = layout_.CanvasToOutput({canvas.x, canvas.y});
    return {at.x, at.y, canvas.width * layout_.scale, canvas.height * layout_.scale};
  }

  // Makes the texture of a sheet image the first time a draw needs it and keeps it over later
  // Builds. The emplace does the lookup and the insert in one step, so `added` tells a new entry
  // from a known one. Blend and scale mode stay on the texture, so setting them once is enough.
  SDL_Texture* TextureOf(int image) {
    auto [it, added] = textures_.emplace(image, nullptr);
    if (added) {
      it->second = SDL_CreateTextureFromSurface(screen_.Renderer(), sprites_.Image(image));
      SDL_SetTextureBlendMode(it->second, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(it->second, SDL_ScaleModeLinear);
    }
    return it->second;
  }

  void AddSprite(const DrawSpriteCommand& c) {
    const SpriteSource* source = sprites_.Source(c.sprite);
    // Written as negated comparisons so that a NaN alpha or size is dropped as well.
    if (!source || !(c.tint.a > 0.0f) || !(c.dest.width > 0.0f) || !(c.dest.height > 0.0f)) return;
    SDL_Texture* texture = TextureOf(source->image);
    if (c.fill == FillMethod::Simple) {
      const SDL_FRect dest = OutputRect(c.dest);
      // SDL's flip flags are bits, so both axes can be combined; the OR gives an int, hence the
      // cast back below.
      const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
      // The command's pivot is a fraction of the sprite and SDL wants pixels: {0.5, 0.5} on a 100
      // by 60 dest becomes {50, 30}.
      draws_.emplace_back(CopyDraw{texture,
                                   {source->x, source->y, source->width, source->height},
                                   dest,
                                   c.rotation,
                                   {c.pivot.x * dest.w, c.pivot.y * dest.h},
                                   static_cast<SDL_RendererFlip>(flip),
                                   Bytes(c.tint)});
      return;
    }
    // Any other fill is drawn as triangles. mesh_ is scratch space that the next filled sprite
    // overwrites, so the indices are copied into the draw.
    BuildFillMesh(c, mesh_);
    if (mesh_.indices.empty()) return;
    const SDL_Surface* image = sprites_.Image(source->image);
    GeometryDraw geometry{texture, {}, mesh_.indices};
    for (const FillVertex& v : mesh_.vertices) {
      const Vec2 at = layout_.CanvasToOutput(v.position);
      // Maps a position inside the sprite to one on its sheet, as a fraction of the sheet's size.
      // For a sprite at x 64, 128 wide, on a sheet 512 wide, u 0.5 becomes (64 + 64) / 512 = 0.25.
      geometry.vertices.push_back(
          {{at.x, at.y},
           Bytes(c.tint),
           {(static_cast<float>(source->x) + v.uv.x * static_cast<float>(source->width)) / static_cast<float>(image->w),
            (static_cast<float>(source->y) + v.uv.y * static_cast<float>(source->height)) /
                static_cast<float>(image->h)}});
    }
    draws_.emplace_back(std::move(geometry));
  }

  void AddRect(const DrawRectCommand& c) {
    const SDL_FRect dest = OutputRect(c.dest);
    const SDL_Color colour = Bytes(c.color);
    // Alpha is tested after rounding to a byte, so 0.001, which rounds to 0, adds no draw.
    if (colour.a == 0 || !(dest.w > 0.0f) || !(dest.h > 0.0f)) return;
    draws_.emplace_back(FillRectDraw{dest, colour});
  }

  void AddText(const DrawTextCommand& c) {
    const SDL_Color colour = Bytes(c.color);
    if (c.text.empty() || colour.a == 0) return;
    const float scale = layout_.scale;
    // The text is rasterised at its size on the output, not on the canvas: size 20 at scale 1.5
    // asks for 30 pixels. The floor of 1 keeps tiny scales from asking for size 0.
    const int pixelSize = std::max(static_cast<int>(std::lround(c.size * scale)), 1);
    // 0 means no wrapping, so a wrapped text in a very narrow box is held at 1 or more; otherwise
    // it would turn into an unwrapped one.
    const int wrapWidth = c.wrap ? std::max(static_cast<int>(std::floor(c.box.width * scale)), 1) : 0;
    const TextPicture* picture = texts_.Get(c.text, pixelSize, wrapWidth, c.align);
    if (!picture) return;
    const SDL_FRect box = OutputRect(c.box);
    const auto width = static_cast<float>(picture->width);
    const auto height = static_cast<float>(picture->height);
    // The offset goes negative when the picture is larger than its box. A centred picture 140 wide
    // in a box of 100 starts at -20 and sticks out equally on both sides.
    const float dx = c.align == TextAlign::Left ? 0.0f : c.align == TextAlign::Center ? (box.w - width) * 0.5f
                                                                                      : box.w - width;
    const float dy = c.verticalAlign == TextVerticalAlign::Top      ? 0.0f
                     : c.verticalAlign == TextVerticalAlign::Middle ? (box.h - height) * 0.5f
                                                                    : box.h - height;
    // The picture keeps its own size and lands on whole pixels, so it is copied one to one and the
    // linear filter has nothing to blur.
    const SDL_FRect dest{std::round(box.x + dx), std::round(box.y + dy), width, height};
    draws_.emplace_back(CopyDraw{picture->texture, {}, dest, 0.0, {}, SDL_FLIP_NONE, colour});
  }

  Screen& screen_;
  const SpriteSheetLibrary& sprites_;
  // Owns the pictures that the text entries of draws_ point to.
  TextCache texts_;
  CanvasLayout layout_;
  ClipStack clips_;
  FillMesh mesh_;
  // Keyed by the image's index in the sprite library and owned here until the destructor.
  std::map<int, SDL_Texture*> textures_;
  std::vector<DirectDraw> draws_;
};

// One 32-bit value per pixel, row after row. The pitch is in bytes, hence the width times 4. The
// screen has to be kWidth by kHeight, since the buffer is sized for that.
std::vector<uint32_t> ReadFrame(Screen& screen) {
  std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
  SDL_RenderReadPixels(screen.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4);
  return pixels;
}

// A pixel counts once however many of its channels differ. Both frames must have the same size, as
// the loop runs to the length of `a`.
long DifferingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  long differing = 0;
  for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i] ? 1 : 0;
  return differing;
}

// A frame drawn both ways on one offscreen screen: the draw list through the engine's renderer, and the
// floor worked out from it.
class FramePair {
 public:
  FramePair()
      : screen_(Screen::OpenOffscreen({kWidth, kHeight})),
        renderer_(*screen_, SharedArt().sprites, SharedArt().font.get()),
        floor_(*screen_, SharedArt().sprites, *SharedArt().font) {}

  Screen& GetScreen() { return *screen_; }

  void EngineFrame(const DrawList& list) {
    screen_->BeginFrame();
    renderer_.Draw(list);
    // SDL may queue draw calls and carry them out later. The flush makes the software drawing
    // happen inside the measured time, and FloorFrame does the same so that both are charged
    // alike.
    SDL_RenderFlush(screen_->Renderer());
  }

  void BuildFloor(const DrawList& list) { floor_.Build(list); }

  void FloorFrame() {
    screen_->BeginFrame();
    floor_.Draw();
    SDL_RenderFlush(screen_->Renderer());
  }

  // Pixels that differ between the engine's frame and the floor's, so the two are known to draw alike.
  long DifferingPixels(const DrawList& list) {
    // The floor must have been built from this same list. The engine's pixels are copied out
    // before the floor draws over them on the shared screen.
    EngineFrame(list);
    const std::vector<uint32_t> engine = ReadFrame(*screen_);
    FloorFrame();
    // Qualified because the member of the same name hides the free function.
    return velkora::DifferingPixels(engine, ReadFrame(*screen_));
  }

  size_t FloorDraws() const { return floor_.DrawCount(); }

 private:
  // Declared first because the renderer and the floor are built on it, and so destroyed last.
  std::unique_ptr<Screen> screen_;
  SdlRenderer renderer_;
  DirectFrame floor_;
};

class RenderScene {
 public:
  RenderScene() {
    BuildWorld();
    BuildWidgets();
    // The floor is built once, from the frame with the world in it. The scene never changes
    // afterwards, so later fills give the same picture.
    Fill(true);
    frames_.BuildFloor(list_);
  }

  // Filling the draw list is part of what is measured, as the engine has to do it each frame; the
  // floor has no such step.
  void EngineFrame(bool withWorld) {
    Fill(withWorld);
    frames_.EngineFrame(list_);
  }

  void LobbyFrame() {
    EngineFrame(false);
    frames_.GetScreen().Present();
  }

  void FloorFrame() { frames_.FloorFrame(); }

  size_t CommandsPerFrame() {
    Fill(true);
    return list_.Commands().size();
  }

  long DifferingPixels() {
    // The list may still hold a lobby frame, without the world, so it is filled again to match
    // what the floor was built from.
    Fill(true);
    return frames_.DifferingPixels(list_);
  }

 private:
  void Fill(bool withWorld) {
    list_.Clear();
    if (withWorld) world_.Draw(scene_, list_);
    // Added after the world, so the widgets and texts are painted over it.
    for (const DrawCommand& command : widgets_) list_.Add(command);
  }

  void BuildWorld() {
    // A fixed seed gives the same scene in each run. Adding, removing or reordering a draw from
    // `random` changes everything drawn after it, and with it the figures.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-6.2f, 6.2f);
    std::uniform_real_distribution<float> y(-3.4f, 3.4f);
    std::uniform_real_distribution<float> scale(0.4f, 0.9f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    std::uniform_real_distribution<float> shade(0.3f, 1.0f);
    std::uniform_int_distribution<int> layer(0, 2);
    std::uniform_int_distribution<int> order(-50, 50);
    const char* const names[] = {"circle", "panel", "white"};
    camera_ = scene_.CreateObject("Main Camera")->AddComponent<Camera>();
    camera_->orthographicSize = 3.6f;
    GameObject* field = scene_.CreateObject("Field");
    for (int i = 0; i < kWorldSprites; ++i) {
      GameObject* object = scene_.CreateObject("Enemy" + std::to_string(i), field);
      object->transform().SetPosition({x(random), y(random)});
      const float s = scale(random);
      object->transform().SetLocalScale({s, s});
      // Turns 250 of the 2,000. The 500 mirrored ones below have i % 4 == 1, so no sprite is both
      // turned and mirrored.
      if (i % 8 == 0) object->transform().SetLocalRotation(angle(random));
      auto* renderer = object->AddComponent<SpriteRenderer>();
      renderer->sprite = names[i % 3];
      renderer->color = {shade(random), shade(random), shade(random), 1.0f};
      renderer->flipX = i % 4 == 1;
      renderer->sortingLayer = layer(random);
      // Three layers of 101 orders make 303 sort keys for 2,000 sprites, so many sprites tie.
      renderer->sortingOrder = order(random);
    }
  }

  void BuildWidgets() {
    SpriteSheetLibrary& sprites = SharedArt().sprites;
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(0.0f, 1100.0f);
    std::uniform_real_distribution<float> y(0.0f, 600.0f);
    std::uniform_real_distribution<float> size(60.0f, 180.0f);
    std::uniform_real_distribution<float> amount(0.05f, 0.95f);
    const SpriteId panel = sprites.Find("panel");
    const SpriteId white = sprites.Find("white");
    const SpriteId circle = sprites.Find("circle");
    for (int i = 0; i < kWidgets; ++i) {
      // Widgets 60 to 99 lie inside the clip. The pop comes before widget 100 is added, so the
      // later widgets and the texts are drawn unclipped.
      if (i == 60) widgets_.emplace_back(PushClipCommand{{40, 140, 300, 440}});
      if (i == 100) widgets_.emplace_back(PopClipCommand{});
      const float side = size(random);
      const Rect dest{x(random), y(random), side, side * 0.6f};
      // Of the 200 widgets 20 are plain rects, 20 radial fills, 20 horizontal fills and 140 simple
      // sprites.
      if (i % 10 == 0) {
        widgets_.emplace_back(DrawRectCommand{dest, {0.0f, 0.0f, 0.0f, 0.5f}});
        continue;
      }
      DrawSpriteCommand command;
      command.sprite = i % 3 == 0 ? panel : i % 3 == 1 ? white : circle;
      command.dest = dest;
      // Multiples of 10 have already left as rects, so the translucent sprites are those with i %
      // 10 == 5, 20 in number.
      command.tint = {1.0f, 0.9f, 0.8f, i % 5 == 0 ? 0.6f : 1.0f};
      if (i % 10 == 3) {
        command.fill = FillMethod::Radial360;
        command.fillAmount = amount(random);
      } else if (i % 10 == 7) {
        command.fill = FillMethod::Horizontal;
        command.fillAmount = amount(random);
      }
      widgets_.emplace_back(command);
    }
    for (int i = 0; i < kTexts; ++i) {
      DrawTextCommand text;
      text.text = kTextSamples[i % std::size(kTextSamples)];
      text.box = {x(random), y(random), 240.0f, 80.0f};
      text.size = 20.0f + static_cast<float>(i % 5) * 4.0f;
      text.color = {1.0f, 1.0f, 0.9f, 1.0f};
      // Both casts rely on the enums having the values 0 to 2. The two alignments change together,
      // so three of the nine combinations occur.
      text.align = static_cast<TextAlign>(i % 3);
      text.verticalAlign = static_cast<TextVerticalAlign>(i % 3);
      widgets_.emplace_back(text);
    }
  }

  FramePair frames_;
  Scene scene_;
  Camera* camera_ = nullptr;
  WorldDrawer world_;
  DrawList list_;
  // Ready-made commands, copied into the list for each frame, so the time holds no widget layout.
  std::vector<DrawCommand> widgets_;
};

// Built on first use. The benchmarks call it ahead of their loops, which keeps the building out of
// the times.
RenderScene& Shared() {
  static RenderScene scene;
  return scene;
}

// A stored record from one of the veteran's JSON files, as `velkora save encode` stores it.
void StoreRecord(KeyValueStore& store, std::string_view key, const std::filesystem::path& file) {
  const RecordRoot root = RecordJson::Read(JsonValue::ParseFile(file.string()), file.string());
  store.Set(key, RecordCodec::Encode(root));
}

// The game scene on the veteran's records, run as the screenshot script does: a few lobby frames, the
// stage screen's start, then 8 s of battle; the frame is held there and drawn again and again.
class VeteranBattle {
 public:
  static constexpr double kBattleSeconds = 8.0;

  VeteranBattle() {
    Log::SetEchoToStderr(false);
    // Seed and date are set before the scene is built and run, so that its random draws and its
    // date do not vary from run to run.
    Random::Shared().Seed(5);
    Clock::Shared() = Clock::FromIso("2026-12-23T10:00:00");
    StoreRecord(store_, "UserBattleDataBase", kVeteran / "veteran_battle.json");
    StoreRecord(store_, "UserInventoryDataBase", kVeteran / "veteran_inventory.json");
    EscapeSystem::RegisterComponentTypes();
    DataBaseRoot::userDataBaseList = {};
    // The records are already in the store when it is handed over, ahead of building the scene.
    DataBaseRoot::UseStore(&store_);
    GameScene::Build(scene_, (kSource / "data").string());
    loop_.SetDateClock(&Clock::Shared());
    for (int i = 0; i < 3; ++i) loop_.RunFrame();
    // The result is dereferenced unchecked, so the view has to exist by now.
    NormalStageSelectView& stages = *NormalStageSelectView::Inst();
    stages.Open();
    stages.ButtonStart();
    // Taken after the start button, so the lobby frames do not count towards the 8 s, which are
    // game time and not wall time.
    const double start = loop_.GameTime();
    while (loop_.GameTime() - start < kBattleSeconds) loop_.RunFrame();
    // No frame of the loop is run after this, so the battle stands still and the floor stays a
    // match for each later fill.
    picture_.Fill(scene_, list_);
    frames_.BuildFloor(list_);
  }
  // Detaches the globals while the members still exist: DataBaseRoot was given the address of
  // store_ and must not keep it beyond this object.
  ~VeteranBattle() {
    Application::SetOnQuit(nullptr);
    Application::SetOnPause(nullptr);
    DataBaseRoot::UseStore(nullptr);
    DataBaseRoot::UnloadUserData();
    Log::SetEchoToStderr(true);
  }
  VeteranBattle(const VeteranBattle&) = delete;
  VeteranBattle& operator=(const VeteranBattle&) = delete;

  // The play loop's drawing of the frame: the scene's picture filled and handed to the renderer.
  void EngineFrame() {
    picture_.Fill(scene_, list_);
    frames_.EngineFrame(list_);
  }
  void FloorFrame() { frames_.FloorFrame(); }

  size_t Commands() const { return list_.Commands().size(); }
  size_t FloorDraws() const { return frames_.FloorDraws(); }
  // Compares the list as last filled, without filling it again; the scene is held still, so it
  // still matches the floor.
  long DifferingPixels() { return frames_.DifferingPixels(list_); }

 private:
  FramePair frames_;
  KeyValueStore store_ = KeyValueStore::OpenInMemory();
  Scene scene_;
  SteadyRealClock clock_;
  // Takes scene_ and clock_, so it is declared below both and destroyed before them.
  MainLoop loop_{scene_, LoopSettings{ClockMode::Virtual, 30, 0.0, 0.0}, clock_};
  ScenePicture picture_;
  DrawList list_;
};

VeteranBattle& SharedBattle() {
  static VeteranBattle battle;
  return battle;
}

void EngineFrame(benchmark::State& state) {
  RenderScene& scene = Shared();
  // Fills the list once to count it, before the timed loop begins.
  state.counters["commands"] = static_cast<double>(scene.CommandsPerFrame());
  for (auto _ : state) scene.EngineFrame(true);
}

void FloorFrame(benchmark::State& state) {
  RenderScene& scene = Shared();
  for (auto _ : state) scene.FloorFrame();
}

void LobbyFrame(benchmark::State& state) {
  RenderScene& scene = Shared();
  for (auto _ : state) scene.LobbyFrame();
}

void BattleFrame(benchmark::State& state) {
  VeteranBattle& battle = SharedBattle();
  for (auto _ : state) battle.EngineFrame();
  state.counters["commands"] = static_cast<double>(battle.Commands());
}

void BattleFloorFrame(benchmark::State& state) {
  VeteranBattle& battle = SharedBattle();
  for (auto _ : state) battle.FloorFrame();
  state.counters["draws"] = static_cast<double>(battle.FloorDraws());
}

// The repetition count becomes part of the reported name, as in `EngineFrame/repeats:5`, and main
// looks the results up by that text. Change the two together.
BENCHMARK(EngineFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(FloorFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(LobbyFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BattleFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BattleFloorFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace
}  // namespace velkora

int main(int argc, char** argv) {
  return velkora::RunBenchmarks(argc, argv, [](const velkora::BestTimes& results) {
    const double engine = results.Best("EngineFrame/repeats:5");
    const double floor = results.Best("FloorFrame/repeats:5");
    const double lobby = results.Best("LobbyFrame/repeats:5");
    const double battle = results.Best("BattleFrame/repeats:5");
    const double battleFloor = results.Best("BattleFloorFrame/repeats:5");
    std::printf("made-up battle frame %.2f ms through the engine, %.2f ms straight to SDL (software, 1280x720)\n",
                engine / 1e6, floor / 1e6);
    // The comparison is made after the timing, so reading the pixels back costs the results
    // nothing.
    std::printf("the two made-up frames differ in %ld of %d pixels\n", velkora::Shared().DifferingPixels(),
                velkora::kWidth * velkora::kHeight);
    // Times are in nanoseconds, so a lobby frame of 5,000,000 ns prints as 200 frames per second.
    std::printf("lobby-fps %.0f (headless offscreen, %d widgets and %d texts)\n", 1e9 / lobby, velkora::kWidgets,
                velkora::kTexts);
    std::printf("frame-ratio %.2f\n", engine / floor);
    velkora::VeteranBattle& veteran = velkora::SharedBattle();
    // The order in which these arguments are evaluated is unspecified; that does no harm, because
    // comparing the frames leaves the command list and the draw count as they were.
    std::printf("veteran's stage 125, %.0f s in: %zu draw commands, %zu straight SDL calls; the two frames differ "
                "in %ld of %d pixels\n",
                velkora::VeteranBattle::kBattleSeconds, veteran.Commands(), veteran.FloorDraws(),
                veteran.DifferingPixels(), velkora::kWidth * velkora::kHeight);
    std::printf("battle-frame-ms %.2f floor-ms %.2f\n", battle / 1e6, battleFloor / 1e6);
  });
}

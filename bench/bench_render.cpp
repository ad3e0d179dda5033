// The cost of drawing one battle frame in software: 2,000 world sprites (SpriteRenderers seen through a
// camera, some turned or mirrored, sorted by layer and order), 200 widget draws (panels, icons, bars and
// radial cool-downs, translucent backgrounds, one clipped scroll area) and 50 Korean, Japanese and English
// texts. Through the engine, the frame is the world drawer filling a draw list and the SDL renderer
// consuming it; the floor is the same draws issued straight to SDL from precomputed rects, textures and
// text pictures, in the same binary on the same offscreen surface.
//
// Also measured: a lobby frame (the widgets and texts alone, no world) from the start of the frame to its
// present, headless with the offscreen renderer, reported as frames per second.
//
// The last line printed is `frame-ratio X.XX`: the engine's frame time over the floor's (each the best of
// several repetitions).

#include "bench_support.h"
#include "platform/render/camera.h"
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

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace velkora {
namespace {

constexpr int kWorldSprites = 2000;
constexpr int kWidgets = 200;
constexpr int kTexts = 50;
// The same 1280 by 720 size is written out again in the RenderScene constructor, ReadFrame and
// main, so the four have to change together.
constexpr SDL_Rect kCanvas{0, 0, 1280, 720};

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

// Clamping first keeps the cast in range for colours outside 0 to 1. Halves round away from zero,
// so 0.5 becomes 127.5 and then 128.
Uint8 Byte(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

// What the floor hands SDL for one sprite, worked out before the timing starts.
struct DirectSprite {
  // Null for a plain rectangle, which borrows this struct and uses nothing but dest and tint.
  SDL_Texture* texture;
  SDL_Rect source;
  SDL_FRect dest;
  double angle;
  // In pixels from the top left of dest, as SDL_RenderCopyExF takes it, not as a fraction of the
  // size.
  SDL_FPoint pivot;
  SDL_RendererFlip flip;
  SDL_Color tint;
};

// A partly filled sprite as textured triangles. The tint sits in each vertex's colour, and the
// texture coordinates are fractions of the whole image.
struct DirectFill {
  SDL_Texture* texture;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

// The texture is borrowed from floorTexts_, so it is not destroyed with floorTextures_. The
// integer dest has the picture's own size, which puts the text on whole pixels without scaling.
struct DirectText {
  SDL_Texture* texture;
  SDL_Rect dest;
  SDL_Color colour;
};

// Holds one fixed battle scene in two forms: the scene and widget commands that the engine draws,
// and the flat arrays that the floor replays. Both go to the same SDL renderer, so their times and
// pixels can be compared.
class RenderScene {
 public:
  // The steps depend on each other. Sheets load before sprites are looked up by name, the font
  // opens before the renderer and text cache that use it, and BuildFloor comes last because it
  // translates what BuildWorld and BuildWidgets made.
  RenderScene() : screen_(Screen::OpenOffscreen({1280, 720})) {
    sprites_.LoadSheets(BuiltArtDir());
    SpriteLibrary::SetCurrent(&sprites_);
    font_ = Font::Open(FontLocator().Locate(std::nullopt));
    renderer_ = std::make_unique<SdlRenderer>(*screen_, sprites_, font_.get());
    floorTexts_ = std::make_unique<TextCache>(screen_->Renderer(), *font_);
    BuildWorld();
    BuildWidgets();
    BuildFloor();
  }
  // The body runs before the members are destroyed, so the floor's textures go while screen_ and
  // its SDL renderer still exist. The current library is cleared because sprites_ is about to go.
  ~RenderScene() {
    for (SDL_Texture* texture : floorTextures_) SDL_DestroyTexture(texture);
    SpriteLibrary::SetCurrent(nullptr);
  }

  // Widgets are added after the world, so they draw on top of it. Their commands are ready-made,
  // so the time covers copying them into the list but no widget layout.
  void EngineFrame(bool withWorld) {
    screen_->BeginFrame();
    list_.Clear();
    if (withWorld) world_.Draw(scene_, list_);
    for (const DrawCommand& command : widgets_) list_.Add(command);
    renderer_->Draw(list_);
    // SDL may queue draw calls, so the flush makes the drawing itself fall inside the timed frame.
    // FloorFrame ends the same way.
    SDL_RenderFlush(screen_->Renderer());
  }

  void LobbyFrame() {
    EngineFrame(false);
    screen_->Present();
  }

  // Replays the arrays from BuildFloor in the engine's order: world, widgets, then texts. No
  // sorting, sprite lookup or mesh building is left to do here.
  void FloorFrame() {
    SDL_Renderer* r = screen_->Renderer();
    screen_->BeginFrame();
    SDL_RenderSetClipRect(r, &kCanvas);
    for (const DirectSprite& s : directWorld_) CopySprite(r, s);
    // Two cursors walk the arrays as widgetKinds_ is read. Sprites and rectangles share
    // directWidgets_ and advance next, while fills advance fill. For the kinds Rect, Sprite, Fill,
    // Sprite, the reads are widget 0, widget 1, fill 0 and widget 2.
    size_t next = 0;
    size_t fill = 0;
    for (size_t i = 0; i < widgetKinds_.size(); ++i) {
      switch (widgetKinds_[i]) {
        case Kind::Sprite:
          CopySprite(r, directWidgets_[next++]);
          break;
        case Kind::Fill: {
          const DirectFill& f = directFills_[fill++];
          // The vertices already carry the tint, so the texture's own colour and alpha are set to
          // neutral.
          SDL_SetTextureColorMod(f.texture, 255, 255, 255);
          SDL_SetTextureAlphaMod(f.texture, 255);
          SDL_RenderGeometry(r, f.texture, f.vertices.data(), static_cast<int>(f.vertices.size()), f.indices.data(),
                             static_cast<int>(f.indices.size()));
          break;
        }
        case Kind::Rect: {
          const DirectSprite& s = directWidgets_[next++];
          SDL_SetRenderDrawColor(r, s.tint.r, s.tint.g, s.tint.b, s.tint.a);
          SDL_RenderFillRectF(r, &s.dest);
          break;
        }
        case Kind::PushClip: {
          // Must equal the rectangle of the PushClipCommand in BuildWidgets, or the two frames
          // would clip differently.
          const SDL_Rect clip{40, 140, 300, 440};
          SDL_RenderSetClipRect(r, &clip);
          break;
        }
        case Kind::PopClip:
          SDL_RenderSetClipRect(r, &kCanvas);
          break;
        // Nothing to draw yet. BuildWidgets puts the texts after the last widget, so drawing them
        // in a loop of their own keeps the order.
        case Kind::Text:
          break;
      }
    }
    for (const DirectText& t : directTexts_) {
      SDL_SetTextureColorMod(t.texture, t.colour.r, t.colour.g, t.colour.b);
      SDL_SetTextureAlphaMod(t.texture, t.colour.a);
      SDL_RenderCopy(r, t.texture, nullptr, &t.dest);
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderFlush(r);
  }

  // Draws a whole frame, because the list is filled only by drawing. Besides the world's sprites,
  // the count takes in 252 entries of widgets_: 200 widgets, 2 clip commands and 50 texts.
  size_t CommandsPerFrame() {
    EngineFrame(true);
    return list_.Commands().size();
  }

  // Pixels that differ between the engine's frame and the floor's, so the two are known to draw alike.
  long DifferingPixels() {
    EngineFrame(true);
    const std::vector<uint32_t> engine = ReadFrame();
    FloorFrame();
    const std::vector<uint32_t> floor = ReadFrame();
    long differing = 0;
    // Each element is one whole ARGB pixel, so a pixel that differs in several channels still
    // counts once.
    for (size_t i = 0; i < engine.size(); ++i) differing += engine[i] != floor[i] ? 1 : 0;
    return differing;
  }

 private:
  enum class Kind { Sprite, Fill, Rect, PushClip, PopClip, Text };

  std::vector<uint32_t> ReadFrame() {
    std::vector<uint32_t> pixels(1280 * 720);
    SDL_RenderReadPixels(screen_->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 1280 * 4);
    return pixels;
  }

  static void CopySprite(SDL_Renderer* r, const DirectSprite& s) {
    SDL_SetTextureColorMod(s.texture, s.tint.r, s.tint.g, s.tint.b);
    SDL_SetTextureAlphaMod(s.texture, s.tint.a);
    // An upright, unmirrored sprite takes the plain copy. The pivot matters only when the sprite
    // is turned.
    if (s.angle == 0.0 && s.flip == SDL_FLIP_NONE) {
      SDL_RenderCopyF(r, s.texture, &s.source, &s.dest);
    } else {
      SDL_RenderCopyExF(r, s.texture, &s.source, &s.dest, s.angle, &s.pivot, s.flip);
    }
  }

  void BuildWorld() {
    // The fixed seed gives the same scene on each run of one build. The values come from a single
    // stream, so adding, removing or reordering a draw changes the sprites after it.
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
      // One sprite in eight is turned, 250 of 2,000. The mirrored ones below are those with i % 4
      // == 1, 500 in all, and no sprite is both.
      if (i % 8 == 0) object->transform().SetLocalRotation(angle(random));
      auto* renderer = object->AddComponent<SpriteRenderer>();
      renderer->sprite = names[i % 3];
      renderer->color = {shade(random), shade(random), shade(random), 1.0f};
      renderer->flipX = i % 4 == 1;
      // Three layers times 101 orders make 303 pairs for 2,000 sprites, so many sprites tie and
      // their order is left to the world drawer.
      renderer->sortingLayer = layer(random);
      renderer->sortingOrder = order(random);
    }
  }

  // Each command pushed to widgets_ needs its kind pushed to widgetKinds_ in the same place, since
  // FloorFrame steps through the kinds alone.
  void BuildWidgets() {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(0.0f, 1100.0f);
    std::uniform_real_distribution<float> y(0.0f, 600.0f);
    std::uniform_real_distribution<float> size(60.0f, 180.0f);
    std::uniform_real_distribution<float> amount(0.05f, 0.95f);
    const SpriteId panel = sprites_.Find("panel");
    const SpriteId white = sprites_.Find("white");
    const SpriteId circle = sprites_.Find("circle");
    for (int i = 0; i < kWidgets; ++i) {
      // The clip covers widgets 60 to 99. It is pushed before widget 60 is made, so that widget's
      // rectangle is clipped too.
      if (i == 60) {
        widgets_.emplace_back(PushClipCommand{{40, 140, 300, 440}});
        widgetKinds_.push_back(Kind::PushClip);
      }
      if (i == 100) {
        widgets_.emplace_back(PopClipCommand{});
        widgetKinds_.push_back(Kind::PopClip);
      }
      const float side = size(random);
      const Rect dest{x(random), y(random), side, side * 0.6f};
      // Of every ten widgets, one is a translucent rectangle, one a radial fill, one a horizontal
      // fill and seven are plain sprites: 20, 20, 20 and 140 of the 200.
      if (i % 10 == 0) {
        widgets_.emplace_back(DrawRectCommand{dest, {0.0f, 0.0f, 0.0f, 0.5f}});
        widgetKinds_.push_back(Kind::Rect);
        continue;
      }
      DrawSpriteCommand command;
      command.sprite = i % 3 == 0 ? panel : i % 3 == 1 ? white : circle;
      command.dest = dest;
      // Multiples of ten have already left the loop body, so the 0.6 alpha falls on the widgets
      // whose number ends in 5.
      command.tint = {1.0f, 0.9f, 0.8f, i % 5 == 0 ? 0.6f : 1.0f};
      if (i % 10 == 3) {
        command.fill = FillMethod::Radial360;
        command.fillAmount = amount(random);
      } else if (i % 10 == 7) {
        command.fill = FillMethod::Horizontal;
        command.fillAmount = amount(random);
      }
      widgetKinds_.push_back(command.fill == FillMethod::Simple ? Kind::Sprite : Kind::Fill);
      widgets_.emplace_back(command);
    }
    for (int i = 0; i < kTexts; ++i) {
      DrawTextCommand text;
      // The 14 strings, 5 sizes and 3 alignments repeat together only after 210 texts, so no two
      // of the 50 share all three.
      text.text = kTextSamples[i % std::size(kTextSamples)];
      text.box = {x(random), y(random), 240.0f, 80.0f};
      text.size = 20.0f + static_cast<float>(i % 5) * 4.0f;
      text.color = {1.0f, 1.0f, 0.9f, 1.0f};
      text.align = static_cast<TextAlign>(i % 3);
      text.verticalAlign = static_cast<TextVerticalAlign>(i % 3);
      widgets_.emplace_back(text);
      widgetKinds_.push_back(Kind::Text);
    }
  }

  SDL_Texture* TextureOf(SpriteId id) {
    const SpriteSource& source = *sprites_.Source(id);
    // One texture for each source image, however many sprites are cut from it. The null
    // placeholder is replaced on first use, and floorTextures_ records the texture for the
    // destructor.
    auto [it, added] = imageTextures_.emplace(source.image, nullptr);
    if (added) {
      it->second = SDL_CreateTextureFromSurface(screen_->Renderer(), sprites_.Image(source.image));
      SDL_SetTextureBlendMode(it->second, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(it->second, SDL_ScaleModeLinear);
      floorTextures_.push_back(it->second);
    }
    return it->second;
  }

  DirectSprite Direct(const DrawSpriteCommand& c) {
    const SpriteSource& source = *sprites_.Source(c.sprite);
    // The SDL flip values are separate bits, so a sprite mirrored both ways gets both.
    const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    return {TextureOf(c.sprite),
            {source.x, source.y, source.width, source.height},
            {c.dest.x, c.dest.y, c.dest.width, c.dest.height},
            c.rotation,
            {c.pivot.x * c.dest.width, c.pivot.y * c.dest.height},
            static_cast<SDL_RendererFlip>(flip),
            {Byte(c.tint.r), Byte(c.tint.g), Byte(c.tint.b), Byte(c.tint.a)}};
  }

  // The floor draws what the engine would, from the engine's own list of one frame.
  void BuildFloor() {
    // The world's commands are taken after the drawer has put them in order, so the floor pays
    // nothing for that work. std::get throws if the drawer ever emits something other than a
    // sprite.
    list_.Clear();
    world_.Draw(scene_, list_);
    for (const DrawCommand& command : list_.Commands())
      directWorld_.push_back(Direct(std::get<DrawSpriteCommand>(command)));
    FillMesh mesh;
    // Clip commands match none of the branches and leave no entry, as FloorFrame handles them from
    // their kind alone.
    for (const DrawCommand& command : widgets_) {
      if (const auto* rect = std::get_if<DrawRectCommand>(&command)) {
        directWidgets_.push_back(
            {nullptr,
             {},
             {rect->dest.x, rect->dest.y, rect->dest.width, rect->dest.height},
             0.0,
             {},
             SDL_FLIP_NONE,
             {Byte(rect->color.r), Byte(rect->color.g), Byte(rect->color.b), Byte(rect->color.a)}});
      } else if (const auto* sprite = std::get_if<DrawSpriteCommand>(&command)) {
        if (sprite->fill == FillMethod::Simple) {
          directWidgets_.push_back(Direct(*sprite));
          continue;
        }
        BuildFillMesh(*sprite, mesh);
        const SpriteSource& source = *sprites_.Source(sprite->sprite);
        const SDL_Surface* image = sprites_.Image(source.image);
        DirectFill fill{TextureOf(sprite->sprite), {}, mesh.indices};
        const SDL_Color tint{Byte(sprite->tint.r), Byte(sprite->tint.g), Byte(sprite->tint.b), Byte(sprite->tint.a)};
        for (const FillVertex& v : mesh.vertices) {
          // The mesh's coordinates run over the sprite, but SDL wants them over the whole image.
          // For a sprite at x 128, 64 wide, in an image 512 wide, 0.5 becomes (128 + 32) / 512 =
          // 0.3125.
          fill.vertices.push_back({{v.position.x, v.position.y},
                                   tint,
                                   {(static_cast<float>(source.x) + v.uv.x * static_cast<float>(source.width)) /
                                        static_cast<float>(image->w),
                                    (static_cast<float>(source.y) + v.uv.y * static_cast<float>(source.height)) /
                                        static_cast<float>(image->h)}});
        }
        directFills_.push_back(std::move(fill));
      } else if (const auto* text = std::get_if<DrawTextCommand>(&command)) {
        const TextPicture* picture = floorTexts_->Get(text->text, static_cast<int>(std::lround(text->size)),
                                                      static_cast<int>(text->box.width), text->align);
        // The free space may be negative. A picture 100 high in a box of 80 has freeY -20, so in
        // the middle it starts 10 above the box and ends 10 below it.
        const float freeX = text->box.width - static_cast<float>(picture->width);
        const float freeY = text->box.height - static_cast<float>(picture->height);
        const float dx = text->align == TextAlign::Left     ? 0.0f
                         : text->align == TextAlign::Center ? freeX * 0.5f
                                                            : freeX;
        const float dy = text->verticalAlign == TextVerticalAlign::Top      ? 0.0f
                         : text->verticalAlign == TextVerticalAlign::Middle ? freeY * 0.5f
                                                                            : freeY;
        directTexts_.push_back({picture->texture,
                                {static_cast<int>(std::lround(text->box.x + dx)),
                                 static_cast<int>(std::lround(text->box.y + dy)), picture->width, picture->height},
                                {Byte(text->color.r), Byte(text->color.g), Byte(text->color.b), Byte(text->color.a)}});
      }
    }
  }

  // Members are destroyed from the last to the first, so the screen, declared first, outlives the
  // renderer and text cache that draw through it.
  std::unique_ptr<Screen> screen_;
  SpriteSheetLibrary sprites_;
  std::unique_ptr<Font> font_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<TextCache> floorTexts_;
  Scene scene_;
  Camera* camera_ = nullptr;
  WorldDrawer world_;
  // Used by both BuildFloor and EngineFrame, and cleared at the start of each use. After a frame
  // it still holds that frame's commands, which CommandsPerFrame counts.
  DrawList list_;
  std::vector<DrawCommand> widgets_;
  std::vector<Kind> widgetKinds_;
  std::map<int, SDL_Texture*> imageTextures_;
  std::vector<SDL_Texture*> floorTextures_;
  std::vector<DirectSprite> directWorld_;
  std::vector<DirectSprite> directWidgets_;
  std::vector<DirectFill> directFills_;
  std::vector<DirectText> directTexts_;
};

// Built on the first call and then shared by the three benchmarks and the closing report. The
// benchmarks call it ahead of their loops, so loading and building are not timed.
RenderScene& Shared() {
  static RenderScene scene;
  return scene;
}

void EngineFrame(benchmark::State& state) {
  RenderScene& scene = Shared();
  // Counting draws one full frame before the timed loop starts, so anything the engine prepares on
  // first use is ready by then.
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

BENCHMARK(EngineFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(FloorFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(LobbyFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace
}  // namespace velkora

int main(int argc, char** argv) {
  return velkora::RunBenchmarks(argc, argv, [](const velkora::BestTimes& results) {
    const long differing = velkora::Shared().DifferingPixels();
    // The suffix is part of the benchmark's name and must follow the count given to Repetitions
    // above. Times are in nanoseconds: 4,000,000 for a lobby frame prints as 250 frames per
    // second.
    const double engine = results.Best("EngineFrame/repeats:5");
    const double floor = results.Best("FloorFrame/repeats:5");
    const double lobby = results.Best("LobbyFrame/repeats:5");
    std::printf("battle frame %.2f ms through the engine, %.2f ms straight to SDL (software, 1280x720)\n", engine / 1e6,
                floor / 1e6);
    std::printf("the two frames differ in %ld of %d pixels\n", differing, 1280 * 720);
    std::printf("lobby-fps %.0f (headless offscreen, %d widgets and %d texts)\n", 1e9 / lobby, velkora::kWidgets,
                velkora::kTexts);
    // Engine time over floor time, so 6 ms against 5 ms prints 1.20, a fifth more than the bare
    // SDL calls.
    std::printf("frame-ratio %.2f\n", engine / floor);
  });
}

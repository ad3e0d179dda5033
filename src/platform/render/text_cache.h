#pragma once
// Texts drawn into textures once and kept, least recently used first out when more than `capacity` are
// held, so a steady frame draws no glyphs at all. A text is kept by its string, the font it is drawn in
// (the cache's own) and the pixel size, with the wrap width and alignment that shape its lines.

#include "platform/render/draw_list.h"

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace velkora {

class Font;

// A text's lines, each aligned within the widest, white on transparent.
struct TextPicture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  int lines = 0;
};

class TextCache final {
 public:
  static constexpr size_t kDefaultCapacity = 512;

  // A capacity below 1 counts as 1.
  TextCache(SDL_Renderer* renderer, Font& font, size_t capacity = kDefaultCapacity);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The picture of `text` at `pixelSize`, broken into lines no wider than `wrapWidth` pixels (0: at line
  // feeds only). Null for an empty text, or one that cannot be drawn (logged once while it is kept).
  const TextPicture* Get(std::string_view text, int pixelSize, int wrapWidth, TextAlign align);

  size_t Size() const { return entries_.size(); }
  size_t Capacity() const { return capacity_; }
  // Texts drawn into pictures since the cache was made: every Get that did not find its text kept.
  int64_t RenderCount() const { return renderCount_; }
  void Clear();

 private:
  struct KeyView {
    std::string_view text;
    int pixelSize;
    int wrapWidth;
    TextAlign align;
    bool operator==(const KeyView&) const = default;
  };
  struct Key {
    std::string text;
    int pixelSize;
    int wrapWidth;
    TextAlign align;
    KeyView View() const { return {text, pixelSize, wrapWidth, align}; }
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(const KeyView& key) const;
    size_t operator()(const Key& key) const { return (*this)(key.View()); }
  };
  struct KeyEqual {
    using is_transparent = void;
    bool operator()(const KeyView& a, const Key& b) const { return a == b.View(); }
    bool operator()(const Key& a, const KeyView& b) const { return a.View() == b; }
    bool operator()(const Key& a, const Key& b) const { return a.View() == b.View(); }
  };

  using Uses = std::list<const Key*>;  // most recently used first
  struct Slot {
    TextPicture picture;
    Uses::iterator use;
  };

  TextPicture Draw(const KeyView& key);
  void Evict();

  SDL_Renderer* renderer_;
  Font& font_;
  size_t capacity_;
  std::unordered_map<Key, Slot, KeyHash, KeyEqual> entries_;
  Uses uses_;
  int64_t renderCount_ = 0;
};

}  // namespace velkora

/*
 * Draws a text into a single texture and keeps it under its string, size, wrap width and
 * alignment. Get looks for the key and moves a hit to the front of the use list; on a miss Draw
 * builds the picture, which is stored before the least recently used entries are evicted. The map
 * owns the keys and textures, while the use list holds pointers to the map's keys, so the two have
 * to change together. Blank and failed texts are stored too, with a null texture, so they are not
 * drawn again while kept.
 */
#include "platform/render/text_cache.h"

#include "platform/log.h"
#include "platform/render/font.h"
#include "platform/render/line_breaker.h"
#include "platform/text/utf8.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace velkora {

// A stored Key and a KeyView both hash through here: a lookup without a string copy works only if
// equal keys hash alike.
size_t TextCache::KeyHash::operator()(const KeyView& key) const {
  size_t hash = std::hash<std::string_view>{}(key.text);
  for (size_t part :
       {static_cast<size_t>(key.pixelSize), static_cast<size_t>(key.wrapWidth), static_cast<size_t>(key.align)}) {
    hash ^= part + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
  }
  return hash;
}

// With room for no entry, Get would evict the picture it is about to return.
TextCache::TextCache(SDL_Renderer* renderer, Font& font, size_t capacity)
    : renderer_(renderer), font_(font), capacity_(std::max<size_t>(capacity, 1)) {}

// Has to run while the renderer still exists, because SDL_DestroyRenderer frees the textures made
// with it.
TextCache::~TextCache() { Clear(); }

void TextCache::Clear() {
  for (auto& [key, slot] : entries_) {
    if (slot.picture.texture) SDL_DestroyTexture(slot.picture.texture);
  }
  entries_.clear();
  uses_.clear();
}

const TextPicture* TextCache::Get(std::string_view text, int pixelSize, int wrapWidth, TextAlign align) {
  if (text.empty()) return nullptr;
  // Clamped before the lookup, so wrap widths of -5 and 0 share one entry.
  const KeyView view{text, std::max(pixelSize, 1), std::max(wrapWidth, 0), align};
  if (auto found = entries_.find(view); found != entries_.end()) {
    // Splicing relinks the node without allocating and leaves the iterator held in the slot valid.
    uses_.splice(uses_.begin(), uses_, found->second.use);
    return found->second.picture.texture ? &found->second.picture : nullptr;
  }
  TextPicture picture = Draw(view);
  ++renderCount_;
  // The use list needs the address of the key inside the map, so the slot starts with end() and
  // gets its real iterator below. Map nodes stay put on a rehash, which keeps those addresses
  // good.
  auto [it, added] =
      entries_.emplace(Key{std::string(text), view.pixelSize, view.wrapWidth, align}, Slot{picture, uses_.end()});
  uses_.push_front(&it->first);
  it->second.use = uses_.begin();
  while (entries_.size() > capacity_) Evict();
  // The new entry is at the front and the capacity is at least 1, so evicting from the back cannot
  // have removed it. The pointer holds until a later Get evicts the entry or Clear runs.
  return picture.texture ? &it->second.picture : nullptr;
}

void TextCache::Evict() {
  // The list's pointer leads into the map entry, so it is followed before that entry is erased.
  auto oldest = entries_.find(*uses_.back());
  if (oldest->second.picture.texture) SDL_DestroyTexture(oldest->second.picture.texture);
  uses_.pop_back();
  entries_.erase(oldest);
}

TextPicture TextCache::Draw(const KeyView& key) {
  const int size = key.pixelSize;
  const std::vector<std::string> lines =
      BreakLines(key.text, static_cast<float>(key.wrapWidth),
                 [this, size](std::string_view line) { return static_cast<float>(font_.Measure(line, size)); });
  TextPicture picture;
  picture.lines = static_cast<int>(lines.size());
  const int lineHeight = std::max(font_.LineHeight(size), 1);
  std::vector<SDL_Surface*> drawn;
  drawn.reserve(lines.size());
  bool failed = false;
  for (const std::string& line : lines) {
    // A blank line gets no surface but keeps its index, so it still takes up a line's height.
    const bool blank = line.find_first_not_of(" \t") == std::string::npos;
    SDL_Surface* surface = blank ? nullptr : font_.Render(line, size);
    if (surface) picture.width = std::max(picture.width, surface->w);
    failed = failed || (!surface && !blank);
    drawn.push_back(surface);
  }
  picture.height = lineHeight * picture.lines;
  for (size_t i = 0; i < drawn.size(); ++i) {
    // A glyph surface may be taller than the line step: two lines of 20 give 40, but a last
    // surface 24 high starts at 20 and needs 44.
    if (drawn[i]) picture.height = std::max(picture.height, static_cast<int>(i) * lineHeight + drawn[i]->h);
  }
  SDL_Surface* whole =
      picture.width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_ARGB8888)
                        : nullptr;
  if (whole) {
    SDL_FillRect(whole, nullptr, 0);
    for (size_t i = 0; i < drawn.size(); ++i) {
      SDL_Surface* line = drawn[i];
      if (!line) continue;
      // With a widest line of 100, a line of 60 leaves 40 free: it starts at 0, 20 or 40 for left,
      // centre or right.
      const int free = picture.width - line->w;
      SDL_Rect at{key.align == TextAlign::Left     ? 0
                  : key.align == TextAlign::Center ? free / 2
                                                   : free,
                  static_cast<int>(i) * lineHeight, line->w, line->h};
      // Copied as they are, alpha included: the lines do not overlap, and blending onto the clear
      // picture would darken the glyphs' edges.
      SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(line, nullptr, whole, &at);
    }
    picture.texture = SDL_CreateTextureFromSurface(renderer_, whole);
    if (picture.texture) SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(whole);
  }
  // Blank lines left null entries here, which SDL_FreeSurface ignores.
  for (SDL_Surface* line : drawn) SDL_FreeSurface(line);
  // Blank texts (spaces, line feeds) have nothing to show; anything else without a picture failed.
  if (failed || (!picture.texture && picture.width > 0)) {
    Log::Format("Text not drawn ({}): {}", SDL_GetError(), TruncateCodePoints(key.text, 40));
  }
  return picture;
}

}  // namespace velkora

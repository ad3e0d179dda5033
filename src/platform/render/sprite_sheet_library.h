#pragma once
// The SpriteLibrary the game draws with: sheets of PNG images read at start-up. A sheet is a folder of
// PNGs, each a sprite named after its file, or an atlas: NAME.png beside an index NAME.atlas.json of
// named rects in it. Either may give its pixels per unit ("pixelsPerUnit", default 100): a folder in
// an optional sheet.json, an atlas in its index. A sprite is found as "sheet/name", or by its name
// alone in the first sheet loaded that has it. Images stay decoded here so a renderer can make its
// textures from them whenever it needs them.

#include "platform/render/sprite_library.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Surface;

namespace velkora {

// Where a sprite's pixels lie: a rect of one of the library's images.
struct SpriteSource {
  int image = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class SpriteSheetLibrary final : public SpriteLibrary {
 public:
  SpriteSheetLibrary();
  ~SpriteSheetLibrary() override;
  SpriteSheetLibrary(const SpriteSheetLibrary&) = delete;
  SpriteSheetLibrary& operator=(const SpriteSheetLibrary&) = delete;

  // Every sheet under `root`: the PNGs directly in it make the sheet named after the folder, each
  // subfolder a sheet of its own, and NAME.png with NAME.atlas.json an atlas sheet NAME. A missing root
  // adds nothing. Throws RenderError for an image that cannot be read, DataError for a broken index.
  void LoadSheets(const std::filesystem::path& root);
  void AddFolderSheet(const std::filesystem::path& folder, const std::string& sheet);
  void AddAtlasSheet(const std::filesystem::path& image, const std::filesystem::path& index, const std::string& sheet);
  // A sprite made in memory (tests, icons drawn at run time); the library keeps the surface. A name
  // already in the sheet keeps its first sprite.
  SpriteId AddSprite(const std::string& name, const std::string& sheet, SDL_Surface* surface,
                     float pixelsPerUnit = kDefaultPixelsPerUnit);

  SpriteId Find(std::string_view name) override;
  const SpriteInfo* Info(SpriteId id) const override;
  const SpriteSource* Source(SpriteId id) const;
  size_t SpriteCount() const { return sprites_.size(); }

  int ImageCount() const { return static_cast<int>(images_.size()); }
  SDL_Surface* Image(int index) const { return images_[static_cast<size_t>(index)].get(); }

  static constexpr float kDefaultPixelsPerUnit = 100.0f;

 private:
  struct Entry {
    SpriteInfo info;
    SpriteSource source;
  };
  struct SurfaceFree {
    void operator()(SDL_Surface* surface) const;
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

  int AddImage(SDL_Surface* surface);
  SpriteId AddEntry(SpriteInfo info, SpriteSource source);

  std::vector<std::unique_ptr<SDL_Surface, SurfaceFree>> images_;
  std::vector<Entry> sprites_;
  std::unordered_map<std::string, SpriteId, NameHash, std::equal_to<>> byName_;
  NameSet missingLogged_;
};

// The folder the build rasterises data/art into.
std::filesystem::path BuiltArtDir();

}  // namespace velkora

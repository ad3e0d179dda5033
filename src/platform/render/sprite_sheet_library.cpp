/*
 * Loads folders of PNGs and atlas images into a list of images and a list of sprites, and finds
 * sprites by name. LoadSheets hands the root and its direct subfolders to AddFolderSheet, which
 * adds a PNG as one sprite or, when an index lies beside it, passes it to AddAtlasSheet. Those
 * paths and AddSprite end in AddImage, which takes over the surface, and AddEntry, which assigns
 * the id and registers the names. A sprite's id is its position in `sprites_`, and its source
 * refers to its image by position in `images_`, so neither list may be reordered.
 */
#include "platform/render/sprite_sheet_library.h"

#include "platform/game_data.h"

#include "platform/data/json.h"
#include "platform/log.h"
#include "platform/render/screen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <system_error>

namespace velkora {

namespace fs = std::filesystem;

namespace {

// Ties an index to its image: icons.atlas.json describes icons.png. Recognising an index, finding
// one and deriving its image name all rely on this suffix.
constexpr std::string_view kAtlasSuffix = ".atlas.json";

// The caller owns the result. Converting gives surfaces one pixel format whatever the file used,
// and the loaded original is freed before the check so that it goes on failure too.
SDL_Surface* LoadImage(const fs::path& file) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) throw RenderError("cannot read sprite image " + file.string() + ": " + IMG_GetError());
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!converted) throw RenderError("cannot convert sprite image " + file.string() + ": " + SDL_GetError());
  return converted;
}

float ReadPixelsPerUnit(const JsonValue& document, const std::string& file) {
  const JsonValue* value = document.Find("pixelsPerUnit");
  if (!value) return SpriteSheetLibrary::kDefaultPixelsPerUnit;
  // A missing key means the default, but a wrong value is an error. Written as "not above 0" so
  // that NaN would be refused along with zero and negatives.
  if (!value->IsNumber() || !(value->AsDouble() > 0.0)) {
    throw DataError(file, value->Pos(), "pixelsPerUnit", "expected a number above 0");
  }
  return static_cast<float>(value->AsDouble());
}

int ReadPixel(const JsonValue& sprite, std::string_view key, const std::string& file, const std::string& path) {
  const JsonValue* value = sprite.Find(key);
  const std::string field = path + "." + std::string(key);
  if (!value) throw DataError(file, sprite.Pos(), field, "missing");
  // The shift binds before the comparison, so the limit is 1048576. It also keeps x + width, at
  // most 2097152, well inside an int when the rect is checked against the image.
  if (!value->IsInteger() || value->AsInt64() < 0 || value->AsInt64() > 1 << 20) {
    throw DataError(file, value->Pos(), field, "expected a whole number of pixels, 0 or more");
  }
  return static_cast<int>(value->AsInt64());
}

// The files of a folder in name order, so sheets load the same way on every machine.
std::vector<fs::path> SortedEntries(const fs::path& folder) {
  std::vector<fs::path> entries;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(folder, error)) entries.push_back(entry.path());
  std::sort(entries.begin(), entries.end());
  return entries;
}

bool IsAtlasIndex(const fs::path& file) { return file.filename().string().ends_with(kAtlasSuffix); }

fs::path AtlasIndexOf(const fs::path& image) {
  return image.parent_path() / (image.stem().string() + std::string(kAtlasSuffix));
}

}  // namespace

void SpriteSheetLibrary::SurfaceFree::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

SpriteSheetLibrary::SpriteSheetLibrary() = default;
SpriteSheetLibrary::~SpriteSheetLibrary() = default;

// The root is a sheet of its own, named after its folder and loaded first, so its sprites win when
// a name alone is looked up. Subfolders follow in name order, one level deep: art/ui becomes sheet
// "ui", while folders inside art/ui are not visited.
void SpriteSheetLibrary::LoadSheets(const fs::path& root) {
  std::error_code error;
  if (!fs::is_directory(root, error)) {
    Log::Line("No sprite sheets: " + root.string() + " is not a folder");
    return;
  }
  AddFolderSheet(root, root.filename().string());
  for (const fs::path& entry : SortedEntries(root)) {
    if (fs::is_directory(entry, error)) AddFolderSheet(entry, entry.filename().string());
  }
}

void SpriteSheetLibrary::AddFolderSheet(const fs::path& folder, const std::string& sheet) {
  float pixelsPerUnit = kDefaultPixelsPerUnit;
  std::error_code error;
  if (const fs::path settings = folder / "sheet.json"; fs::exists(settings, error)) {
    // Applies to the folder's loose images only; an atlas takes its value from its own index.
    pixelsPerUnit = ReadPixelsPerUnit(JsonValue::ParseFile(settings.string()), settings.string());
  }
  for (const fs::path& file : SortedEntries(folder)) {
    if (IsAtlasIndex(file)) {
      const std::string name = file.filename().string();
      const fs::path image = folder / (name.substr(0, name.size() - kAtlasSuffix.size()) + ".png");
      // The index adds no sprites here, since its image triggers that when the loop reaches it.
      // This branch only reports an index whose image is absent, which would otherwise go
      // unnoticed.
      if (!fs::exists(image, error)) Log::Line("Atlas index " + file.string() + " has no image " + image.string());
      continue;
    }
    if (file.extension() != ".png" || !fs::is_regular_file(file, error)) continue;
    // An atlas forms a sheet named after its image, not its folder: ui/icons.png with an index
    // holding "sword" gives "icons/sword".
    if (const fs::path index = AtlasIndexOf(file); fs::exists(index, error)) {
      AddAtlasSheet(file, index, file.stem().string());
      continue;
    }
    SDL_Surface* surface = LoadImage(file);
    // AddImage takes ownership, and the surface stays alive in `images_`, so its width and height
    // can still be read below.
    const int image = AddImage(surface);
    AddEntry({file.stem().string(), sheet, Vec2(static_cast<float>(surface->w), static_cast<float>(surface->h)),
              pixelsPerUnit},
             {image, 0, 0, surface->w, surface->h});
  }
}

void SpriteSheetLibrary::AddAtlasSheet(const fs::path& imageFile, const fs::path& indexFile, const std::string& sheet) {
  const std::string file = indexFile.string();
  // The index's outer shape is checked before the image is loaded, so a malformed one fails
  // without decoding a picture.
  const JsonValue index = JsonValue::ParseFile(file);
  if (!index.IsObject()) throw DataError(file, index.Pos(), "", "expected an object with \"sprites\"");
  const float pixelsPerUnit = ReadPixelsPerUnit(index, file);
  const JsonValue* sprites = index.Find("sprites");
  if (!sprites || !sprites->IsArray()) {
    throw DataError(file, sprites ? sprites->Pos() : index.Pos(), "sprites", "expected a list of named rects");
  }
  SDL_Surface* surface = LoadImage(imageFile);
  // Handed over before the rects are read, so the surface already has an owner if a bad entry
  // throws.
  const int image = AddImage(surface);
  for (size_t i = 0; i < sprites->Items().size(); ++i) {
    const JsonValue& sprite = sprites->Items()[i];
    const std::string path = "sprites[" + std::to_string(i) + "]";
    const JsonValue* name = sprite.Find("name");
    if (!name || !name->IsString() || name->AsString().empty()) {
      throw DataError(file, name ? name->Pos() : sprite.Pos(), path + ".name", "expected the sprite's name");
    }
    // Braces evaluate in order, so with several bad fields the error names the first of x, y,
    // width and height.
    const SpriteSource source{image, ReadPixel(sprite, "x", file, path), ReadPixel(sprite, "y", file, path),
                              ReadPixel(sprite, "width", file, path), ReadPixel(sprite, "height", file, path)};
    // A rect may touch the image's edge but not cross it: in an image 64 wide, x 48 with width 16
    // ends at 64 and passes, while width 17 is refused.
    if (source.width == 0 || source.height == 0 || source.x + source.width > surface->w ||
        source.y + source.height > surface->h) {
      throw DataError(file, sprite.Pos(), path,
                      "rect " + std::to_string(source.width) + "x" + std::to_string(source.height) + " at " +
                          std::to_string(source.x) + "," + std::to_string(source.y) + " is empty or outside the " +
                          std::to_string(surface->w) + "x" + std::to_string(surface->h) + " image");
    }
    AddEntry({name->AsString(), sheet, Vec2(static_cast<float>(source.width), static_cast<float>(source.height)),
              pixelsPerUnit},
             source);
  }
}

// For a surface made by the caller, which this library then owns. A null surface is logged and
// gives kNoSprite.
SpriteId SpriteSheetLibrary::AddSprite(const std::string& name, const std::string& sheet, SDL_Surface* surface,
                                       float pixelsPerUnit) {
  if (!surface) {
    Log::Format("Sprite {} has no image; it draws nothing", name);
    return kNoSprite;
  }
  const int image = AddImage(surface);
  return AddEntry({name, sheet, Vec2(static_cast<float>(surface->w), static_cast<float>(surface->h)), pixelsPerUnit},
                  {image, 0, 0, surface->w, surface->h});
}

int SpriteSheetLibrary::AddImage(SDL_Surface* surface) {
  images_.emplace_back(surface);
  // The index of the image just added: the fourth image gets 3.
  return static_cast<int>(images_.size()) - 1;
}

SpriteId SpriteSheetLibrary::AddEntry(SpriteInfo info, SpriteSource source) {
  // Taken before the push, so it equals the position the sprite will have; nothing may be added to
  // `sprites_` in between.
  const auto id = static_cast<SpriteId>(sprites_.size());
  const std::string qualified = info.sheet + "/" + info.name;
  if (auto [it, added] = byName_.emplace(qualified, id); !added) {
    Log::Format("Sprite {} is in sheet {} twice; the first one is kept", info.name, info.sheet);
    // A repeated sheet and name returns the first sprite's id, and the new info and source are
    // dropped.
    return it->second;
  }
  // Sheets keyed by the content's numbers share names ("12" is a weapon and a relic icon); a name alone
  // finds the first, its sheet's name picks one.
  byName_.emplace(info.name, id);
  // The info is moved away here, so both names must be registered before this line.
  sprites_.push_back({std::move(info), source});
  return id;
}

SpriteId SpriteSheetLibrary::Find(std::string_view name) {
  if (name.empty()) return kNoSprite;
  // `byName_` holds both "sheet/name" and the plain name, so one lookup serves either form.
  if (auto it = byName_.find(name); it != byName_.end()) return it->second;
  if (!missingLogged_.contains(name)) {
    // Remembered so that a sprite asked for every frame logs once, not once a frame.
    missingLogged_.emplace(name);
    Log::Format("Sprite {} is in no sheet; it draws nothing", name);
  }
  return kNoSprite;
}

const SpriteInfo* SpriteSheetLibrary::Info(SpriteId id) const {
  // Valid ids run from 0 to one below the number of sprites; others give null, so check the result
  // before using it.
  if (id < 0 || static_cast<size_t>(id) >= sprites_.size()) return nullptr;
  return &sprites_[static_cast<size_t>(id)].info;
}

// Where the sprite's pixels are: the image's index and the rect inside it. The bounds are those of
// Info, so an id valid for one is valid for the other.
const SpriteSource* SpriteSheetLibrary::Source(SpriteId id) const {
  if (id < 0 || static_cast<size_t>(id) >= sprites_.size()) return nullptr;
  return &sprites_[static_cast<size_t>(id)].source;
}

fs::path BuiltArtDir() { return GameData::Current().art; }

}  // namespace velkora

/*
 * Compares the sprites and sounds that the data and the code name with those the build can supply.
 * Each of the two checks first gathers the available names into a set, from the SVGs under art/ or
 * from the list of synthesised sounds, then walks the JSON folders and the code's own defaults. A
 * name outside the set is reported where it stands. An empty name counts as no asset and passes.
 */
#include "check/content_asset_check.h"

#include "check/content_checker.h"
#include "content/content_loader.h"
#include "content/game_data_base.h"
#include "platform/audio/audio_service.h"
#include "shell/sound_system.h"
#include "shell/sprite_system.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace velkora {

namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string, std::less<>>;

// The order in which a directory is walked is unspecified, so the entries are sorted to give
// messages the same order on each run. The error codes keep a missing folder from throwing: it
// simply gives an empty list, and a walk that fails midway gives what it had found.
std::vector<fs::path> SortedEntries(const fs::path& folder) {
  std::vector<fs::path> entries;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    entries.push_back(it->path());
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

// The sprites the game will find once the build has rasterised art/: as the sprite library loads its
// sheets, the SVGs directly in art/ make the sheet "art" and each folder under it a sheet of its own;
// a sprite answers to "sheet/name" and to its name alone.
Names DrawnSprites(const fs::path& art) {
  Names names;
  std::error_code error;
  auto addSheet = [&names, &error](const fs::path& folder, const std::string& sheet) {
    for (const fs::path& file : SortedEntries(folder)) {
      if (file.extension() != ".svg" || !fs::is_regular_file(file, error)) continue;
      // art/units/3.svg goes in as "units/3" and as "3", so either way of naming it is found by
      // one lookup.
      names.insert(sheet + "/" + file.stem().string());
      names.insert(file.stem().string());
    }
  };
  addSheet(art, art.filename().string());
  // Goes one level down only; a folder inside a sheet's folder adds nothing.
  for (const fs::path& entry : SortedEntries(art)) {
    if (fs::is_directory(entry, error)) addSheet(entry, entry.filename().string());
  }
  return names;
}

// Takes only files directly in the folder, whose extension is exactly ".json".
std::vector<fs::path> JsonFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const fs::path& file : SortedEntries(folder)) {
    if (file.extension() == ".json") files.push_back(file);
  }
  return files;
}

// The file's JSON, or none when it cannot be read: the loaders of layouts and clips report that.
std::optional<JsonValue> ReadJson(const fs::path& file) {
  try {
    return JsonValue::ParseFile(file.string());
  } catch (const DataError&) {
    return std::nullopt;
  }
}

// Every string member named `key` anywhere in `value`, with the object that holds it.
void ForEachMember(const JsonValue& value, std::string_view key,
                   const std::function<void(const JsonValue& holder, const JsonValue& member)>& visit) {
  if (value.IsArray()) {
    for (const JsonValue& item : value.Items()) ForEachMember(item, key, visit);
  } else if (value.IsObject()) {
    for (const JsonValue::Member& member : value.Members()) {
      // A match is visited before the search goes deeper, and members that do not match are
      // searched too, so nested objects at any depth are reached. Members named `key` that hold
      // anything but a string are not visited, so callers may use AsString without a test.
      if (member.key == key && member.value.IsString()) visit(value, member.value);
      ForEachMember(member.value, key, visit);
    }
  }
}

// Holds the set of drawn names for all the sprite checks, so the art folder is scanned once, on
// construction. It keeps a reference to the context, which must outlive it.
class SpriteCheck {
 public:
  SpriteCheck(ContentCheckContext& c, const fs::path& dataDir)
      : c_(c), art_(dataDir / "art"), drawn_(DrawnSprites(dataDir / "art")) {}

  void Need(const std::string& file, SourcePos pos, const std::string& name, std::string_view namedBy) {
    if (name.empty() || drawn_.contains(name)) return;
    c_.Error(file, pos, fmt::format("{} names the sprite \"{}\", which has no SVG ({})", namedBy, name, Where(name)));
  }

 private:
  // Tells where the SVG was expected. "units/3" leads to units/3.svg under the art folder; a bare
  // "3" could lie in any sheet, so the message names the whole range searched.
  std::string Where(const std::string& name) const {
    const size_t slash = name.find('/');
    if (slash == std::string::npos) return fmt::format("no {}.svg in {} or a folder of it", name, art_.string());
    return (art_ / (name.substr(0, slash) + "/" + name.substr(slash + 1) + ".svg")).string() + " is missing";
  }

  ContentCheckContext& c_;
  fs::path art_;
  Names drawn_;
};

void CheckNamedSprites(SpriteCheck& sprites, const fs::path& dataDir) {
  for (const char* folder : {"content", "ui", "world"}) {
    for (const fs::path& file : JsonFiles(dataDir / folder)) {
      const std::optional<JsonValue> document = ReadJson(file);
      if (!document) continue;
      ForEachMember(*document, "sprite", [&](const JsonValue& holder, const JsonValue& sprite) {
        // The holder's "type" only serves the message, so a holder without one is still checked.
        const JsonValue* type = holder.Find("type");
        const std::string owner = type && type->IsString() ? type->AsString() : "a component";
        sprites.Need(file.string(), sprite.Pos(), sprite.AsString(), owner + ".sprite");
      });
    }
  }
}

// Clips need a walk of their own: their "sprite" track is an array of keys with the name under
// "value", which ForEachMember would not visit as a "sprite" string. Any part that is absent or of
// another kind is passed over without a message.
void CheckClipSprites(SpriteCheck& sprites, const fs::path& dataDir) {
  for (const fs::path& file : JsonFiles(dataDir / "anim")) {
    const std::optional<JsonValue> document = ReadJson(file);
    const JsonValue* clips = document ? document->Find("clips") : nullptr;
    if (!clips || !clips->IsArray()) continue;
    for (const JsonValue& clip : clips->Items()) {
      const JsonValue* name = clip.Find("name");
      const JsonValue* tracks = clip.Find("tracks");
      const JsonValue* keys = tracks ? tracks->Find("sprite") : nullptr;
      if (!keys || !keys->IsArray()) continue;
      const std::string owner = fmt::format("clip {}", name && name->IsString() ? name->AsString() : "?");
      for (const JsonValue& key : keys->Items()) {
        const JsonValue* value = key.Find("value");
        if (value && value->IsString()) sprites.Need(file.string(), value->Pos(), value->AsString(), owner);
      }
    }
  }
}

// The icons the screens build from numbers: each template's by its idx, every sword-force look, and
// the snacks' and gems' by their fixed names.
void CheckIcons(SpriteCheck& sprites, const ContentCheckContext& c, const fs::path& dataDir) {
  // A default SpriteSystem supplies the sheet names, so the check follows the code's defaults. It
  // must outlive the loop below, whose Kind entries refer to its strings.
  const SpriteSystem sheets;
  struct Kind {
    const ContentLoader::File& file;
    const std::string& sheet;
    std::string_view what;
  };
  for (const Kind& kind :
       {Kind{c.loader.Enemies(), sheets.unitIcons, "enemy"}, Kind{c.loader.Weapons(), sheets.weaponIcons, "weapon"},
        Kind{c.loader.Relics(), sheets.relicIcons, "relic"}, Kind{c.loader.Traps(), sheets.trapIcons, "trap"}}) {
    for (const ContentLoader::Entry& entry : kind.file.entries) {
      // The icon's name is built from the idx, so an entry without one has nothing to look up. For
      // idx 7 the name is the kind's sheet, a slash and 7.
      if (!entry.idx) continue;
      const JsonValue* idx = entry.json ? entry.json->Find("idx") : nullptr;
      sprites.Need(kind.file.path, idx ? idx->Pos() : SourcePos{}, fmt::format("{}/{}", kind.sheet, *entry.idx),
                   fmt::format("the icon of {} {}", kind.what, *entry.idx));
    }
  }
  const std::string art = (dataDir / "art").string();
  // Looks count from 1 up to and including the last. No JSON names them, so messages carry the art
  // folder and an empty position.
  for (int32_t look = 1; look <= GameDataBase::Last_Force_Icon_Idx; ++look) {
    sprites.Need(art, {}, fmt::format("{}/{}", sheets.forceIcons, look), fmt::format("sword-force look {}", look));
  }
  for (std::string_view name :
       {std::string_view("Potion1"), std::string_view("Potion2"), SpriteSystem::kGemYellow, SpriteSystem::kGemViolet}) {
    sprites.Need(art, {}, fmt::format("{}/{}", sheets.uiIconAtlas, name), "the interface icons");
  }
}

// One name per line, taken exactly as written, with blank lines dropped.
Names SynthesisedSounds(const fs::path& list) {
  Names names;
  std::ifstream in(list);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) names.insert(line);
  }
  return names;
}

// The sound system's cues by field name, as its defaults give them.
std::vector<std::pair<std::string, std::string>> DefaultCues() {
  // This list is kept by hand and IsCueField reads it as well. A cue field added to SoundSystem
  // must be added here, or neither its default nor a value set in the data is checked.
  const SoundSystem defaults;
  std::vector<std::pair<std::string, std::string>> cues = {
      {"defaultButtonSound", defaults.defaultButtonSound},
      {"homeBgm", defaults.homeBgm},
      {"battleBgm", defaults.battleBgm},
      {"startSound", defaults.startSound},
      {"winSound", defaults.winSound},
      {"loseSound", defaults.loseSound},
      {"castleWarningSound", defaults.castleWarningSound},
      {"enemyAttackSound", defaults.enemyAttackSound},
      {"enemyProjectileAttackSound", defaults.enemyProjectileAttackSound},
      {"damagedSound", defaults.damagedSound},
      {"knockBackSound", defaults.knockBackSound},
      {"slowSound", defaults.slowSound},
      {"stunSound", defaults.stunSound},
      {"dieSound", defaults.dieSound},
  };
  for (size_t i = 0; i < defaults.attackSounds.size(); ++i) {
    cues.emplace_back(fmt::format("attackSounds[{}]", i), defaults.attackSounds[i]);
  }
  return cues;
}

// The data names the whole array "attackSounds", while the list holds "attackSounds[0]" and so on,
// so the array needs a test of its own.
bool IsCueField(std::string_view member) {
  const auto cues = DefaultCues();
  return member == "attackSounds" ||
         std::any_of(cues.begin(), cues.end(), [member](const auto& cue) { return cue.first == member; });
}

}  // namespace

void CheckSpritesDrawn(ContentCheckContext& c) {
  const fs::path dataDir(c.loader.DataDir());
  std::error_code error;
  // Stops after one message, since without the folder every sprite named would be reported as
  // missing. It also comes before SpriteCheck, which scans the folder as it is built.
  if (!fs::is_directory(dataDir / "art", error)) {
    c.Error((dataDir / "art").string(), {}, "no art folder: every sprite would draw nothing");
    return;
  }
  SpriteCheck sprites(c, dataDir);
  CheckNamedSprites(sprites, dataDir);
  CheckClipSprites(sprites, dataDir);
  CheckIcons(sprites, c, dataDir);
}

void CheckCuesSynthesised(ContentCheckContext& c) {
  const fs::path list = AudioService::DefaultClipDirectory() / "sounds.txt";
  std::error_code error;
  // Without the list the set would be empty and every cue would be reported, so one message stands
  // for them all.
  if (!fs::exists(list, error)) {
    c.Error(list.string(), {}, "no list of synthesised sounds: build the target velkora_sound");
    return;
  }
  const Names sounds = SynthesisedSounds(list);
  auto need = [&](const std::string& file, SourcePos pos, const std::string& name, const std::string& namedBy) {
    if (name.empty() || sounds.contains(name)) return;
    c.Error(file, pos,
            fmt::format("{} names the sound \"{}\", which the build does not synthesise ({})", namedBy, name,
                        list.string()));
  };
  // The defaults come from code and have no place in the data, so their messages point to the list
  // itself.
  for (const auto& [field, name] : DefaultCues()) need(list.string(), {}, name, "SoundSystem." + field);
  const fs::path dataDir(c.loader.DataDir());
  for (const char* folder : {"content", "ui", "world"}) {
    for (const fs::path& file : JsonFiles(dataDir / folder)) {
      const std::optional<JsonValue> document = ReadJson(file);
      if (!document) continue;
      // Searching for "type" finds every object that could be a component, and `component` is the
      // object around it, whose other members hold the sounds.
      ForEachMember(*document, "type", [&](const JsonValue& component, const JsonValue& type) {
        if (type.AsString() == "ButtonSound") {
          if (const JsonValue* clip = component.Find("otherSound"); clip && clip->IsString()) {
            need(file.string(), clip->Pos(), clip->AsString(), "ButtonSound.otherSound");
          }
        } else if (type.AsString() == "SoundSystem") {
          for (const JsonValue::Member& member : component.Members()) {
            if (!IsCueField(member.key)) continue;
            const std::string namedBy = "SoundSystem." + member.key;
            // A cue may be a single name or an array of them, as attackSounds is. Items that are
            // not strings are passed over.
            if (member.value.IsString()) need(file.string(), member.value.Pos(), member.value.AsString(), namedBy);
            if (!member.value.IsArray()) continue;
            for (const JsonValue& item : member.value.Items()) {
              if (item.IsString()) need(file.string(), item.Pos(), item.AsString(), namedBy);
            }
          }
        }
      });
    }
  }
}

}  // namespace velkora

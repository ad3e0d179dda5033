/*
 * Reads a data folder into a scene and catalogue of its own, runs a list of checks over what was
 * read, and gathers the problems in one vector sorted by place. Run drives it in a fixed order:
 * clips, templates, localisation rows, the listed checks, layouts, then the sort. The checks share
 * a ContentCheckContext, which only refers to the checker's own content, rows and problem list.
 * The checks on templates and blocks pair a typed value with the JSON it came from, so a message
 * can point at the exact field, and they go by what entries claim to be, so that one broken
 * template does not set off a string of further errors.
 */
#include "check/content_checker.h"

#include "battle/enemy_behaviour.h"
#include "battle/enemy_content_check.h"
#include "battle/trap_behaviour.h"
#include "battle/trap_content_check.h"
#include "check/content_asset_check.h"
#include "check/game_file_check.h"
#include "content/content_bounds.h"
#include "content/content_loader.h"
#include "content/game_data_base.h"
#include "content/json_helper.h"
#include "content/stat_type.h"
#include "platform/anim/anim_clip_library.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "screens/shop_content_check.h"
#include "check/achievement_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

namespace velkora {

namespace {

using Entry = ContentLoader::Entry;
using File = ContentLoader::File;

// A null or non-object parent gives null, so lookups can be nested without a test at each step;
// PosOf then falls back to the enclosing value.
const JsonValue* Member(const JsonValue* object, std::string_view name) {
  return object && object->IsObject() ? object->Find(name) : nullptr;
}

// Pairs the i-th element of a typed list with the i-th JSON element. An index past the end gives
// null instead of reading outside the array.
const JsonValue* Item(const JsonValue* array, size_t index) {
  return array && array->IsArray() && index < array->Items().size() ? &array->Items()[index] : nullptr;
}

// Where a value stands, or where its enclosing object does when the value was not written.
SourcePos PosOf(const JsonValue* value, const JsonValue* fallback) {
  if (value) return value->Pos();
  return fallback ? fallback->Pos() : SourcePos{};
}

// Falls back to the number for a type without a name, so a message can be built for any value.
std::string StatName(StatType type) {
  const std::optional<std::string_view> name = StatTypeName(type);
  return name ? std::string(*name) : std::to_string(static_cast<int32_t>(type));
}

// Calls `visit(item, entry)` for every template of `file` that could be read.
template <class T, class Visit>
void ForEachRead(const File& file, const std::vector<Ref<T>>& list, Visit visit) {
  for (const Entry& entry : file.entries) {
    // The index must be tested before it is used: an unread entry has no place in the list.
    if (entry.listIndex == Entry::kUnread) continue;
    if (const T* item = list[entry.listIndex].Get()) visit(*item, entry);
  }
}

// Pairs each block with its entry through listIndex, which holds only while normalStageDatas keeps
// the order it was read in. Sorting the catalogue before the checks would attach messages to the
// wrong blocks.
void ForEachBlock(const ContentCheckContext& c, const std::function<void(const StageData&, const Entry&)>& visit) {
  for (const Entry& entry : c.loader.Stages().entries) {
    if (entry.listIndex != Entry::kUnread) visit(c.catalogue.normalStageDatas[entry.listIndex], entry);
  }
}

// Whether the file held its array of entries at all.
bool Readable(const File& file) { return file.document && file.document->IsArray(); }

// The idx numbers a file's templates claim, read or not, so a broken template is not reported again
// through every stage that names it.
std::set<int32_t> WrittenIdx(const File& file) {
  std::set<int32_t> found;
  for (const Entry& entry : file.entries) {
    // An entry may carry no idx. Duplicates collapse in the set; CheckDuplicateIdx reports them.
    if (entry.idx) found.insert(*entry.idx);
  }
  return found;
}

// The rarities a file's templates claim; `document` is false when the file itself could not be read, and
// then nothing is said about them.
struct Rarities {
  bool document = false;
  std::set<int32_t> rarities;
};

Rarities WrittenRarities(const File& file) {
  Rarities found{Readable(file), {}};
  // Unread entries count too, so a reward is not reported for a rarity whose only template failed
  // to load.
  for (const Entry& entry : file.entries) found.rarities.insert(entry.rarity);
  return found;
}

void CheckDuplicateIdx(ContentCheckContext& c) {
  const std::initializer_list<std::pair<const File*, std::string_view>> kinds = {
      {&c.loader.Enemies(), "enemy"}, {&c.loader.Weapons(), "weapon"},     {&c.loader.Relics(), "relic"},
      {&c.loader.Traps(), "trap"},    {&c.loader.Stages(), "stage block"},
  };
  for (const auto& [file, kind] : kinds) {
    // A fresh map for each kind: weapon 3 and relic 3 do not clash, but two weapons numbered 3 do.
    std::map<int32_t, const Entry*> first;
    for (const Entry& entry : file->entries) {
      if (!entry.idx) continue;
      auto [it, added] = first.emplace(*entry.idx, &entry);
      if (added) continue;
      c.Error(file->path, PosOf(Member(entry.json, "idx"), entry.json),
              fmt::format("duplicate {} idx {} (first at line {})", kind, *entry.idx,
                          PosOf(Member(it->second->json, "idx"), it->second->json).line));
    }
  }
}

// Both ends are included: 3 and 3 gives "no block 3", 3 and 5 gives "no blocks 3 to 5".
std::string BlockRange(int32_t from, int32_t to) {
  return from == to ? fmt::format("no block {}", from) : fmt::format("no blocks {} to {}", from, to);
}

// Wants the blocks numbered from 1 without gaps, in whatever order the file lists them. Blocks
// that could not be read still fill their number. A number outside the range is reported once and
// kept out of the map, so it does not cause a gap message as well.
void CheckStageNumbering(ContentCheckContext& c) {
  const File& file = c.loader.Stages();
  std::map<int32_t, const Entry*> blocks;
  for (const Entry& entry : file.entries) {
    if (!entry.idx) continue;
    if (*entry.idx < 1) {
      c.Error(file.path, PosOf(Member(entry.json, "idx"), entry.json),
              fmt::format("stage block idx {}: blocks are numbered from 1", *entry.idx));
      continue;
    }
    if (*entry.idx > ContentBounds::kMaxStageBlocks) {
      c.Error(file.path, PosOf(Member(entry.json, "idx"), entry.json),
              fmt::format("stage block idx {} is past the {} blocks the game plays", *entry.idx,
                          ContentBounds::kMaxStageBlocks));
      continue;
    }
    // A repeated idx is ignored here, since it makes no gap and CheckDuplicateIdx reports it.
    blocks.emplace(*entry.idx, &entry);
  }
  // The lowest number not yet accounted for. The map yields its keys in ascending order, so any
  // key above it shows a gap. For blocks 1, 2 and 5, next is 3 on reaching 5, and the message is
  // "stage blocks jump from 2 to 5: no blocks 3 to 4". When the lowest block is 2, it is "stage
  // blocks start at 2: no block 1".
  int32_t next = 1;
  for (const auto& [idx, entry] : blocks) {
    if (idx > next) {
      const std::string where = next == 1 ? fmt::format("stage blocks start at {}", idx)
                                          : fmt::format("stage blocks jump from {} to {}", next - 1, idx);
      c.Error(file.path, PosOf(Member(entry->json, "idx"), entry->json), where + ": " + BlockRange(next, idx - 1));
    }
    // Moves on even after a gap, so each gap is reported once, at the block that follows it.
    next = idx + 1;
  }
}

void CheckStageEnemies(ContentCheckContext& c) {
  // Without its file every enemy would be unknown; the file's own fault says enough.
  if (!Readable(c.loader.Enemies())) return;
  // Holds the numbers of unread enemies too, so a block naming a broken enemy is not blamed for
  // it.
  const std::set<int32_t> known = WrittenIdx(c.loader.Enemies());
  const std::string& path = c.loader.Stages().path;
  ForEachBlock(c, [&](const StageData& block, const Entry& entry) {
    const JsonValue* list = Member(entry.json, "enemys");
    if (block.enemys.empty()) {
      c.Error(path, PosOf(list, entry.json), fmt::format("stage block {} sends no enemies", block.idx));
    }
    // Tests the block's total, apart from the single counts below, so one block can be reported
    // for both.
    if (const int64_t sent = ContentBounds::EnemiesPerStage(block.enemys); sent > ContentBounds::kMaxEnemiesPerStage) {
      c.Error(path, PosOf(list, entry.json),
              fmt::format("stage block {} sends {} enemies a stage; a stage sends at most {}", block.idx, sent,
                          ContentBounds::kMaxEnemiesPerStage));
    }
    // The typed list and the JSON array are walked by the same index; the JSON serves only to
    // place the message.
    for (size_t i = 0; i < block.enemys.size(); ++i) {
      const EnemyListData& enemy = block.enemys[i];
      const JsonValue* json = Item(list, i);
      if (!known.contains(enemy.idx)) {
        c.Error(path, PosOf(Member(json, "idx"), json),
                fmt::format("stage block {}: no enemy template has idx {}", block.idx, enemy.idx));
      }
      if (enemy.count < 1) {
        c.Error(path, PosOf(Member(json, "count"), json),
                fmt::format("stage block {}: enemy {} is sent {} times; a count is at least 1", block.idx, enemy.idx,
                            enemy.count));
      }
    }
  });
}

// Checks each reward's type first, then every chance under it. The rarities are gathered once,
// before the walk over the blocks.
void CheckStageRewards(ContentCheckContext& c) {
  const Rarities weaponRarities = WrittenRarities(c.loader.Weapons());
  const Rarities relicRarities = WrittenRarities(c.loader.Relics());
  const Rarities trapRarities = WrittenRarities(c.loader.Traps());
  const std::string& path = c.loader.Stages().path;
  ForEachBlock(c, [&](const StageData& block, const Entry& entry) {
    const JsonValue* rewards = Member(entry.json, "rewardTypes");
    for (size_t e = 0; e < block.rewardTypes.size(); ++e) {
      const StageRewardListData& reward = block.rewardTypes[e];
      const JsonValue* rewardJson = Item(rewards, e);
      const SourcePos typePos = PosOf(Member(rewardJson, "rewardType"), rewardJson);
      // Stays null for a Potion, which has no templates to match. Its chances skip the rarity test
      // but still have their percent and counts checked.
      const Rarities* candidates = nullptr;
      std::string_view kind;
      switch (reward.rewardType) {
        case RewardType::Gem:
          c.Error(path, typePos,
                  fmt::format("stage block {}: a Gem reward pays nothing (a stage's gems come from its formulas)",
                              block.idx));
          // Leaves the switch and goes on to the next reward, so the chances of a Gem reward are
          // not looked at.
          continue;
        case RewardType::Potion:
          break;
        case RewardType::Weapon:
          candidates = &weaponRarities;
          kind = "weapon";
          break;
        case RewardType::Relic:
          candidates = &relicRarities;
          kind = "relic";
          break;
        case RewardType::Trap:
          candidates = &trapRarities;
          kind = "trap";
          break;
        // The value comes from data and may match no enumerator, so this case can be reached.
        default:
          c.Error(path, typePos,
                  fmt::format("stage block {}: reward type {} is not a RewardType", block.idx,
                              static_cast<int32_t>(reward.rewardType)));
          continue;
      }
      const JsonValue* rarities = Member(rewardJson, "rarities");
      for (size_t r = 0; r < reward.rarities.size(); ++r) {
        const RarityListData& chance = reward.rarities[r];
        const JsonValue* json = Item(rarities, r);
        // Quiet when the candidates' file could not be read. A file that was read but holds no
        // templates does count, and each rarity asked of it is then reported.
        if (candidates && candidates->document && !candidates->rarities.contains(chance.rarity)) {
          c.Error(path, PosOf(Member(json, "rarity"), json),
                  fmt::format("stage block {}: no {} has rarity {}", block.idx, kind, chance.rarity));
        }
        if (chance.percent < 0 || chance.percent > 100) {
          c.Error(path, PosOf(Member(json, "percent"), json),
                  fmt::format("stage block {}: a chance of {} percent is outside 0 to 100", block.idx, chance.percent));
        }
        // One message at most about minCount: 3 with a maxCount of 2 is above it, while -1 with a
        // maxCount of -2 is only reported as below 0.
        if (chance.minCount < 0) {
          c.Error(path, PosOf(Member(json, "minCount"), json),
                  fmt::format("stage block {}: minCount {} is below 0", block.idx, chance.minCount));
        } else if (chance.minCount > chance.maxCount) {
          c.Error(path, PosOf(Member(json, "minCount"), json),
                  fmt::format("stage block {}: minCount {} is above maxCount {}", block.idx, chance.minCount,
                              chance.maxCount));
        }
        // Tested apart from minCount, so the same chance can be reported for both.
        if (chance.maxCount > ContentBounds::kMaxRewardCount) {
          c.Error(path, PosOf(Member(json, "maxCount"), json),
                  fmt::format("stage block {}: maxCount {} is above the {} items a chance pays at most", block.idx,
                              chance.maxCount, ContentBounds::kMaxRewardCount));
        }
      }
    }
  });
}

// Each stat line names a StatType and stops growing at a level from 1 to the bound.
template <class T>
void CheckStatLines(ContentCheckContext& c, const File& file, const std::vector<Ref<T>>& list, std::string_view kind) {
  // T needs an idx and a baseStats list whose lines have a statType and a maxLevel. The two tests
  // are independent, so one line can give two errors.
  ForEachRead(file, list, [&](const T& item, const Entry& entry) {
    const JsonValue* lines = Member(entry.json, "baseStats");
    for (size_t i = 0; i < item.baseStats.size(); ++i) {
      const JsonValue* json = Item(lines, i);
      const StatType type = item.baseStats[i].statType;
      if (!IsStatType(static_cast<int32_t>(type))) {
        c.Error(file.path, PosOf(Member(json, "statType"), json),
                fmt::format("{} {}: stat type {} is not a StatType", kind, item.idx, static_cast<int32_t>(type)));
      }
      const int64_t maxLevel = item.baseStats[i].maxLevel;
      if (maxLevel < 1 || maxLevel > ContentBounds::kMaxStatLevel) {
        c.Error(file.path, PosOf(Member(json, "maxLevel"), json),
                fmt::format("{} {}: maxLevel {} is outside 1 to {}", kind, item.idx, maxLevel,
                            ContentBounds::kMaxStatLevel));
      }
    }
  });
}

void CheckStatTypes(ContentCheckContext& c) {
  CheckStatLines(c, c.loader.Weapons(), c.catalogue.weapons, "weapon");
  CheckStatLines(c, c.loader.Relics(), c.catalogue.relics, "relic");
  CheckStatLines(c, c.loader.Traps(), c.catalogue.traps, "trap");
}

void CheckTrapPlaceCounts(ContentCheckContext& c) {
  const File& file = c.loader.Traps();
  ForEachRead(file, c.catalogue.traps, [&](const TrapBehaviour& trap, const Entry& entry) {
    // Both ends are allowed: 1 passes, 0 does not, and the bound itself passes.
    if (trap.maxPlaceCount >= 1 && trap.maxPlaceCount <= ContentBounds::kMaxTrapPlaceCount) return;
    c.Error(file.path, PosOf(Member(entry.json, "maxPlaceCount"), entry.json),
            fmt::format("trap {}: maxPlaceCount {} is outside 1 to the {} slots", trap.idx, trap.maxPlaceCount,
                        ContentBounds::kMaxTrapPlaceCount));
  });
}

// The order of a weapon's stat lines carries meaning: the first must be its damage line. A damage
// line further down does not satisfy this.
void CheckWeaponDamageLines(ContentCheckContext& c) {
  const File& file = c.loader.Weapons();
  ForEachRead(file, c.catalogue.weapons, [&](const WeaponDataBehaviour& weapon, const Entry& entry) {
    const JsonValue* lines = Member(entry.json, "baseStats");
    // Must come before front() below, which is undefined on an empty vector.
    if (weapon.baseStats.empty()) {
      c.Error(file.path, PosOf(lines, entry.json),
              fmt::format("weapon {}: a weapon's first stat line is its damage line, and it has no lines", weapon.idx));
      return;
    }
    const StatType first = weapon.baseStats.front().statType;
    // A first line of an unknown type is left to CheckStatLines, so the same value is not reported
    // twice.
    if (first == StatType::damage || !IsStatType(static_cast<int32_t>(first))) return;
    const JsonValue* json = Item(lines, 0);
    c.Error(file.path, PosOf(Member(json, "statType"), json),
            fmt::format("weapon {}: the first stat line is the damage line, not {}", weapon.idx, StatName(first)));
  });
}

// The rule runs one way: slowPower needs slowTime, but slowTime alone passes. The two lines may
// stand in any order.
void CheckTrapSlowLines(ContentCheckContext& c) {
  const File& file = c.loader.Traps();
  ForEachRead(file, c.catalogue.traps, [&](const TrapBehaviour& trap, const Entry& entry) {
    // Returns an iterator, not a bool: the end of baseStats means no such line, and any other
    // value also tells where the line stands.
    auto has = [&trap](StatType type) {
      return std::find_if(trap.baseStats.begin(), trap.baseStats.end(),
                          [type](const TrapStatData& line) { return line.statType == type; });
    };
    const auto slow = has(StatType::slowPower);
    if (slow == trap.baseStats.end() || has(StatType::slowTime) != trap.baseStats.end()) return;
    // The distance from the start is the line's index in the JSON array as well: a slowPower line
    // in third place gives 2.
    const JsonValue* json = Item(Member(entry.json, "baseStats"), static_cast<size_t>(slow - trap.baseStats.begin()));
    c.Error(file.path, PosOf(Member(json, "statType"), json),
            fmt::format("trap {}: a slowPower line needs a slowTime line beside it", trap.idx));
  });
}

void CheckLocalisationRows(ContentCheckContext& c) {
  std::map<std::string, const LocalisationRow*, std::less<>> first;
  for (const LocalisationRow& row : c.rows) {
    // The stored pointers go into c.rows, which does not change while the checks run. A repeated
    // row still has its cells checked below.
    auto [it, added] = first.emplace(row.data.uid, &row);
    if (!added) {
      c.Error(c.localisationPath, PosOf(Member(row.json, "uid"), row.json),
              fmt::format("duplicate key \"{}\" (first at line {})", row.data.uid,
                          PosOf(Member(it->second->json, "uid"), it->second->json).line));
    }
    const std::initializer_list<std::pair<std::string_view, const std::string*>> cells = {
        {"kr", &row.data.kr}, {"en", &row.data.en}, {"jp", &row.data.jp}};
    for (const auto& [column, text] : cells) {
      if (!text->empty()) continue;
      // Only a warning, so an unfinished translation does not refuse the data.
      c.Warning(c.localisationPath, PosOf(Member(row.json, column), row.json),
                fmt::format("\"{}\" has no {} text", row.data.uid, column));
    }
  }
}

// Only rows that could be read give a key. The std::less<> comparator lets a string_view be looked
// up without building a string.
std::set<std::string, std::less<>> Keys(const ContentCheckContext& c) {
  std::set<std::string, std::less<>> keys;
  for (const LocalisationRow& row : c.rows) keys.insert(row.data.uid);
  return keys;
}

void CheckStatNamesLocalised(ContentCheckContext& c) {
  // With no parsed document every stat name would seem to be missing; the parse failure has been
  // reported already.
  if (!c.localisationDocument) return;
  const auto keys = Keys(c);
  for (const EnumName& stat : kStatTypeNames) {
    if (keys.contains(stat.name)) continue;
    // A missing row has no place of its own, so the message points at the document. It is an error
    // here, while a template name without a row is only a warning.
    c.Error(c.localisationPath, c.localisationDocument->Pos(),
            fmt::format("no row for the stat name \"{}\"", stat.name));
  }
}

// An empty name is an error whatever the state of the localisation. The search for a row is made
// only when the text was parsed, or every name would draw a warning.
template <class T>
void CheckNames(ContentCheckContext& c, const File& file, const std::vector<Ref<T>>& list, std::string_view kind,
                const std::set<std::string, std::less<>>& keys) {
  ForEachRead(file, list, [&](const T& item, const Entry& entry) {
    const SourcePos pos = PosOf(Member(entry.json, "displayName"), entry.json);
    if (item.displayName.empty()) {
      c.Error(file.path, pos, fmt::format("{} {} has an empty displayName", kind, item.idx));
    } else if (c.localisationDocument && !keys.contains(item.displayName)) {
      c.Warning(file.path, pos,
                fmt::format("{} {}: the name \"{}\" has no localisation row", kind, item.idx, item.displayName));
    }
  });
}

void CheckDisplayNames(ContentCheckContext& c) {
  // Built once and handed to all four calls.
  const auto keys = Keys(c);
  CheckNames(c, c.loader.Enemies(), c.catalogue.enemys, "enemy", keys);
  CheckNames(c, c.loader.Weapons(), c.catalogue.weapons, "weapon", keys);
  CheckNames(c, c.loader.Relics(), c.catalogue.relics, "relic", keys);
  CheckNames(c, c.loader.Traps(), c.catalogue.traps, "trap", keys);
}

// Puts the field path, when there is one, before the message. The closing false marks the problem
// as an error, so anything that cannot be read refuses the data.
ContentProblem FromError(const DataError& error) {
  std::string message = error.FieldPath().empty() ? error.Message() : error.FieldPath() + ": " + error.Message();
  return {error.File(), error.Pos(), std::move(message), false};
}

}  // namespace

std::string ContentProblem::Line() const {
  std::string line = file;
  // A problem without a position prints as "file: message", with no line or column.
  if (pos.line > 0) line += fmt::format(":{}:{}", pos.line, pos.column);
  line += warning ? ": warning: " : ": ";
  return line + message;
}

// Only appends; the order is settled by the sort at the end of Run.
void ContentCheckContext::Error(const std::string& file, SourcePos pos, std::string message) {
  problems_.push_back({file, pos, std::move(message), false});
}

void ContentCheckContext::Warning(const std::string& file, SourcePos pos, std::string message) {
  problems_.push_back({file, pos, std::move(message), true});
}

// What one run read: a scene of its own for the templates, and a catalogue that stays a template
// itself, so it neither wakes nor takes the place of the game's.
struct ContentChecker::Content {
  explicit Content(const std::string& dataDir) : loader(scene, dataDir) {
    catalogue = scene.CreateObject("GameDataBase", &scene.TemplateRoot())->AddComponent<GameDataBase>();
  }

  // Must stay declared before loader: members are built in this order, and the loader's
  // constructor is handed the scene. It is also destroyed after the loader.
  Scene scene;
  ContentLoader loader;
  GameDataBase* catalogue = nullptr;
  // Holds the parsed tree that LocalisationRow::json points into, so the rows must not outlive it.
  // Stays empty when the text could not be read or parsed.
  std::optional<JsonValue> localisation;
};

ContentChecker::ContentChecker(std::string dataDir, Layouts layouts)
    : dataDir_(std::move(dataDir)), layouts_(layouts) {}

// Defined here, where Content is complete, because unique_ptr needs the full type to delete it.
ContentChecker::~ContentChecker() = default;

// One list for the whole process, shared by every checker. Being a local static, it is built on
// first use, so AddCheck can be called even while another file's statics are being set up.
std::vector<ContentChecker::Check>& ContentChecker::Checks() {
  static std::vector<Check> checks = {
      CheckDuplicateIdx,      CheckStageNumbering, CheckStageEnemies,     CheckStageRewards,       CheckStatTypes,
      CheckWeaponDamageLines, CheckTrapSlowLines,  CheckLocalisationRows, CheckStatNamesLocalised, CheckDisplayNames,
      CheckEnemyTemplates,    CheckTrapTemplates,  CheckSpritesDrawn,     CheckCuesSynthesised,    CheckGameFiles,    CheckShopBands,
      CheckTrapPlaceCounts,   CheckAchievements,
  };
  return checks;
}

// Not to be called from inside a check: push_back may move the vector that Run is walking through.
void ContentChecker::AddCheck(Check check) { Checks().push_back(std::move(check)); }

void ContentChecker::Run() {
  problems_.clear();
  // The rows point into the old content's JSON, so they go before it does.
  rows_.clear();
  // Destroys the old scene before the new one is built. With the assignment below alone, the new
  // content would be built while the old one was still alive.
  content_.reset();
  content_ = std::make_unique<Content>(dataDir_);
  GameDataBase::RegisterComponentTypes();
  // Templates animate, and an Animator refuses to load without its clips: they come first, as in the game.
  AnimClipLibrary& clips = AnimClipLibrary::Shared();
  // The library is shared, so a Run replaces whatever clips it held and leaves this folder's clips
  // in it.
  clips.Clear();
  try {
    clips.LoadDirectory((std::filesystem::path(dataDir_) / "anim").string());
  } catch (const DataError& error) {
    // Noted, and the run goes on, so the remaining problems are still found in the same pass.
    problems_.push_back(FromError(error));
  }
  content_->loader.Read(*content_->catalogue,
                        [this](const DataError& error) { problems_.push_back(FromError(error)); });
  // Comes after the loader, which supplies the text through the catalogue, and before the context,
  // which takes a pointer to the parsed document.
  ReadLocalisation();
  ContentCheckContext context(*content_->catalogue, content_->loader, content_->loader.LocalisationPath(), rows_,
                              content_->localisation ? &*content_->localisation : nullptr, problems_);
  // Checks run in list order and append to the same problems, so a later one can ask HasErrors
  // about what came before it.
  for (const Check& check : Checks()) check(context);
  if (layouts_ == Layouts::Check) CheckLayouts(context);
  // Being stable, the sort keeps problems at the same place in the order they were found. Files
  // compare by name, so one file's problems stand together.
  std::stable_sort(problems_.begin(), problems_.end(), [](const ContentProblem& a, const ContentProblem& b) {
    return std::tie(a.file, a.pos.line, a.pos.column) < std::tie(b.file, b.pos.line, b.pos.column);
  });
}

void ContentChecker::ReadLocalisation() {
  const TextAsset& text = content_->catalogue->localizationsDataText;
  if (text.name.empty()) return;  // unreadable: the loader said so
  try {
    // Parsed into the member, not a local, because the rows keep pointers into this tree after the
    // function returns.
    content_->localisation = JsonValue::Parse(text.text, text.name);
  } catch (const DataError& error) {
    problems_.push_back(FromError(error));
    return;
  }
  const JsonValue& document = *content_->localisation;
  if (!document.IsArray()) {
    problems_.push_back(
        {text.name, document.Pos(),
         "expected an array of localisation rows, found " + std::string(JsonValue::KindName(document.GetKind()))});
    return;
  }
  // Each row is read on its own, so one bad row costs only itself. The index in the field path
  // counts from 0: the fourth row is "[3]".
  for (size_t i = 0; i < document.Items().size(); ++i) {
    LocalisationRow row;
    row.json = &document.Items()[i];
    try {
      JsonHelper::ReadFields([&row](FieldVisitor& v) { row.data.Fields(v); }, *row.json, "[" + std::to_string(i) + "]",
                             text.name);
    } catch (const DataError& error) {
      problems_.push_back(FromError(error));
      // A dropped row gives no key, so a name that relied on it is also reported as having no row.
      continue;
    }
    rows_.push_back(std::move(row));
  }
}

KnownItems ContentChecker::WrittenItems() const {
  if (!content_) return {};
  const ContentLoader& loader = content_->loader;
  // Filled by position: weapons, relics, traps. The three sets have the same type, so the compiler
  // would not notice two of them swapped.
  return {WrittenIdx(loader.Weapons()), WrittenIdx(loader.Relics()), WrittenIdx(loader.Traps())};
}

namespace {

// Warnings do not count, so a list holding only warnings, or nothing, gives false.
bool AnyError(const std::vector<ContentProblem>& problems) {
  return std::any_of(problems.begin(), problems.end(), [](const ContentProblem& p) { return !p.warning; });
}

}  // namespace

// Answers for the problems found so far, those of reading the folder included.
bool ContentCheckContext::HasErrors() const { return AnyError(problems_); }

bool ContentChecker::HasErrors() const { return AnyError(problems_); }

// The text says "content ok" whatever was found, so ask HasErrors first. The counts are of
// templates, blocks and rows that were read, not of those written in the files. Empty before the
// first Run.
std::string ContentChecker::SummaryLine() const {
  if (!content_) return {};
  const GameDataBase& catalogue = *content_->catalogue;
  return fmt::format(
      "content ok: enemies {}, weapons {}, relics {}, traps {}, stage blocks {}, stages {}, localisation rows {}",
      catalogue.enemys.size(), catalogue.weapons.size(), catalogue.relics.size(), catalogue.traps.size(),
      catalogue.normalStageDatas.size(), catalogue.GetLastNormalStageIdx(), rows_.size());
}

}  // namespace velkora

/*
 * Fills the catalogue's lists from the data folder, one file after another, and keeps each parsed
 * document beside the entries made from it. Weapons, relics and stage blocks pass through the same
 * steps: note the idx as written, try to read the rest, append the result to its list and record
 * an entry. Failures meet in Fault, which throws when no sink is set and otherwise reports and
 * returns, so that reading goes on. The entries point into the documents, so they are valid only
 * while the File's document stays in place.
 */
#include "content/content_loader.h"

#include "content/game_data_base.h"
#include "content/json_helper.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_reader.h"
#include "platform/scene/scene.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>

namespace velkora {

namespace {

// The entry of the kind's component; failing that (a misspelt type), the first entry that writes an idx,
// so what the template claims to be is still known.
const JsonValue* FindComponentEntry(const JsonValue& tree, std::string_view typeName) {
  if (!tree.IsObject()) return nullptr;
  const JsonValue* components = tree.Find("components");
  if (!components || !components->IsArray()) return nullptr;
  const JsonValue* claimsIdx = nullptr;
  for (const JsonValue& entry : components->Items()) {
    if (!entry.IsObject()) continue;
    const JsonValue* type = entry.Find("type");
    if (type && type->IsString() && type->AsString() == typeName) return &entry;
    // Remembered but not returned yet, since a later entry may still have the right type. With
    // entries typed A, B (idx 7) and C (idx 9) and none of them matching, B is the result.
    if (!claimsIdx && entry.Find("idx")) claimsIdx = &entry;
  }
  return claimsIdx;
}

// A 32-bit integer member as written, whether or not the rest of its object reads.
std::optional<int32_t> WrittenInt(const JsonValue& object, std::string_view name) {
  if (!object.IsObject()) return std::nullopt;
  const JsonValue* value = object.Find(name);
  if (!value || !value->IsInteger()) return std::nullopt;
  const int64_t v = value->AsInt64();
  // Checked before narrowing: 2147483648 gives no value here instead of turning into a negative
  // idx.
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(v);
}

}  // namespace

ContentLoader::ContentLoader(Scene& scene, std::string dataDir) : scene_(scene), dataDir_(std::move(dataDir)) {
  const std::filesystem::path root(dataDir_);
  enemies_.path = (root / kEnemiesFile).string();
  weapons_.path = (root / kWeaponsFile).string();
  relics_.path = (root / kRelicsFile).string();
  traps_.path = (root / kTrapsFile).string();
  stages_.path = (root / kStagesFile).string();
  localisationPath_ = (root / kLocalisationFile).string();
}

void ContentLoader::Read(GameDataBase& catalogue, const FaultSink& onFault) {
  onFault_ = onFault;
  ReadEnemyTemplates(catalogue);
  ReadTemplates(weapons_, "weapon templates", catalogue.weapons);
  ReadTemplates(relics_, "relic templates", catalogue.relics);
  ReadTrapTemplates(catalogue);
  ReadStages(catalogue);
  ReadLocalisation(catalogue);
  onFault_ = {};
}

// With a sink set this returns, so a caller must itself skip or leave out what failed.
void ContentLoader::Fault(const DataError& error) const {
  if (!onFault_) throw error;
  onFault_(error);
}

const JsonValue* ContentLoader::OpenArray(File& file, std::string_view name) {
  try {
    file.document = JsonValue::ParseFile(file.path);
  } catch (const DataError& error) {
    Fault(error);
    return nullptr;
  }
  if (!file.document->IsArray()) {
    Fault(DataError(file.path, file.document->Pos(), "",
                    "expected an array of " + std::string(name) + ", found " +
                        std::string(JsonValue::KindName(file.document->GetKind()))));
    return nullptr;
  }
  return &*file.document;
}

void ContentLoader::ReadTemplates(File& file, std::string_view name, std::string_view typeName,
                                  const TakeTemplate& take) {
  const JsonValue* trees = OpenArray(file, name);
  if (!trees) return;
  for (const JsonValue& tree : trees->Items()) {
    Entry entry;
    entry.json = &tree;
    if (const JsonValue* component = FindComponentEntry(tree, typeName)) {
      entry.json = component;
      entry.idx = WrittenInt(*component, "idx");
      entry.rarity = WrittenInt(*component, "rarity").value_or(1);
    }
    try {
      GameObject* root = ObjectReader(scene_, file.path).Read(tree, &scene_.TemplateRoot());
      if (const std::optional<size_t> listIndex = take(*root)) {
        entry.listIndex = *listIndex;
      } else {
        // The path is taken before the tree is destroyed. The throw lands in the catch below, so a
        // missing component is reported in the same way as a tree that does not read.
        const std::string path = root->Path();
        scene_.Destroy(root);
        throw DataError(file.path, tree.Pos(), path, "expected a " + std::string(typeName) + " component");
      }
    } catch (const DataError& error) {
      Fault(error);
    }
    // Reached after a reported fault too, so the entries keep step with the file's array. Three
    // templates with the second broken, read into an empty list, leave listIndex 0, kUnread and 1.
    // These are places in reading order; once GameDataBase::Load has sorted the list they need not
    // match it.
    file.entries.push_back(entry);
  }
}

void ContentLoader::ReadStages(GameDataBase& catalogue) {
  const JsonValue* blocks = OpenArray(stages_, "stage blocks");
  if (!blocks) return;
  std::vector<StageData>& list = catalogue.normalStageDatas;
  for (size_t i = 0; i < blocks->Items().size(); ++i) {
    const JsonValue& json = blocks->Items()[i];
    Entry entry;
    entry.json = &json;
    entry.idx = WrittenInt(json, "idx");
    StageData block;
    try {
      JsonHelper::ReadFields([&block](FieldVisitor& v) { block.Fields(v); }, json, "[" + std::to_string(i) + "]",
                             stages_.path);
      // Set only after the fields have read, so a block that fails stays out of the list and its
      // entry stays kUnread.
      entry.listIndex = list.size();
      list.push_back(std::move(block));
    } catch (const DataError& error) {
      Fault(error);
    }
    stages_.entries.push_back(entry);
  }
}

void ContentLoader::ReadLocalisation(GameDataBase& catalogue) {
  std::ifstream in(localisationPath_, std::ios::binary);
  if (!in) {
    Fault(DataError(localisationPath_, {}, "", std::string("cannot open the file: ") + std::strerror(errno)));
    return;
  }
  catalogue.localizationsDataText = {localisationPath_, std::string(std::istreambuf_iterator<char>(in), {})};
}

}  // namespace velkora

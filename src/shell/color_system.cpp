/*
 * Reads the rarity colours into a local list that replaces the current one only once it has passed
 * its checks, and answers lookups from it. Lookups are const yet record which rarities were
 * logged, and a load clears that record.
 */
#include "shell/color_system.h"

#include "platform/data/json.h"
#include "platform/log.h"
#include "platform/scene/object_reader.h"

namespace velkora {

namespace {

constexpr std::string_view kColorsField = "rarityColors";

}  // namespace

void ColorSystem::Fields(FieldVisitor& v) { v(kColorsField, rarityColors); }

void ColorSystem::LoadRarityColors(const std::string& file) {
  const JsonValue document = JsonValue::ParseFile(file);
  std::vector<Color> colors;
  ObjectReader(scene(), file)
      .ReadFields([&colors](FieldVisitor& v) { v(kColorsField, colors, FieldFlags::Required); }, document,
                  std::string(kTypeName));
  if (colors.empty()) {
    const JsonValue* list = document.Find(kColorsField);
    throw DataError(file, list->Pos(), std::string(kTypeName) + "." + std::string(kColorsField),
                    "expected at least one colour (rarity 0's)");
  }
  rarityColors = std::move(colors);
  // The new list may cover other rarities, so one still missing is logged again.
  reportedRarities_.clear();
}

Color ColorSystem::GetRarityColor(int rarity) const {
  if (rarity >= 0 && static_cast<size_t>(rarity) < rarityColors.size())
    return rarityColors[static_cast<size_t>(rarity)];
  // The insert reports true only the first time, which keeps repeated lookups from flooding the
  // log.
  const bool first = reportedRarities_.insert(rarity).second;
  if (rarityColors.empty()) {
    if (first) Log::Format("ColorSystem: no rarity colours set; rarity {} shows white", rarity);
    return Color::White();
  }
  // The list is not empty here, so size() - 1 cannot wrap. With three colours, rarity 5 takes
  // entry 2 and -1 takes entry 0.
  const size_t nearest = rarity < 0 ? 0 : rarityColors.size() - 1;
  if (first) {
    Log::Format("ColorSystem: no colour for rarity {} (colours run 0 to {}); it takes rarity {}'s", rarity,
                rarityColors.size() - 1, nearest);
  }
  return rarityColors[nearest];
}

}  // namespace velkora

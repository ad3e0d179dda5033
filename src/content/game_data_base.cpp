/*
 * Orders the catalogue's lists and answers lookups by idx, stage number or text key. Load must run
 * after the templates and the localisation text are in place, because it sorts the former and
 * parses the latter. Text lookups search the table that Load fills and fall back to the key
 * itself.
 */
#include "content/game_data_base.h"

#include "content/json_helper.h"
#include "content/template_list.h"
#include "records/user_info_data_base.h"

#include <algorithm>
#include <cmath>

namespace velkora {

void GameDataBase::Load() {
  SortTemplates(weapons, &SortWeapons);
  SortTemplates(relics, &SortRelics);
  SortBattleTemplates();
  localizationsDatas =
      JsonHelper::FromJson<LocalizationsData>(localizationsDataText.text, true, localizationsDataText.name);
}

WeaponDataBehaviour* GameDataBase::FindWeaponData(int32_t idx) const { return FindByIdx(weapons, idx); }
RelicDataBehaviour* GameDataBase::FindRelicData(int32_t idx) const { return FindByIdx(relics, idx); }

const StageData* GameDataBase::FindNormalSatageData(int32_t stageNum) const {
  // Rounds up so that a block ends on its tenth stage: 10 / 10 gives block 1, while 11 / 10 = 1.1
  // gives block 2. Stage 0 gives block 0.
  const auto block = static_cast<int32_t>(std::ceil(static_cast<float>(stageNum) / 10.0f));
  for (const StageData& data : normalStageDatas) {
    if (data.idx == block) return &data;
  }
  return nullptr;
}

// Uses the number of blocks, not their idx: 3 blocks give 30.
int32_t GameDataBase::GetLastNormalStageIdx() const { return static_cast<int32_t>(normalStageDatas.size()) * 10; }

int32_t GameDataBase::SortWeapons(const WeaponDataBehaviour& a, const WeaponDataBehaviour& b) {
  return CompareRarityThenIdx(a.rarity, a.idx, b.rarity, b.idx);
}

int32_t GameDataBase::SortRelics(const RelicDataBehaviour& a, const RelicDataBehaviour& b) {
  return CompareRarityThenIdx(a.rarity, a.idx, b.rarity, b.idx);
}

std::string GameDataBase::FindLocalizationsText(const std::string& uid) const {
  return FindLocalizationsText(uid, UserInfoDataBase::Inst().language);
}

std::string GameDataBase::FindLocalizationsText(const std::string& uid, SystemLanguage language) const {
  auto row = std::find_if(localizationsDatas.begin(), localizationsDatas.end(),
                          [&uid](const LocalizationsData& data) { return data.uid == uid; });
  if (row == localizationsDatas.end()) return uid;
  const std::string* text = nullptr;
  switch (language) {
    case SystemLanguage::English:
      text = &row->en;
      break;
    case SystemLanguage::Japanese:
      text = &row->jp;
      break;
    case SystemLanguage::Korean:
      text = &row->kr;
      break;
  }
  // The pointer is still null for a language value outside the three cases; an empty cell also
  // shows the key.
  if (!text || text->empty()) return uid;
  return *text;
}

}  // namespace velkora

/*
 * Looks a Korean text up in the catalogue for the player's language and, for patterns, fills the
 * result with arguments. LocalizedFormat starts from LocalizedText, so both share the same
 * fallbacks.
 */
#include "content/localized_text.h"

#include "content/game_data_base.h"
#include "platform/log.h"
#include "platform/text/number_format.h"
#include "records/user_info_data_base.h"

namespace velkora {

std::string LocalizedText(std::string_view key) {
  const GameDataBase* catalogue = GameDataBase::Inst();
  if (!catalogue) return std::string(key);
  // IsLoaded is asked before Inst, so the user record is read only once it is loaded.
  const SystemLanguage language =
      UserInfoDataBase::IsLoaded() ? UserInfoDataBase::Inst().language : SystemLanguage::Korean;
  return catalogue->FindLocalizationsText(std::string(key), language);
}

std::string LocalizedFormat(std::string_view pattern, const std::vector<std::string>& args) {
  const std::string localized = LocalizedText(pattern);
  try {
    return FormatComposite(localized, args);
  } catch (const FormatError& e) {
    // A translation that names an argument the Korean pattern does not give must not cost the screen.
    Log::Format("Localisation: \"{}\" cannot be filled ({}); the Korean pattern is shown", localized, e.what());
    // Runs outside the try block, so a FormatError from the Korean pattern itself reaches the
    // caller.
    return FormatComposite(pattern, args);
  }
}

}  // namespace velkora

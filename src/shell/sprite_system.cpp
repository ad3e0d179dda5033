/*
 * Turns a sheet and a sprite name into a SpriteId. The public getters differ only in which sheet
 * field they pass to FindIn, which joins both parts into a qualified name and asks the current
 * SpriteLibrary. Sheet names are serialized fields, so Validate checks them for the form that the
 * joined name relies on.
 */
#include "shell/sprite_system.h"

#include "platform/render/sprite_library.h"
#include "platform/scene/component_type.h"
#include "shell/auto_inactive.h"
#include "shell/color_system.h"

#include <utility>

namespace velkora {

void SpriteSystem::Fields(FieldVisitor& v) {
  v("uiIconAtlas", uiIconAtlas);
  v("unitIcons", unitIcons);
  v("weaponIcons", weaponIcons);
  v("forceIcons", forceIcons);
  v("relicIcons", relicIcons);
  v("trapIcons", trapIcons);
}

// Checks every sheet and adds one message per bad name, so a single pass reports them all.
void SpriteSystem::Validate(std::vector<std::string>& faults) const {
  const std::pair<std::string_view, const std::string*> sheets[] = {
      {"uiIconAtlas", &uiIconAtlas}, {"unitIcons", &unitIcons},   {"weaponIcons", &weaponIcons},
      {"forceIcons", &forceIcons},   {"relicIcons", &relicIcons}, {"trapIcons", &trapIcons}};
  for (const auto& [field, sheet] : sheets) {
    // A sheet's name is a folder's, and "a/b" would read as a sprite of sheet "a".
    if (sheet->empty() || sheet->find('/') != std::string::npos) {
      faults.push_back(std::string(field) + " must name a sheet (a folder of data/art), not \"" + *sheet + "\"");
    }
  }
}

void SpriteSystem::RegisterComponentTypes() {
  ComponentRegistry::Register<SpriteSystem>();
  ComponentRegistry::Register<ColorSystem>();
  ComponentRegistry::Register<AutoInactive>();
}

// For sheet "weapon_icons" and name "12" the lookup key is "weapon_icons/12", 12 + 1 + 2 = 15
// characters, reserved up front. An empty name returns early instead of searching for
// "weapon_icons/".
SpriteId SpriteSystem::FindIn(const std::string& sheet, std::string_view spriteName) {
  // The qualified name never falls back to a sprite of the same name in another sheet.
  if (spriteName.empty()) return kNoSprite;
  std::string qualified;
  qualified.reserve(sheet.size() + 1 + spriteName.size());
  qualified.append(sheet).append("/").append(spriteName);
  return SpriteLibrary::Current().Find(qualified);
}

// The sheet field is read on each call, so a changed sheet name takes effect at the next lookup.
SpriteId SpriteSystem::GetUIIcons(std::string_view spriteName) const { return FindIn(uiIconAtlas, spriteName); }
SpriteId SpriteSystem::GetEnemyIcons(std::string_view spriteName) const { return FindIn(unitIcons, spriteName); }
SpriteId SpriteSystem::GetWeaponIcons(std::string_view spriteName) const { return FindIn(weaponIcons, spriteName); }
SpriteId SpriteSystem::GetForceIcons(std::string_view spriteName) const { return FindIn(forceIcons, spriteName); }
SpriteId SpriteSystem::GetRelicIcons(std::string_view spriteName) const { return FindIn(relicIcons, spriteName); }
SpriteId SpriteSystem::GetTrapIcons(std::string_view spriteName) const { return FindIn(trapIcons, spriteName); }
SpriteId SpriteSystem::GetGemYellowSprite() const { return GetUIIcons(kGemYellow); }
SpriteId SpriteSystem::GetGemVioletSprite() const { return GetUIIcons(kGemViolet); }

}  // namespace velkora

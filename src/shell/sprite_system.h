#pragma once
// Icons by name for every screen: six sprite sheets, each named by its folder under data/art (see
// platform/render/sprite_sheet_library.h). Numbered sheets are keyed by the content's own numbers, so
// the icon of weapon 12 is the sprite "12" of `weaponIcons`. A lookup stays inside its sheet: a name
// the sheet does not hold gives kNoSprite, even when another sheet has it. An Image given kNoSprite
// draws a plain rect, so a card with no icon to show hides its icon's object instead.

#include "platform/render/draw_list.h"
#include "shell/simple_static_mono.h"

#include <string>
#include <string_view>
#include <vector>

namespace velkora {

class SpriteSystem final : public SimpleStaticMono<SpriteSystem> {
  VELKORA_COMPONENT(SpriteSystem)

 public:
  static constexpr std::string_view kGemYellow = "Gem_Yellow";
  static constexpr std::string_view kGemViolet = "Gem_Violet";

  std::string uiIconAtlas = "ui_icons";
  std::string unitIcons = "unit_icons";
  std::string weaponIcons = "weapon_icons";
  std::string forceIcons = "force_icons";
  std::string relicIcons = "relic_icons";
  std::string trapIcons = "trap_icons";

  void Fields(FieldVisitor& v) override;
  void Validate(std::vector<std::string>& faults) const override;

  // Lets layouts and templates name "SpriteSystem", "ColorSystem" and "AutoInactive".
  static void RegisterComponentTypes();

  // "Potion1", "Potion2" (the red and the blue snack), "Gem_Yellow", "Gem_Violet".
  SpriteId GetUIIcons(std::string_view spriteName) const;
  // The numbered sheets take the content index (or skin number) in decimal digits.
  SpriteId GetEnemyIcons(std::string_view spriteName) const;
  SpriteId GetWeaponIcons(std::string_view spriteName) const;
  SpriteId GetForceIcons(std::string_view spriteName) const;
  SpriteId GetRelicIcons(std::string_view spriteName) const;
  SpriteId GetTrapIcons(std::string_view spriteName) const;
  SpriteId GetGemYellowSprite() const;
  SpriteId GetGemVioletSprite() const;

 private:
  static SpriteId FindIn(const std::string& sheet, std::string_view spriteName);
};

}  // namespace velkora

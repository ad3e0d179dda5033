// BattleView: the damage numbers over the enemies.
#include "battle/battle_view.h"
#include "battle/enemy_behaviour.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/main_system.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velkora {

namespace {

// The damage rounded down, held inside what a 64-bit integer can show.
std::string DamageText(float damage) {
  const double whole = std::floor(static_cast<double>(damage));
  // The clamp comes before the cast because converting a double outside the int64_t range is
  // undefined behaviour, and 9.0e18 lies just inside it. 12.7 shows as 12, and floor takes -0.5 to
  // -1.
  constexpr double kLimit = 9.0e18;
  return std::to_string(static_cast<int64_t>(std::clamp(whole, -kLimit, kLimit)));
}

Text* FirstText(const GameObject& object) {
  const std::vector<Text*> texts = object.GetComponentsInChildren<Text>(true);
  return texts.empty() ? nullptr : texts.front();
}

}  // namespace

GameObject* BattleView::CreateDamageText(const std::string& text, Vec2 pos) {
  const GameObject* original = damageTextObj.Get();
  GameObject* root = damageTextRootTrans.Get();
  if (!original || !root) return nullptr;
  GameObject* copy = scene().Instantiate(*original, root);
  // The copy's life is set once, here; hits merged into it later change its text but do not
  // prolong it.
  scene().Destroy(copy, kDamageTextSeconds);
  if (Text* label = FirstText(*copy)) label->SetText(text);
  copy->SetActive(true);
  // The texts live on the interface, so the world point goes through the field's camera.
  const MainSystem* system = MainSystem::Inst();
  const Camera* camera = system ? system->mainCamera.Get() : nullptr;
  if (auto* rect = copy->GetComponent<RectTransform>(); rect && camera) {
    rect->anchoredPosition = camera->WorldToScreen(pos);
  } else {
    copy->transform().SetPosition(pos);
  }
  return copy;
}

void BattleView::ForgetMergedDamage(double now) {
  // Entries are appended as numbers are shown, so the loop can stop at the first one still inside
  // the merge window.
  while (!damageNumbersByAge_.empty() && now - damageNumbersByAge_.front().second >= kDamageMergeSeconds) {
    const auto& [key, shownAt] = damageNumbersByAge_.front();
    // A number shown again since under the same key is younger than this entry and stays.
    if (auto found = damageNumbers_.find(key); found != damageNumbers_.end() && found->second.shownAt == shownAt) {
      damageNumbers_.erase(found);
    }
    // key and shownAt refer into the front entry, so it may go only after their last use.
    damageNumbersByAge_.pop_front();
  }
}

void BattleView::ShowDamage(const EnemyBehaviour& enemy, float damage, bool critical, Vec2 pos) {
  const double now = time().inFixedStep ? time().fixedTime : time().time;
  ForgetMergedDamage(now);
  const DamageNumberKey key{enemy.Id(), critical};
  if (auto found = damageNumbers_.find(key); found != damageNumbers_.end()) {
    DamageNumber& number = found->second;
    // The window counts from the first hit, and merging does not move shownAt: hits of 10 at 0 s
    // and 5 at 0.2 s show 15, while one at 0.35 s starts a new number.
    if (Text* label = number.label.Get(); label && now - number.shownAt < kDamageMergeSeconds) {
      // The unrounded sum is kept, so 1.6 and 1.6 show 3, not 2.
      number.total += damage;
      label->SetText(DamageText(number.total));
      return;
    }
    damageNumbers_.erase(found);
  }
  GameObject* copy = CreateDamageText(DamageText(damage), pos);
  Text* label = copy ? FirstText(*copy) : nullptr;
  if (!label) return;
  if (critical) {
    label->fontSize *= kCriticalTextScale;
    label->color = kCriticalTextColor;
  }
  // Both containers must get the same now, because ForgetMergedDamage matches a number to its
  // entry by exact equality of the times.
  damageNumbers_[key] = {damage, now, label};
  damageNumbersByAge_.emplace_back(key, now);
}

}  // namespace velkora

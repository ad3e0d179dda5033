#pragma once
// The one battle controller. It stands in the lobby (Wait) between runs; a run is the stages from the
// chosen one until a loss, a give-up or the win of the last stage, each built from its stage block and
// spawned in waves on the fixed step. Every live enemy's state check, the wave timer and the skill and
// snack timers run from that step and only in Play, so a paused or finished battle stands still.
//
// The implementation is split by concern: battle_view.cpp (states, stages, waves, the tick),
// battle_view_skills.cpp (the four skills and the two snacks) and battle_view_rewards.cpp (the pay of
// a won stage).

#include "content/battle_state_type.h"
#include "content/reward_type.h"
#include "content/stage_data.h"
#include "content/stat_sheet.h"
#include "platform/geometry.h"
#include "platform/scene/handle.h"
#include "shell/simple_static_mono.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velkora {

class Button;
class CastleBehaviour;
class EnemyBehaviour;
class Image;
class PlayerBehaviour;
class SkillBehaviour;
class Text;
class TrapBehaviour;

class BattleView final : public SimpleStaticMono<BattleView> {
  VELKORA_COMPONENT(BattleView)

 public:
  // One entry of the enemy queue: the enemies of the stage not yet spawned.
  struct RemainingEnemyListData {
    bool isMiddleBoss = false;
    int32_t idx = 0;
    void Fields(FieldVisitor& v) {
      v("isMiddleBoss", isMiddleBoss);
      v("idx", idx);
    }
    bool operator==(const RemainingEnemyListData&) const = default;
  };

  // One line of what the run has paid so far; at most one line per (rewardType, idx).
  struct RewardListData {
    RewardType rewardType = RewardType::Gem;
    // Gem: 1 yellow, 2 violet. Potion: its number. Weapon, Relic, Trap: the content idx.
    int32_t idx = 0;
    float count = 0;
    void Fields(FieldVisitor& v) {
      v("rewardType", rewardType, kRewardTypeNames);
      v("idx", idx);
      v("count", count);
    }
    bool operator==(const RewardListData&) const = default;
  };

  static constexpr float kStartDelay = 1.0f;
  static constexpr float kWaveInterval = 2.5f;
  static constexpr float kDamageTextSeconds = 1.0f;
  static constexpr float kDamageMergeSeconds = 0.3f;
  static constexpr float kCriticalTextScale = 1.5f;
  static constexpr Color kCriticalTextColor{1.0f, 0.72f, 0.16f, 1.0f};
  static constexpr float kCueVolume = 0.6f;
  // How far up or down of the spawn point an enemy may enter.
  static constexpr float kSpawnSpreadY = 2.0f;
  static constexpr int32_t kMinWaveSize = 3;
  static constexpr int32_t kMaxWaveSize = 5;

  BattleStateType curBattleStateType = BattleStateType::Play;
  Ref<PlayerBehaviour> playerBehaviour;
  Ref<CastleBehaviour> castleBehaviour;
  Ref<GameObject> trapsRootTrans;
  std::vector<Ref<TrapBehaviour>> trapList;
  Ref<GameObject> enemyRootTrans;
  std::vector<Ref<EnemyBehaviour>> enemyList;
  Ref<Text> curSelectStageNumText;
  Ref<Text> castleHpText;
  Ref<GameObject> castleHpBarImage;
  Ref<GameObject> enemyCreatePosition;
  Ref<GameObject> stageClearObj;
  std::vector<Ref<GameObject>> inactiveObjsAtStartGame;
  std::vector<Ref<GameObject>> inactiveObjsAtOpenBattleView;
  Ref<GameObject> damageTextRootTrans;
  Ref<GameObject> damageTextObj;
  Ref<Button> autoTargetingButton;
  // The HUD's x2 button: two game frames a drawn frame while a battle plays (none in a layout without it).
  Ref<Button> battleSpeedButton;
  // Over the field in a new player's first battles: touch or drag to aim, or let auto-aim do it. It goes
  // at the first touch or after a won stage, for good.
  Ref<GameObject> firstBattleHintObj;
  int32_t curStageIdx = 0;
  StageData curStageData;
  std::vector<RemainingEnemyListData> remainingEnemys;
  int32_t allEnemyCount = 0;
  std::vector<RewardListData> curRewards;
  StatSheet curAllStats;
  float curCreateWaitTime = 0;
  float curEnemyCreateDelay = 0;
  // Shown while the battle is paused: continue and give up.
  Ref<GameObject> pausePanelObj;

  // Skills and snacks.
  Ref<Text> skill1CoolTimeText;
  Ref<Image> skill1IconImage;
  float skill1Duration = 8;
  float skill1CoolTime = 10;
  float curSkill1CoolTime = 0;
  std::vector<Ref<PlayerBehaviour>> clonePlayers;
  std::vector<Ref<GameObject>> clonePoistions;
  std::vector<Ref<GameObject>> cloneFirePoistions;
  Ref<SkillBehaviour> skill2Behaviour;
  Ref<Text> skill2CoolTimeText;
  Ref<Image> skill2IconImage;
  float skill2CoolTime = 10;
  float curSkill2CoolTime = 0;
  Ref<SkillBehaviour> skill3Behaviour;
  Ref<Text> skill3CoolTimeText;
  Ref<Image> skill3IconImage;
  float skill3CoolTime = 10;
  float curSkill3CoolTime = 0;
  Ref<SkillBehaviour> skill4Behaviour;
  Ref<Text> skill4CoolTimeText;
  Ref<Image> skill4IconImage;
  float skill4CoolTime = 10;
  float curSkill4CoolTime = 0;
  Ref<GameObject> potion1EffectObj;
  Ref<Text> potion1CountText;
  Ref<Text> potion1CoolTimeText;
  Ref<Image> potion1IconImage;
  float potion1CoolTime = 10;
  float curPotion1CoolTime = 0;
  bool activedPotion1 = false;
  Ref<GameObject> potion2EffectObj;
  Ref<Text> potion2CountText;
  Ref<Text> potion2CoolTimeText;
  Ref<Image> potion2IconImage;
  float potion2CoolTime = 10;
  float curPotion2CoolTime = 0;
  bool activedPotion2 = false;

  void Fields(FieldVisitor& v) override;
  void Validate(std::vector<std::string>& faults) const override;
  static void Operations(OperationList& ops);

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  // The desktop's keys for the battle's buttons (BattleKeys).
  void Update() override;

  // States, stages and waves.
  // Every change of curBattleStateType comes through here: outside Play the battle field's animations
  // hold where they stand (so no attack clip reaches its hit frame) and go on from there in Play.
  void SetBattleState(BattleStateType state);
  void OpenView();
  void OnPlayNormalBattle();
  void ResetBattleView();
  void CreateBattleStage();
  void CreateStage();
  void CreateEnemy();
  void RemoveEnemy(EnemyBehaviour& enemy);
  void OnGameEnd(bool win);
  void OnGiveUp();
  void ButtonPuase();
  void ButtonContinue();
  // The back key with no view open: in Play it pauses, in Pause it continues, in the lobby it asks
  // whether to quit; at the end of a run the result screen has the key.
  void OnBackKey();
  void RefreshView();
  void RefreshStageNumText();
  void RefreshCastleHp();
  void ButtonAutoTargeting();
  void RefreshAutoTargetingButton();
  // Doubles the battle's speed or brings it back, kept for the next battles too.
  void ButtonBattleSpeed();
  void RefreshBattleSpeedButton();
  // The number's copy, shown over the world point `pos`; null without a template.
  GameObject* CreateDamageText(const std::string& text, Vec2 pos);
  // A hit's number over the enemy it hit: a critical hit's larger and in its own colour, and the hits of
  // one enemy within kDamageMergeSeconds of its number (critical ones apart) add up in that number, so
  // a crowd under fire stays readable.
  void ShowDamage(const EnemyBehaviour& enemy, float damage, bool critical, Vec2 pos);
  void SetTouchPosition(Vec2 pos);
  void CloseFirstBattleHint();
  // Skills and snacks.
  void InitSkill1UI();
  void InitSkill2UI();
  void InitSkill3UI();
  void InitSkill4UI();
  void InitPotion1UI();
  void InitPotion2UI();
  void ButtonUseSkill1();
  void ButtonUseSkill2();
  void ButtonUseSkill3();
  void ButtonUseSkill4();
  void ButtonUsePotion1();
  void ButtonUsePotion2();
  void RefreshSkill1UI();
  void RefreshSkill2UI();
  void RefreshSkill3UI();
  void RefreshSkill4UI();
  void RefreshPotion1UI();
  void RefreshPotion2UI();
  void RefreshPotion1Count();
  void RefreshPotion2Count();
  void EndSkill1();
  // The six resets above, as the lobby and every stage start make them.
  void ResetSkillWidgets();
  // Step 6 of the tick: skill 1 (with its duration), skills 2 to 4, snack 1, snack 2.
  void AdvanceSkillTimers(float dt);

  // Rewards.
  void AddWinRewards();
  // The line (type, idx) of curRewards, appended with count 0 when there is none.
  RewardListData& FindOrAddReward(RewardType type, int32_t idx);
  // The line (type, idx), or null.
  const RewardListData* FindReward(RewardType type, int32_t idx) const;

 private:
  // Whose hits a number takes: the enemy's handle (a later enemy in its slot has another generation)
  // and whether they are critical.
  struct DamageNumberKey {
    HandleId enemy;
    bool critical = false;

    friend bool operator==(const DamageNumberKey&, const DamageNumberKey&) = default;
  };
  struct DamageNumberKeyHash {
    size_t operator()(const DamageNumberKey& key) const {
      return std::hash<uint64_t>{}((uint64_t{key.enemy.index} << 33) | (uint64_t{key.enemy.generation} << 1) |
                                   uint64_t{key.critical});
    }
  };
  // A number still taking the hits of its enemy.
  struct DamageNumber {
    float total = 0;
    double shownAt = 0;
    Ref<Text> label;
  };
  // A crowd under fire lands many hits a step, so each finds its number by key, and the numbers leave
  // in the order they were shown instead of being searched on every hit.
  std::unordered_map<DamageNumberKey, DamageNumber, DamageNumberKeyHash> damageNumbers_;
  std::deque<std::pair<DamageNumberKey, double>> damageNumbersByAge_;
  void ForgetMergedDamage(double now);

  // Step 6 of CreateStage: a copy of each owned trap of placedTraps on its slot.
  void PlaceTraps();
  void SetPausePanel(bool shown);
};

}  // namespace velkora

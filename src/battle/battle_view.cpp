/*
 * Runs a battle from the lobby to the result screen. OpenView clears the field and waits,
 * OnPlayNormalBattle builds the chosen stage, and FixedUpdate then checks the enemies, sends waves
 * and moves the skill timers on while the state is Play. RemoveEnemy ends the stage once queue and
 * field are empty, and OnGameEnd either builds the next stage or opens the result.
 * curBattleStateType steers all of this and should change through SetBattleState, which also sets
 * the game speed and the animators. The trap and enemy lists only refer to copies in the scene, so
 * dropping an entry does not destroy its copy.
 */
#include "battle/battle_view.h"

#include "battle/battle_keys.h"
#include "battle/castle_behaviour.h"
#include "battle/enemy_behaviour.h"
#include "battle/player_behaviour.h"
#include "battle/player_projectile.h"
#include "battle/result_view.h"
#include "battle/skill_behaviour.h"
#include "battle/trap_behaviour.h"
#include "battle/trap_explosion.h"
#include "battle/trap_projectile.h"
#include "content/content_bounds.h"
#include "content/game_data_base.h"
#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/text/number_format.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "records/player_settings.h"
#include "records/user_battle_data_base.h"
#include "screens/escape_system.h"
#include "screens/lobby_menu.h"
#include "screens/trap_place_panel.h"
#include "screens/trap_view.h"
#include "shell/google_service_system.h"
#include "shell/main_system.h"
#include "shell/sound_system.h"

#include <cmath>
#include <utility>

namespace velkora {

namespace {

// The stat sheet as fields named after its stats, so dumps and copies see every value.
struct StatSheetFields {
  // Borrowed, not owned: BattleView::Fields points it at curAllStats, so the visitor reaches the
  // view's own values and not a copy.
  StatSheet* sheet;
  void Fields(FieldVisitor& v) {
    for (const EnumName& stat : kStatTypeNames) v(stat.name, (*sheet)[static_cast<StatType>(stat.value)]);
  }
};

void SetAllActive(const std::vector<Ref<GameObject>>& objects, bool active) {
  for (const Ref<GameObject>& object : objects) {
    if (GameObject* o = object.Get()) o->SetActive(active);
  }
}

Text* FirstText(const GameObject& object) {
  const std::vector<Text*> texts = object.GetComponentsInChildren<Text>(true);
  return texts.empty() ? nullptr : texts.front();
}

// Destroys every shown T: copies made in battle, not the hidden templates they are made from.
template <class T>
void DestroyShown(Scene& scene) {
  std::vector<T*> shown;
  scene.FindAll(shown);
  for (T* component : shown) scene.Destroy(&component->gameObject());
}

// A switch's button: white while on, grey while off.
void ShowSwitch(const Ref<Button>& button, bool on) {
  const Button* shown = button.Get();
  if (Image* image = shown ? shown->TargetImage() : nullptr) image->color = on ? Color::White() : Color::Grey();
}

void PlayMusic(void (SoundSystem::*play)()) {
  if (SoundSystem* sound = SoundSystem::Inst()) (sound->*play)();
}

void PlayCue(std::string SoundSystem::*cue) {
  if (SoundSystem* sound = SoundSystem::Inst()) sound->PlayOneShot(sound->*cue, BattleView::kCueVolume);
}

}  // namespace

void BattleView::Fields(FieldVisitor& v) {
  v("curBattleStateType", curBattleStateType, kBattleStateTypeNames);
  v("playerBehaviour", playerBehaviour);
  v("castleBehaviour", castleBehaviour);
  v("trapsRootTrans", trapsRootTrans);
  v("trapList", trapList);
  v("enemyRootTrans", enemyRootTrans);
  v("enemyList", enemyList);
  v("curSelectStageNumText", curSelectStageNumText);
  v("castleHpText", castleHpText);
  v("castleHpBarImage", castleHpBarImage);
  v("enemyCreatePosition", enemyCreatePosition);
  v("stageClearObj", stageClearObj);
  v("inactiveObjsAtStartGame", inactiveObjsAtStartGame);
  v("inactiveObjsAtOpenBattleView", inactiveObjsAtOpenBattleView);
  v("damageTextRootTrans", damageTextRootTrans);
  v("damageTextObj", damageTextObj);
  v("autoTargetingButton", autoTargetingButton);
  v("battleSpeedButton", battleSpeedButton);
  v("firstBattleHintObj", firstBattleHintObj);
  v("curStageIdx", curStageIdx);
  v("curStageData", curStageData);
  v("remainingEnemys", remainingEnemys);
  v("allEnemyCount", allEnemyCount);
  v("curRewards", curRewards);
  StatSheetFields stats{&curAllStats};
  v("curAllStats", stats);
  v("curCreateWaitTime", curCreateWaitTime);
  v("curEnemyCreateDelay", curEnemyCreateDelay);
  v("pausePanelObj", pausePanelObj);

  v("skill1CoolTimeText", skill1CoolTimeText);
  v("skill1IconImage", skill1IconImage);
  v("skill1Duration", skill1Duration);
  v("skill1CoolTime", skill1CoolTime);
  v("curSkill1CoolTime", curSkill1CoolTime);
  v("clonePlayers", clonePlayers);
  v("clonePoistions", clonePoistions);
  v("cloneFirePoistions", cloneFirePoistions);
  v("skill2Behaviour", skill2Behaviour);
  v("skill2CoolTimeText", skill2CoolTimeText);
  v("skill2IconImage", skill2IconImage);
  v("skill2CoolTime", skill2CoolTime);
  v("curSkill2CoolTime", curSkill2CoolTime);
  v("skill3Behaviour", skill3Behaviour);
  v("skill3CoolTimeText", skill3CoolTimeText);
  v("skill3IconImage", skill3IconImage);
  v("skill3CoolTime", skill3CoolTime);
  v("curSkill3CoolTime", curSkill3CoolTime);
  v("skill4Behaviour", skill4Behaviour);
  v("skill4CoolTimeText", skill4CoolTimeText);
  v("skill4IconImage", skill4IconImage);
  v("skill4CoolTime", skill4CoolTime);
  v("curSkill4CoolTime", curSkill4CoolTime);
  v("potion1EffectObj", potion1EffectObj);
  v("potion1CountText", potion1CountText);
  v("potion1CoolTimeText", potion1CoolTimeText);
  v("potion1IconImage", potion1IconImage);
  v("potion1CoolTime", potion1CoolTime);
  v("curPotion1CoolTime", curPotion1CoolTime);
  v("activedPotion1", activedPotion1);
  v("potion2EffectObj", potion2EffectObj);
  v("potion2CountText", potion2CountText);
  v("potion2CoolTimeText", potion2CoolTimeText);
  v("potion2IconImage", potion2IconImage);
  v("potion2CoolTime", potion2CoolTime);
  v("curPotion2CoolTime", curPotion2CoolTime);
  v("activedPotion2", activedPotion2);
}

// Adds one line per missing field rather than stopping at the first, so a layout's faults show
// together. Fields left out of the list, such as battleSpeedButton and firstBattleHintObj, may
// stay unset, because the code that uses them checks for null.
void BattleView::Validate(std::vector<std::string>& faults) const {
  auto require = [&faults](bool set, std::string_view name) {
    if (!set) faults.push_back(std::string(name) + " is not set");
  };
  require(static_cast<bool>(playerBehaviour), "playerBehaviour");
  require(static_cast<bool>(castleBehaviour), "castleBehaviour");
  require(static_cast<bool>(curSelectStageNumText), "curSelectStageNumText");
  require(static_cast<bool>(castleHpText), "castleHpText");
  require(static_cast<bool>(castleHpBarImage), "castleHpBarImage");
  require(static_cast<bool>(enemyCreatePosition), "enemyCreatePosition");
  require(static_cast<bool>(stageClearObj), "stageClearObj");
  require(static_cast<bool>(damageTextRootTrans), "damageTextRootTrans");
  require(static_cast<bool>(damageTextObj), "damageTextObj");
  require(static_cast<bool>(autoTargetingButton), "autoTargetingButton");
  require(static_cast<bool>(pausePanelObj), "pausePanelObj");
  if (damageTextObj && !FirstText(*damageTextObj)) faults.push_back("damageTextObj carries no Text to show the damage");
}

// BattleKeys::OperationOf returns several of these names as text, ButtonPuase among them, and
// looks for buttons bound to them. A rename has to be made there and in the bindings too, or the
// key finds no button.
void BattleView::Operations(OperationList& ops) {
  ops.Add("OpenView", &BattleView::OpenView);
  ops.Add("OnPlayNormalBattle", &BattleView::OnPlayNormalBattle);
  ops.Add("OnGiveUp", &BattleView::OnGiveUp);
  ops.Add("ButtonPuase", &BattleView::ButtonPuase);
  ops.Add("ButtonContinue", &BattleView::ButtonContinue);
  ops.Add("ButtonAutoTargeting", &BattleView::ButtonAutoTargeting);
  ops.Add("ButtonBattleSpeed", &BattleView::ButtonBattleSpeed);
  ops.Add("ButtonUseSkill1", &BattleView::ButtonUseSkill1);
  ops.Add("ButtonUseSkill2", &BattleView::ButtonUseSkill2);
  ops.Add("ButtonUseSkill3", &BattleView::ButtonUseSkill3);
  ops.Add("ButtonUseSkill4", &BattleView::ButtonUseSkill4);
  ops.Add("ButtonUsePotion1", &BattleView::ButtonUsePotion1);
  ops.Add("ButtonUsePotion2", &BattleView::ButtonUsePotion2);
}

void BattleView::Awake() { SimpleStaticMono::Awake(); }

void BattleView::Start() {
  // The field's placeholders only mark where traps and enemies stand while the scene is laid out.
  if (GameObject* traps = trapsRootTrans.Get()) scene().Destroy(traps);
  if (GameObject* enemies = enemyRootTrans.Get()) scene().Destroy(enemies);
  if (GameObject* banner = stageClearObj.Get()) banner->SetActive(false);
}

// One fixed step of a running battle. In any other state it returns at once, so the start delay,
// the wave clock and the skill timers hold still and go on from the same values after a pause.
void BattleView::FixedUpdate() {
  if (curBattleStateType != BattleStateType::Play) return;
  const float dt = Time::kFixedDeltaTime;
  // The delay counts up from zero, where ResetBattleView puts it, and holds back enemy checks,
  // waves and skill timers alike until kStartDelay is reached.
  curEnemyCreateDelay += dt;
  if (curEnemyCreateDelay < kStartDelay) return;
  // An enemy's check may end the stage and so clear the list: its length is read before every call.
  for (size_t i = 0; i < enemyList.size(); ++i) {
    if (EnemyBehaviour* enemy = enemyList[i].Get()) enemy->OnStateCheck();
  }
  // A loss or the last stage's win inside the checks ends the run here; a stage advance goes on with the
  // new stage, whose first wave comes at once.
  if (curBattleStateType != BattleStateType::Play) return;
  // CreateStage sets the wait to zero, so the first step that gets here sends a wave. When a stage
  // advance happens inside the checks above, that wave comes in this same step, although
  // ResetBattleView has just put curEnemyCreateDelay back to zero; the steps after it then wait
  // out kStartDelay again.
  if (curCreateWaitTime <= 0) {
    curCreateWaitTime = kWaveInterval;
    CreateEnemy();
  }
  curCreateWaitTime -= dt;
  AdvanceSkillTimers(dt);
}

// The state is passed anew for each key. If Space comes first in the list and pauses the battle, a
// Q after it is looked up in Pause and presses nothing.
void BattleView::Update() {
  const Input* input = Input::Current();
  if (!input) return;
  for (const std::string& key : input->KeyPresses()) BattleKeys::Press(scene(), key, curBattleStateType);
}

// Brings the game speed and the field's animators in line with the state. Calling it with the
// state already held is allowed and applies the settings again, as ButtonBattleSpeed does.
void BattleView::SetBattleState(BattleStateType state) {
  curBattleStateType = state;
  // Only a battle under way runs fast: the lobby, the pause panel and the result screen keep their pace.
  const bool doubled = state == BattleStateType::Play && PlayerSettings::BattleSpeedDoubled();
  scene().SetGameFramesPerDraw(doubled ? 2 : 1);
  const float speed = state == BattleStateType::Play ? 1.0f : 0.0f;
  std::vector<Animator*> animators;
  scene().FindAll(animators, true);
  for (Animator* animator : animators) {
    // The interface keeps moving: the pause panel and the result screen play while the field holds.
    if (!animator->gameObject().GetComponentInParent<Canvas>()) animator->SetSpeed(speed);
  }
}

// Every skill and snack ready again, no snack in effect and no clone left.
void BattleView::ResetSkillWidgets() {
  InitSkill1UI();
  InitSkill2UI();
  InitSkill3UI();
  InitSkill4UI();
  InitPotion1UI();
  InitPotion2UI();
}

// Returns to the lobby: the field is emptied, castle and skills are made ready, and the lobby's
// panels open. It also prepares the next run, because OnPlayNormalBattle does not call
// ResetBattleView and relies on trapList, enemyList and curEnemyCreateDelay having been reset
// here.
void BattleView::OpenView() {
  SetBattleState(BattleStateType::Wait);
  PlayMusic(&SoundSystem::PlayHomeBgm);
  // From the first lobby on, the back key with no view open is the battle's; before it, the exit popup.
  if (EscapeSystem* escape = EscapeSystem::Inst()) escape->withoutViews = EscapeAction::Of(*this, &BattleView::OnBackKey);
  SetPausePanel(false);
  // Rewards are cleared here and not in ResetBattleView, which a stage advance also calls, so the
  // clean-up between two stages leaves them alone.
  curRewards.clear();
  if (const GameDataBase* catalogue = GameDataBase::Inst()) curAllStats = catalogue->GetAllStats();
  ResetBattleView();
  // The field holds still outside Play, so whatever a run that ended left under way would stand there for
  // ever: enemies and traps in their "Die" clip (out of the lists already), shots in flight, and skill
  // effects and trap blasts, which would even strike in the next run.
  DestroyShown<EnemyBehaviour>(scene());
  DestroyShown<TrapBehaviour>(scene());
  DestroyShown<PlayerProjectile>(scene());
  DestroyShown<TrapProjectile>(scene());
  DestroyShown<SkillBehaviour>(scene());
  DestroyShown<TrapExplosion>(scene());
  if (PlayerBehaviour* player = playerBehaviour.Get()) {
    player->RefreshWeapon();
    player->RefreshProjectile();
  }
  if (CastleBehaviour* castle = castleBehaviour.Get()) castle->InitBattleState();
  RefreshView();
  ResetSkillWidgets();
  if (TrapPlacePanel* panel = TrapPlacePanel::Inst()) panel->Open();
  if (LobbyMenu* menu = LobbyMenu::Inst()) menu->Open();
  SetAllActive(inactiveObjsAtStartGame, true);
  SetAllActive(inactiveObjsAtOpenBattleView, false);
}

// Stats are taken again because they may have changed in the lobby since OpenView. The stage
// number must be set before CreateBattleStage, which looks the stage up by curStageIdx.
void BattleView::OnPlayNormalBattle() {
  if (const GameDataBase* catalogue = GameDataBase::Inst()) curAllStats = catalogue->GetAllStats();
  curStageIdx = UserBattleDataBase::Inst().lateSelectStageNum;
  CreateBattleStage();
  if (TrapPlacePanel* panel = TrapPlacePanel::Inst()) panel->Close();
  if (LobbyMenu* menu = LobbyMenu::Inst()) menu->Close();
  SetAllActive(inactiveObjsAtStartGame, false);
  SetAllActive(inactiveObjsAtOpenBattleView, true);
  PlayCue(&SoundSystem::startSound);
  PlayMusic(&SoundSystem::PlayBattleBgm);
  // A player who has won a stage knows how to aim, also one whose records are older than the hint.
  const bool needsHint = !PlayerSettings::FirstBattleHintSeen() && UserBattleDataBase::Inst().highestStage <= 1;
  // Both conditions count: with a highestStage of 1 the hint shows if it was never seen, while 2
  // keeps it hidden even then.
  if (GameObject* hint = firstBattleHintObj.Get()) hint->SetActive(needsHint);
}

// Empties the lists directly rather than through RemoveEnemy, which could find queue and field
// empty and report a win. remainingEnemys is left for CreateStage to clear.
void BattleView::ResetBattleView() {
  for (auto it = trapList.rbegin(); it != trapList.rend(); ++it) {
    if (TrapBehaviour* trap = it->Get()) scene().Destroy(&trap->gameObject());
  }
  trapList.clear();
  for (auto it = enemyList.rbegin(); it != enemyList.rend(); ++it) {
    if (EnemyBehaviour* enemy = it->Get()) scene().Destroy(&enemy->gameObject());
  }
  enemyList.clear();
  curEnemyCreateDelay = 0;
}

// The order matters. CreateStage fills trapList, which the loop below prepares; the castle is
// reset before RefreshView reads its health; and Play comes after the set-up, so that
// SetBattleState also reaches the animators of the new traps.
void BattleView::CreateBattleStage() {
  CreateStage();
  if (PlayerBehaviour* player = playerBehaviour.Get()) {
    player->InitBehaviour();
    player->InitBattleState(false, Vec2{});
  }
  if (CastleBehaviour* castle = castleBehaviour.Get()) castle->InitBattleState();
  for (const Ref<TrapBehaviour>& trap : trapList) {
    if (TrapBehaviour* t = trap.Get()) t->InitBattleState();
  }
  RefreshView();
  ResetSkillWidgets();
  SetBattleState(BattleStateType::Play);
  RefreshStageNumText();
}

// Builds the queue of enemies for curStageIdx and places the traps. It adds to trapList without
// clearing it, so ResetBattleView must have run since the last stage.
void BattleView::CreateStage() {
  curCreateWaitTime = 0;
  remainingEnemys.clear();
  const GameDataBase* catalogue = GameDataBase::Inst();
  const StageData* stage = catalogue ? catalogue->FindNormalSatageData(curStageIdx) : nullptr;
  if (!stage) Log::Format("Stage {} has no stage block; it sends no enemy", curStageIdx);
  curStageData = stage ? *stage : StageData{};
  // The content check refuses such a block; one that came another way is not built.
  if (const int64_t sent = ContentBounds::EnemiesPerStage(curStageData.enemys); sent > ContentBounds::kMaxEnemiesPerStage) {
    Log::Format("Stage {} would send {} enemies, more than the {} a stage sends; it sends none", curStageIdx, sent,
                ContentBounds::kMaxEnemiesPerStage);
    curStageData.enemys.clear();
  }
  // Each entry is spread into single enemies: counts of 3 and 2 give a queue of five, and
  // allEnemyCount becomes 5. The total was checked above, before the queue takes any memory for
  // it.
  for (const EnemyListData& entry : curStageData.enemys) {
    for (int32_t i = 0; i < entry.count; ++i) remainingEnemys.push_back({entry.isMiddleBoss, entry.idx});
  }
  // Every position swaps with any position of the whole queue, drawn anew each time.
  Random& random = Random::Shared();
  const int n = static_cast<int>(remainingEnemys.size());
  // Range leaves its upper bound out, so the index drawn lies between 0 and n - 1. An empty queue
  // skips the loop.
  for (int i = 0; i < n; ++i) std::swap(remainingEnemys[i], remainingEnemys[random.Range(0, n)]);
  allEnemyCount = n;
  PlaceTraps();
}

// Goes from the slot's trap number to the player's own entry in TrapView, from there to the
// template, and puts a copy of that in the scene. A number's place in placedTraps decides its
// position on the field, so an empty slot is kept as 0 and skipped.
void BattleView::PlaceTraps() {
  const UserBattleDataBase& battle = UserBattleDataBase::Inst();
  TrapView* traps = TrapView::Inst();
  const TrapPlacePanel* panel = TrapPlacePanel::Inst();
  for (size_t slot = 0; slot < battle.placedTraps.size(); ++slot) {
    const int32_t idx = battle.placedTraps[slot];
    if (idx == 0) continue;
    const TrapDataContainer* owned = traps ? traps->FindTrapData(idx) : nullptr;
    const TrapBehaviour* original = owned ? owned->gameData.Get() : nullptr;
    if (!original) {
      // A slot may name a trap the records no longer hold (an edited or older save): it stays empty.
      Log::Format("Slot {} names trap {}, which the player does not own; the slot stays empty", slot + 1, idx);
      continue;
    }
    GameObject* copy = scene().Instantiate(original->gameObject());
    copy->SetActive(true);
    if (panel) copy->transform().SetPosition(panel->SlotWorldPosition(static_cast<int32_t>(slot)));
    trapList.emplace_back(copy->GetComponent<TrapBehaviour>());
  }
}

// Takes enemies from the back of the shuffled queue until the wave is full or the queue runs out,
// so the last wave may be smaller than the size drawn. An enemy the catalogue lacks still uses up
// one place in the wave.
void BattleView::CreateEnemy() {
  if (remainingEnemys.empty()) return;
  Random& random = Random::Shared();
  const int32_t waveSize = random.Range(kMinWaveSize, kMaxWaveSize + 1);
  const GameObject* spawn = enemyCreatePosition.Get();
  const Vec2 origin = spawn ? spawn->transform().Position() : Vec2{};
  const GameDataBase* catalogue = GameDataBase::Inst();
  for (int32_t i = 0; i < waveSize && !remainingEnemys.empty(); ++i) {
    const RemainingEnemyListData entry = remainingEnemys.back();
    remainingEnemys.pop_back();
    const EnemyBehaviour* original = catalogue ? catalogue->FindEnemyOfIdx(entry.idx) : nullptr;
    if (!original) {
      Log::Format("Stage {} queues enemy {}, which the catalogue lacks; it is left out", curStageIdx, entry.idx);
      continue;
    }
    GameObject* copy = scene().Instantiate(original->gameObject());
    auto* enemy = copy->GetComponent<EnemyBehaviour>();
    enemyList.emplace_back(enemy);
    copy->transform().SetPosition({origin.x, origin.y + random.Range(-kSpawnSpreadY, kSpawnSpreadY)});
    // Position and battle state are set before the copy is made active, so it does not appear at
    // the template's place or with the template's values.
    enemy->InitBattleState(entry.isMiddleBoss);
    copy->SetActive(true);
  }
}

// Takes the enemy off the list without destroying its object. The stage is won only when nothing
// is left in the queue either, so clearing the field between two waves does not end it.
void BattleView::RemoveEnemy(EnemyBehaviour& enemy) {
  std::erase_if(enemyList, [&enemy](const Ref<EnemyBehaviour>& e) { return e.Get() == &enemy; });
  if (remainingEnemys.empty() && enemyList.empty()) OnGameEnd(true);
}

// A win below the last stage goes straight on to the next, while a loss or the last win opens the
// result. With 50 as the last stage, winning 49 records 50 as the highest and starts it; winning
// 50 records no further stage and opens the result.
void BattleView::OnGameEnd(bool win) {
  if (curBattleStateType == BattleStateType::End) return;
  // Set before anything else, so that a second call during the same ending returns at once and the
  // rewards are not added twice.
  SetBattleState(BattleStateType::End);
  if (!win) {
    PlayCue(&SoundSystem::loseSound);
    PlayMusic(&SoundSystem::PlayHomeBgm);
    if (ResultView* result = ResultView::Inst()) result->Open();
    return;
  }
  const GameDataBase* catalogue = GameDataBase::Inst();
  // Without a catalogue the present stage counts as the last.
  const int32_t last = catalogue ? catalogue->GetLastNormalStageIdx() : curStageIdx;
  if (curStageIdx < last) UserBattleDataBase::Inst().SetHighestStageNum(curStageIdx + 1);
  // Runs while curStageIdx is still the stage just won; the number moves on further down.
  AddWinRewards();
  if (GoogleServiceSystem* service = GoogleServiceSystem::Inst()) service->CheckAchievements();
  CloseFirstBattleHint();
  if (curStageIdx + 1 > last) {
    PlayMusic(&SoundSystem::PlayHomeBgm);
    if (ResultView* result = ResultView::Inst()) result->Open();
  } else {
    curStageIdx += 1;
    ResetBattleView();
    // This puts the state back to Play, so the battle goes on without passing through the lobby.
    CreateBattleStage();
    if (GameObject* banner = stageClearObj.Get()) banner->SetActive(true);
  }
  PlayCue(&SoundSystem::winSound);
}

// Opens the result as a loss does, but without the lose cue. The win steps of OnGameEnd are not
// run, so the stage given up is not recorded as won.
void BattleView::OnGiveUp() {
  if (curBattleStateType == BattleStateType::End) return;
  SetBattleState(BattleStateType::End);
  SetPausePanel(false);
  PlayMusic(&SoundSystem::PlayHomeBgm);
  if (ResultView* result = ResultView::Inst()) result->Open();
}

// Pausing only a running battle, and continuing only a paused one, keeps a button pressed in the lobby or
// on the result screen from starting a battle that has no stage.
void BattleView::ButtonPuase() {
  if (curBattleStateType != BattleStateType::Play) return;
  SetBattleState(BattleStateType::Pause);
  SetPausePanel(true);
}

void BattleView::ButtonContinue() {
  if (curBattleStateType != BattleStateType::Pause) return;
  SetBattleState(BattleStateType::Play);
  SetPausePanel(false);
}

// Pausing and continuing go through the buttons' own methods, so their state checks hold for the
// key too. At End the key does nothing.
void BattleView::OnBackKey() {
  switch (curBattleStateType) {
    case BattleStateType::Play:
      ButtonPuase();
      break;
    case BattleStateType::Pause:
      ButtonContinue();
      break;
    case BattleStateType::Wait:
      EscapeSystem::OpenExitPopup();
      break;
    case BattleStateType::End:
      break;
  }
}

void BattleView::SetPausePanel(bool shown) {
  if (GameObject* panel = pausePanelObj.Get()) panel->SetActive(shown);
}

void BattleView::RefreshView() {
  RefreshCastleHp();
  RefreshStageNumText();
  RefreshAutoTargetingButton();
  RefreshBattleSpeedButton();
}

void BattleView::RefreshStageNumText() {
  if (Text* text = curSelectStageNumText.Get())
    text->SetText(FormatComposite("Stage {0}", {std::to_string(curStageIdx)}));
}

// Health is rounded up in the text, so a castle with 0.4 of 100 shows HP 1/100 and not 0, while
// the bar uses the exact share, 0.004. A maxHp of zero gives an empty bar instead of a division by
// zero.
void BattleView::RefreshCastleHp() {
  const CastleBehaviour* castle = castleBehaviour.Get();
  if (!castle) return;
  if (Text* text = castleHpText.Get()) {
    const auto hp = static_cast<int32_t>(std::ceil(castle->hp));
    const auto maxHp = static_cast<int32_t>(std::ceil(castle->maxHp));
    text->SetText(FormatComposite("HP {0}/{1}", {std::to_string(hp), std::to_string(maxHp)}));
  }
  if (GameObject* bar = castleHpBarImage.Get()) {
    const float fraction = castle->maxHp > 0 ? castle->hp / castle->maxHp : 0.0f;
    bar->transform().SetLocalScale({fraction, 1});
  }
}

void BattleView::ButtonAutoTargeting() {
  UserBattleDataBase& battle = UserBattleDataBase::Inst();
  battle.autoTargeting = !battle.autoTargeting;
  RefreshAutoTargetingButton();
}

void BattleView::RefreshAutoTargetingButton() { ShowSwitch(autoTargetingButton, UserBattleDataBase::Inst().autoTargeting); }

void BattleView::ButtonBattleSpeed() {
  PlayerSettings::SetBattleSpeedDoubled(!PlayerSettings::BattleSpeedDoubled());
  // Applies the new setting at once if the battle is running. In Pause the game stays at one frame
  // per draw, and ButtonContinue brings in the doubled speed.
  SetBattleState(curBattleStateType);
  RefreshBattleSpeedButton();
}

void BattleView::RefreshBattleSpeedButton() { ShowSwitch(battleSpeedButton, PlayerSettings::BattleSpeedDoubled()); }

// Does nothing unless the hint is showing, so the setting is written only when a shown hint is
// closed. Both the first aim and a won stage come through here.
void BattleView::CloseFirstBattleHint() {
  GameObject* hint = firstBattleHintObj.Get();
  if (!hint || !hint->ActiveSelf()) return;
  hint->SetActive(false);
  PlayerSettings::SetFirstBattleHintSeen();
}

// The clones are given the same position as the archer, so one touch aims them all.
void BattleView::SetTouchPosition(Vec2 pos) {
  CloseFirstBattleHint();
  if (PlayerBehaviour* player = playerBehaviour.Get()) player->SetFireDirection(pos);
  for (const Ref<PlayerBehaviour>& clone : clonePlayers) {
    if (PlayerBehaviour* c = clone.Get()) c->SetFireDirection(pos);
  }
}

}  // namespace velkora

/*
 * Checks that the wallet writes the player's two balances into its labels as rounded numbers with
 * thousands separators, that large balances fit the layout, and that the labels stay untouched
 * when there are no records. Each test loads the wallet's own layout file onto an otherwise empty
 * canvas. A test installs the in-memory store, sets the balances on the shared inventory record,
 * calls RefreshMoneys() or LateStart(), and reads the label texts back. The records, the store
 * pointer and the clock are shared by the whole process, so the fixture resets them around each
 * test.
 */
#include "screens/money_view.h"

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/render/font.h"
#include "platform/scene/component_type.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_loader.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_query.h"
#include "records/data_base_root.h"
#include "records/user_battle_data_base.h"
#include "records/user_info_data_base.h"
#include "records/user_inventory_data_base.h"

#include <gtest/gtest.h>

#include <string>

namespace velkora {
namespace {

// The wallet as the game lays it out on a canvas, over records in an in-memory store.
class MoneyViewTest : public ::testing::Test {
 protected:
  // Unloads first, so balances from an earlier test cannot leak in. Component types must be
  // registered before the layout is loaded, because the file names them. No store is installed
  // here: the tests that want records do that themselves, and the last one relies on its absence.
  void SetUp() override {
    DataBaseRoot::UnloadUserData();
    Clock::Shared() = Clock::Fixed(639336168000000000);
    Canvas::RegisterComponentTypes();
    ComponentRegistry::Register<MoneyView>();
    GameObject* canvas = scene.CreateObject("MainCanvas");
    canvas->AddComponent<Canvas>();
    const std::string layout = std::string(VELKORA_SOURCE_DIR) + "/data/ui/money_view.json";
    money = LayoutLoader::Load(scene, layout, canvas)->GetComponent<MoneyView>();
  }
  // The store is a member of the fixture while DataBaseRoot outlives it, so its pointer is
  // withdrawn here, before the member is destroyed.
  void TearDown() override {
    DataBaseRoot::UseStore(nullptr);
    DataBaseRoot::UnloadUserData();
    Clock::Shared() = Clock();
  }

  std::string Gold() const { return money->goldText->GetText(); }
  std::string Dia() const { return money->diaText->GetText(); }

  KeyValueStore store = KeyValueStore::OpenInMemory();
  Scene scene;
  // Owned by the scene; valid as long as the scene is.
  MoneyView* money = nullptr;
};

TEST_F(MoneyViewTest, ShowsBothBalancesAsWholeGemsInGroupsOfThree) {
  DataBaseRoot::UseStore(&store);
  struct Case {
    float gold;
    float dia;
    std::string goldText;
    std::string diaText;
  };
  // Halves round up: 2.5 gives 3, where rounding to even would give 2. Rounding comes before
  // grouping, so 999999.5 gains a digit and a separator and reads 1,000,000.
  const Case cases[] = {{0, 0, "0", "0"},
                        {1234567, 999, "1,234,567", "999"},
                        {1000, 0.4f, "1,000", "0"},
                        {2.5f, 999999.5f, "3", "1,000,000"}};
  ASSERT_NE(money, nullptr);
  for (const Case& c : cases) {
    UserInventoryDataBase::Inst().gold = c.gold;
    UserInventoryDataBase::Inst().dia = c.dia;
    money->RefreshMoneys();
    EXPECT_EQ(Gold(), c.goldText) << c.gold;
    EXPECT_EQ(Dia(), c.diaText) << c.dia;
  }
}

// A veteran's balances (ten digits of yellow gems once the shop's packs pile up, eight of violet ones)
// stay on one line, each in its own place beside its gem.
TEST_F(MoneyViewTest, AVeteransBalancesFitBesideTheirGems) {
  DataBaseRoot::UseStore(&store);
  // Balances are floats, which are coarse at this size. Near 99,999,999 they lie 8 apart, so that
  // literal is stored as 100,000,000 and the label is measured with nine digits.
  UserInventoryDataBase::Inst().gold = 9.9e9f;
  UserInventoryDataBase::Inst().dia = 99999999.0f;
  money->RefreshMoneys();
  const std::unique_ptr<Font> font = Font::Open(FontLocator().Locate(std::nullopt));
  for (const Text* text : {money->goldText.Get(), money->diaText.Get()}) {
    const float room = UiQuery::CanvasRect(text->gameObject()).width;
    const int width = font->Measure(text->GetText(), static_cast<int>(text->fontSize));
    EXPECT_LE(static_cast<float>(width), room) << text->gameObject().Name() << ": \"" << text->GetText() << "\"";
    // The width was measured as a single line, which matches what is drawn only while wrapping is
    // off.
    EXPECT_FALSE(text->wrap) << text->gameObject().Name();
  }
  const GameObject* diaIcon = money->gameObject().Find("DiaIcon");
  ASSERT_NE(diaIcon, nullptr);
  // Compares the label's box, not its text: a text that fits the gold box then cannot reach the
  // violet gem's icon either.
  const Rect gold = UiQuery::CanvasRect(money->goldText->gameObject());
  EXPECT_LE(gold.x + gold.width, UiQuery::CanvasRect(*diaIcon).x);
}

// LateStart() alone must fill both labels, with no call to RefreshMoneys() from the test.
TEST_F(MoneyViewTest, TheLateStartShowsTheLoadedRecords) {
  DataBaseRoot::UseStore(&store);
  UserInventoryDataBase::Inst().gold = 4321;
  UserInventoryDataBase::Inst().dia = 12;
  money->LateStart();
  EXPECT_EQ(Gold(), "4,321");
  EXPECT_EQ(Dia(), "12");
}

// The texts from the layout must survive both calls. The last check uses IsLoaded() because Inst()
// would bring a record in by itself.
TEST_F(MoneyViewTest, WithoutThePlayersRecordsItKeepsItsTextsAndLoadsNothing) {
  const std::string gold = Gold();
  money->LateStart();
  money->RefreshMoneys();
  EXPECT_EQ(Gold(), gold);
  EXPECT_FALSE(UserInventoryDataBase::IsLoaded());
}

}  // namespace
}  // namespace velkora

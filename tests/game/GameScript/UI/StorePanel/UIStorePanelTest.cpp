// The equipment store, played by taps: opened from the character window, listing a tab, the info box,
// a purchase for money and for silver, and every refusal before anything is charged.
#include "GameScript/UI/StorePanel/UIStorePanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/DataBase/GameData/TableBasedata/TableBasedataData.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableJuese/TableJueseList.h"
#include "ConstSystem/UITools.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameEngine/GameManage.h"
#include "GameScript/UI/JuesePanel/UIJuesePanel.h"
#include "GameScript/UI/QdmonthPanel/UIQdmonthManage.h"
#include "GameScript/UI/QdmonthPanel/UIQdmonthPanel.h"
#include "GameScript/UI/UIManager.h"
#include "tests/support/game/TownFixture.h"
#include "tests/support/game/WindowDriver.h"

namespace town_test {
namespace {

// Path of the scrolled list inside the store window. Its rows are named item plus the goods id.
const std::string kList = "Scroll View/Viewport/Content";
// 81001 costs 500 money; 81004 costs 40 silver.
constexpr int32_t kShirt = 81001;
constexpr int32_t kRobe = 81004;

// Ends in a slash so that callers can append the name of a child, such as iconbg or ishave.
std::string GoodRow(int32_t goodid) {
    return kList + "/item" + std::to_string(goodid) + "/";
}

// Starts each test in a new town and adds helpers for silver, which is held in a base data row.
class EquipmentStore : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        NewTown();
    }
    static int32_t Silver() { return PlayerManage::GetBasedataData(PlayerManage::BKEY_yinzi)->intval; }
    // Silver is changed by a difference, so the target is reached by adding what is missing: from
    // 100 to 40 it adds -60.
    static void SetSilver(int32_t n) { PlayerManage::YinziAdd(n - Silver()); }
    // Opens the store on a tab and taps a good's row.
    void ShowGood(window_test::Window<UIStorePanel>& w, int32_t tab, int32_t goodid) {
        // An ASSERT leaves just this helper, not the calling test, though gtest still marks the
        // test as failed.
        ASSERT_TRUE(w.Open(&UIManager::OnStorePanel, tab));
        w.Tap(GoodRow(goodid) + "iconbg");
        ASSERT_TRUE(w.Shown("infoMode"));
    }
};

TEST_F(EquipmentStore, FromTheCharacterWindowBuyAPieceOfClothesAndWearIt) {
    window_test::SetMoney(1000);
    window_test::Window<UIJuesePanel> character(h);
    ASSERT_TRUE(character.Open(&UIManager::OnJuesePanelShow));
    window_test::Window<UIStorePanel> w(h);
    ASSERT_TRUE(w.Open([&] { character.Tap("storeBtn"); }));
    // Compares the full list in order, so an extra good or a changed order fails too; 81002 is not
    // among the clothes on sale.
    EXPECT_EQ(w.Rows(kList),
              (std::vector<std::string>{"item81001", "item81003", "item81004", "item81005", "item81006"}));
    EXPECT_TRUE(w.Find("TabMode/tabYifu")->GetComponent<engine::Toggle>()->isOn());
    EXPECT_FALSE(w.Find("TabMode/tabMaozi")->GetComponent<engine::Toggle>()->isOn());
    EXPECT_EQ(w.Label("qianLab"), PlayerManage::Qianstr());
    EXPECT_FALSE(w.Shown(GoodRow(kShirt) + "ishave"));
    EXPECT_TRUE(w.Shown(GoodRow(kShirt) + "iconQian"));
    EXPECT_FALSE(w.Shown(GoodRow(kShirt) + "iconYinzi"));
    EXPECT_TRUE(w.Shown(GoodRow(kRobe) + "iconYinzi"));

    w.Tap(GoodRow(kShirt) + "iconbg");
    // Price first, then the money held. The silver label stays hidden for a good priced in money.
    EXPECT_EQ(w.Label("infoMode/qianLab"), "500/1000");
    EXPECT_FALSE(w.Shown("infoMode/yzLab"));
    w.Tap("infoMode/buyBtn");
    // MessageBox joins text, title and button with bars, so an empty title shows as two bars in a
    // row.
    EXPECT_EQ(window_test::MessageBox(h), "成功购买粗布短衫|购买提示|知道了");
    EXPECT_EQ(window_test::Money(), 500);
    EXPECT_EQ(window_test::Stock(kShirt), 1);
    EXPECT_FALSE(w.Shown("infoMode"));
    EXPECT_TRUE(w.Shown(GoodRow(kShirt) + "ishave"));
    EXPECT_EQ(w.Label("qianLab"), "500");
    // The message box covers the window, so it has to be closed before the store's close button
    // can take a tap.
    h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn");
    h.RunFrames(1);

    // Back in the character window, the clothes slot's bag wears it.
    w.Tap("bg/closeBtn");
    EXPECT_FALSE(w.Get());
    // The bag's cells and the worn slot use the id of the warehouse row, not the goods id, so the
    // row of the bought shirt is looked up first.
    int32_t row = 0;
    for (const auto& r : TableCangkuList::GetAllItems())
        if (r->goodid == kShirt) row = r->id;
    character.Tap("zbMode/zbYifu/bg");
    character.Tap("cangkuMode/Scroll View/Viewport/Content/ck" + std::to_string(row));
    // Slot 8 holds the clothes and stores the warehouse row's id; comparing it with 81001 would be
    // wrong.
    EXPECT_EQ(TableJueseList::GetItemById(8)->goodid, row);
    EXPECT_EQ(character.Label("zbMode/zbYifu/nameLab"), "粗布短衫");
}

TEST_F(EquipmentStore, TheHatSlotsAddCellOpensTheHatsAndATabTapListsItsKind) {
    window_test::Window<UIJuesePanel> character(h);
    ASSERT_TRUE(character.Open(&UIManager::OnJuesePanelShow));
    character.Tap("zbMode/zbMaozi/bg");
    window_test::Window<UIStorePanel> w(h);
    // The add cell in the hat slot's bag opens the store directly on the hats, without a tab tap.
    ASSERT_TRUE(w.Open([&] { character.Tap("cangkuMode/Scroll View/Viewport/Content/tempadd"); }));
    EXPECT_EQ(w.Rows(kList).size(), 6u);
    EXPECT_EQ(w.Rows(kList).front(), "item11001");
    EXPECT_TRUE(w.Find("TabMode/tabMaozi")->GetComponent<engine::Toggle>()->isOn());
    w.Tap("TabMode/tabWuqi");
    EXPECT_EQ(w.Rows(kList).front(), "item41001");
    EXPECT_EQ(w.Rows(kList).size(), 8u);
    EXPECT_EQ(w.Get()->godtype, UIStorePanel::kWuqi);
    auto on = [&](const char* tab) {
        return w.Find(std::string("TabMode/") + tab)->GetComponent<engine::Toggle>()->isOn();
    };
    EXPECT_FALSE(on("tabMaozi")) << "one tab lit at a time";
    w.TryTap("TabMode/tabWuqi");  // the lit tab tapped again stays lit and keeps its list
    EXPECT_TRUE(on("tabWuqi"));
    EXPECT_EQ(w.Rows(kList).front(), "item41001");
}

// Tests the edge of the price check: 40 silver against a price of 40 is enough and leaves 0, while
// 39 is refused in the test below.
TEST_F(EquipmentStore, SilverEqualToThePriceBuysAndLeavesNone) {
    SetSilver(40);
    window_test::Window<UIStorePanel> w(h);
    ShowGood(w, UIStorePanel::kYifu, kRobe);
    EXPECT_EQ(w.Label("infoMode/yzLab"), "40/40");
    EXPECT_FALSE(w.Shown("infoMode/qianLab"));
    w.Tap("infoMode/buyBtn");
    EXPECT_EQ(window_test::MessageBox(h), "成功购买绸缎长袍|购买提示|知道了");
    EXPECT_EQ(Silver(), 0);
    EXPECT_EQ(w.Label("yinziLab"), "0");
    EXPECT_EQ(window_test::Stock(kRobe), 1);
}

// Each case meets one refusal and then checks that money, silver and stock are as they were. The
// held case also has a full backpack, which shows that ownership is checked before space.
TEST_F(EquipmentStore, RefusalsComeInOrderAndChangeNothing) {
    struct Case {
        const char* name;
        int32_t money, silver, good;
        bool held, backpackFull, warehouseFull;
        std::string box;
    };
    const Case cases[] = {
        {"held", 5000, 500, kShirt, true, true, false, "已经拥有该装备，不必再费钱了||确定"},
        // The backpack is checked before the price, even when the money falls short too.
        {"full backpack", 10, 0, kShirt, false, true, false,
         "背包容量不足，\n请先到【背包】中扩展背包容量||确定"},
        {"short money", 499, 500, kShirt, false, false, false, "金钱不足||确定"},
        {"short silver", 5000, 39, kRobe, false, false, false, "银子不足||确定"},
        {"warehouse over 500", 5000, 500, kShirt, false, false, true, "仓库已经满！||确定"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one town, so every amount is set again here and nothing carries over
        // from the case before.
        window_test::SetMoney(c.money);
        SetSilver(c.silver);
        window_test::SetStock(c.good, c.held ? 1 : 0);
        // 501 pieces of another good put the warehouse over its limit of 500 without making the
        // shirt count as held.
        window_test::SetStock(1111, c.warehouseFull ? 501 : 0);
        // A capacity equal to BeibaoNum counts as full, and one more is enough to pass. It is read
        // after the stock is set, so the capacity fits this case.
        PlayerManage::Beibao = c.backpackFull ? UICangkuManage::BeibaoNum() : UICangkuManage::BeibaoNum() + 1;
        window_test::Window<UIStorePanel> w(h);
        ShowGood(w, UIStorePanel::kYifu, c.good);
        if (c.good == kRobe) {
            // Held silver below the price is painted red, here 39 beside a price of 40.
            EXPECT_EQ(w.Label("infoMode/yzLab"), "40/" + UITools::FontColor(c.silver, "r"));
        }
        w.Tap("infoMode/buyBtn");
        EXPECT_EQ(window_test::MessageBox(h), c.box);
        EXPECT_EQ(window_test::Money(), c.money);
        EXPECT_EQ(Silver(), c.silver);
        EXPECT_EQ(window_test::Stock(c.good), c.held ? 1 : 0);
        EXPECT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
        h.RunFrames(1);
        // Closes the info box and then the window, so that the next case opens the store afresh
        // with its own amounts.
        w.Tap("infoMode/infoClose");
        w.Tap("bg/closeBtn");
    }
}

// The piece is deleted while the store and its info box are open. The owned mark goes by the next
// frame, and the same box then sells the shirt again, taking 2000 down to 1500.
TEST_F(EquipmentStore, AGoodDeletedInTheWarehouseCanBeBoughtAgain) {
    window_test::SetMoney(2000);
    window_test::SetStock(kShirt, 1);
    window_test::Window<UIStorePanel> w(h);
    ShowGood(w, UIStorePanel::kYifu, kShirt);
    EXPECT_TRUE(w.Shown(GoodRow(kShirt) + "ishave"));
    UICangkuManage::GoodDel(kShirt);
    h.RunFrames(1);
    EXPECT_FALSE(w.Shown(GoodRow(kShirt) + "ishave"));
    w.Tap("infoMode/buyBtn");
    EXPECT_EQ(window_test::MessageBox(h), "成功购买粗布短衫|购买提示|知道了");
    EXPECT_EQ(window_test::Money(), 1500);
}

TEST_F(EquipmentStore, TheSilverButtonShowsOnlyWithRechargeAndTheInstanceGoesWithTheWindow) {
    window_test::Window<UIStorePanel> w(h);
    ASSERT_TRUE(w.Open(&UIManager::OnStorePanel, UIStorePanel::kYifu));
    EXPECT_FALSE(w.Shown("yinziLab/yinziAdd"));
    EXPECT_TRUE(UIStorePanel::Instance);
    w.Tap("bg/closeBtn");
    // The instance is checked a frame after the close tap, when the window is gone.
    h.RunFrames(1);
    EXPECT_FALSE(UIStorePanel::Instance);
}

}  // namespace
}  // namespace town_test

namespace town_test {
namespace {

TEST_F(EquipmentStore, TheMainScreensSignInButtonOpensTheMonthAndTodayIsClaimedByATap) {
    window_test::Window<UIQdmonthPanel> w(h);
    ASSERT_TRUE(
        w.Open([&] { ASSERT_TRUE(h.Tap("Canvas/UIMainPanel/topMode/iconList/qdmonthBtn")) << h.TapMiss(); }));
    // The last two digits are the day of the month, while the cells count from zero: on the 15th
    // the cell is item_14.
    const int32_t today = GameManage::GetTodayTureInt() % 100;
    const std::string cell = "Scroll View/Viewport/Content/item_" + std::to_string(today - 1) + "/";
    ASSERT_TRUE(w.Enabled(cell + "iconbg"));
    w.Tap(cell + "iconbg");
    EXPECT_EQ(window_test::MessageBox(h), "签到成功，获得奖励||确定");
    EXPECT_TRUE(w.Shown(cell + "fin"));
    EXPECT_EQ(UIQdmonthManage::LinquNumAll(), 1);
}

}  // namespace
}  // namespace town_test

// The warehouse window: its tabs and cells, the picker modes, the item box with lock and delete, more
// room for money, reputation or a video, backpack room for silver, and the porter strip.
#include <gtest/gtest.h>

#include "Common/DataBase/GameData/TableBasedata/TableBasedataList.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "GameScript/UI/CangkuPanel/UICangkuPanel.h"
#include "GameScript/UI/JingshangPanel/UIJingshangPanel.h"
#include "GameScript/UI/JuesePanel/UIJueseManage.h"
#include "GameScript/UI/MaduiPanel/UIMaduiPanel.h"
#include "engine/ui/Widgets.h"
#include "logger/Format.h"
#include "tests/support/game/TownFixture.h"
#include "tests/support/game/WindowDriver.h"

namespace town_test {
namespace {

// Gives each test a fresh town with 10000 copper and 100 reputation. Paths passed to w are
// relative to the warehouse window, while paths passed to h start outside it, as the alert box
// needs.
class Warehouse : public TownFixture {
  protected:
    // The base set-up has to come first, and the amounts come last so that they apply to the town
    // NewTown has made.
    void SetUp() override {
        TownFixture::SetUp();
        NewTown();
        SetMoney(10000, 100);
    }
    void TearDown() override { TownFixture::TearDown(); }
    // ASSERT_TRUE leaves only this helper when it fails; the calling test goes on, so its later
    // taps would then fail too.
    void Open(cangkuType mode = cangkuType::def) { ASSERT_TRUE(w.Open(&UIManager::OnCangkuPanel, mode)); }
    // Dereferences the static Instance without a check, so a test calls it only after Open.
    UICangkuPanel& Win() { return *UICangkuPanel::Instance; }
    // The alert is no part of the warehouse window, so the tap goes through h with the alert's own
    // path; when it fails, TapMiss goes into the message.
    void CloseBox() { ASSERT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss(); }
    // The cells of a grid by their goods, in order.
    std::vector<std::string> Cells(const std::string& mode) const {
        return w.Rows(mode + "/Scroll View/Viewport/Content");
    }

    window_test::Window<UICangkuPanel> w{h};
};

// The window has two counters: the title, the number label and the add button all follow the tab
// that is on.
TEST_F(Warehouse, OpensOnTheGoodsTabWithTheFillAndSwitchesToTheBackpack) {
    Stock(1111, 12);
    Stock(5005, 4);
    Stock(11001, 1);
    // Only one of the two goods is locked, so the mark must follow the row and cannot simply be on
    // or off for the whole grid.
    UICangkuManage::GoodLock(1111);
    Open();
    EXPECT_EQ(w.Label("bg/title"), "仓库");
    // 12 + 4 = 16. The single 11001 is left out here and counted on the other tab, as 1/5.
    EXPECT_EQ(w.Label("numLab"), "仓库容量：16/40");
    EXPECT_EQ(Cells("WzMode"), (std::vector<std::string>{"1111", "5005"}));
    EXPECT_EQ(w.Label("WzMode/Scroll View/Viewport/Content/1111/countLab"), "12");
    EXPECT_TRUE(w.Shown("WzMode/Scroll View/Viewport/Content/1111/lock"));
    EXPECT_FALSE(w.Shown("WzMode/Scroll View/Viewport/Content/5005/lock"));
    // Foreign goods sit on the general background.
    auto bg = [&](const std::string& cell) {
        return w.Find("WzMode/Scroll View/Viewport/Content/" + cell)
            ->GetComponent<engine::Image>()
            ->sprite()
            ->name;
    };
    EXPECT_EQ(bg("5005"), "item_iconbg_g");
    EXPECT_NE(bg("1111"), "item_iconbg_g");
    EXPECT_TRUE(w.Shown("numLab/numAdd"));
    EXPECT_FALSE(w.Shown("numLab/beibaoAdd"));
    w.Tap("tabObj/tab_zb");
    EXPECT_EQ(w.Label("bg/title"), "背包");
    EXPECT_EQ(w.Label("numLab"), "背包容量：1/5");
    EXPECT_EQ(Cells("ZbMode"), std::vector<std::string>{"11001"});
    EXPECT_FALSE(w.Shown("WzMode"));
    EXPECT_FALSE(w.Shown("numLab/numAdd"));
    EXPECT_TRUE(w.Shown("numLab/beibaoAdd"));
    w.Tap("tabObj/tab_zb");  // a tab stays on
    EXPECT_EQ(w.Label("bg/title"), "背包");
    // Closing hides it; the next opening shows it again on the goods tab.
    w.Tap("bg/closeBtn");
    EXPECT_FALSE(w.Shown());
    Open();
    EXPECT_TRUE(w.Shown());
    EXPECT_EQ(w.Label("bg/title"), "仓库");
    EXPECT_EQ(h.Find("CanvasTop")->GetChild(0)->name(), "UICangkuPanel");  // beneath the alert layer
}

// A picker mode hides the equipment tab, and a tap on a cell hands over the good instead of
// opening the item box. The window closes only if somebody takes the good.
TEST_F(Warehouse, PickerModesHandTheGoodToTheirWindowAndClose) {
    Stock(1131, 3);
    Stock(11001, 1);
    // Without the caller's window a tap does nothing.
    Open(cangkuType::madui);
    EXPECT_FALSE(w.Shown("tabObj/tab_zb"));
    w.Tap("WzMode/Scroll View/Viewport/Content/1131");
    EXPECT_TRUE(w.Shown());
    EXPECT_FALSE(w.Shown("infoObj"));
    w.Tap("bg/closeBtn");
    // The caravan's first cart opens the picker, and takes the good.
    window_test::Window<UIMaduiPanel> caravan(h);
    ASSERT_TRUE(caravan.Open(&UIManager::OnMaduiPanel));
    // No Open call here: the cart itself has to bring up the warehouse in its picker mode.
    ASSERT_TRUE(caravan.Tap("JiaoyiMode/list/item0/iconbg"));
    EXPECT_TRUE(w.Shown());
    w.Tap("WzMode/Scroll View/Viewport/Content/1131");
    EXPECT_FALSE(w.Shown());
    // The cart takes the whole stock of the good, the 3 put in at the start.
    EXPECT_EQ(caravan.Label("JiaoyiMode/list/item0/count"), "3");
    EXPECT_EQ(UIMaduiPanel::Instance->itemls[0]->tempGoodid, 1131);
    // The trip window takes the good into the set-up of the city it shows.
    SetMoney(10000, 500);
    window_test::Window<UIJingshangPanel> trip(h);
    ASSERT_TRUE(trip.Open(&UIManager::OnJingshangPanel));
    // Chooses the city first, because the picked good goes into the set-up of the city on show.
    UIJingshangPanel::Instance->OnEventItemjs(101);
    Open(cangkuType::jingshang);
    EXPECT_FALSE(w.Shown("tabObj/tab_zb"));
    w.Tap("WzMode/Scroll View/Viewport/Content/1131");
    EXPECT_FALSE(w.Shown());
    EXPECT_EQ(UIJingshangPanel::Instance->sSelGoodid, 1131);
    EXPECT_EQ(trip.Label("setMode/huanObj/selgod/nameLab"), "大米");
    // The same window object serves each opening, so the default mode must bring back the tab that
    // the picker mode hid.
    Open();
    EXPECT_TRUE(w.Shown("tabObj/tab_zb"));
}

TEST_F(Warehouse, TheItemBoxLocksAndUnlocks) {
    Stock(1111, 2);
    Open();
    w.Tap("WzMode/Scroll View/Viewport/Content/1111");
    ASSERT_TRUE(w.Shown("infoObj"));
    EXPECT_EQ(w.Label("infoObj/iName"), "粟");
    EXPECT_EQ(w.Label("infoObj/iDesc"), "北方人家常吃的小米，耐旱易种。\n市场均价 6金币");
    // The button names what a tap will do, not the present state: an open row offers 上锁, a locked
    // one 解锁.
    EXPECT_EQ(w.Label("infoObj/iLock/iLockLab"), "上锁");
    w.Tap("infoObj/iLock");
    EXPECT_EQ(TableCangkuList::GetAllItems()[0]->islock, 1);
    EXPECT_FALSE(w.Shown("infoObj"));
    EXPECT_EQ(Box(), "上锁后该商品将不会自动出售||确定");  // told as it becomes locked
    CloseBox();
    EXPECT_TRUE(w.Shown("WzMode/Scroll View/Viewport/Content/1111/lock"));
    w.Tap("WzMode/Scroll View/Viewport/Content/1111");
    EXPECT_EQ(w.Label("infoObj/iLock/iLockLab"), "解锁");
    w.Tap("infoObj/iLock");
    EXPECT_EQ(TableCangkuList::GetAllItems()[0]->islock, 0);
    EXPECT_EQ(Box(), "");
    w.Tap("WzMode/Scroll View/Viewport/Content/1111");
    w.Tap("infoObj/iCloseBtn");
    EXPECT_FALSE(w.Shown("infoObj"));
}

// The first press on delete only asks, the second deletes. A slot stores the id of the row it
// wears, so the deletion has to clear that slot as well.
TEST_F(Warehouse, DeletingAsksTwiceAndEmptiesTheSlotsThatWearIt) {
    Stock(1111, 2);
    Stock(31001, 1);  // a belt, worn
    // The belt was stocked second, so it is row 1 of the list. Its row id is needed here, not its
    // goods id 31001.
    const int32_t beltRow = TableCangkuList::GetAllItems()[1]->id;
    UIJueseManage::ZbSave(3, beltRow);
    Open();
    w.Tap("tabObj/tab_zb");
    w.Tap("ZbMode/Scroll View/Viewport/Content/31001");
    w.Tap("infoObj/iDeleBtn");
    EXPECT_EQ(Box(), "是否删除该物品的所有数量\n请再次点击删除按钮！|删除提示|确定");
    CloseBox();
    EXPECT_TRUE(UICangkuManage::IsHaveGood(31001));
    w.Tap("infoObj/iDeleBtn");
    EXPECT_FALSE(UICangkuManage::IsHaveGood(31001));
    EXPECT_EQ(UIJueseManage::ZbGetFeGoodid(3), 0);
    EXPECT_EQ(Toasts().back(), "布腰带 删除 ");
    EXPECT_FALSE(w.Shown("infoObj"));
    EXPECT_TRUE(Cells("ZbMode").empty());
    // Pressed for one good, then another: the count starts again; a reopening asks again too.
    w.Tap("tabObj/tab_wz");
    Stock(1161, 1);
    w.Tap("tabObj/tab_zb");
    w.Tap("tabObj/tab_wz");
    w.Tap("WzMode/Scroll View/Viewport/Content/1111");
    w.Tap("infoObj/iDeleBtn");
    CloseBox();
    w.Tap("infoObj/iCloseBtn");
    w.Tap("bg/closeBtn");
    Open();
    // The same good was pressed once before the window closed. If that press still counted, this
    // single one would delete the good without asking.
    w.Tap("WzMode/Scroll View/Viewport/Content/1111");
    w.Tap("infoObj/iDeleBtn");
    EXPECT_EQ(Box(), "是否删除该物品的所有数量\n请再次点击删除按钮！|删除提示|确定");
    EXPECT_TRUE(UICangkuManage::IsHaveGood(1111));
}

TEST_F(Warehouse, MoreRoomForMoneyReputationOrAVideo) {
    struct Case {
        int32_t cangku, qian, shengwang;
        bool video;
        std::string desc, price;
        bool canBuy;
    };
    // At 95 places the video is offered, at 100 the next five cost 200 copper, at 300 they cost
    // 500. 199 is one coin short, so the held amount turns red and the button is off; 500 against
    // 500 shows that the exact price is enough.
    const Case cases[] = {
        {95, 10000, 0, true, "是否观看一段视频\n免费扩充一次仓库。", "", false},
        {100, 10000, 0, false, "是否花200铜钱购买5个仓库容量", "200/10000", true},
        {100, 199, 0, false, "是否花200铜钱购买5个仓库容量", "200/<color=#aa0000>199</color>", false},
        {300, 500, 0, false, "是否花500铜钱购买5个仓库容量", "500/500", true},
    };
    Open();
    for (const Case& c : cases) {
        PlayerManage::Cangku = c.cangku;
        SetMoney(c.qian, c.shengwang);
        // Written again after SetMoney, so that the size under test holds even if SetMoney reloads
        // the player's fields.
        PlayerManage::Cangku = c.cangku;
        w.Tap("numLab/numAdd");
        ASSERT_TRUE(w.Shown("addMode")) << c.cangku;
        EXPECT_EQ(w.Label("addMode/desc"), c.desc) << c.cangku;
        EXPECT_EQ(w.Shown("addMode/adsBtn"), c.video) << c.cangku;
        EXPECT_EQ(w.Shown("addMode/addBtn"), !c.video) << c.cangku;
        if (!c.video) {
            EXPECT_EQ(w.Label("addMode/qianLab"), c.price) << c.cangku;
            EXPECT_EQ(w.Enabled("addMode/addBtn"), c.canBuy);
            auto rect = [&](const char* path) {
                return static_cast<engine::RectTransform*>(w.Find(path)->transform())->WorldRect();
            };
            const engine::Rect coin = rect("addMode/qianIcon"), price = rect("addMode/qianLab");
            EXPECT_LE(coin.x + coin.width, price.x)
                << "the coin stands before the price, not over its first digit";
        }
        Win().OnAddClose();
    }
    // The reputation gates, then the purchase with exactly the price.
    const std::pair<int32_t, int32_t> gates[] = {{150, 2000}, {200, 5000}, {300, 10000}};
    for (auto [cangku, need] : gates) {
        auto play = PlayerManage::GetPlayDb();
        // Here the size goes into the saved row; the check on the static Cangku further down shows
        // that it has been loaded by then.
        play->cangku = cangku;
        play->SaveData();
        // One point below the gate, with plenty of copper, so reputation alone can be the reason
        // for the refusal.
        SetMoney(10000, need - 1);
        Win().OnAddBtn();
        EXPECT_EQ(Box(), logfmt::Format("需要 {0} 声望才能升级|提示|确定", need)) << cangku;
        EXPECT_EQ(PlayerManage::Cangku, cangku);
        CloseBox();
        w.Tap("addMode");  // the box closes itself
    }
    auto play = PlayerManage::GetPlayDb();
    play->cangku = 100;
    play->SaveData();
    // Exactly the price at 100 places and no reputation: the purchase goes through, leaves 0
    // copper, and raises both the static size and the saved one to 105.
    SetMoney(200, 0);
    w.Tap("numLab/numAdd");
    w.Tap("addMode/addBtn");
    EXPECT_EQ(PlayerManage::Cangku, 105);
    EXPECT_EQ(PlayerManage::GetPlayDb()->cangku, 105);
    EXPECT_EQ(PlayerManage::Qian, 0);
    EXPECT_FALSE(w.Shown("addMode"));
    EXPECT_EQ(w.Label("numLab"), "仓库容量：0/105");
    EXPECT_EQ(Toasts().back(), "仓库容量<color=#aa0000>5</color>");
    // Full size: refused.
    PlayerManage::Cangku = 400;
    SetMoney(10000, 20000);
    PlayerManage::Cangku = 400;
    Win().OnAddBtn();
    EXPECT_EQ(Toasts().back(), "仓库容易已达最大值");
    // A refusal at full size must not take the price.
    EXPECT_EQ(PlayerManage::Qian, 10000);
    // The video's reward is the same five places, without money.
    PlayerManage::Cangku = 95;
    // Called directly, in place of watching a video to its end.
    Win().AddFinish();
    EXPECT_EQ(PlayerManage::Qian, 10000);
}

TEST_F(Warehouse, BackpackRoomForFiveSilver) {
    // YinziAdd takes a difference, so adding 4 minus the present silver leaves exactly 4, one
    // short of the price.
    PlayerManage::YinziAdd(4 - PlayerManage::GetBasedataData(PlayerManage::BKEY_yinzi)->intval);
    Open();
    w.Tap("tabObj/tab_zb");
    w.Tap("numLab/beibaoAdd");
    EXPECT_EQ(Box(), "扩展背包需要<color=#aa0000>5</color>个银子！||确定");
    CloseBox();
    EXPECT_EQ(PlayerManage::Beibao, 5);
    // The fifth silver: the price is met exactly, so the purchase leaves 0 and the room grows from
    // 5 to 6.
    PlayerManage::YinziAdd(1);
    w.Tap("numLab/beibaoAdd");
    EXPECT_EQ(PlayerManage::Yinzi, 0);
    EXPECT_EQ(PlayerManage::Beibao, 6);
    EXPECT_EQ(w.Label("numLab"), "背包容量：0/6");
    EXPECT_EQ(Box(), "成功扩展一个背包容量||确定");
}

// Hire takes the row id, the labourer's kind and the place; 301 is the warehouse. Cells are named
// after the row id, so two labourers of one kind stay apart.
TEST_F(Warehouse, ThePorterStrip) {
    Hire(1, 951, 301);
    Hire(2, 901, 3);     // in the fields
    Hire(3, 9999, 301);  // a labourer the configuration no longer knows
    Hire(4, 953, 301);
    Open();
    engine::GameObject* strip = w.Find("WzMode/LaoliList");
    // Rows 1 and 4 are drawn, then the add cell. Row 2 works elsewhere and row 3 has no known
    // kind.
    ASSERT_EQ(strip->childCount(), 3);
    EXPECT_EQ(strip->GetChild(0)->name(), "ren_1");
    EXPECT_EQ(w.Label("WzMode/LaoliList/ren_1/Text"), "挑夫老刘");
    EXPECT_EQ(strip->GetChild(1)->name(), "ren_4");
    EXPECT_EQ(strip->GetChild(2)->name(), "LaoliAdd");
    w.Tap("bg/closeBtn");
    // Rows 5 and 6 make four drawn cells: ren_1, ren_4, ren_5, ren_6. The strip pointer from the
    // first opening is still good, since closing only hides the window.
    for (int32_t id = 5; id <= 6; ++id) Hire(id, 952, 301);
    Open();
    // Four drawn: the row without its kind takes no place, the add cell stays.
    ASSERT_EQ(strip->childCount(), 5);
    EXPECT_EQ(strip->GetChild(3)->name(), "ren_6");
    EXPECT_EQ(strip->GetChild(4)->name(), "LaoliAdd");
    w.Tap("bg/closeBtn");
    Hire(7, 952, 301);
    Open();
    ASSERT_EQ(strip->childCount(), 5);  // five drawn: no cell to add one
    EXPECT_EQ(strip->GetChild(4)->name(), "ren_7");
    w.Tap("WzMode/LaoliList/ren_5");  // the labour window for the warehouse; the warehouse goes
    EXPECT_FALSE(w.Shown());
}

}  // namespace
}  // namespace town_test

// The caravan window, played by taps: loading carts through the warehouse's pick mode, the daily sale
// and the video sale, the upgrade tab with its level-up and new carts, and the faults of a sale.
#include "GameScript/UI/MaduiPanel/UIMaduiPanel.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/ConfigData/BaseJianzhu/BaseJianzhuList.h"
#include "Common/DataBase/GameData/TableBasedata/TableBasedataData.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuList.h"
#include "Common/DataBase/GameData/TableRenwu/TableRenwuList.h"
#include "Common/DataBase/GameData/TableTimesave/TableTimesaveList.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "Common/DataBase/GameDBManager.h"
#include "ConstSystem/CostData.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/JuesePanel/UIJueseManage.h"
#include "GameScript/UI/MainPanel/UIMainPanel.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/RenwuPanel/UIRenwuManage.h"
#include "GameScript/UI/UIManager.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/game/ProgressFixture.h"
#include "tests/support/game/TownFixture.h"
#include "tests/support/game/WindowDriver.h"

namespace shell_test {
namespace {

using engine::GameObject;
using window_test::Money;
using window_test::SetMoney;
using window_test::SetReputation;
using window_test::SetStock;
using window_test::Stock;

// The cell of a good is named by its id, so appending "1311" gives the full path of that cell. The
// warehouse is a window of its own, so this path starts at the canvas, unlike kCarts.
const std::string kPick = "CanvasTop/UICangkuPanel/WzMode/Scroll View/Viewport/Content/";
const std::string kCarts = "JiaoyiMode/list";

// Counts from 0 and ends in a slash, so a child's name can follow directly: Cart(0) + "count" is
// "JiaoyiMode/list/item0/count" within the caravan window.
std::string Cart(int i) {
    return kCarts + "/item" + std::to_string(i) + "/";
}
std::string Red(std::string_view s) {
    return "<color=#aa0000>" + std::string(s) + "</color>";
}
std::string Green(std::string_view s) {
    return "<color=#007700>" + std::string(s) + "</color>";
}
// Flattens each row to cont|inout|qian|state|type, so comparing the vector checks the number of
// lines, their order and these fields at once. A plain sale of 880 reads "收货订单:|1|880|1|8".
std::vector<std::string> LedgerLines() {
    std::vector<std::string> out;
    for (const auto& l : TableZhangmuList::GetAllItems())
        out.push_back(std::string(l->cont) + "|" + std::to_string(l->inout) + "|" + std::to_string(l->qian) +
                      "|" + std::to_string(l->state) + "|" + std::to_string(l->type));
    return out;
}
// Only looks the row up and gives null while there is none, as in a new game before the window has
// been opened. Callers that dereference the result need an earlier Open or SetCaravan.
std::shared_ptr<TableJianzhuData> CaravanRow() {
    return TableJianzhuList::GetItemById(CostData::JIANZHU_MaduiId);
}
// Uses the window's own getter because a new game has no caravan row yet and CaravanRow would give
// null. The values are stored as given, without clamping, which lets a test plant a damaged row.
void SetCaravan(int32_t lv, int32_t num) {
    auto row = UIMaduiPanel::GetTableJzdb();
    row->lv = lv;
    row->num = num;
    row->SaveData();
}
int32_t Silver() {
    return PlayerManage::GetBasedataData(PlayerManage::BKEY_yinzi)->intval;
}
// Books the difference to the present amount: going from 10 to 19 adds 9, and a lower target adds
// a negative number.
void SetSilver(int32_t n) {
    PlayerManage::YinziAdd(n - Silver());
}
// Dereferences the row without a check, so the caravan's stamp must have been set before, as
// SaleOpenToday does in the set-up.
std::string Stamp() {
    return TableTimesaveList::GetItemById(CostData::KEY_Madui)->timevalue;
}

// Gives each test a running game on a caravan day, with 1000 money and the plain sale still open.
// Tests act through w, which works on the harness h of the base class, and mostly check the saved
// values as well as the labels.
class CaravanWindow : public ProgressFixture {
  protected:
    // The order matters: the stamp is computed from the current game day, so SaleOpenToday has to
    // come after StartGameAtDay.
    void SetUp() override {
        ProgressFixture::SetUp();
        sound = GameObject::Create("Main Camera")->AddComponent<SoundManager>();
        StartGameAtDay(1);  // the 2nd of the month: a caravan day
        SetMoney(1000);
        SaleOpenToday();
    }
    // The hook sits on a singleton that outlives the test. Without this reset, a test that stops
    // at a failed ASSERT would leave its fault in place for the following ones.
    void TearDown() override {
        GameDBManager::Instance().StepFault = nullptr;
        ProgressFixture::TearDown();
    }

    // The last plain sale was yesterday.
    void SaleOpenToday() { SetStamp(CostData::KEY_Madui, std::to_string(PlayerManage::TimeYMDInt() - 1)); }
    // The good's configured price, for this test only.
    static void Price(int32_t id, int32_t price) { BaseGoodsList::GetItemById(id)->price = price; }
    // ZbSave takes the id of the warehouse row, not of the good, so the good is first put into the
    // warehouse and then its row is looked up by goodid.
    static void Wear(ZbType slot, int32_t goodid) {
        UICangkuManage::GoodAdd(goodid, 1, false);
        for (const auto& row : TableCangkuList::GetAllItems())
            if (row->goodid == goodid) UIJueseManage::ZbSave(static_cast<int32_t>(slot), row->id);
    }
    // The caravan building's tap.
    void Open() { ASSERT_TRUE(w.Open(&UIManager::OnMaduiPanel)); }
    // Needs an open window. The index is the number in the cart's item name. A level-up rebuilds
    // the carts, so fetch the item again rather than keep the reference.
    UIMaduiItem& Item(int i) { return *w.Get()->itemls[static_cast<size_t>(i)]; }
    // A player loads a cart: its button, then the good's cell in the warehouse's pick mode. The cart's
    // price factor is set first (it is drawn when the window opens).
    void Load(int cart, int32_t goodid, float qianRan = 1.0f) {
        // Comes before the pick because the cart's money is worked out from the factor once a good
        // is loaded. The default 1.0 makes the unit equal to the configured price, so expected
        // sums are simply count times price.
        Item(cart).qianRan = qianRan;
        w.Tap(Cart(cart) + "iconbg");
        ASSERT_TRUE(h.Tap(kPick + std::to_string(goodid))) << h.TapMiss();
        h.RunFrames(1);
    }
    // The sold carts are shown one by one, 0.3 s apart, then the box comes and the window closes.
    void Steps(int carts) {
        // 0.31 is just over the 0.3 s between two carts, so one step finishes one cart. Pass the
        // number of carts that sell; the extra frame lets the closing window go.
        for (int i = 0; i < carts; ++i) h.Step(0.31);
        h.RunFrames(1);
    }
    // An empty string means that no interface sound has been set yet.
    std::string UiSound() const {
        return sound->uiSource->clip() ? sound->uiSource->clip()->name : std::string();
    }
    // Takes the level, the number of carts and the reputation for a full cart, in the order the
    // text shows them. Desc(5, 4, 10) is the top of all three.
    static std::string Desc(int32_t lv, int32_t num, int32_t sw) {
        return "    当前马队等级为 " + Red(std::to_string(lv)) + " 级,可装载 " + Red(std::to_string(num)) +
               " 辆，每车满载货物奖励 +" + Red(std::to_string(sw)) + " 声望。";
    }

    SoundManager* sound = nullptr;
    window_test::Window<UIMaduiPanel> w{h};
};

// One way to sell the same load and what it must bring. The box is given as text, title and button
// joined by "|"; a box without a title therefore reads like "text||确定".
struct SaleWay {
    const char* name;
    bool video;
    int32_t money, shengwang;
    std::string box;
};

// Runs one body for both ways, so anything not taken from SaleWay or tested on s.video must be the
// same for the plain and the video sale.
class CaravanSale : public CaravanWindow, public ::testing::WithParamInterface<SaleWay> {};

// Level 1, 30 goods priced 100, a price factor of 0.8 and 10 % from the hat and the weapon.
TEST_P(CaravanSale, TheCartShowsItsMoneyAndTheSaleBooksItAtOnce) {
    const SaleWay& s = GetParam();
    // The task row has to exist before the sale, since its progress is read afterwards: the video
    // raises it from 0 to 1 and the plain sale must leave it at 0.
    auto task = std::make_shared<TableRenwuData>();  // today's caravan video task
    task->id = 0;
    task->rwid = static_cast<int32_t>(RenwuId::maduiads);
    task->SaveData();
    // The unit becomes 0.8 x 100 = 80. Ten goods with the 10 % bonus give 10 x 80 x 110 / 100 =
    // 880, and the video pays twice that, 1760.
    Price(1311, 100);
    SetStock(1311, 30);
    Wear(ZbType::maozi, 11003);  // 6 %
    Wear(ZbType::wuqi, 41003);   // 4 %
    Open();
    EXPECT_EQ(w.Label("JiaoyiMode/desc"),
              "每逢双数日可进行交易，每辆车满载可获得声望奖励。\n角色装备加成：交易价格上涨" + Red("↑10%"));
    EXPECT_EQ(w.Rows(kCarts), std::vector<std::string>{"item0"});
    EXPECT_TRUE(w.Shown(Cart(0) + "iconAdd"));
    // With no cart loaded there is nothing to sell, so both ways are closed although the day and
    // the stamp would allow them.
    EXPECT_FALSE(w.Enabled("JiaoyiMode/sellBtn"));
    EXPECT_FALSE(w.Enabled("JiaoyiMode/sellAds"));

    // Kept so that the sale's gain can be checked as a difference, whatever reputation the game
    // started with.
    const int32_t shengwang = PlayerManage::ShengwangGet();
    Load(0, 1311, 0.8f);
    // The warehouse is hidden, not destroyed: Find still returns its object here, and only its
    // active flag is off.
    EXPECT_FALSE(h.Find("CanvasTop/UICangkuPanel")->activeSelf());
    EXPECT_FALSE(w.Shown(Cart(0) + "iconAdd"));
    // The smaller of stock and load goes on: 30 are in the warehouse, but a cart of level 1 holds
    // 10. That makes it full, which is why the reputation label below shows.
    EXPECT_EQ(w.Label(Cart(0) + "count"), "10");
    EXPECT_EQ(w.Label(Cart(0) + "qian/qianLab"), "880");
    EXPECT_EQ(w.Label(Cart(0) + "qianVal/qianValLab"), "↑10%");
    EXPECT_EQ(w.Label(Cart(0) + "sw/swLab"), "1");
    EXPECT_TRUE(w.Enabled("JiaoyiMode/sellBtn"));
    EXPECT_TRUE(w.Enabled("JiaoyiMode/sellAds"));
    EXPECT_FALSE(w.Shown("JiaoyiMode/tipIscan"));

    // Calls the video's callback directly, so the test needs no advertisement to play and starts
    // right where the reward is given.
    if (s.video) {
        w.Get()->OnSellAdsReturn();  // what a caravan video watched to the end calls
    } else {
        w.Tap("JiaoyiMode/sellBtn");
    }
    // Booked at the press; the steps only show it.
    EXPECT_EQ(Money(), 1000 + s.money);
    EXPECT_EQ(PlayerManage::ShengwangGet(), shengwang + s.shengwang);
    // The video doubles what is paid, not what is taken: both ways remove 10 of the 30.
    EXPECT_EQ(Stock(1311), 20);
    // A sale books one line with the sum actually paid, so the video's line carries 1760, not 880.
    EXPECT_EQ(LedgerLines(), std::vector<std::string>{"收货订单:|1|" + std::to_string(s.money) + "|1|8"});
    EXPECT_EQ(Stamp(), std::to_string(PlayerManage::TimeYMDInt()));
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::madui), 1);
    EXPECT_EQ(BasedataManage::TJNum(Tongji::madui), 1);
    EXPECT_EQ(TableRenwuList::GetItemById(0)->ing, s.video ? 1 : 0);
    EXPECT_TRUE(w.Shown(Cart(0) + "icon_fin"));
    EXPECT_FALSE(w.Shown(Cart(0) + "qian"));
    EXPECT_FALSE(w.Shown(Cart(0) + "addBtn"));
    // Closing is locked while the sold carts are being shown, so a player can't leave before the
    // result box.
    EXPECT_FALSE(w.Enabled("bg/closeBtn"));
    EXPECT_FALSE(w.Enabled("JiaoyiMode/sellBtn"));
    EXPECT_FALSE(w.Enabled("JiaoyiMode/sellAds"));
    EXPECT_EQ(Box(), "");
    Steps(1);
    EXPECT_EQ(Box(), s.box);
    EXPECT_FALSE(w.Get());
}

INSTANTIATE_TEST_SUITE_P(
    Caravan, CaravanSale,
    ::testing::Values(
        SaleWay{"Plain", false, 880, 1, "此次交易获得:\n金钱 880\n声望 +1|交易收益|知道了"},
        SaleWay{"Video", true, 1760, 2,
                "此次交易获得<color=#aa0000>双倍奖励</color>:\n金钱 1760\n声望 +2|交易收益|知道了"}),
    [](const auto& p) { return std::string(p.param.name); });

// Two carts cover the two upper bounds: the first is limited by its stock of 6, the second by the
// load of 10.
TEST_F(CaravanWindow, MinusAndPlusStopAtTheirBoundsAndOnlyAFullCartEarnsReputation) {
    SetCaravan(1, 2);
    SetStock(1311, 6);   // silk, 150: fewer than a cart holds
    SetStock(1111, 30);  // millet, 6
    Open();
    Load(0, 1311);
    EXPECT_EQ(w.Label(Cart(0) + "count"), "6");
    // 6 x 150 = 900. Six of ten is not a full cart, so the reputation label stays hidden even
    // though the whole stock is loaded.
    EXPECT_EQ(w.Label(Cart(0) + "qian/qianLab"), "900");
    EXPECT_FALSE(w.Shown(Cart(0) + "sw"));
    EXPECT_FALSE(w.Enabled(Cart(0) + "addBtn"));  // all the stock is on
    // Five taps bring 6 down to 1; the sixth has to change nothing.
    for (int i = 0; i < 6; ++i) w.Tap(Cart(0) + "jianBtn");
    EXPECT_EQ(w.Label(Cart(0) + "count"), "1");  // never below one
    EXPECT_EQ(w.Label(Cart(0) + "qian/qianLab"), "150");
    EXPECT_TRUE(w.Enabled(Cart(0) + "addBtn"));
    // Stops at 5, one below the stock, so that the sale further down leaves exactly one silk
    // behind.
    for (int i = 0; i < 4; ++i) w.Tap(Cart(0) + "addBtn");
    EXPECT_EQ(w.Label(Cart(0) + "count"), "5");

    Load(1, 1111);
    EXPECT_EQ(w.Label(Cart(1) + "count"), "10");  // the cart's load, of 30
    EXPECT_TRUE(w.Shown(Cart(1) + "sw"));
    EXPECT_FALSE(w.Enabled(Cart(1) + "addBtn"));
    w.Tap(Cart(1) + "jianBtn");
    EXPECT_EQ(w.Label(Cart(1) + "count"), "9");
    EXPECT_FALSE(w.Shown(Cart(1) + "sw"));
    w.Tap(Cart(1) + "addBtn");
    EXPECT_EQ(w.Label(Cart(1) + "count"), "10");
    EXPECT_TRUE(w.Shown(Cart(1) + "sw"));
    EXPECT_FALSE(w.Enabled(Cart(1) + "addBtn"));
    // A disabled button can't be tapped, so the handler is called directly to show that it keeps
    // the bound by itself.
    Item(1).OnAddBtn();  // never above the load
    EXPECT_EQ(w.Label(Cart(1) + "count"), "10");

    // Five silks (750) and a full cart of millet (60): one full cart, one reputation.
    w.Tap("JiaoyiMode/sellBtn");
    Steps(2);
    EXPECT_EQ(Box(), "此次交易获得:\n金钱 810\n声望 +1|交易收益|知道了");
    EXPECT_EQ(Stock(1311), 1);
    EXPECT_EQ(Stock(1111), 20);
}

TEST_F(CaravanWindow, AnEmptyStampOffersOnlyTheVideoAndAGoodLoadsOnce) {
    SetCaravan(1, 2);
    SetStamp(CostData::KEY_Madui, "");  // no caravan sale yet
    SetStock(1311, 30);
    Open();
    Load(0, 1311);
    EXPECT_EQ(Stamp(),
              std::to_string(PlayerManage::TimeYMDInt()));  // stamped today, and today counts as used
    EXPECT_FALSE(w.Enabled("JiaoyiMode/sellBtn"));
    EXPECT_TRUE(w.Enabled("JiaoyiMode/sellAds"));
    EXPECT_TRUE(w.Shown("JiaoyiMode/tipIscan"));

    Load(1, 1311);
    // The first cart already holds this good, so the second refuses it and stays empty, with its
    // good id still 0.
    EXPECT_EQ(Toasts(), std::vector<std::string>{"该商品已经装载"});
    EXPECT_TRUE(w.Shown(Cart(1) + "iconAdd"));
    EXPECT_EQ(Item(1).tempGoodid, 0);

    // A plain sale the same day is refused as the button is; the video still sells, and stamps the day.
    w.Get()->OnSellAdsReturn();
    Steps(1);
    // 10 x 150 = 1500, doubled by the video.
    EXPECT_EQ(Money(), 1000 + 3000);
    // Opened again the same day: loads are not kept, and the plain sale stays closed.
    CloseBox();
    Open();
    EXPECT_TRUE(w.Shown(Cart(0) + "iconAdd"));
    Load(0, 1311);
    EXPECT_FALSE(w.Enabled("JiaoyiMode/sellBtn"));
    EXPECT_TRUE(w.Enabled("JiaoyiMode/sellAds"));
    EXPECT_TRUE(w.Shown("JiaoyiMode/tipIscan"));
}

TEST_F(CaravanWindow, TheUpgradeTabAtLevelOneAndAtLevelFive) {
    // Each value is below its first need: 300 of 1000 reputation, 5 of 10 silver, and the 1000
    // money from the set-up against 5000. All the amounts held therefore show in red.
    SetReputation(300);
    SetSilver(5);
    Open();
    w.Tap("tabObj/tab_sz");
    EXPECT_TRUE(w.Shown("ShezhiMode"));
    EXPECT_FALSE(w.Shown("JiaoyiMode"));
    EXPECT_EQ(w.Label("ShezhiMode/lvDesc"), Desc(1, 1, 1));
    // The green numbers are what the next level adds: the load goes from 10 to 20, the reward from
    // 1 to 2.
    EXPECT_EQ(w.Label("ShezhiMode/lvInfo"),
              "满载容量：10  " + Green("+10") + "\n奖励声望：1  " + Green("+1"));
    EXPECT_EQ(w.Label("ShezhiMode/nedSw"), "1000/" + Red("300"));
    EXPECT_EQ(w.Label("ShezhiMode/nedQian"), "5000/" + Red("1000"));
    EXPECT_EQ(w.Label("ShezhiMode/nedSwmd"), "1000/" + Red("300"));
    EXPECT_EQ(w.Label("ShezhiMode/nedQianmd"), "10/" + Red("5"));
    // The buttons stay enabled although the needs are not met; a press is then answered by a box
    // that names what is short.
    EXPECT_TRUE(w.Enabled("ShezhiMode/lvupBtn"));
    EXPECT_TRUE(w.Enabled("ShezhiMode/addBtn"));
    EXPECT_EQ(w.Rows("ShezhiMode/mdList"), std::vector<std::string>{"md0"});
    EXPECT_EQ(w.Label("ShezhiMode/mdList/md0/num"), "载量：10");
    // The needs follow the player's values while the tab is shown.
    PlayerManage::QianAdd(4000);
    PlayerManage::ShengwangAdd(700);
    PlayerManage::YinziAdd(5);
    EXPECT_EQ(w.Label("ShezhiMode/nedQian"), "5000/5000");
    EXPECT_EQ(w.Label("ShezhiMode/nedSw"), "1000/1000");
    EXPECT_EQ(w.Label("ShezhiMode/nedQianmd"), "10/10");
    w.Tap("bg/closeBtn");
    EXPECT_FALSE(w.Get());

    // Level 5 and four carts are the top of both tables. There is no next step to price, so the
    // gains, needs and buttons disappear.
    SetCaravan(5, 4);
    SetStock(1111, 60);
    Open();
    w.Tap("tabObj/tab_sz");
    EXPECT_EQ(w.Label("ShezhiMode/lvDesc"), Desc(5, 4, 10));
    EXPECT_EQ(w.Label("ShezhiMode/lvInfo"), "满载容量：50  \n奖励声望：10  ");
    for (const char* hidden : {"nedSw", "nedQian", "lvupBtn", "addBtn", "nedSwmd", "nedQianmd"})
        EXPECT_FALSE(w.Shown(std::string("ShezhiMode/") + hidden)) << hidden;
    EXPECT_EQ(w.Rows("ShezhiMode/mdList"), (std::vector<std::string>{"md0", "md1", "md2", "md3"}));
    EXPECT_EQ(w.Label("ShezhiMode/mdList/md3/num"), "载量：50");
    w.Tap("tabObj/tab_jy");
    EXPECT_TRUE(w.Shown("JiaoyiMode"));
    EXPECT_EQ(w.Rows(kCarts), (std::vector<std::string>{"item0", "item1", "item2", "item3"}));
    // The last cart is used and 60 goods are in stock, so the count of 50 comes from the level's
    // load and not from the stock.
    Load(3, 1111);
    EXPECT_EQ(w.Label(Cart(3) + "count"), "50");
}

TEST_F(CaravanWindow, LevelOneToTwoByTapsAfterTheRefusals) {
    SetStock(1111, 30);
    Open();
    Load(0, 1111);
    w.Tap("tabObj/tab_sz");
    // Money is short here too, 1000 against 5000, yet the box names reputation: that need is
    // checked first. Each refusal is tested one below its limit.
    SetReputation(999);
    w.Tap("ShezhiMode/lvupBtn");
    EXPECT_EQ(Box(), "升级所需的声望不足！||确定");
    CloseBox();
    SetReputation(1000);
    SetMoney(4999);
    w.Tap("ShezhiMode/lvupBtn");
    EXPECT_EQ(Box(), "升级所需的金钱不足！||确定");
    CloseBox();
    EXPECT_EQ(CaravanRow()->lv, 1);

    // Exactly the price is enough, and it leaves 0.
    SetMoney(5000);
    h.ClearConsole();
    w.Tap("ShezhiMode/lvupBtn");
    EXPECT_EQ(Box(), "每车满载奖励声望 +2|升级成功|知道了");
    EXPECT_EQ(UiSound(), "ui_chengjiu");
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(PlayerManage::ShengwangGet(), 1000);  // reputation is a gate, not a price
    EXPECT_EQ(CaravanRow()->lv, 2);
    // In the caravan's row, jzid adds up what was spent on it, so the first level-up puts its 5000
    // there.
    EXPECT_EQ(CaravanRow()->jzid, 5000);
    EXPECT_TRUE(h.ConsoleContains("> Madui Lv:id = 8001,jzid = 5000"));
    EXPECT_TRUE(LedgerLines().empty());
    EXPECT_EQ(w.Label("ShezhiMode/lvDesc"), Desc(2, 1, 2));
    EXPECT_EQ(w.Label("ShezhiMode/lvInfo"),
              "满载容量：20  " + Green("+10") + "\n奖励声望：2  " + Green("+1"));
    // The need shown is already that of the step from level 2 to 3.
    EXPECT_EQ(w.Label("ShezhiMode/nedQian"), "20000/" + Red("0"));
    EXPECT_EQ(w.Label("ShezhiMode/mdList/md0/num"), "载量：20");
    CloseBox();
    // The carts were rebuilt empty; a cart now holds 20.
    w.Tap("tabObj/tab_jy");
    // The millet loaded at the start is gone from the cart but not from the warehouse, since
    // loading takes nothing out of stock. That is why 20 of the 30 can be loaded again below.
    EXPECT_TRUE(w.Shown(Cart(0) + "iconAdd"));
    EXPECT_FALSE(w.Enabled("JiaoyiMode/sellAds"));
    Load(0, 1111);
    EXPECT_EQ(w.Label(Cart(0) + "count"), "20");
    EXPECT_EQ(w.Label(Cart(0) + "sw/swLab"), "2");
}

TEST_F(CaravanWindow, CartsCostTenTwentyThirtySilverByTheirCountThenTheButtonGoes) {
    // Meets the reputation need of level 1 exactly and isn't spent by a purchase, so within the
    // loop only silver can cause a refusal.
    SetReputation(1000);
    Open();
    w.Tap("tabObj/tab_sz");
    const int32_t prices[] = {10, 20, 30};
    int32_t spent = 0;
    for (int32_t have = 1; have <= 3; ++have) {
        const int32_t price = prices[have - 1];
        // One silver short of the price: the refusal must leave the number of carts as it was.
        SetSilver(price - 1);
        w.Tap("ShezhiMode/addBtn");
        EXPECT_EQ(Box(), "升级所需的银两不足！||确定") << have;
        CloseBox();
        EXPECT_EQ(CaravanRow()->num, have);
        SetSilver(price);
        h.ClearConsole();
        w.Tap("ShezhiMode/addBtn");
        EXPECT_EQ(Box(), "成功新增一辆货运马车，运输队伍越来越强大了！||确定") << have;
        EXPECT_EQ(UiSound(), "ui_renwufin");
        CloseBox();
        spent += price;
        EXPECT_EQ(Silver(), 0);
        EXPECT_EQ(CaravanRow()->num, have + 1);
        // After a purchase jztime holds the number of carts owned before it, in place of the date
        // set when the row was made.
        EXPECT_EQ(std::string(CaravanRow()->jztime), std::to_string(have));
        // One silver counts as 1000 in the running total: 10, 30 and 60 silver spent give 10000,
        // 30000 and 60000.
        EXPECT_EQ(CaravanRow()->jzid, 1000 * spent);
        EXPECT_TRUE(h.ConsoleContains(",num" + std::to_string(have) + ",yinzi=" + std::to_string(price)));
        EXPECT_EQ(w.Rows("ShezhiMode/mdList").size(), static_cast<size_t>(have + 1));
        EXPECT_EQ(w.Label("ShezhiMode/lvDesc"), Desc(1, have + 1, 1));
    }
    EXPECT_FALSE(w.Shown("ShezhiMode/addBtn"));
    SetSilver(100);
    // The button is hidden now, so the handler is called directly. 100 silver would pay for any
    // cart in the price list, so it is the limit of four that stops the purchase.
    w.Get()->OnMdAddBtn();  // four is the most
    EXPECT_EQ(Silver(), 100);
    EXPECT_EQ(CaravanRow()->num, 4);
    EXPECT_EQ(w.Rows(kCarts).size(), 4u);
    EXPECT_TRUE(LedgerLines().empty());

    // The reputation gate is the next level's.
    SetCaravan(3, 2);
    SetReputation(4999);
    // The row was changed behind the open window, so it is closed and opened again before its
    // labels are read.
    w.Tap("bg/closeBtn");
    Open();
    w.Tap("tabObj/tab_sz");
    EXPECT_EQ(w.Label("ShezhiMode/nedQianmd"), "20/100");
    w.Tap("ShezhiMode/addBtn");
    EXPECT_EQ(Box(), "升级所需的声望不足！||确定");
    EXPECT_EQ(Silver(), 100);
}

TEST_F(CaravanWindow, AWindowOpenedOnACaravanDayTradesIntoTheNextDay) {
    SetStock(1111, 10);
    Open();
    // The day is judged when the window opens and not again at the sale, so the sale still goes
    // through. It stamps the new day, not the day of opening.
    PassDays(1);  // a market day now
    h.RunFrames(1);
    Load(0, 1111);
    EXPECT_TRUE(w.Enabled("JiaoyiMode/sellBtn"));
    w.Tap("JiaoyiMode/sellBtn");
    EXPECT_EQ(Money(), 1000 + 60);
    EXPECT_EQ(Stamp(), std::to_string(PlayerManage::TimeYMDInt()));
}

// ---- a sale's faults ----

TEST_F(CaravanWindow, ASaleRunsOnceWhateverIsPressedMeanwhile) {
    SetStock(1311, 30);
    Open();
    Load(0, 1311);
    w.Tap("JiaoyiMode/sellBtn");
    EXPECT_FALSE(w.Enabled("JiaoyiMode/sellBtn"));
    // TryTap may miss, as the button is disabled. The direct calls after it get past the buttons'
    // state and reach the guards in the handlers themselves.
    w.TryTap("JiaoyiMode/sellBtn");
    w.Get()->OnSellBtn();
    w.Get()->OnSellAdsReturn();
    w.Get()->OnCloseBtn();
    w.Get()->OnLvupBtn();  // the carts shown sold are not rebuilt meanwhile
    w.Get()->OnMdAddBtn();
    EXPECT_EQ(Box(), "");
    EXPECT_TRUE(w.Get());
    Steps(1);
    // One sale of 10 x 150. A second run would show in the money, the stock, the ledger or the
    // achievement count.
    EXPECT_EQ(Money(), 1000 + 1500);
    EXPECT_EQ(Stock(1311), 20);
    EXPECT_EQ(LedgerLines().size(), 1u);
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::madui), 1);
    EXPECT_EQ(Box(), "此次交易获得:\n金钱 1500\n声望 +1|交易收益|知道了");
}

TEST_F(CaravanWindow, AWindowGoneDuringTheStepsHasSoldEverythingOnce) {
    SetCaravan(1, 2);
    SetStock(1311, 30);
    SetStock(1111, 30);
    Open();
    Load(0, 1311);
    Load(1, 1111);
    const int32_t shengwang = PlayerManage::ShengwangGet();
    w.Tap("JiaoyiMode/sellBtn");
    // Shows the first cart only; the window is then destroyed while the second still waits for its
    // turn.
    h.Step(0.31);
    engine::Object::Destroy(w.Find());
    h.RunFrames(1);
    // Longer than the step that was left, so a step that survived the window would run here and
    // show up in the checks below.
    h.Step(1);
    EXPECT_FALSE(w.Get());
    EXPECT_EQ(Money(), 1000 + 1500 + 60);
    EXPECT_EQ(PlayerManage::ShengwangGet(), shengwang + 2);
    EXPECT_EQ(Stock(1311), 20);
    EXPECT_EQ(Stock(1111), 20);
    // Both carts, 1500 and 60, are in one line because the whole sale was booked at the press. The
    // result box belongs to the steps and so never comes.
    EXPECT_EQ(LedgerLines(), std::vector<std::string>{"收货订单:|1|1560|1|8"});
    EXPECT_EQ(Box(), "");
}

TEST_F(CaravanWindow, ACartSellsAtMostTheStockLeft) {
    Price(1311, 100);
    SetStock(1311, 30);
    Wear(ZbType::maozi, 11003);
    Wear(ZbType::wuqi, 41003);
    Open();
    Load(0, 1311, 0.8f);
    // The cart still says 10. The sale counts the stock again and takes 6: 6 x 80 x 110 / 100 =
    // 528. With 6 of 10 the cart no longer counts as full, hence the "+0" in the box.
    SetStock(1311, 6);  // sold elsewhere while the window was open
    w.Tap("JiaoyiMode/sellBtn");
    EXPECT_EQ(w.Label(Cart(0) + "count"), "6");
    EXPECT_EQ(Money(), 1000 + 528);
    EXPECT_EQ(Stock(1311), 0);
    Steps(1);
    EXPECT_EQ(Box(), "此次交易获得:\n金钱 528\n声望 +0|交易收益|知道了");

    // A cart whose good is gone sells nothing: with no other cart there is nothing to sell.
    CloseBox();
    // The sale above stamped today, which would close the plain sale, so the stamp is moved back
    // to yesterday first.
    SaleOpenToday();
    SetStock(1311, 10);
    Open();
    Load(0, 1311);
    SetStock(1311, 0);
    w.Tap("JiaoyiMode/sellBtn");
    ASSERT_FALSE(Toasts().empty());
    EXPECT_EQ(Toasts().back(), "请选择出售的货物");
    EXPECT_EQ(Money(), 1528);
    EXPECT_EQ(Stamp(), std::to_string(PlayerManage::TimeYMDInt() - 1));  // no sale, no stamp
    EXPECT_TRUE(w.Enabled("bg/closeBtn"));
}

TEST_F(CaravanWindow, ASaleTheMoneyOrTheSaveCannotTakeChangesNothing) {
    SetStock(1311, 30);
    Open();
    Load(0, 1311);
    // The sale would pay 1500, which is 500 more than an int32_t can still take here. It is
    // refused as a whole rather than paid in part, so the goods stay too.
    SetMoney(std::numeric_limits<int32_t>::max() - 1000);
    // Empties the log so that the message found can only come from this press.
    h.ClearConsole();
    w.Tap("JiaoyiMode/sellBtn");
    EXPECT_TRUE(h.ConsoleContains("交易被拒绝"));
    EXPECT_EQ(Money(), std::numeric_limits<int32_t>::max() - 1000);
    EXPECT_EQ(Stock(1311), 30);
    EXPECT_TRUE(LedgerLines().empty());
    EXPECT_TRUE(w.Enabled("JiaoyiMode/sellBtn"));

    // The ledger line cannot be written: nothing of the sale stays, the window stays usable.
    SetMoney(1000);
    // The hook sees the text of each statement and makes it fail by returning true. Only the
    // ledger's table is hit, so the sale's other writes could succeed and have to be undone for
    // the old values to remain.
    GameDBManager::Instance().StepFault = [](std::string_view sql) {
        return sql.find("table_zhangmu") != std::string_view::npos;
    };
    w.Tap("JiaoyiMode/sellBtn");
    EXPECT_EQ(Money(), 1000);
    EXPECT_EQ(Stock(1311), 30);
    EXPECT_EQ(Stamp(), std::to_string(PlayerManage::TimeYMDInt() - 1));
    EXPECT_TRUE(w.Enabled("JiaoyiMode/sellBtn"));
    EXPECT_TRUE(w.Enabled("bg/closeBtn"));
    EXPECT_EQ(window_test::MessageBox(h), UIAlertPanel::SaveFailedText + "||确定");
    ASSERT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
    GameDBManager::Instance().StepFault = nullptr;
    // The same window sells without a new load: the failed attempt kept the cart's 10 goods, and
    // 1000 + 1500 = 2500.
    w.Tap("JiaoyiMode/sellBtn");
    EXPECT_EQ(Money(), 2500);
    EXPECT_EQ(Stock(1311), 20);
}

TEST_F(CaravanWindow, ADamagedCaravanRowReadsInRangeAndLevelsFromWhatItShows) {
    struct Case {
        int32_t lv, num, shownLv, carts;
    };
    // Stored values are pulled into 1 to 5 levels and 1 to 4 carts: level 9 shows as 5, 7 carts as
    // 4, and zero or negative values as 1.
    for (const Case& c : {Case{9, 0, 5, 1}, Case{0, 7, 1, 4}, Case{-2, -1, 1, 1}}) {
        SetCaravan(c.lv, c.num);
        Open();
        EXPECT_EQ(w.Rows(kCarts).size(), static_cast<size_t>(c.carts)) << c.lv;
        w.Tap("tabObj/tab_sz");
        EXPECT_EQ(w.Label("ShezhiMode/lvDesc"), Desc(c.shownLv, c.carts, c.shownLv == 5 ? 10 : 1)) << c.lv;
        EXPECT_EQ(w.Shown("ShezhiMode/addBtn"), c.carts <= 3) << c.lv;
        w.Tap("bg/closeBtn");
    }
    // From a stored level 0 shown as 1, a level-up makes it 2.
    SetCaravan(0, 1);
    SetReputation(1000);
    SetMoney(5000);
    Open();
    w.Tap("tabObj/tab_sz");
    w.Tap("ShezhiMode/lvupBtn");
    // The stored 0 is raised to 1 before the level is added, and the price taken is that of level
    // 1, 5000.
    EXPECT_EQ(CaravanRow()->lv, 2);
    EXPECT_EQ(Money(), 0);
}

TEST_F(CaravanWindow, TheCaravanRowIsMadeOnceAndCountsAsNoBuilding) {
    ASSERT_FALSE(CaravanRow());
    // Assets and building counts are taken before the row exists, so a caravan counted as a
    // building would make the later values differ.
    const int32_t assets = GameManage::ZichangAll();
    std::vector<int32_t> families;
    // JianzhuNum takes the building id without its last digit, so a family whose levels share that
    // prefix is simply counted more than once. Both lists are built the same way and stay
    // comparable.
    for (const auto& b : BaseJianzhuList::GetAllItems())
        families.push_back(JianzhuManage::JianzhuNum(b->id / 10));
    Open();
    auto row = CaravanRow();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->jzid, 0);
    EXPECT_EQ(row->lv, 1);
    EXPECT_EQ(row->num, 1);
    EXPECT_EQ(std::string(row->jztime), std::to_string(PlayerManage::TimeYMDInt()));
    // Its running total after levels and carts (a multiple of 5000) falls in no building family.
    row->jzid = 25000;
    row->SaveData();
    EXPECT_EQ(GameManage::ZichangAll(), assets);
    std::vector<int32_t> after;
    for (const auto& b : BaseJianzhuList::GetAllItems())
        after.push_back(JianzhuManage::JianzhuNum(b->id / 10));
    EXPECT_EQ(after, families);
}

// ---- in the running town ----

using CaravanTown = town_test::TownFixture;

// On a caravan day: tap the caravan, a cart, a good in the warehouse, and sell; the money, the box, the
// ledger window's line, the caravan gone and back at the main screen's next tick.
TEST_F(CaravanTown, LoadACartAndSellOnACaravanDay) {
    StartGameAtDay(1);
    NewTown();
    SetMoney(1000);
    SetStamp(CostData::KEY_Madui, std::to_string(PlayerManage::TimeYMDInt() - 1));
    // Called with a number, this fills the warehouse instead of reading it. Twelve are enough for
    // a full cart of 10 and leave 2 to check after the sale.
    Stock(1311, 12);
    auto* screen = h.Find("Canvas/UIMainPanel")->GetComponent<UIMainPanel>();
    screen->UIUpdateDay({});  // the main screen's day tick shows the caravan
    JianzhuManage& town = *JianzhuManage::Instance;
    ASSERT_TRUE(town.maduiObj->activeSelf());
    const std::string caravan = "SceneManage/JianzhuMode/madui";
    // The town is wider than the view, so the camera is moved to the caravan's x; the following
    // frame puts this into effect before the tap.
    engine::Camera::main()->transform()->SetPosition({h.Find(caravan)->transform()->position().x, 0, -10});
    h.RunFrames(1);
    ASSERT_TRUE(h.Tap(caravan)) << h.TapMiss();
    h.RunFrames(1);
    // Only wraps the window that the tap on the caravan has opened; unlike in the tests above,
    // nothing is opened through the UIManager here.
    window_test::Window<UIMaduiPanel> w(h);
    ASSERT_TRUE(w.Get());
    // Fixes the factor drawn at opening. 0.7f x 150 gives 105 in single precision, and with
    // nothing worn there is no bonus on top.
    w.Get()->itemls[0]->qianRan = 0.7f;
    w.Tap(Cart(0) + "iconbg");
    ASSERT_TRUE(h.Tap(kPick + "1311")) << h.TapMiss();
    h.RunFrames(1);
    EXPECT_EQ(w.Label(Cart(0) + "qian/qianLab"), "1050");  // 10 x 105
    w.Tap("JiaoyiMode/sellBtn");
    h.Step(0.31);
    h.RunFrames(1);
    EXPECT_EQ(Box(), "此次交易获得:\n金钱 1050\n声望 +1|交易收益|知道了");
    EXPECT_EQ(PlayerManage::Qian, 2050);
    EXPECT_EQ(UICangkuManage::GoodNum(1311), 2);
    EXPECT_FALSE(w.Get());
    EXPECT_FALSE(town.maduiObj->activeSelf());
    // The result box has to be confirmed first, as a player would do before opening the ledger.
    ASSERT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();

    UIManager::Instance->OnZhangmuPanel();
    h.RunFrames(1);
    const std::string line = "Canvas/UIZhangmuPanel/jiesuanMode/Scroll View/Viewport/Content/item_1/";
    EXPECT_EQ(h.LabelText(line + "nameLab"), "收货订单:");
    EXPECT_EQ(h.LabelText(line + "qianLab"), "<color=#aa0000>+1050</color>");
    // It is still the same caravan day, so the day tick shows the caravan again even though
    // today's plain sale is used up.
    screen->UIUpdateDay({});
    EXPECT_TRUE(town.maduiObj->activeSelf());
}

}  // namespace
}  // namespace shell_test

/*
 * Plays the dock window in the running town with taps and frames, then compares what the player
 * sees with what was stored. An opening reads the trade row: an ended or unreadable cycle brings
 * new orders, a running one keeps the old. A press on a cell delivers that order, changing goods,
 * money, ledger, loaded flag and counter together, and the ok button sails once nothing is left to
 * load. The device clock decides when delivery is allowed, and a timer redraws the time label.
 * Orders must be stored before Open(), while stock and money may change under the open window,
 * since a press reads them afresh.
 */
#include "GameScript/UI/JiaoyiPanel/UIJiaoyiPanel.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Common/DataBase/GameDBManager.h"
#include "Common/DataBase/GameData/TableBasedata/TableBasedataData.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableJiaoyi/TableJiaoyiList.h"
#include "Common/DataBase/GameData/TableRenwu/TableRenwuList.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "ConstSystem/TimerTypeManager.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/UI/Ads/AdsTaptap.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/JiaoyiPanel/UIJiaoyiManage.h"
#include "GameScript/UI/JuesePanel/UIJueseManage.h"
#include "GameScript/UI/MainPanel/UIMainPanel.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/RenwuPanel/UIRenwuManage.h"
#include "GameScript/UI/UIManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Parse.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "platform/Ads.h"
#include "tests/platform/PlatformTestSupport.h"
#include "tests/support/game/TownFixture.h"
#include "tests/support/game/WindowDriver.h"

namespace town_test {
namespace {

using window_test::Money;
using window_test::SetMoney;
using window_test::SetStock;

// The path ends in a slash so that a child's name can be appended, as in Cell(0) + "count". Taps
// and state checks also take it as it is, for the cell itself.
std::string Cell(int i) {
    return "list/item_" + std::to_string(i) + "/";
}
std::string Green(const std::string& t) {
    return UITools::FontColor(t, "g");
}
std::string Red(const std::string& t) {
    return UITools::FontColor(t, "r");
}

// The dock in the running town: four industries on the plots, so its opener lets it open.
class Dock : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        // Four industries offer four goods, one more than an order list needs, so a draw here
        // leaves no line without a good.
        for (int32_t id = 1; id <= 4; ++id) SetPlot(id, 100 + id);  // grass, millet, wheat, greens
        SetMoney(1000);
    }

    // The dock building's tap in the town.
    void TapDock() {
        // The camera is centred on the building first, since a tap can only hit what is on the
        // screen, and a frame runs before the tap so that the move has taken effect.
        engine::GameObject* dock = h.Find("SceneManage/JianzhuMode/matou");
        ASSERT_TRUE(dock);
        engine::Camera::main()->transform()->SetPosition({dock->transform()->position().x, 0, -10});
        h.RunFrames(1);
        EXPECT_TRUE(h.Tap("SceneManage/JianzhuMode/matou")) << h.TapMiss();
        h.RunFrames(1);
    }
    UIJiaoyiPanel* Open() {
        // Opening goes through the building's own tap handler, so the checks and the draw that
        // come with it run as they do in play. The result is null when the window did not open,
        // hence the ASSERT_TRUE around the calls.
        return w.Open([this] { TapDock(); });
    }
    // The dock row as given: its three lines, their loaded flags, a cycle begun that long ago.
    void SetOrders(const std::array<std::string, 3>& items, const std::array<int32_t, 3>& states,
                   int64_t startedAgo) {
        // Only the stored row is written, not the static needGood arrays; the next opening brings
        // the two together. A startedAgo of 1800 or more would make that opening replace these
        // orders.
        auto row = UIJiaoyiManage::GetJiaoyiDb();
        row->item1 = items[0];
        row->item2 = items[1];
        row->item3 = items[2];
        row->state1 = states[0];
        row->state2 = states[1];
        row->state3 = states[2];
        row->startime = std::to_string(Now() - startedAgo);
        row->limtime = "1800";
        row->SaveData();
    }
    // Rice, millet and greens, nothing loaded, the ship in port for 1100 more seconds.
    void RiceOrders() { SetOrders({"1131,8,980", "1111,5,30", "1121,5,45"}, {0, 0, 0}, 700); }
    // Equipping needs the id of the stock row, not of the good, so one piece is added to the stock
    // and its row is then looked up.
    static void Wear(ZbType slot, int32_t goodid) {
        UICangkuManage::GoodAdd(goodid, 1, false);
        for (const auto& row : TableCangkuList::GetAllItems())
            if (row->goodid == goodid) UIJueseManage::ZbSave(static_cast<int32_t>(slot), row->id);
    }
    static std::string LastLedgerLine() {
        auto l = TableZhangmuList::LastItem();
        if (!l) return "";
        // Joins text, direction, amount, state and type, so that one comparison covers the whole
        // entry, for example "码头订单:大米 8个|1|980|1|5". An empty ledger gives an empty string.
        return std::string(l->cont) + "|" + std::to_string(l->inout) + "|" + std::to_string(l->qian) + "|" +
               std::to_string(l->state) + "|" + std::to_string(l->type);
    }
    static int32_t Silver() { return PlayerManage::GetBasedataData(PlayerManage::BKEY_yinzi)->intval; }
    static std::shared_ptr<TableJiaoyiData> Row() { return TableJiaoyiList::GetItemById(1); }
    void CloseBox() {
        // Without a box there is nothing to tap, so the call is harmless after a step that may not
        // have raised one.
        if (Box().empty()) return;
        EXPECT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
        h.RunFrames(1);
    }
    bool Ticking() const {
        UIJiaoyiPanel* p = w.Get();
        // Looks for this panel's own InfoUpdate in the timer manager. A timer left behind by a
        // closed window would be found too, which is what the closing checks depend on.
        return p && TimerTypeManager::Instance->Has(TimerAction(p, &UIJiaoyiPanel::InfoUpdate));
    }
    // The main screen's dock marker after a day tick.
    std::string Marker() {
        // The marker is refreshed by the day tick and not by the clock, so the tick is called by
        // hand before the label is read.
        UIMainPanel::Instance->UIUpdateDay({});
        JianzhuManage* town = JianzhuManage::Instance.get();
        return town->tipmtCav->activeSelf() ? town->tipMtLab->text() : "hidden";
    }

    window_test::Window<UIJiaoyiPanel> w{h};
};

TEST_F(Dock, PlayedByTapsWaitOutTheShipLoadEveryOrderAndSail) {
    // Fixes both draws of this test, the one at the opening and the one after sailing. An order
    // asks for at most 14 pieces, so 20 of each good cover whatever is drawn.
    engine::Random::InitState(11);
    for (int32_t good : {1100, 1111, 1112, 1121}) SetStock(good, 20);
    UIMainPanel::Instance->LoadStarData();  // the marker counts the industries at the load
    const int32_t silver = Silver();
    auto task = std::make_shared<TableRenwuData>();  // today's dock task
    task->id = 0;
    task->rwid = static_cast<int32_t>(RenwuId::matou);
    task->SaveData();

    ASSERT_TRUE(Open());
    EXPECT_EQ(SoundManager::Instance->normalSource->clip()->name, "jz_matou");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"已获得新订单"});
    // The timer has not fired yet, so the label still holds its waiting text; the first second
    // replaces it.
    EXPECT_EQ(w.Label("timeTips"), "计算行程中...");
    EXPECT_EQ(w.Label("tipdown"), "提示：修建【桥梁】可以缩短船舶返航时间\n新订单可以即刻发货。");
    EXPECT_EQ(w.Label("desc"),
              "限定时间内满足订单需求，成功后获得奖励银两。\n角色装备加成：交易价格上涨" + Red("0") + "%");
    EXPECT_EQ(w.Rows("list"), (std::vector<std::string>{"item_0", "item_1", "item_2"}));
    // These are copies, because sailing draws again and overwrites the static arrays while the old
    // orders are still needed for comparison.
    const auto goods = UIJiaoyiManage::needGoodlist;
    const auto nums = UIJiaoyiManage::needGoodNum;
    const auto rewards = UIJiaoyiManage::needGoodQian;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w.Label(Cell(i) + "count"), "20/" + std::to_string(nums[i])) << i;
        EXPECT_EQ(w.Label(Cell(i) + "qian/qianLab"), std::to_string(rewards[i])) << i;
    }
    EXPECT_FALSE(w.Enabled("okBtn"));
    EXPECT_EQ(w.Label("okBtn/okLab"), "装货");

    Seconds(1);
    // One second of the 600 s trip has passed, so 599 s remain, shown as 9 minutes 59.
    EXPECT_EQ(w.Label("timeTips"), "运输途中...\n返回时间：" + Green("9分 59秒"));
    EXPECT_EQ(Marker(), "9分 59秒");
    w.Tap(Cell(0));
    EXPECT_EQ(Toasts().back(), "商船返回途中，无法交易！");
    EXPECT_EQ(Money(), 1000);

    Seconds(599);  // the ship is back
    // Position 600 is the first second in port. What remains of the cycle is 1800 - 600 = 1200 s,
    // and the seconds part is left out when it is zero.
    EXPECT_EQ(w.Label("timeTips"), "交易剩余时间：" + Red("20分 "));
    EXPECT_EQ(Marker(), "装船啦！");
    int32_t money = 1000;
    for (int i = 0; i < 3; ++i) {
        w.Tap(Cell(i));
        // No equipment is worn, so the pay equals the reward shown in the cell.
        money += rewards[i];
        const std::string name = UICangkuManage::GoodName(goods[i]);
        EXPECT_EQ(Box(), std::to_string(nums[i]) + "吨" + name + "交易成功，获得 +" +
                             std::to_string(rewards[i]) + "铜钱。\n角色装备加成：↑0%||确定");
        EXPECT_EQ(Money(), money);
        EXPECT_EQ(window_test::Stock(goods[i]), 20 - nums[i]);
        EXPECT_EQ(LastLedgerLine(), "码头订单:" + name + " " + std::to_string(nums[i]) + "个|1|" +
                                        std::to_string(rewards[i]) + "|1|5");
        EXPECT_TRUE(w.Shown(Cell(i) + "icon_fin"));
        EXPECT_FALSE(w.Shown(Cell(i) + "icon"));
        // A delivered cell is switched off, so the same order cannot be paid twice.
        EXPECT_FALSE(w.Enabled(Cell(i)));
        CloseBox();
    }
    EXPECT_EQ(BasedataManage::TJNum(Tongji::matou), 3);
    EXPECT_TRUE(w.Enabled("okBtn"));
    EXPECT_EQ(w.Label("okBtn/okLab"), "启航");

    w.Tap("okBtn");
    // Box() joins text, title and button with bars; the delivery boxes above have no title, hence
    // their double bar.
    EXPECT_EQ(Box(), "码头订单完成\n奖励银两" + Red("+2") + "|交易成功|知道了");
    EXPECT_EQ(Silver(), silver + 2);
    EXPECT_FALSE(w.Shown());
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::matou), 1);
    EXPECT_EQ(TableRenwuList::GetItemById(0)->ing, 1);
    EXPECT_EQ(BasedataManage::TJNum(Tongji::matoufin), 1);
    // Sailing draws at once and does not wait for the old cycle to end. The goods differ from the
    // first list because the generator has moved on from the seed.
    EXPECT_EQ(std::string(Row()->startime), std::to_string(Now()));  // new orders, the ship away
    EXPECT_EQ(Row()->state1 + Row()->state2 + Row()->state3, 0);
    EXPECT_NE(UIJiaoyiManage::needGoodlist, goods);
    CloseBox();
    // The new cycle has just begun, so the whole trip of 600 s lies ahead again.
    EXPECT_EQ(Marker(), "10分 ");

    // The ledger window lists the first delivery.
    UIManager::Instance->OnZhangmuPanel();
    h.RunFrames(1);
    // Entries are kept in the order they were written, so the front one belongs to the first cell.
    // Its id is part of the row's path in the window.
    const auto first = TableZhangmuList::GetAllItems().front();
    const std::string line = "Canvas/UIZhangmuPanel/jiesuanMode/Scroll View/Viewport/Content/item_" +
                             std::to_string(first->id) + "/";
    EXPECT_EQ(h.LabelText(line + "nameLab"),
              "码头订单:" + UICangkuManage::GoodName(goods[0]) + " " + std::to_string(nums[0]) + "个");
}

// One case of the pay test. The name becomes part of the test's name, where GoogleTest accepts
// only letters, digits and underscores.
struct Bonus {
    const char* name;
    int32_t ring;  // 0: none worn
    int32_t pay;
    const char* shown;
};
class DockPay : public Dock, public ::testing::WithParamInterface<Bonus> {};

TEST_P(DockPay, EightRiceAtNineHundredEightyPayTheRingsBonus) {
    const Bonus& b = GetParam();
    if (b.ring) Wear(ZbType::jiezhi, b.ring);
    RiceOrders();
    // Stock matches the order exactly, so the press must accept equality and leave 0.
    SetStock(1131, 8);
    ASSERT_TRUE(Open());
    EXPECT_EQ(w.Label(Cell(0) + "qian/qianLab"), "980");  // the cell shows the reward without the bonus
    EXPECT_EQ(w.Label(Cell(0) + "count"), "8/8");
    w.Tap(Cell(0));
    EXPECT_EQ(Box(), std::string("8吨大米交易成功，获得 +") + std::to_string(b.pay) +
                         "铜钱。\n角色装备加成：" + b.shown + "||确定");
    // With the ring 10% of 980, which is 98, is added and 1078 is paid.
    EXPECT_EQ(Money(), 1000 + b.pay);
    EXPECT_EQ(window_test::Stock(1131), 0);
    EXPECT_EQ(LastLedgerLine(), "码头订单:大米 8个|1|" + std::to_string(b.pay) + "|1|5");
    EXPECT_EQ(Row()->state1, 1);
    // The stored line keeps the plain reward. The bonus is worked out at the press, so what is
    // worn then counts and not what was worn at the draw.
    EXPECT_EQ(std::string(Row()->item1), "1131,8,980");
}

INSTANTIATE_TEST_SUITE_P(Dock, DockPay,
                         ::testing::Values(Bonus{"TenPercentRing", 51006, 1078, "↑10%"},
                                           Bonus{"NothingWorn", 0, 980, "↑0%"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Dock, WithATwentyPercentBridgeTheShipIsAwayFourHundredEightySecondsOfEachCycle) {
    UIChengjiuManage::IngUpdate(ChengjiuId::gdqiao, 2);  // stone bridge
    SetOrders({"1131,8,980", "1111,5,30", "1121,5,45"}, {0, 0, 0}, 100);
    SetStock(1131, 8);
    ASSERT_TRUE(Open());
    EXPECT_EQ(w.Label("tipdown"), "提示：当前船舶返航时间缩短" + Red("20") + "%\n新订单可以即刻发货。");
    EXPECT_EQ(std::string(Row()->item1), "1131,8,980");  // the cycle runs: no new orders
    Seconds(1);
    // The cycle is at second 101, so 480 - 101 = 379 s remain, or 6 minutes 19.
    EXPECT_EQ(w.Label("timeTips"), "运输途中...\n返回时间：" + Green("6分 19秒"));
    EXPECT_TRUE(w.Enabled("notTog"));
    w.Tap(Cell(0));
    EXPECT_EQ(Toasts().back(), "商船返回途中，无法交易！");
    EXPECT_EQ(window_test::Stock(1131), 8);

    w.Tap("notTog");  // the notice plays its sound and does nothing else
    EXPECT_EQ(SoundManager::Instance->uiSource->clip()->name, "ui_lock");

    Seconds(379);  // 480 s into the cycle
    // 101 + 379 = 480 brings the ship in, which leaves 1800 - 480 = 1320 s, or 22 minutes, to
    // trade. The notice over the cells is off from here on.
    EXPECT_EQ(w.Label("timeTips"), "交易剩余时间：" + Red("22分 "));
    EXPECT_FALSE(w.Enabled("notTog"));
    // The display keeps cycling while the window stays open: 1900 s in, the ship is away again.
    h.AdvanceDevice(1419);
    Seconds(1);
    EXPECT_EQ(w.Label("timeTips"), "运输途中...\n返回时间：" + Green("6分 20秒"));
    EXPECT_EQ(std::string(Row()->item1), "1131,8,980");  // replaced only at the next opening or load
}

TEST_F(Dock, AnOpeningASecondBeforeTheCycleEndsKeepsTheOrdersOneAfterDrawsNewOnes) {
    // At 1799 of 1800 s the cycle is still running. The first line is stored as loaded to show
    // that a kept list keeps its flags too.
    SetOrders({"1131,8,980", "1111,5,30", "1121,5,45"}, {1, 0, 0}, 1799);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(w.Shown(Cell(0) + "icon_fin"));
    EXPECT_FALSE(w.Shown(Cell(0) + "count"));
    EXPECT_FALSE(w.Shown(Cell(0) + "qian"));
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::adsnext), 0);
    EXPECT_TRUE(Toasts().empty());
    w.Tap("bg/closeBtn");
    EXPECT_FALSE(w.Shown());

    h.AdvanceDevice(1);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"已获得新订单"});
    // The counter rises only when an opening replaces orders whose time was up; the opening before
    // left it at 0.
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::adsnext), 1);
    EXPECT_EQ(std::string(Row()->startime), std::to_string(Now()));
    EXPECT_EQ(Row()->state1 + Row()->state2 + Row()->state3, 0);
    EXPECT_FALSE(w.Shown(Cell(0) + "icon_fin"));
    Seconds(1);
    EXPECT_EQ(w.Label("timeTips"), "运输途中...\n返回时间：" + Green("9分 59秒"));
}

TEST_F(Dock, AVideoWatchedFromTheDockBringsOrdersWithTheShipInPortAndTwentyMinutesToTrade) {
    ASSERT_TRUE(Open());  // the ship away with new orders
    // With no row stored, the first draw counts as an expiry as well. This 1 is the baseline for
    // the check at the end.
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::adsnext), 1);
    // The video loads in the background, and the button can show it only once it is ready, so
    // frames run until then.
    ASSERT_TRUE(platform_test::RunUntil(h, [] {
        return AdsTaptap::Instance->_tapRewardAd &&
               AdsTaptap::Instance->_tapRewardAd->state() == platform::RewardVideo::State::Loaded;
    }));
    const std::string drawn = Row()->startime;
    w.Tap("nextBtn");
    EXPECT_FALSE(w.Shown());
    // The type is noted before the video plays, so that the reward can be matched to the dock
    // although its window is already closed.
    EXPECT_EQ(AdsTaptap::Instance->adstypeget, AdsType::JiaoyiNext);
    platform_test::RunFor(h, 5.5);
    platform_test::Tap(h, platform_test::OverlayChild("closeBtn"));
    h.RunFrames(1);
    EXPECT_NE(std::string(Row()->startime), drawn);
    EXPECT_EQ(UIJiaoyiManage::MatouNotiTime(), 0);
    EXPECT_EQ(Toasts().back(), "已获得新订单");
    ASSERT_TRUE(Open());
    Seconds(1);
    // The cycle began a ship's trip before the reward, a few seconds ago.
    const int64_t pos = Now() - engine::ParseInt<int64_t>(std::string(Row()->startime));
    // The start lies 600 s before the reward and at least one second has been played since. The
    // upper bound leaves room for the frames in between, so the label is compared with the
    // measured position and not with a fixed text.
    EXPECT_GE(pos, 601);
    EXPECT_LE(pos, 605);
    EXPECT_EQ(w.Label("timeTips"), "交易剩余时间：" + Red(GameManage::TimeShijianZh(1800 - pos)));
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::adsnext), 1);  // the video's draw is no expiry
}

TEST_F(Dock, StockThatFellWhileTheWindowWasOpenIsCheckedAtThePress) {
    RiceOrders();
    // Enough stock at the opening makes the cell look deliverable, so the press has to notice the
    // change by itself.
    SetStock(1131, 8);
    ASSERT_TRUE(Open());
    SetStock(1131, 5);  // labourers used rice meanwhile
    w.Tap(Cell(0));
    EXPECT_EQ(Toasts().back(), "所需数量不足");
    EXPECT_EQ(Box(), "");
    EXPECT_EQ(Money(), 1000);
    EXPECT_EQ(window_test::Stock(1131), 5);
    EXPECT_EQ(Row()->state1, 0);
    // The refused press also refreshes the cell, which now shows the 5 in the colour for too
    // little.
    EXPECT_EQ(w.Label(Cell(0) + "count"), "<color=#cc0000>5</color>/8");  // the list is drawn again
    EXPECT_EQ(TableZhangmuList::LastItem(), nullptr);
    w.Tap(Cell(0));  // the short cell says so itself
    EXPECT_EQ(Toasts().back(), "所需数量不足");
}

TEST_F(Dock, APayTheMoneyCannotTakeIsRefusedBeforeAnyGoodsLeave) {
    const int32_t max = std::numeric_limits<int32_t>::max();
    // 980 more would pass the int32_t limit by 480. The check has to come before the goods are
    // taken, otherwise the rice would be gone without pay.
    SetMoney(max - 500);
    RiceOrders();
    SetStock(1131, 8);
    ASSERT_TRUE(Open());
    w.Tap(Cell(0));
    EXPECT_EQ(Box(), "");
    EXPECT_EQ(Money(), max - 500);
    EXPECT_EQ(window_test::Stock(1131), 8);
    EXPECT_EQ(Row()->state1, 0);
    EXPECT_EQ(TableZhangmuList::LastItem(), nullptr);
    // What still fits is taken.
    SetMoney(max - 980);
    w.Tap(Cell(0));
    EXPECT_EQ(Money(), max);
    EXPECT_EQ(PlayerManage::CanTake(1), false);
    EXPECT_EQ(PlayerManage::CanTake(0), true);
    EXPECT_EQ(PlayerManage::CanTake(-1), false);
}

TEST_F(Dock, ALoadWhoseSaveFailsAtAnyOfItsWritesChangesNothingAndARetryLoads) {
    RiceOrders();
    SetStock(1131, 8);
    ASSERT_TRUE(Open());
    // One delivery touches stock, money, the order's row, the ledger and the counters. Each round
    // makes another of these fail and expects the four others to be undone with it.
    for (const char* table :
         {"table_cangku", "table_play", "table_jiaoyi", "table_zhangmu", "table_basedata"}) {
        int failed = 0;
        // The hook sees each statement's text and returns true to make it fail. The count proves
        // that the delivery reached the table, since a round that never touched it would otherwise
        // prove nothing.
        GameDBManager::Instance().StepFault = [table, &failed](std::string_view sql) {
            failed += sql.find(table) != std::string_view::npos ? 1 : 0;
            return sql.find(table) != std::string_view::npos;
        };
        w.Tap(Cell(0));
        // Has to be cleared inside the round: the hook holds a reference to this round's counter
        // and would also break the reads and taps that follow.
        GameDBManager::Instance().StepFault = nullptr;
        EXPECT_GT(failed, 0) << table;
        // No success box; the save-failure box once for the whole run of failures.
        EXPECT_EQ(Box(), std::string(table) == "table_cangku" ? UIAlertPanel::SaveFailedText + "||确定" : "")
            << table;
        if (!Box().empty()) {
            ASSERT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
        }
        EXPECT_EQ(Money(), 1000) << table;
        EXPECT_EQ(window_test::Stock(1131), 8) << table;
        EXPECT_EQ(Row()->state1, 0) << table;
        EXPECT_EQ(TableZhangmuList::LastItem(), nullptr) << table;
        EXPECT_EQ(BasedataManage::TJNum(Tongji::matou), 0) << table;
        // The cell must still offer the order, or the player could not try again.
        EXPECT_EQ(w.Label(Cell(0) + "count"), "8/8") << table;
    }
    w.Tap(Cell(0));
    EXPECT_EQ(Money(), 1980);
    EXPECT_EQ(window_test::Stock(1131), 0);
    EXPECT_EQ(Row()->state1, 1);
}

TEST_F(Dock, ALineWithoutAGoodShowsLoadedAndSailingNeedsARealOrder) {
    SetOrders({"1131,8,980", "0,0,0", "0,0,0"}, {0, 1, 1}, 700);  // one good left to the draw
    SetStock(1131, 8);
    ASSERT_TRUE(Open());
    for (int i : {1, 2}) {
        EXPECT_FALSE(w.Shown(Cell(i) + "icon")) << i;
        EXPECT_FALSE(w.Shown(Cell(i) + "qian")) << i;
        EXPECT_TRUE(w.Shown(Cell(i) + "icon_fin")) << i;
        EXPECT_FALSE(w.Enabled(Cell(i))) << i;
    }
    EXPECT_EQ(w.Label("okBtn/okLab"), "装货");
    // This is the only real order, so its delivery alone turns the button from loading to sailing.
    w.Tap(Cell(0));
    CloseBox();
    EXPECT_EQ(w.Label("okBtn/okLab"), "启航");
    const int32_t silver = Silver();
    w.Tap("okBtn");
    EXPECT_EQ(Silver(), silver + 2);
    // The box has to be gone here, because the empty Box() below is meant to show that the second
    // attempt raised none.
    CloseBox();

    // No good at all: the ship never sails for silver, whatever is pressed.
    SetOrders({"0,0,0", "0,0,0", "0,0,0"}, {1, 1, 1}, 700);
    ASSERT_TRUE(Open());
    EXPECT_FALSE(w.Enabled("okBtn"));
    // The button is disabled and a tap would not get through, so the handler is called directly to
    // show that it refuses on its own.
    w.Get()->OnOkBtn();
    h.RunFrames(1);
    EXPECT_EQ(Silver(), silver + 2);
    EXPECT_EQ(Box(), "");
    EXPECT_FALSE(w.Shown());  // it closes in every case
}

TEST_F(Dock, ADamagedStartTimeCountsAsNoOrdersAndTheOpeningDraws) {
    // A start of now would keep these orders and leave the ship away for 600 s. The damaged text
    // alone is therefore what brings the 0 and the new draw below.
    SetOrders({"1131,8,980", "1111,5,30", "1121,5,45"}, {0, 0, 0}, 0);
    auto row = Row();
    row->startime = "12ab";
    row->SaveData();
    EXPECT_EQ(UIJiaoyiManage::MatouNotiTime(), 0);
    ASSERT_TRUE(Open());
    EXPECT_EQ(std::string(Row()->startime), std::to_string(Now()));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"已获得新订单"});
}

TEST_F(Dock, TheTimerEndsWithEveryWayOutAndAPressActsOnceAfterThreeOpenings) {
    RiceOrders();
    // Far more than one order needs, so a handler that ran twice would not be stopped by a lack of
    // rice.
    SetStock(1131, 30);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Open());
        EXPECT_TRUE(Ticking());
        w.Tap("bg/closeBtn");
        EXPECT_FALSE(w.Shown());
        EXPECT_FALSE(Ticking());
    }
    UIJiaoyiPanel* p = w.Get();
    // Were the listeners added at each opening and not removed, three would be counted here and
    // one press would act three times.
    EXPECT_EQ(p->okBtn->onClick.listenerCount(), 1);
    EXPECT_EQ(p->closeBtn->onClick.listenerCount(), 1);
    EXPECT_EQ(p->nextBtn->onClick.listenerCount(), 1);
    EXPECT_EQ(p->notTog->onValueChanged.listenerCount(), 1);
    ASSERT_TRUE(Open());
    w.Tap(Cell(0));
    EXPECT_EQ(Money(), 1980);  // one delivery, once
    // One delivery takes 8 of the 30 and leaves 22; a second would leave 14.
    EXPECT_EQ(window_test::Stock(1131), 22);
    CloseBox();

    // The video button closes the window, so does sailing, so does anything that hides it.
    w.Tap("nextBtn");
    EXPECT_FALSE(w.Shown());
    EXPECT_FALSE(Ticking());
    // All three lines are stored as loaded, so the ok button can be pressed without any delivery.
    SetOrders({"1131,8,980", "1111,5,30", "1121,5,45"}, {1, 1, 1}, 700);
    ASSERT_TRUE(Open());
    w.Tap("okBtn");
    EXPECT_FALSE(w.Shown());
    EXPECT_FALSE(Ticking());
    CloseBox();
    ASSERT_TRUE(Open());
    // Hides the window without any of its buttons, so the timer must end with the object's
    // deactivation and not only in the close handler.
    w.Find()->SetActive(false);
    EXPECT_FALSE(Ticking());
}

}  // namespace
}  // namespace town_test

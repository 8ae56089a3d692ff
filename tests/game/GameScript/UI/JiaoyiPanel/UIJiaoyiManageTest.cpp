/*
 * Checks the dock's trade rules without opening its window: first the arithmetic and the parsing,
 * then draws, clock and storage over a save. Plot industries give the candidate goods, a draw
 * turns these into at most three priced lines, and CreatNeedGoodList puts them both in row 1 of
 * the trade table and in the static needGood arrays. The row's start and length texts, read
 * against the device clock, then tell whether the ship is away. The arrays and the random
 * generator are shared static state, so a test sets up plots, and a seed where the outcome depends
 * on it, before it draws.
 */
#include "GameScript/UI/JiaoyiPanel/UIJiaoyiManage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/GameData/TableJiaoyi/TableJiaoyiList.h"
#include "Common/DataBase/GameData/TableRenwu/TableRenwuList.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "GameEngine/GameManage.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/RenwuPanel/UIRenwuManage.h"
#include "engine/core/Random.h"
#include "tests/support/game/ShellFixture.h"

namespace shell_test {
namespace {

TEST(DockRules, RewardIsTakenInSinglePrecisionAndPayAddsTheBonusInIntegers) {
    // 1.3f x 10 rounds to 13 in float; the same float r multiplied in double stays below 13.
    EXPECT_EQ(UIJiaoyiManage::OrderReward(1.3f, 2, 5), 13);
    // Shows why the precision matters: worked out in double, the same order would be worth 12, one
    // less than the 13 above.
    EXPECT_EQ(static_cast<int32_t>(std::floor(static_cast<double>(1.3f) * 10.0)), 12);
    EXPECT_EQ(UIJiaoyiManage::OrderReward(1.0f, 12, 8), 96);
    EXPECT_EQ(UIJiaoyiManage::OrderReward(1.5f, 12, 14), 252);
    // The bonus is a whole percentage and the fraction of its share is dropped: 15% of 99 is
    // 14.85, so 14 is added and the pay is 113. The last case adds 644245094 to the largest
    // int32_t, which is why the pay has to be an int64_t.
    struct Pay {
        int32_t reward, bonus;
        int64_t pay;
    };
    for (const Pay& p :
         {Pay{980, 10, 1078}, Pay{980, 0, 980}, Pay{99, 15, 113}, Pay{2147483647, 30, 2791728741}})
        EXPECT_EQ(UIJiaoyiManage::OrderPay(p.reward, p.bonus), p.pay) << p.reward << " " << p.bonus;
}

TEST(DockRules, TheShipIsAwayAtTheStartOfEachCycleShortenedByTheBridge) {
    // The bridge's percentage comes off a trip of 600 seconds: 20% removes 120 and leaves 480.
    EXPECT_EQ(UIJiaoyiManage::BackTime(0), 600);
    EXPECT_EQ(UIJiaoyiManage::BackTime(20), 480);
    EXPECT_EQ(UIJiaoyiManage::BackTime(30), 420);
    const int64_t s = 1'700'000'000;
    // The position is the time since the start, wrapped at the cycle's length: 1900 s in a cycle
    // of 1800 is position 100, and exactly 1800 is position 0, where the next trip begins. Zero
    // and negative lengths need their own answers, as no remainder can be taken by zero.
    EXPECT_EQ(UIJiaoyiManage::CyclePosition(s + 100, s, 1800), 100);
    EXPECT_EQ(UIJiaoyiManage::CyclePosition(s + 1900, s, 1800), 100);
    EXPECT_EQ(UIJiaoyiManage::CyclePosition(s + 1800, s, 1800), 0);
    EXPECT_EQ(UIJiaoyiManage::CyclePosition(s + 5000, s, 0), 5000);  // a cycle without end
    EXPECT_EQ(UIJiaoyiManage::CyclePosition(s + 5000, s, -1), 0);    // one that stands still
}

TEST(DockRules, OrderLinesReadBackAndDamagedOnesHaveNoGood) {
    const JiaoyiOrder order{1131, 8, 980};
    EXPECT_EQ(order.Text(), "1131,8,980");
    EXPECT_EQ(JiaoyiOrder::Parse("1131,8,980"), order);
    EXPECT_EQ(JiaoyiOrder::Parse("0,0,0"), JiaoyiOrder{});
    // Parsing is all or nothing. In "1131,8,x" two fields are readable, yet the result is the
    // empty order and not good 1131 without a reward.
    for (const char* bad : {"", "1131", "1131,8", "1131,8,x", "a,b,c", ",,"})
        EXPECT_EQ(JiaoyiOrder::Parse(bad), JiaoyiOrder{}) << bad;
}

// The dock's rules over a fresh save with the game's configuration.
class DockManage : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Removes any plots the base fixture left, so that the candidates come from Industries()
        // alone.
        for (const auto& row : TableShengchanList::GetAllItems()) row->DeleteData();
    }
    // Owned plots 1, 2, ... with these industries.
    static void Industries(const std::vector<int32_t>& types) {
        // Ids follow the order of the list, which lets a test predict the order of the candidates.
        // A type of 0 makes an owned plot that offers no good.
        int32_t id = 1;
        for (int32_t type : types) {
            auto plot = std::make_shared<TableShengchanData>();
            plot->id = id++;
            plot->tdlock = 2;
            plot->type = type;
            plot->SaveData();
        }
    }
    // Gives null while no row is stored, whereas SetStart() relies on GetJiaoyiDb() to supply one
    // even on a fresh save.
    static std::shared_ptr<TableJiaoyiData> Row() { return TableJiaoyiList::GetItemById(1); }
    // Both values are texts, so a test can store damaged ones.
    static void SetStart(const std::string& start, const std::string& lim = "1800") {
        auto row = UIJiaoyiManage::GetJiaoyiDb();
        row->startime = start;
        row->limtime = lim;
        row->SaveData();
    }
    static int32_t Price(int32_t goodid) { return BaseGoodsList::GetItemById(goodid)->price; }
};

TEST_F(DockManage, CandidatesAreTheGoodsOfThePlotsIndustriesInPlotOrderEachOnce) {
    Industries({104, 0, 102, 104, 101, 103});
    // Plot by plot: 104 gives 1121, 0 gives nothing, 102 gives 1111, the second 104 is skipped as
    // a repeat, 101 gives 1100 and 103 gives 1112.
    EXPECT_EQ(UIJiaoyiManage::Candidates(), (std::vector<int32_t>{1121, 1111, 1100, 1112}));
}

TEST_F(DockManage, SeededDrawsGiveDistinctGoodsAmountsFiveToFourteenAndRewardsWithinTheirRange) {
    const std::vector<int32_t> four = {1100, 1111, 1112, 1121};
    std::set<int32_t> goodsSeen, amountsSeen;
    // The seeds are fixed, so the coverage checks after the loop give the same answer on every
    // run.
    for (int32_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        const auto orders = UIJiaoyiManage::DrawOrders(four);
        std::set<int32_t> goods;
        for (const JiaoyiOrder& o : orders) {
            ASSERT_NE(std::find(four.begin(), four.end(), o.goodid), four.end()) << seed;
            goods.insert(o.goodid);
            goodsSeen.insert(o.goodid);
            amountsSeen.insert(o.num);
            ASSERT_GE(o.num, 5) << seed;
            ASSERT_LE(o.num, 14) << seed;
            // The ratio runs from 1 to 1.5: 8 pieces at a price of 12 must bring between 96 and
            // 144.
            const int32_t base = Price(o.goodid) * o.num;
            ASSERT_GE(o.qian, base) << seed;
            ASSERT_LE(o.qian, base * 3 / 2) << seed;
        }
        // The set drops repeats, so three entries prove three different goods.
        EXPECT_EQ(goods.size(), 3u) << seed;
    }
    EXPECT_EQ(goodsSeen.size(), 4u);  // each of the four can be drawn
    EXPECT_EQ(*amountsSeen.begin(), 5);
    EXPECT_EQ(*amountsSeen.rbegin(), 14);
}

TEST_F(DockManage, FewerThanThreeGoodsLeaveLinesWithoutAGoodStoredAsLoaded) {
    Industries({102, 102, 104});  // two goods
    UIJiaoyiManage::CreatNeedGoodList();
    auto row = Row();
    ASSERT_TRUE(row);
    EXPECT_EQ(std::string(row->item3), "0,0,0");
    // A line without a good counts as loaded from the start, as nothing could ever be delivered
    // for it and it would block the sailing.
    EXPECT_EQ(row->state3, 1);
    EXPECT_EQ(row->state1 + row->state2, 0);
    EXPECT_NE(std::string(row->item1), std::string(row->item2));
    EXPECT_FALSE(UIJiaoyiManage::CanSail());
    // CanSail() judges the flags in memory, so setting the array is enough here and the row keeps
    // its zeros.
    UIJiaoyiManage::needGoodState = {1, 1, 1};
    EXPECT_TRUE(UIJiaoyiManage::CanSail());

    // Without any industry every line is empty and the ship can never sail for silver.
    for (const auto& plot : TableShengchanList::GetAllItems()) plot->DeleteData();
    UIJiaoyiManage::CreatNeedGoodList();
    row = Row();
    EXPECT_EQ(std::string(row->item1) + std::string(row->item2) + std::string(row->item3), "0,0,00,0,00,0,0");
    EXPECT_EQ(row->state1 + row->state2 + row->state3, 3);
    EXPECT_EQ(UIJiaoyiManage::needGoodState, (std::array<int32_t, 3>{1, 1, 1}));
    // The flags are all 1 in this case too, so they are not enough on their own: at least one line
    // must hold a good.
    EXPECT_FALSE(UIJiaoyiManage::CanSail());
}

TEST_F(DockManage, ADrawStoresTheOrdersAndStartsTheCycleNow) {
    Industries({101, 102, 103, 104});
    engine::Random::InitState(5);
    UIJiaoyiManage::CreatNeedGoodList();
    auto row = Row();
    ASSERT_TRUE(row);
    EXPECT_EQ(std::string(row->startime), std::to_string(Now()));
    EXPECT_EQ(std::string(row->limtime), "1800");
    EXPECT_EQ(row->state1 + row->state2 + row->state3, 0);
    // One draw fills two places, the texts of the row and the static arrays, and they must agree
    // index by index.
    const std::array<std::string, 3> items = {row->item1, row->item2, row->item3};
    for (size_t i = 0; i < 3; ++i) {
        const JiaoyiOrder o = JiaoyiOrder::Parse(items[i]);
        EXPECT_EQ(UIJiaoyiManage::needGoodlist[i], o.goodid);
        EXPECT_EQ(UIJiaoyiManage::needGoodNum[i], o.num);
        EXPECT_EQ(UIJiaoyiManage::needGoodQian[i], o.qian);
    }
    EXPECT_EQ(UIJiaoyiManage::MatouNotiTime(), 600);  // the new cycle starts with the ship away
}

TEST_F(DockManage, AwayTimeWithATwentyPercentBridgeAcrossTheCycle) {
    UIChengjiuManage::IngUpdate(ChengjiuId::gdqiao, 2);  // stone bridge
    const int64_t start = Now();
    SetStart(std::to_string(start));
    struct At {
        int64_t after;
        int32_t away;
    };
    // The trip takes 480 s here. At 479 one second is left, at 480 the ship is in port, and 1900
    // wraps to position 100, which leaves 380.
    for (const At& at : {At{0, 480}, At{100, 380}, At{479, 1}, At{480, 0}, At{1799, 0}, At{1900, 380}}) {
        h.SetDeviceClock(static_cast<double>(start + at.after));
        EXPECT_EQ(UIJiaoyiManage::MatouNotiTime(), at.away) << at.after;
    }
}

TEST_F(DockManage, NoRowAnEmptyOrADamagedStartMeansInPortAndTheNextOpeningDraws) {
    EXPECT_EQ(UIJiaoyiManage::MatouNotiTime(), 0);
    EXPECT_FALSE(Row());  // asking writes nothing
    // The last text begins with digits but is still refused as a whole. Each of these starts must
    // also count as an ended cycle, because that is what makes an opening draw.
    for (const char* start : {"", "garbage", "12ab"}) {
        SetStart(start);
        EXPECT_EQ(UIJiaoyiManage::MatouNotiTime(), 0) << start;
        EXPECT_TRUE(GameManage::IsTimeFull(start, 1800)) << start;
    }
    SetStart(std::to_string(Now() - 100), "damaged");  // a damaged length is 0: a cycle without end
    // Position 100 of a 600 s trip leaves 500, while a length of 0 already counts as run out. The
    // ship can thus read as away although the next opening draws.
    EXPECT_EQ(UIJiaoyiManage::MatouNotiTime(), 500);
    EXPECT_TRUE(GameManage::IsTimeFull(std::to_string(Now() - 100), UIJiaoyiManage::LimOf(*Row())));
}

TEST_F(DockManage, AVideoBringsNewOrdersWithTheShipInPortAndTwentyMinutesToTrade) {
    Industries({101, 102, 103, 104});
    auto task = std::make_shared<TableRenwuData>();  // today's dock video task
    task->id = 0;
    task->rwid = static_cast<int32_t>(RenwuId::matounew);
    task->SaveData();
    UIChengjiuManage::IngUpdate(ChengjiuId::gdqiao, 3);  // whatever the bridge
    UIJiaoyiManage::OnNextFromAds();
    auto row = Row();
    ASSERT_TRUE(row);
    // The start is set back by the full 600 s trip. A bridge only shortens the trip, so the ship
    // is in port at any level, and 1800 - 600 leaves the 1200 s checked below.
    EXPECT_EQ(std::string(row->startime), std::to_string(Now() - 600));
    EXPECT_EQ(UIJiaoyiManage::MatouNotiTime(), 0);
    const int64_t pos = UIJiaoyiManage::CyclePosition(Now(), Now() - 600, UIJiaoyiManage::LimOf(*row));
    EXPECT_EQ(UIJiaoyiManage::LimOf(*row) - pos, 1200);
    EXPECT_NE(UIJiaoyiManage::needGoodlist[0], 0);
    EXPECT_EQ(TableRenwuList::GetItemById(0)->ing, 1);
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::adsnext), 0);  // counts only the expiry redraw
    EXPECT_TRUE(h.ConsoleContains(">>> Jiaoyi Ads"));
}

}  // namespace
}  // namespace shell_test

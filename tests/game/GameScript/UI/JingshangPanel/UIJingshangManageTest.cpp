// The trip rules that need no window: percent lists and unit values, the exchange, where a trip stands,
// the new trip and the claim with its goods, reputation and porter.
#include "GameScript/UI/JingshangPanel/UIJingshangManage.h"

#include <gtest/gtest.h>

#include <string>

#include "Common/DataBase/ConfigData/BaseJingshang/BaseJingshangList.h"
#include "Common/DataBase/GameData/TableJingshang/TableJingshangList.h"
#include "Common/DataBase/GameData/TableLaoli/TableLaoliList.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/LaoliPanel/LaoliManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "tests/support/game/ShellFixture.h"

namespace shell_test {
namespace {

// Checks trip arithmetic on plain numbers first, then the life of a saved trip against the game
// tables. The first three tests call static functions with no fixture, from percent to unit value
// to exchange. The Trips tests share one porter, 952, and follow a row from creation through its
// travel time to the claim. A row starts with state 0 and gets state 1 when claimed, while the
// porter's work position goes to 302 and normally back to 0. Trips are aged by rewriting their
// departure, so no test has to wait.
TEST(TripPercent, TheLastItemNamingTheGoodWinsAndBadItemsAreSkipped) {
    struct Case {
        const char* list;
        // A percent of 0 is the answer both for a good the list does not name and for one listed
        // at 0, so callers cannot tell the two apart. UnitValue then gives the full price for
        // either.
        int32_t goodid, pct;
    } cases[] = {
        {"", 1111, 0},
        {"1111,130;1112,80", 1112, 80},
        {"1111,130;1112,80", 1131, 0},           // not listed
        {"1111,130;1112,80;1111,60", 1111, 60},  // the last one wins
        {"1111,130;;abc;1112;1112,90;", 1112, 90},
        {"1111,0", 1111, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(UIJingshangManage::GetGoodPre(c.list, c.goodid), c.pct) << c.list;
}

// The value is price x percent / 100 with the fraction dropped: 7 at 150 is 10.5 and gives 10, 1
// at 99 gives 0. A percent of zero or below means no adjustment, so 7 stays 7.
TEST(TripPercent, UnitValueIsThePriceAtThePercentOrTheFullPrice) {
    struct Case {
        int32_t price, pct, value;
    } cases[] = {{7, 150, 10}, {12, 130, 15}, {7, 0, 7}, {7, -20, 7}, {50, 80, 40}, {1, 99, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(UIJingshangManage::UnitValue(c.price, c.pct), c.value) << c.price << " at " << c.pct;
}

// The sale is the smaller of stock and carrying power, and its worth divided by the buying value
// gives the purchase. With 30 in stock and 10 carried, 10 x 12 = 120 buys 4 at 25, and the
// remaining 20 is lost. The hint depends on the load, not on the purchase: 3 of 10 sets it
// although one piece is bought.
TEST(TripExchange, ThePorterCarriesWhatHeCanAndTheSaleBuysRoundedDown) {
    struct Case {
        int32_t stock, jiaoli, selPre, buyPre;
        int32_t sell, buy;
        bool few;
    } cases[] = {
        {3, 10, 12, 25, 3, 1, true},                                  // too little for the road: the hint
        {30, 10, 12, 25, 10, 4, false},                               // 120 / 25
        {10, 10, 12, 25, 10, 4, false}, {1, 10, 12, 25, 1, 0, true},  // buys nothing
        {30, 0, 12, 25, 0, 0, false},                                 // no porter
        {30, 10, 0, 25, 0, 0, false},  // a unit value still missing: nothing worked out
    };
    for (const Case& c : cases) {
        const JingshangHuan h = UIJingshangManage::Huan(c.stock, c.jiaoli, c.selPre, c.buyPre);
        EXPECT_EQ(h.sell, c.sell) << c.stock << " " << c.jiaoli;
        EXPECT_EQ(h.buy, c.buy) << c.stock << " " << c.jiaoli;
        EXPECT_EQ(h.few, c.few) << c.stock << " " << c.jiaoli;
    }
}

class Trips : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        BaseJingshangList::_dataDic.reset();
        StartGameAtDay(3);
        // ShengwangAdd takes a difference, so this lands on exactly 500 whatever the new game
        // starts with. The claim tests count on it when they expect 501.
        PlayerManage::ShengwangAdd(500 - PlayerManage::ShengwangGet());
    }
    void TearDown() override {
        BaseJingshangList::_dataDic.reset();
        ShellFixture::TearDown();
    }
    // A trip that left `ago` seconds ago (宾州 takes 1200 s).
    static int32_t Trip(int32_t ren, int64_t ago, const std::string& bought = "5005,7", int32_t city = 101) {
        // Creating the trip also sends the porter to position 302, so a test that wants him
        // elsewhere must move him after this call.
        UIJingshangManage::CreatJiangshang(city, ren, "1131,20", bought);
        auto row = TableJingshangList::LastItem();
        // The departure is stored as text in whole seconds. A negative `ago` puts it in the
        // future, as when the device clock was set back.
        row->startime = std::to_string(engine::Time::UnixNow() - ago);
        row->SaveData();
        return row->id;
    }
    static int32_t Work(int32_t ren) { return LaoliManage::WorkPos(ren); }
};

TEST_F(Trips, ANewTripTakesTheNextIdLeavesNowAndSendsThePorterAway) {
    LaoliManage::RenAdd(952);
    UIJingshangManage::CreatJiangshang(101, 952, "1131,20", "5005,7");
    auto first = TableJingshangList::GetItemById(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(std::string(first->startime), std::to_string(Now()));
    EXPECT_EQ(first->posid, 101);
    EXPECT_EQ(first->rennum, 952);
    EXPECT_EQ(std::string(first->sellgood), "1131,20");
    EXPECT_EQ(std::string(first->jlgood), "5005,7");
    EXPECT_EQ(first->state, 0);
    EXPECT_EQ(Work(952), 302);
    // Rows are never deleted: a table whose first rows are claimed goes on after its largest id.
    auto old = UIJingshangManage::GetJingshangDb(40);
    old->state = 1;
    old->SaveData();
    // Rows 1 and 40 exist now, so the new id must be 41. Counting rows would give 3 and filling
    // the gap would give 2.
    UIJingshangManage::CreatJiangshang(102, 952, "1131,1", "5202,1");
    EXPECT_TRUE(TableJingshangList::GetItemById(41));
}

// The fill is elapsed time over travel time, held between 0 and 1: 600 of 1200 gives 0.5 and -300
// gives 0. At exactly 1200 the bar is full but the trip is still under way, so a full bar alone
// does not mean it can be claimed.
TEST_F(Trips, TheTripArrivesOneSecondAfterItsTravelTime) {
    LaoliManage::RenAdd(952);
    struct Case {
        int64_t ago;
        bool arrived;
        float fill;
    } cases[] = {{0, false, 0}, {600, false, 0.5f}, {1200, false, 1}, {1201, true, 1}, {-300, false, 0}};
    for (const Case& c : cases) {
        const int32_t id = Trip(952, c.ago);
        const JingshangXcTime t = UIJingshangManage::XcTime(*TableJingshangList::GetItemById(id), Now());
        EXPECT_EQ(t.arrived, c.arrived) << c.ago;
        EXPECT_FLOAT_EQ(t.fill, c.fill) << c.ago;
    }
    // A city gone from the configuration, or a departure that is no number: arrived.
    auto row = TableJingshangList::GetItemById(Trip(952, 0, "5005,7", 999));
    EXPECT_TRUE(UIJingshangManage::XcTime(*row, Now()).arrived);
    row = TableJingshangList::GetItemById(Trip(952, 0));
    // Changed only on the row in hand and not saved, which is enough because XcTime is given this
    // very row.
    row->startime = "gestern";
    EXPECT_TRUE(UIJingshangManage::XcTime(*row, Now()).arrived);
}

TEST_F(Trips, AClaimPutsTheGoodsInAddsReputationAndBringsThePorterHomeOnce) {
    LaoliManage::RenAdd(952);
    UICangkuManage::GoodAdd(5005, 2, false);
    const int32_t id = Trip(952, 1201);
    ASSERT_TRUE(UIJingshangManage::JsFinishXc(id));
    EXPECT_EQ(TableJingshangList::GetItemById(id)->state, 1);
    // The 2 already in stock plus the 7 bought: a claim adds to the stock and does not replace it.
    EXPECT_EQ(UICangkuManage::GoodNum(5005), 9);
    EXPECT_EQ(PlayerManage::Shengwang, 501);
    EXPECT_EQ(Work(952), 0);
    // Claimed once: again, nothing.
    EXPECT_FALSE(UIJingshangManage::JsFinishXc(id));
    EXPECT_EQ(UICangkuManage::GoodNum(5005), 9);
    EXPECT_EQ(PlayerManage::Shengwang, 501);
    // Unknown, and still on the road: nothing, and no row is made.
    EXPECT_FALSE(UIJingshangManage::JsFinishXc(77));
    EXPECT_FALSE(TableJingshangList::GetItemById(77));
    // Exactly the travel time, the last second at which a claim must still be refused.
    const int32_t onRoad = Trip(952, 1200);
    EXPECT_FALSE(UIJingshangManage::JsFinishXc(onRoad));
    EXPECT_EQ(TableJingshangList::GetItemById(onRoad)->state, 0);
    EXPECT_EQ(Work(952), 302);
}

TEST_F(Trips, ThePorterComesHomeOnlyFromHisOwnLastTrip) {
    struct Case {
        const char* name;
        bool hired;
        int32_t workAtClaim;  // what his row says when the claim comes
        bool laterTrip;       // another unclaimed trip names him
        const char* bought;
        // -1 stands for a porter who is no longer hired.
        int32_t workAfter;
        int32_t reputation;
    } cases[] = {
        {"AwayOnThisTrip", true, 302, false, "5005,7", 0, 501},
        {"SentIdleByTheMonthEnd", true, 0, false, "5005,7", 0, 501},
        {"PutToTheWarehouseSince", true, 301, false, "5005,7", 301, 501},
        {"OnALaterTrip", true, 302, true, "5005,7", 302, 501},
        {"Dismissed", false, 0, false, "5005,7", -1, 501},
        {"NothingBought", true, 302, false, "0,0", 0, 500},
    };
    for (const Case& c : cases) {
        for (const auto& r : TableLaoliList::GetAllItems()) r->DeleteData();
        PlayerManage::ShengwangAdd(500 - PlayerManage::ShengwangGet());
        LaoliManage::RenAdd(952);
        const int32_t id = Trip(952, 1300, c.bought);
        if (c.laterTrip) Trip(952, 10);
        if (!c.hired) LaoliManage::Jiegu(952);
        // Must come after the trips are made, since each of them sets his position to 302 again.
        if (c.hired) LaoliManage::RenWork(952, c.workAtClaim);
        EXPECT_TRUE(UIJingshangManage::JsFinishXc(id)) << c.name;
        EXPECT_EQ(LaoliManage::IsZhao(952) ? Work(952) : -1, c.workAfter) << c.name;
        EXPECT_EQ(PlayerManage::Shengwang, c.reputation) << c.name;
        EXPECT_EQ(TableJingshangList::GetItemById(id)->state, 1) << c.name;
        // Closes the later trip that OnALaterTrip leaves open. It would still name porter 952 in
        // the following cases and keep him at 302 in NothingBought, where 0 is expected.
        for (const auto& t : TableJingshangList::GetAllItems()) {
            t->state = 1;
            t->SaveData();
        }
    }
}

}  // namespace
}  // namespace shell_test

/*
 * Checks how the player's money, reputation, warehouse, house and date stamps are stored and
 * turned into rules, using database rows and a game clock set to a chosen day. A typical test
 * writes a row or stamp, calls PlayerManage::InitData so the static fields take it over, runs one
 * operation and then reads the statics, the row or both. The statics and the rows are two copies
 * of one state, so a test that changes a row by hand and then reads a static has to load in
 * between. Day arguments are zero-based and a month has 30 days, while dates are written as year,
 * month and day in one number, with year 1 as 1001.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Common/DataBase/GameData/TableBasedata/TableBasedataList.h"
#include "Common/DataBase/GameData/TableChengjiu/TableChengjiuList.h"
#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuList.h"
#include "Common/DataBase/GameData/TableLaoli/TableLaoliList.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "Common/DataBase/GameData/TablePlay/TablePlayList.h"
#include "Common/DataBase/GameData/TableTimesave/TableTimesaveList.h"
#include "Common/DataBase/GameData/TableUserinfo/TableUserinfoList.h"
#include "ConstSystem/CostData.h"
#include "GameEngine/GameManage.h"
#include "GameScript/UserinfoManage.h"
#include "tests/support/game/ShellFixture.h"

namespace shell_test {
namespace {

using PlayerTest = ShellFixture;

// Reading a row that was never written yields one with its default values. An id with no special
// default, such as 4242, reads as 0.
TEST_F(PlayerTest, NewPlayerRowsTakeTheirDefaults) {
    auto play = PlayerManage::GetPlayDb();
    EXPECT_EQ(play->qian, 10000);
    EXPECT_EQ(std::string(play->shengwang), "+,100");
    EXPECT_EQ(play->cangku, 40);
    EXPECT_EQ(play->fangzi, 1);
    EXPECT_EQ(play->nongtian, 1);
    EXPECT_EQ(play->shijian, Now());
    EXPECT_EQ(PlayerManage::GetBasedataData(9995)->intval, 5);
    EXPECT_EQ(PlayerManage::GetBasedataData(9997)->intval, 10);
    EXPECT_EQ(PlayerManage::GetBasedataData(4242)->intval, 0);

    // Day 35 is one full month of 30 days plus 5, so the sixth day of month 2. The clock must be
    // set before the table below is built, because several expected texts are taken from it.
    StartGameAtDay(35);  // 1001-02-06
    const std::pair<int, std::string> stamps[] = {{1, std::to_string(Now())},
                                                  {2, "10010206"},
                                                  {3, "10010206"},
                                                  {4, GameManage::GetTodayTure()},
                                                  {5, "1"},
                                                  {6, "10010206"},
                                                  {7, GameManage::GetTodayTure()},
                                                  {9, std::to_string(Now())},
                                                  {101, "10010206"}};
    for (const auto& [id, text] : stamps) {
        // Removing the row makes the next GetTimesave build it afresh. Otherwise a stamp created
        // earlier, on another day, would be compared.
        TableTimesaveList::DeleteItem(id);
        EXPECT_EQ(std::string(PlayerManage::GetTimesave(id)->timevalue), text) << id;
        EXPECT_EQ(PlayerManage::GetTimesave(id)->state, 0) << id;
    }
}

// The four values treat their limits differently. Money refuses a change that would go below 0 or
// overflow and keeps its old amount, so 400 - 500 stays 400. The Fz value stops at 0, reputation
// may go negative, and silver is held between 0 and 9999, so 9990 + 20 gives 9999.
TEST_F(PlayerTest, CurrencyRulesAtTheirBounds) {
    enum Kind { Qian, Fz, Sw, Yz };
    struct Case {
        Kind kind;
        int32_t start, add, expected;
    };
    const int32_t kMax = std::numeric_limits<int32_t>::max();
    // Columns are kind, start, added amount and expected result. The pairs sit on both sides of a
    // limit: spending exactly 400 of 400 is allowed, and kMax - 10 plus 20 would overflow, so the
    // old amount stays.
    const Case cases[] = {
        {Qian, 400, -500, 400}, {Qian, 400, -400, 0}, {Qian, 400, 0, 400},  {Qian, kMax - 10, 20, kMax - 10},
        {Fz, 50, -100, 0},      {Fz, 50, -50, 0},     {Fz, 0, 30, 30},      {Sw, 20, -30, -10},
        {Sw, -10, 25, 15},      {Sw, 0, 0, 0},        {Yz, 9990, 20, 9999}, {Yz, 30, -50, 0},
        {Yz, 30, -30, 0},       {Yz, 0, 9999, 9999},
    };
    for (const Case& c : cases) {
        auto play = PlayerManage::GetPlayDb();
        // Values not under test are set to 0, so nothing left by the previous case can pass for a
        // result.
        play->qian = c.kind == Qian ? c.start : 0;
        play->qianfz = c.kind == Fz ? c.start : 0;
        // Reputation is stored as a sign, a comma and the magnitude, so -10 has to be written as
        // "-,10" and 20 as "+,20". Zero takes the plus sign.
        play->shengwang = (c.kind == Sw && c.start < 0) ? "-," + std::to_string(-c.start)
                                                        : "+," + std::to_string(c.kind == Sw ? c.start : 0);
        play->SaveData();
        auto silver = PlayerManage::GetBasedataData(9997);
        silver->intval = c.kind == Yz ? c.start : 0;
        silver->SaveData();
        // Brings the static fields in line with the rows just saved, so the change starts from
        // this case's value and not from the last one's.
        PlayerManage::InitData();
        switch (c.kind) {
            case Qian:
                PlayerManage::QianAdd(c.add);
                break;
            case Fz:
                PlayerManage::QianFzAdd(c.add);
                break;
            case Sw:
                PlayerManage::ShengwangAdd(c.add);
                break;
            case Yz:
                PlayerManage::YinziAdd(c.add);
                break;
        }
        PlayerManage::InitData();  // what was saved
        // Read after a second load, so a change made only in memory and never saved would fail
        // here.
        const int32_t got = c.kind == Qian ? PlayerManage::Qian
                            : c.kind == Fz ? PlayerManage::QianFz
                            : c.kind == Sw ? PlayerManage::Shengwang
                                           : PlayerManage::Yinzi;
        EXPECT_EQ(got, c.expected) << c.kind << " " << c.start << " " << c.add;
    }
}

// Crossing zero flips the stored sign: 20 - 30 is kept as "-,10" and reads back as -10. A text
// whose sign part is neither plus nor minus reads as 0.
TEST_F(PlayerTest, ReputationTextAndSilverCap) {
    auto play = PlayerManage::GetPlayDb();
    play->shengwang = "+,20";
    play->SaveData();
    PlayerManage::ShengwangAdd(-30);
    EXPECT_EQ(std::string(PlayerManage::GetPlayDb()->shengwang), "-,10");
    EXPECT_EQ(PlayerManage::ShengwangGet(), -10);
    play->shengwang = "x,50";
    play->SaveData();
    EXPECT_EQ(PlayerManage::ShengwangGet(), 0);

    UserinfoManage::GetUserinfoDb();
    auto silver = PlayerManage::GetBasedataData(9997);
    // 9990 + 20 would be 10010, past the limit of 9999. Beyond capping the amount, that sets play
    // to 1 in the user's row.
    silver->intval = 9990;
    silver->SaveData();
    PlayerManage::YinziAdd(20);
    EXPECT_EQ(UserinfoManage::GetUserinfoDb()->play, 1);
}

TEST_F(PlayerTest, RefusedSpendingWritesNothing) {
    auto play = PlayerManage::GetPlayDb();
    play->qian = 400;
    play->SaveData();
    // The balance cannot tell a refused spend from a rewrite of the same 400, so the row's md5
    // from the last save is the witness.
    const std::string md5 = play->md5;
    PlayerManage::QianAdd(-500);
    EXPECT_EQ(std::string(PlayerManage::GetPlayDb()->md5), md5);  // the row was not written again
}

// A load corrects an oversized warehouse as well as reading it: 405 becomes 400 in the static
// field and in the row. The limit belongs to the load alone, since CangkuAdd then goes from 400 to
// 405.
TEST_F(PlayerTest, LoadCutsWarehouseAndSetsFlags) {
    auto play = PlayerManage::GetPlayDb();
    play->cangku = 405;
    play->SaveData();
    PlayerManage::InitData();
    EXPECT_EQ(PlayerManage::Cangku, 400);
    EXPECT_EQ(PlayerManage::GetPlayDb()->cangku, 400);
    EXPECT_TRUE(PlayerManage::GuideIs);
    PlayerManage::CangkuAdd();
    EXPECT_EQ(PlayerManage::Cangku, 405);  // no bound here; the warehouse window checks
    // Twelve upgrades from the starting level 1 would reach 13, so ending at 10 shows that
    // FangziUp stops by itself.
    for (int i = 0; i < 12; ++i) PlayerManage::FangziUp();
    EXPECT_EQ(PlayerManage::Fangzi, 10);
}

// Amounts up to and including 1000000 are printed in full. Above that the text counts in units of
// 10000 and drops the remainder, so 12345678 becomes 1234 units, not 1235.
TEST_F(PlayerTest, MoneyText) {
    const std::pair<int32_t, const char*> cases[] = {
        {0, "0"}, {1000000, "1000000"}, {1000001, "100万"}, {12345678, "1234万"}};
    for (auto [q, text] : cases) {
        // The static is set directly, with no row or load, because the text is made from it alone.
        PlayerManage::Qian = q;
        EXPECT_EQ(PlayerManage::Qianstr(), text);
    }
}

// Ties the day count to the calendar: 30 days a month and 360 a year. Day 380 is 360 + 20, the
// 21st of the first month of year 2.
TEST_F(PlayerTest, CalendarFromTheDeviceClock) {
    struct Case {
        int32_t day;
        int32_t ymd, year, monInt;
        const char* zh;
        bool market, caravan;
    };
    // The 1st and the 21st are market days and the 30th is not, while the caravan is there on the
    // 30th in these cases. Days 359 and 360 straddle the turn of the year.
    const Case cases[] = {{0, 10010101, 1, 0, "一年一月一日", true, false},
                          {29, 10010130, 1, 0, "一年一月三十日", false, true},
                          {359, 10011230, 1, 11, "一年十二月三十日", false, true},
                          {360, 10020101, 2, 24, "二年一月一日", true, false},
                          {380, 10020121, 2, 24, "二年一月廿一日", true, false}};
    for (const Case& c : cases) {
        StartGameAtDay(c.day, 239);
        EXPECT_EQ(PlayerManage::TimeYMDInt(), c.ymd) << c.day;
        EXPECT_EQ(PlayerManage::TimeYearInt(), c.year) << c.day;
        EXPECT_EQ(PlayerManage::TimeMonInt(), c.monInt) << c.day;
        EXPECT_EQ(GameManage::TimeShichengZh(), c.zh) << c.day;
        EXPECT_EQ(GameManage::IsTimeGanji(), c.market) << c.day;
        EXPECT_EQ(GameManage::IsTimeMadui(), c.caravan) << c.day;
    }
}

// Idle time is the present minus stamp 1, in the clock's own units. An empty stamp means no idle
// time has begun and gives 0.
TEST_F(PlayerTest, IdleTimeFromItsStamp) {
    SetStamp(1, "");
    EXPECT_EQ(PlayerManage::GuajiTimeNum(), 0);
    SetStamp(1, std::to_string(Now() - 301));
    EXPECT_EQ(PlayerManage::GuajiTimeNum(), 301);
    SetStamp(1, std::to_string(Now() + 50));  // a stamp in the future is re-stamped
    // The call that repairs a future stamp still returns the negative difference, so a caller can
    // see a value below 0 once.
    EXPECT_EQ(PlayerManage::GuajiTimeNum(), -50);
    EXPECT_EQ(std::string(PlayerManage::GetTimesave(1)->timevalue), std::to_string(Now()));
    SetStamp(1, "abc");  // damaged: counts as a stamp made now
    EXPECT_EQ(PlayerManage::GuajiTimeNum(), 0);
}

// A stamp row that failed to decode, or holds no number otherwise, is made again with its default (a
// damaged year counts as the current one) and named in a warning; a row that may be empty stays empty.
TEST_F(PlayerTest, DamagedStampsAreMadeAgainWithTheirDefaults) {
    // 3 * 360 + 35 is day 1115, in year 4. A year past the first lets the default of stamp 5, the
    // current year "4", be told apart from a constant 1.
    StartGameAtDay(3 * 360 + 35);  // 1004-02-06
    const std::string now = std::to_string(Now()), today = GameManage::GetTodayTure();
    // Columns are stamp id, stored text and the text expected after reading. Empty text is legal
    // for stamp 1 but not for stamp 2. "99999999999" is all digits yet too large for a 32-bit
    // integer, so it counts as damaged too.
    const std::tuple<int, std::string, std::string> cases[] = {
        {1, "error=negative text length -3", now},
        {1, "", ""},
        {2, "error=negative text length -3", "10040206"},
        {2, "", "10040206"},
        {3, "12x", "10040206"},
        {4, "error=x", today},
        {5, "error=x", "4"},
        {6, "99999999999", "10040206"},
        {7, "error=x", today},
        {8, "error=x", "10040206"},
        {9, "1.5", now},
        {101, "error=x", "error=x"},  // a city: only its state counts
    };
    for (const auto& [id, text, expected] : cases) {
        SetStamp(id, text);
        // Several cases share a key, so a warning left by an earlier one would satisfy the check
        // below.
        h.ClearConsole();
        EXPECT_EQ(std::string(PlayerManage::GetTimesave(id)->timevalue), expected) << id << " " << text;
        // A stamp counts as damaged exactly when reading changes it. The same flag therefore
        // demands a warning for replaced stamps and forbids one for those left as they were.
        const bool damaged = text != expected;
        EXPECT_EQ(h.ConsoleContains("table_timesave key " + std::to_string(id) + ": damaged"), damaged) << id;
        if (damaged) {  // written at once: a reload finds the default
            ASSERT_TRUE(GameDBManager::Instance().Init_Encrypt());
            EXPECT_EQ(std::string(PlayerManage::GetTimesave(id)->timevalue), expected) << id;
        }
    }
}

// Tax is owed for years that have ended, never for the running one. In year 4 that is years 1 to 3
// at 24 each, so 10000 falls to 9928, and reputation rises by one for each year paid.
TEST_F(PlayerTest, LandTaxChargesEveryCompletedYearOnce) {
    TaxablePlot();
    const int32_t sw = PlayerManage::Shengwang;
    StartGameAtDay(3 * 360 + 10);  // year 4
    PlayerManage::YearShuiJs();
    EXPECT_EQ(PlayerManage::Qian, 10000 - 3 * 24);  // years 1, 2 and 3
    EXPECT_EQ(PlayerManage::Shengwang - sw, 3);
    EXPECT_EQ(PlayerManage::YearJs, 4);
    // YearJs now equals the current year, so a repeated call finds no year left to charge.
    PlayerManage::YearShuiJs();
    EXPECT_EQ(PlayerManage::Shengwang - sw, 3);
    SetStamp(5, "0");  // no settled year recorded: nothing is charged
    PlayerManage::YearShuiJs();
    EXPECT_EQ(PlayerManage::Qian, 10000 - 3 * 24);
    EXPECT_EQ(PlayerManage::Shengwang - sw, 3);
}

TEST_F(PlayerTest, MonthEndSettledOnceOnItsDay30) {
    HireAtWork();
    OpenLoan();
    // Zero-based day 29 is the 30th, the day on which a month is settled. The older date put into
    // stamp 2 leaves this month open.
    StartGameAtDay(29);
    SetStamp(2, "10010101");
    // Loads stamp 2 into MonjsYMD. Settling moves both to 10010130, which is how the second of the
    // two calls below knows that wages and the instalment are already booked.
    PlayerManage::InitData();
    GameManage::IsTimeMonthOfDay();
    GameManage::IsTimeMonthOfDay();
    EXPECT_EQ(Wages(), (std::vector<int32_t>{1}));
    EXPECT_EQ(InstalmentLines(), 1);
    EXPECT_EQ(PlayerManage::MonjsYMD, 10010130);
    EXPECT_EQ(std::string(PlayerManage::GetTimesave(2)->timevalue), "10010130");
    PassDays(1);
    GameManage::IsTimeMonthOfDay();  // not day 30
    EXPECT_EQ(Wages().size(), 1u);
}

// The bonus depends on the ing value of row 22: at 2 it is the figure held by building 2043, while
// 0 and 4 give nothing. Without a row the bonus is 0 as well.
TEST_F(PlayerTest, LandmarkBonuses) {
    auto row = std::make_shared<TableChengjiuData>();
    row->id = 22;
    row->ing = 2;
    row->SaveData();
    // The expected bonus is read from the building table, so a change of the game's figures does
    // not break the test.
    auto hall = BaseJianzhuList::GetItemById(2043);
    ASSERT_TRUE(hall);
    EXPECT_EQ(PlayerManage::GdCitang(), hall->other);
    for (int level : {0, 4}) {
        row->ing = level;
        row->SaveData();
        EXPECT_EQ(PlayerManage::GdCitang(), 0) << level;
    }
    EXPECT_EQ(PlayerManage::GdQiao(), 0);  // no row
}

// Porters may sell when two conditions meet: the day of the month is a market day, and at least 3
// days have passed since the sale in stamp 3. From the 10th to the 13th is enough, from the 11th
// is not.
TEST_F(PlayerTest, PortersSellOncePerMarketDay) {
    struct Case {
        int32_t day;
        std::string lastSale;
        bool expected;
    };
    const Case cases[] = {{12, "10010110", true},    // day 13, odd: a market day, 3 days on
                          {12, "10010111", false},   // only 2 days on
                          {13, "10010101", false}};  // day 14: no market
    for (const Case& c : cases) {
        StartGameAtDay(c.day);
        SetStamp(3, c.lastSale);
        // The flag is worked out during the load, so the clock and the stamp both have to be in
        // place first.
        PlayerManage::InitData();
        EXPECT_EQ(PlayerManage::IsCangkuTime, c.expected) << c.day << " " << c.lastSale;
    }
    StartGameAtDay(12);
    SetStamp(3, "10010101");
    PlayerManage::InitData();
    ASSERT_TRUE(PlayerManage::IsCangkuTime);
    PlayerManage::CangkuTimesave();  // the porters sold: the next load does not let them again
    PlayerManage::InitData();
    EXPECT_FALSE(PlayerManage::IsCangkuTime);
}

TEST_F(PlayerTest, FixedAssets) {
    struct Plot {
        int32_t id, type, level;
    };
    // Field 102 costs 300: once at level 0, 450 at level 1, 600 at level 2; an unknown industry counts 0.
    for (const Plot& p :
         {Plot{1, 102, 0}, Plot{2, 102, 1}, Plot{3, 102, 2}, Plot{4, 0, 2}, Plot{5, 999, 0}}) {
        auto row = std::make_shared<TableShengchanData>();
        row->id = p.id;
        row->tdlock = 2;
        row->type = p.type;
        row->level = p.level;
        row->SaveData();
    }
    // Includes an empty slot (802 with jzid 0) and one with an id that is no known building (803
    // with 77), to show that they neither add to the sum nor break it.
    const std::pair<int32_t, int32_t> slots[] = {{801, 2002}, {100, 3001}, {8001, 2002}, {802, 0}, {803, 77}};
    for (auto [slot, jzid] : slots) {
        auto row = std::make_shared<TableJianzhuData>();
        row->id = slot;
        row->jzid = jzid;
        row->SaveData();
    }
    for (auto [id, renid] : {std::pair{1, 901}, std::pair{2, 951}, std::pair{3, 0}}) {
        auto row = std::make_shared<TableLaoliData>();
        row->id = id;
        row->renid = renid;
        row->SaveData();
    }
    PlayerManage::Fangzi = 2;  // house 1002: 3000
    // The sum is left unfolded to show its parts: first the plots at levels 0, 1 and 2, then
    // buildings and hired workers, and the house last. The house level comes from the static
    // field, so it needs no saved row.
    EXPECT_EQ(GameManage::ZichangAll(), 300 + 450 + 600 + 2000 + 200 + 500 + 600 + 3000);
}

}  // namespace
}  // namespace shell_test

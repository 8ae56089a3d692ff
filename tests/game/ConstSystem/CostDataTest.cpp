/*
 * Checks the price steps, switch texts, login settings and server addresses that CostData gives
 * out. Prices are tried on both sides of the points where they change. The switch text is first
 * read straight from a string and then through the stored setting, where the same rule of the last
 * pair applies. Some of the state is static, so tests that change it put it back.
 */
#include <gtest/gtest.h>

#include "ConstSystem/CostData.h"
#include "GameScript/UI/PlayerManage.h"
#include "engine/app/PlayerPrefs.h"
#include "tests/support/Harness.h"

namespace {

TEST(CostData, TiandiCoseBands) {
    // The first band ends at 4, while the later steps come after 10, 20, 30 and 40: owning 10
    // still costs 1000, owning 11 costs 3000.
    const std::pair<int, int> cases[] = {{0, 500},   {4, 500},    {5, 1000},  {9, 1000},  {10, 1000},
                                         {11, 3000}, {20, 3000},  {21, 5000}, {30, 5000}, {31, 8000},
                                         {40, 8000}, {41, 10000}, {52, 10000}};
    for (auto [owned, price] : cases) EXPECT_EQ(CostData::TiandiCose(owned), price) << owned;
}

TEST(CostData, CangkuAddCostFollowsCapacity) {
    const std::pair<int, int> cases[] = {{40, 100},  {95, 100},  {100, 200}, {199, 200},
                                         {200, 300}, {299, 300}, {300, 500}, {400, 500}};
    // The price is read from this shared value, so it is put back at the end. The loop uses
    // EXPECT, which does not leave the function on a failure and so cannot skip that.
    const int32_t saved = PlayerManage::Cangku;
    for (auto [cap, price] : cases) {
        PlayerManage::Cangku = cap;
        EXPECT_EQ(CostData::CANGKU_ADD_COST(), price) << cap;
    }
    PlayerManage::Cangku = saved;
}

TEST(CostData, MarketPriceInSinglePrecision) {
    struct Case {
        int num, price, value;
    };
    // The share falls from 100% to 90, 80, 70 and 60% at 21, 40, 80 and 120 pieces, and fractions
    // are cut: 7 at 60% is 4.2 and gives 4. The rows with price 90 need float: 90 * 0.7f rounds to
    // 63, whereas in double the product falls just below 63 and would be cut to 62.
    const Case cases[] = {{20, 100, 100}, {21, 100, 90}, {39, 100, 90}, {40, 100, 80},
                          {79, 100, 80},  {80, 100, 70}, {80, 90, 63},  {119, 90, 63},
                          {120, 100, 60}, {500, 7, 4},   {1, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(CostData::JISHI_NumAndPrice(c.num, c.price), c.value) << c.num;
}

TEST(CostData, SwitchesTextReading) {
    EXPECT_EQ(CostData::KongzhiFind("zbsj,1;zbsj,0;", "zbsj", "d"), "0");  // the last pair wins
    EXPECT_EQ(CostData::KongzhiFind("", "zbsj", "0"), "0");
    EXPECT_EQ(CostData::KongzhiFind("a,1;zbsj;b,2;", "zbsj", "x"), "x");  // an item without "," is skipped
    EXPECT_EQ(CostData::KongzhiFind("zbsj,5;zbsj,;", "zbsj", "x"), "x");  // empty value: the default
    // The name must match in full, and only before the comma: neither a longer name nor a value
    // with the same text counts.
    EXPECT_EQ(CostData::KongzhiFind("zbsjx,5;b,zbsj;", "zbsj", "x"), "x");
    EXPECT_EQ(CostData::KongzhiFind("b,2;zbsj,7", "zbsj", "x"), "7");
}

TEST(CostData, ClientSettings) {
    testsupport::TestHarness h;
    EXPECT_EQ(CostData::KongzhiGet("zbsj", "0"), "0");
    CostData::KongzhiSave("zbsj,1;zbsj,0;");
    EXPECT_EQ(CostData::KongzhiGet("zbsj", "9"), "0");
    EXPECT_EQ(engine::PlayerPrefs::GetString("loginkongzhi"), "zbsj,1;zbsj,0;");
    // With nothing saved, the two readers have different defaults, 1017 and 0, and they return to
    // them after the clear.
    EXPECT_EQ(CostData::LoginQu(), 1017);
    EXPECT_EQ(CostData::LoginQulast(), 0);
    CostData::LoginQuSave(1003);
    CostData::LoginQuSavelast(1002);
    EXPECT_EQ(CostData::LoginQu(), 1003);
    EXPECT_EQ(CostData::LoginQulast(), 1002);
    CostData::LoginPrefabClear();
    EXPECT_EQ(CostData::LoginQu(), 1017);
    EXPECT_EQ(CostData::LoginQulast(), 0);
    EXPECT_EQ(CostData::KongzhiGet("zbsj", "9"), "0");  // the switches stay
}

TEST(CostData, EndpointsAndTips) {
    CostData::SetServerBase("https://game.example/");
    // The base is joined as it stands, so it has to bring its own closing slash.
    EXPECT_EQ(CostData::SERVER_Time(), "https://game.example/indexqlt.php?m=TimeApi&a=getTime");
    EXPECT_EQ(CostData::SERVER_Czd(), "https://game.example/indexqlt.php?m=QLTCzd&a=");
    CostData::SetServerBase("");
    EXPECT_EQ(CostData::TIPSLIST.front(), "集市每逢单数日为开市时间，以五的倍数为交易单位。");
    EXPECT_EQ(CostData::TIPSLIST.back(), "升级报恩塔等级可以提高增收产量");
}

}  // namespace

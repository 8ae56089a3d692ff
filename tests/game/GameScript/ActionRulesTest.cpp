// The rules a window applies, as plain functions: prices, fees, gates and the market's takings.
#include <gtest/gtest.h>

#include "GameScript/UI/CangkuPanel/UICangkuPanel.h"
#include "GameScript/UI/JishiPanel/UIJishiItem.h"
#include "GameScript/UI/JishiPanel/UIJishiPanel.h"
#include "GameScript/UI/LaoliPanel/UILaoliPanel.h"
#include "GameScript/UI/ShengchanPanel/UIShengchanPanel.h"

namespace {

TEST(ActionRules, MarketUnitPriceByAmountAndEquipment) {
    struct Case {
        int32_t num, price, buf, unit;
    } cases[] = {
        {5, 100, 0, 100},  {20, 100, 0, 100}, {21, 100, 0, 90}, {40, 100, 0, 80}, {80, 100, 0, 70},
        {120, 100, 0, 60}, {25, 100, 10, 99}, {80, 90, 0, 63},  // 0.7 x 90 rounds up to 63 in single
                                                                // precision (62 in double)
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIJishiItem::UnitPrice(c.num, c.price, c.buf), c.unit) << c.num << " at " << c.price;
}

TEST(ActionRules, MarketSaleTakingsTaxAndProfit) {
    struct Case {
        int32_t num, pre, jzxl;
        int64_t gross, tax, profit;
    } cases[] = {
        {5, 100, 0, 500, 50, 440},     // a tenth in tax, 10 in fees
        {25, 99, 0, 2475, 247, 2218},  // the tax rounds down
        {10, 100, 30, 1000, 70, 920},  // archways take 30 % off the tax
        {15, 60, 30, 900, 62, 828},    // single precision falls just short of 63
        {80, 63, 0, 5040, 504, 4526},  // the bulk price
        {5, 1, 0, 5, 0, -5},           // the fee can outweigh the takings
    };
    for (const auto& c : cases) {
        const UIJishiPanel::Sale s = UIJishiPanel::SaleOf(c.num, c.pre, c.jzxl);
        EXPECT_EQ(s.gross, c.gross) << c.num << " at " << c.pre;
        EXPECT_EQ(s.tax, c.tax) << c.num << " at " << c.pre;
        EXPECT_EQ(s.profit, c.profit) << c.num << " at " << c.pre;
    }
}

TEST(ActionRules, SigningFeeUnderThePavilionDiscount) {
    EXPECT_EQ(UILaoliPanel::SignFee(500, 20), 400);
    EXPECT_EQ(UILaoliPanel::SignFee(500, 0), 500);
    EXPECT_EQ(UILaoliPanel::SignFee(500, -5), 500);
    EXPECT_EQ(UILaoliPanel::SignFee(999, 33), 669);  // integer arithmetic, rounded down
}

TEST(ActionRules, IndustryLevelPriceAndChangeRefund) {
    int32_t cost = 0, sw = 0;
    ASSERT_TRUE(UIShengchanPanel::LevelPrice(1001, 0, cost, sw));
    EXPECT_EQ(cost, 1501);
    EXPECT_EQ(sw, 2000);
    ASSERT_TRUE(UIShengchanPanel::LevelPrice(1001, 1, cost, sw));
    EXPECT_EQ(cost, 2002);
    EXPECT_EQ(sw, 5000);
    EXPECT_FALSE(UIShengchanPanel::LevelPrice(1001, 2, cost, sw));
    EXPECT_EQ(UIShengchanPanel::ChangeRefund(1000), 300);
    EXPECT_EQ(UIShengchanPanel::ChangeRefund(333), 99);
    EXPECT_EQ(UIShengchanPanel::ChangeRefund(0), 0);
}

TEST(ActionRules, WarehouseRoomByVideoOrForReputation) {
    for (int32_t c : {95, 130, 160, 195, 240, 270, 295, 320, 350, 370, 390})
        EXPECT_TRUE(UICangkuPanel::AddByVideoOnly(c)) << c;
    for (int32_t c : {40, 100, 150, 200, 400}) EXPECT_FALSE(UICangkuPanel::AddByVideoOnly(c)) << c;
    struct Case {
        int32_t cangku, need;
    } cases[] = {{40, 0},     {145, 0},    {150, 2000},  {195, 2000},
                 {200, 5000}, {295, 5000}, {300, 10000}, {395, 10000}};
    for (const Case& c : cases) EXPECT_EQ(UICangkuPanel::AddNeedShengwang(c.cangku), c.need) << c.cangku;
}

}  // namespace

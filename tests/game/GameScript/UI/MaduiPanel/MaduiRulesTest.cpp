// The caravan's numbers without its window: a cart's unit and money, what a sale takes and pays, and
// the level and cart tables.
#include "GameScript/UI/MaduiPanel/MaduiRules.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace MaduiRules;

TEST(MaduiRules, CartUnitFloorsTheFactorTimesThePriceInSinglePrecision) {
    struct Case {
        float qianRan;
        int32_t price, unit;
    };
    const Case cases[] = {
        {0.8f, 100, 80},
        // 0.7f x 150 rounds to 105 in single precision; in double it is 104.99999...
        {0.7f, 150, 105},
        {0.7f, 90, 63},
        {1.0f, 150, 150},
        {0.75f, 7, 5},
        {0.7f, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CartUnit(c.qianRan, c.price), c.unit) << c.qianRan << " " << c.price;
    EXPECT_EQ(static_cast<int32_t>(static_cast<double>(0.7f) * 150.0),
              104);  // the double product falls short
}

TEST(MaduiRules, CartMoneyMultipliesLeftToRightThenDivides) {
    EXPECT_EQ(CartQian(10, 80, 10), 880);
    EXPECT_EQ(CartQian(6, 80, 10), 528);
    EXPECT_EQ(CartQian(3, 7, 10), 23);  // 231 / 100
    EXPECT_EQ(CartQian(1, 1, 0), 1);
    EXPECT_EQ(CartQian(0, 80, 10), 0);
}

TEST(MaduiRules, TablesByLevelAndCartsAndTheRangeOfADamagedRow) {
    const int32_t loads[] = {10, 20, 30, 40, 50};
    const int32_t rewards[] = {1, 2, 3, 5, 10};
    for (int32_t lv = 1; lv <= 5; ++lv) {
        EXPECT_EQ(LoadOf(lv), loads[lv - 1]) << lv;
        EXPECT_EQ(RewardOf(lv), rewards[lv - 1]) << lv;
    }
    // The second cart costs 10 silver, the third 20, the fourth 30; level 1 to 2 needs 1000 and 5000.
    EXPECT_EQ(MdAddQian[1], 10);
    EXPECT_EQ(MdAddQian[2], 20);
    EXPECT_EQ(MdAddQian[3], 30);
    EXPECT_EQ(LvnedSw[1], 1000);
    EXPECT_EQ(LvnedQian[1], 5000);
    EXPECT_EQ(LvnedQian[4], 80000);
    for (auto [stored, lv] : std::map<int32_t, int32_t>{{-3, 1}, {0, 1}, {1, 1}, {5, 5}, {6, 5}, {99, 5}})
        EXPECT_EQ(ClampLevel(stored), lv) << stored;
    for (auto [stored, num] : std::map<int32_t, int32_t>{{0, 1}, {1, 1}, {4, 4}, {7, 4}})
        EXPECT_EQ(ClampCarts(stored), num) << stored;
    EXPECT_EQ(LoadOf(9), 50);
    EXPECT_EQ(RewardOf(0), 1);
}

struct SaleCase {
    const char* name;
    std::vector<Cart> carts;
    std::map<int32_t, int32_t> stock;
    int32_t lv, jsbuf, duble;
    std::vector<int32_t> sold;  // count sold per cart that sells, in order
    int64_t total, paid;
    int32_t shengwang;
};

class MaduiSale : public ::testing::TestWithParam<SaleCase> {};

TEST_P(MaduiSale, SellsAtMostTheStockAndRewardsFullCarts) {
    const SaleCase& c = GetParam();
    const Sale s = PlanSale(
        c.carts,
        [&](int32_t id) {
            auto it = c.stock.find(id);
            return it == c.stock.end() ? 0 : it->second;
        },
        c.lv, c.jsbuf, c.duble);
    std::vector<int32_t> sold;
    for (const CartSale& cs : s.carts) sold.push_back(cs.count);
    EXPECT_EQ(sold, c.sold);
    EXPECT_EQ(s.total, c.total);
    EXPECT_EQ(s.paid, c.paid);
    EXPECT_EQ(s.shengwang, c.shengwang);
}

INSTANTIATE_TEST_SUITE_P(
    Caravan, MaduiSale,
    ::testing::Values(
        // Level 1, 10 of 30 at unit 80 with 10 %: 880 and one full cart.
        SaleCase{"PlainFullCart", {{1311, 10, 80}}, {{1311, 30}}, 1, 10, 1, {10}, 880, 880, 1},
        SaleCase{
            "VideoDoublesMoneyAndReputation", {{1311, 10, 80}}, {{1311, 30}}, 1, 10, 2, {10}, 880, 1760, 2},
        // Loaded 10, 6 left at the sale: 6 x 80 x 110 / 100, no longer full.
        SaleCase{"ShortStock", {{1311, 10, 80}}, {{1311, 6}}, 1, 10, 1, {6}, 528, 528, 0},
        SaleCase{
            "GoodGoneIsSkipped", {{1311, 10, 80}, {1111, 10, 5}}, {{1111, 10}}, 1, 0, 1, {10}, 50, 50, 1},
        SaleCase{"EmptyCartsSellNothing", {{}, {0, 0, 0}}, {}, 1, 0, 1, {}, 0, 0, 0},
        // Level 2: a cart of 20 is full, one of 15 is not; reputation 2 per full cart.
        SaleCase{"LevelTwoOneFullOneNot",
                 {{1311, 20, 100}, {1221, 15, 10}},
                 {{1311, 40}, {1221, 15}},
                 2,
                 0,
                 1,
                 {20, 15},
                 2150,
                 2150,
                 2},
        // A unit of 0 (a good worth nothing) sells nothing.
        SaleCase{"NothingWorthNothing", {{1100, 10, 0}}, {{1100, 10}}, 1, 0, 1, {}, 0, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace

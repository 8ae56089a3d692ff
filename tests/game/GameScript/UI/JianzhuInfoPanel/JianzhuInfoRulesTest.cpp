// The pagoda's and the money tree's rules without their window: the coins a day offers, what a coin
// pays, and the pagoda's extra units.
#include "GameScript/UI/JianzhuInfoPanel/JianzhuInfoRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JianzhuInfoRules::CoinsToday;

// A day is written as one number, year then month then day, so a later day is a larger integer and
// dates compare as plain numbers.
constexpr int32_t kToday = 20261228;

TEST(JianzhuInfoRules, TheCoinsATreeOffersToday) {
    struct Case {
        const char* name;
        int32_t lv;
        std::string jztime;
        int32_t num;
        int32_t offer;
        bool write;
        std::string savedTime;
        int32_t savedNum;
    };
    // Each row gives the level, stored date and stored count, then the expected offer, write flag
    // and resulting date and count. A refill sets the count but keeps the old date: 20261227 with
    // 3 coins becomes 10 coins, still dated 20261227. An out-of-range count is limited in the
    // offer alone, so 12 offers 10 and stays 12.
    const Case cases[] = {
        {"a sapling grows none", 0, "", 0, 0, false, "", 0},
        {"the town's row without a date: a first day", 1, "", 0, 10, true, "0", 10},
        {"a first day stored as 0 is still before today", 1, "0", 10, 10, true, "0", 10},
        {"an earlier day refills", 2, "20261227", 3, 10, true, "20261227", 10},
        {"a damaged date counts as 0", 1, "abc", 2, 10, true, "abc", 10},
        {"today: the coins left", 1, "20261228", 4, 4, false, "20261228", 4},
        {"today, all taken", 3, "20261228", 0, 0, false, "20261228", 0},
        {"a damaged count is no more than the ten anchors", 1, "20261228", 12, 10, false, "20261228", 12},
        {"nor below none", 1, "20261228", -3, 0, false, "20261228", -3},
    };
    for (const Case& c : cases) {
        const JianzhuInfoRules::CoinDay d = CoinsToday(c.lv, c.jztime, c.num, kToday);
        EXPECT_EQ(d.offer, c.offer) << c.name;
        EXPECT_EQ(d.write, c.write) << c.name;
        EXPECT_EQ(d.jztime, c.savedTime) << c.name;
        EXPECT_EQ(d.num, c.savedNum) << c.name;
    }
}

// The last case starts with digits that would be later than today, so it shows that a text which
// isn't wholly a number doesn't count as a future date.
TEST(JianzhuInfoRules, OnlyADateAfterTodayIsTheClockGoneBack) {
    EXPECT_TRUE(JianzhuInfoRules::DateAfterToday("20261229", kToday));
    EXPECT_FALSE(JianzhuInfoRules::DateAfterToday("20261228", kToday));
    EXPECT_FALSE(JianzhuInfoRules::DateAfterToday("", kToday));
    EXPECT_FALSE(JianzhuInfoRules::DateAfterToday("99999999x", kToday));
}

TEST(JianzhuInfoRules, ACoinPaysMoneyThenSilver) {
    struct Case {
        int32_t lv, amount;
        bool silver;
    };
    for (const Case& c : {Case{0, 0, false}, Case{1, 50, false}, Case{2, 100, false}, Case{3, 1, true}}) {
        EXPECT_EQ(JianzhuInfoRules::CoinOf(c.lv).amount, c.amount) << c.lv;
        EXPECT_EQ(JianzhuInfoRules::CoinOf(c.lv).silver, c.silver) << c.lv;
    }
}

TEST(JianzhuInfoRules, ThePagodaAddsItsPercentFromTenUnits) {
    struct Case {
        int64_t count, other, bonus;
    };
    // The bonus is count times percent over 100, rounded down: 19 at 10 gives 1, not 1.9. The
    // ten-unit floor comes first, so 9 at 20 gives 0 although 1.8 would round down to 1.
    for (const Case& c : {Case{9, 20, 0}, Case{10, 10, 1}, Case{25, 20, 5}, Case{50, 30, 15}, Case{19, 10, 1},
                          Case{100, 0, 0}})
        EXPECT_EQ(JianzhuInfoRules::TaBonus(c.count, c.other), c.bonus) << c.count << " at " << c.other;
}

}  // namespace

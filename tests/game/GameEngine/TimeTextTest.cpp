/*
 * Pins the conversions from numbers to Chinese numerals, from seconds to duration texts and from
 * day counts to calendar values, along with strict integer parsing, mostly through tables of input
 * and expected result.
 */
#include <gtest/gtest.h>

#include "GameEngine/GameManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "engine/core/Parse.h"

namespace {

// Tens up to 30 have their own form, 21 to 29 start with 廿 and 31 to 39 with 卅. From 40 on the
// digits are read one by one, so 45 is 四五.
TEST(TimeText, NumChange) {
    const std::pair<int, const char*> cases[] = {
        {0, "零"},    {7, "七"},    {10, "十"},   {11, "十一"},    {19, "十九"},
        {20, "二十"}, {21, "廿一"}, {29, "廿九"}, {30, "三十"},    {31, "卅一"},
        {39, "卅九"}, {40, "四零"}, {45, "四五"}, {100, "一零零"}, {1017, "一零一七"}};
    for (auto [n, text] : cases) EXPECT_EQ(GameManage::NumChange(n), text) << n;
}

// The seconds part is one more than the remainder: 3725 is 1h 2m 5s and reads 6s. Larger units
// that are zero are left out.
TEST(TimeText, ShortDuration) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "1s"}, {59, "60s"}, {60, "1m 1s"}, {3725, "1h 2m 6s"}, {90000, "1d 1h 1s"}, {86400, "1d 1s"}};
    for (auto [t, text] : cases) EXPECT_EQ(GameManage::TimeShijian(t), text) << t;
}

// Here the seconds are exact and zero units vanish, so 0 gives an empty text. Units above seconds
// bring a trailing space.
TEST(TimeText, ChineseDuration) {
    const std::pair<int64_t, const char*> cases[] = {{0, ""},         {3600, "1小时 "},
                                                     {61, "1分 1秒"}, {90061, "1天 1小时 1分 1秒"},
                                                     {86400, "1天 "}, {5, "5秒"}};
    for (auto [t, text] : cases) EXPECT_EQ(GameManage::TimeShijianZh(t), text) << t;
}

// Months have 30 days and years 360, with day 0 as 1001-01-01. The month number is 24 per full
// year plus the month index: day 719 gives 24 + 11 = 35.
TEST(Calendar, DatesAcrossMonthAndYearEnds) {
    struct Case {
        int day, ymd, year, monInt;
    };
    const Case cases[] = {{0, 10010101, 1, 0},    {29, 10010130, 1, 0},   {30, 10010201, 1, 1},
                          {359, 10011230, 1, 11}, {360, 10020101, 2, 24}, {389, 10020130, 2, 24},
                          {719, 10021230, 2, 35}, {720, 10030101, 3, 48}};
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerManage::YMDIntOfDay(c.day), c.ymd) << c.day;
        EXPECT_EQ(PlayerManage::YearOfDay(c.day), c.year) << c.day;
        EXPECT_EQ(PlayerManage::MonIntOfDay(c.day), c.monInt) << c.day;
    }
    // Date integers order like dates; their differences are not day counts.
    EXPECT_EQ(PlayerManage::YMDIntOfDay(30) - PlayerManage::YMDIntOfDay(29), 71);
}

// The whole text must be a number; a valid start such as in 12x is not enough.
TEST(Calendar, StrictNumberReading) {
    EXPECT_EQ(engine::ParseInt<int64_t>("1700000000"), 1700000000);
    EXPECT_EQ(engine::ParseInt<int64_t>("-5"), -5);
    for (const char* bad : {"", "abc", "12x", "1.5"}) {
        EXPECT_THROW(engine::ParseInt<int64_t>(bad), std::invalid_argument) << bad;
    }
}

}  // namespace

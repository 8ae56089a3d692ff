#pragma once
// The sign-in month's rules without its window: the month's length, what a day cell offers, when a
// cumulative reward opens, and which goods and amounts a day's reward is drawn from.
#include <array>
#include <cstdint>

namespace QdmonthRules {

// Reward codes of the sign-in; any other id is a good.
inline constexpr int32_t kMoney = 9998;
inline constexpr int32_t kReputation = 9999;
// Day rows are the days of the month; the cumulative rows follow.
inline constexpr int32_t kDayRowsBelow = 100;
inline constexpr int32_t kStripFirst = 900;
// Per cumulative row 900 + i: its reward, and the claimed days it needs to pass.
inline constexpr std::array<int32_t, 3> kStripGood = {kMoney, kReputation, kMoney};
inline constexpr std::array<int32_t, 3> kStripNum = {500, 100, 1000};
inline constexpr std::array<int32_t, 3> kStripDays = {7, 14, 25};

// yyyyMMdd → yyyyMM.
inline int32_t MonthOf(int32_t yyyymmdd) {
    return yyyymmdd / 100;
}

inline int32_t DaysInMonth(int32_t yyyymmdd) {
    const int32_t y = yyyymmdd / 10000;
    const int32_t m = yyyymmdd / 100 % 100;
    static constexpr std::array<int32_t, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[static_cast<size_t>(m - 1)];
}

// What a day cell offers.
enum class DayCell { Claimed, MakeUp, Today, Later };
inline DayCell DayCellOf(int32_t day, int32_t today, int32_t state) {
    if (state == 1) return DayCell::Claimed;
    if (day < today) return DayCell::MakeUp;
    return day == today ? DayCell::Today : DayCell::Later;
}

// Whether the cumulative row (900 to 902) can be claimed with that many claimed days.
inline bool StripOpen(int32_t row, int32_t claimedDays) {
    const int32_t i = row - kStripFirst;
    if (i < 0 || i > 2) return false;
    return claimedDays >= kStripDays[static_cast<size_t>(i)];
}

// Whether a good may be a day's reward.
inline bool IsCandidate(int32_t id) {
    static constexpr std::array<int32_t, 7> kExcluded = {1100, 1251, 1321, 2103, 2104, 5501, 5502};
    static constexpr std::array<int32_t, 8> kEquipment = {31001, 31002, 31008, 41001,
                                                          41008, 51001, 61001, 71001};
    for (int32_t x : kExcluded)
        if (id == x) return false;
    if (id < 10001) return true;
    for (int32_t x : kEquipment)
        if (id == x) return true;
    return false;
}

// A reward's amount: base + a draw from lo up to hi (exclusive).
struct Band {
    int32_t base, lo, hi;
};
inline Band BandOf(int32_t id, int32_t price) {
    if (id >= 10001) return {1, 0, 1};
    if (price < 200) return {20, -5, 5};
    if (price < 500) return {10, -3, 3};
    return {5, -2, 0};
}

}  // namespace QdmonthRules

#pragma once
// The pagoda's and the money tree's numbers without their window: the tree's four fixed tables, what
// one coin pays, how many coins a tree offers today, and the pagoda's extra units of a day's count.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace JianzhuInfoRules {

// Indexed by the tree's current level 0 to 3: the next step's reputation need, its price, the currency
// of that price ("qian" money, "yz" silver), and one coin's value at the next level.
inline constexpr std::array<int32_t, 4> yqsSw = {1000, 3000, 5000, 10000};
inline constexpr std::array<int32_t, 4> yqCost = {20000, 40000, 80, 200};
inline constexpr std::array<std::string_view, 4> yqType = {"qian", "qian", "yz", "yz"};
inline constexpr std::array<int32_t, 4> yqsLq = {50, 100, 1, 2};

inline constexpr int32_t kTreeTop = 3;
inline constexpr int32_t kPagodaTop = 3;
inline constexpr int32_t kCoinsADay = 10;
// The pagoda's buildings: 2061 not yet built, 2062 to 2064 its three levels.
inline constexpr int32_t kPagodaBase = 2061;
// The money tree's buildings: the sapling until the first level, the tree from then on.
inline constexpr int32_t kTreeSapling = 2051;
inline constexpr int32_t kTree = 2052;

// A stored level brought into the tables' range (a damaged row reads as something playable).
inline int32_t ClampLevel(int32_t lv, int32_t top) {
    return lv < 0 ? 0 : lv > top ? top : lv;
}

// What one coin of a tree at `lv` pays: money at levels 1 and 2, silver at 3, nothing at 0.
struct Coin {
    int32_t amount = 0;
    bool silver = false;
};
inline Coin CoinOf(int32_t lv) {
    if (lv == 1 || lv == 2) return {yqsLq[lv - 1], false};
    if (lv >= 3) return {yqsLq[2], true};
    return {};
}

// The stored collection date read as yyyyMMdd; a text that is no number counts as 0.
int32_t StoredDay(std::string_view jztime);
// Whether the stored date lies after today (the device clock went back).
bool DateAfterToday(std::string_view jztime, int32_t today);

// The coins a tree of level `lv` offers today from its stored `jztime` and `num`, and what the row must
// be saved as first (`write`): an empty date is a new day stored as "0", an earlier day refills ten,
// otherwise the coins left (at most ten). A tree of level 0 offers none.
struct CoinDay {
    int32_t offer = 0;
    bool write = false;
    std::string jztime;
    int32_t num = 0;
};
CoinDay CoinsToday(int32_t lv, std::string_view jztime, int32_t num, int32_t today);

// The pagoda's extra units of a day's count at a bonus of `other` percent: none below 10 units.
inline int64_t TaBonus(int64_t count, int64_t other) {
    return count >= 10 ? count * other / 100 : 0;
}

}  // namespace JianzhuInfoRules

#pragma once
// The house's numbers without its window: the levels the arrows browse, what a view of a level shows,
// and the levels after which the review dialog is offered.
#include <algorithm>
#include <cstdint>

namespace HomeRules {

// House levels are the configuration rows 1000 + level, 1001 to 1009.
inline constexpr int32_t kTopLevel = 9;
inline constexpr int32_t kRowBase = 1000;

// The levels the arrows step to from the level viewed.
inline int32_t ViewLeft(int32_t lvTemp) {
    return std::max(lvTemp - 1, 1);
}
inline int32_t ViewRight(int32_t lvTemp) {
    return lvTemp >= kTopLevel - 1 ? kTopLevel : lvTemp + 1;
}

// A viewed level against the house's: one left behind, the current one, the next one (the one an
// upgrade reaches), or two or more ahead (drawn as a silhouette).
enum class View { Old, Current, Next, Ahead };
inline View ViewOf(int32_t current, int32_t val) {
    if (val < current) return View::Old;
    if (val == current) return View::Current;
    if (val == current + 1) return View::Next;
    return View::Ahead;
}

// Whether the money and the reputation meet a level's price and need.
inline bool CanUpgrade(int64_t money, int64_t shengwang, int64_t cost, int64_t nedsw) {
    return money >= cost && shengwang >= nedsw;
}

// Reaching these levels offers the review dialog.
inline bool OffersReview(int32_t newLevel) {
    return newLevel == 3 || newLevel == 5;
}

}  // namespace HomeRules

#include "GameScript/UI/JianzhuInfoPanel/JianzhuInfoRules.h"

#include <algorithm>

#include "engine/core/Parse.h"

namespace JianzhuInfoRules {

int32_t StoredDay(std::string_view jztime) {
    return engine::ParseIntOr<int32_t>(jztime, 0);
}

bool DateAfterToday(std::string_view jztime, int32_t today) {
    return !jztime.empty() && StoredDay(jztime) > today;
}

CoinDay CoinsToday(int32_t lv, std::string_view jztime, int32_t num, int32_t today) {
    CoinDay day{0, false, std::string(jztime), num};
    if (lv < 1) return day;
    if (jztime.empty()) {
        // A row the town made without a date: its first day, every coin offered pays.
        day = {kCoinsADay, true, "0", kCoinsADay};
    } else if (StoredDay(jztime) < today) {
        day = {kCoinsADay, true, std::string(jztime), kCoinsADay};
    } else {
        day.offer = std::clamp(num, 0, kCoinsADay);  // only ten anchors on the tree
    }
    return day;
}

}  // namespace JianzhuInfoRules

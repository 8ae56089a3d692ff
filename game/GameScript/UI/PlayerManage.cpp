#include "GameScript/UI/PlayerManage.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "GameEngine/GameManage.h"

int64_t PlayerManage::ParseLong(const std::string& text) {
    const char* begin = text.c_str();
    while (*begin == ' ') ++begin;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(begin, &end, 10);
    while (end != nullptr && *end == ' ') ++end;
    if (end == begin || end == nullptr || *end != '\0' || errno == ERANGE) {
        throw std::invalid_argument("不是数字：\"" + text + "\"");
    }
    return v;
}

int64_t PlayerManage::GameTimeSc() { return GameManage::GetTimeNow() - GametimeStar; }

int32_t PlayerManage::GametimeDay() {
    const int64_t sc = GameTimeSc();
    // A device clock set back before the game's start counts as the first day.
    return sc <= 0 ? 0 : static_cast<int32_t>(sc / 240);
}

int32_t PlayerManage::YMDIntOfDay(int32_t d) {
    return (1001 + d / 360) * 10000 + MonthOfDay(d) * 100 + DayOfDay(d);
}

int32_t PlayerManage::TimeYMDInt() { return YMDIntOfDay(GametimeDay()); }
int32_t PlayerManage::TimeYearInt() { return YearOfDay(GametimeDay()); }
int32_t PlayerManage::TimeMonInt() { return MonIntOfDay(GametimeDay()); }

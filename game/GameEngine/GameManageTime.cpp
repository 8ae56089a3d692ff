// The clock and calendar helpers of the game manager.
#include <ctime>
#include <string>

#include "GameEngine/GameManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "engine/core/Parse.h"

namespace {
// Breaks the seconds down in the device's own time zone, so a new day starts at local midnight.
// localtime_r fills the caller's tm, where localtime would share one static buffer.
std::tm LocalDate(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}
}  // namespace

// Whole seconds since the epoch; the cast drops the fraction, so 1.9 s gives 1.
int64_t GameManage::DateTimeToTimeStamp(std::chrono::system_clock::time_point dateTime) {
    return std::chrono::duration_cast<std::chrono::seconds>(dateTime.time_since_epoch()).count();
}

std::string GameManage::GetTodayTure() {
    return std::to_string(GetTodayTureInt());
}

int32_t GameManage::GetTodayTureInt() {
    const std::tm tm = LocalDate(GetTimeNow());
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections. 5 March 2024 gives
    // 2024 * 10000 + 3 * 100 + 5 = 20240305, so a later date is always the larger number.
    return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

bool GameManage::IsTimeFull(const std::string& oldtime, int64_t needtime) {
    // An empty or damaged start counts as long past.
    const int64_t old = engine::ParseIntOr<int64_t>(oldtime, 0);
    // The end itself counts as full: a start of 1000 with needtime 60 is true from 1060 on.
    return GetTimeNow() - needtime - old >= 0;
}

std::string GameManage::TimeShichengZh() {
    // The day is read once, so year, month and day belong to the same game day. Year 12, month 3,
    // day 21 gives 十二年三月廿一日.
    const int32_t d = PlayerManage::GametimeDay();
    return NumChange(PlayerManage::YearOfDay(d)) + "年" + NumChange(PlayerManage::MonthOfDay(d)) + "月" +
           NumChange(PlayerManage::DayOfDay(d)) + "日";
}

std::string GameManage::TimeShicheng() {
    // Every ledger line carries one: put together directly rather than through the formatter.
    const int32_t d = PlayerManage::GametimeDay();
    std::string out = std::to_string(PlayerManage::YearOfDay(d));
    out.append("年").append(std::to_string(PlayerManage::MonthOfDay(d)));
    out.append("月").append(std::to_string(PlayerManage::DayOfDay(d))).append("日");
    return out;
}

std::string GameManage::TimeMonth(bool zh) {
    const int32_t d = PlayerManage::GametimeDay();
    const int32_t y = PlayerManage::YearOfDay(d);
    const int32_t m = PlayerManage::MonthOfDay(d);
    if (zh) return NumChange(y) + "年" + NumChange(m) + "月";
    return std::to_string(y) + "年" + std::to_string(m) + "月";
}

std::string GameManage::TimeYear(bool zh) {
    const int32_t y = PlayerManage::YearOfDay(PlayerManage::GametimeDay());
    return (zh ? NumChange(y) : std::to_string(y)) + "年";
}

// Up to 39 the tens have their own words: 15 is 十五, 25 is 廿五, 31 is 卅一. The round numbers 10, 20
// and 30 are separate cases because the general form would add 零. From 40 on digits are only lined
// up: 45 is 四五.
std::string GameManage::NumChange(int32_t inputNum) {
    static const char* const kDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    if (inputNum >= 0 && inputNum <= 9) return kDigits[inputNum];
    if (inputNum == 10) return "十";
    if (inputNum > 10 && inputNum < 20) return std::string("十") + kDigits[inputNum % 10];
    if (inputNum == 20) return "二十";
    if (inputNum > 20 && inputNum < 30) return std::string("廿") + kDigits[inputNum % 10];
    if (inputNum == 30) return "三十";
    if (inputNum > 30 && inputNum < 40) return std::string("卅") + kDigits[inputNum % 10];
    // 40 and above, digit by digit (a negative number never reaches here in the game; keep its sign).
    std::string out = inputNum < 0 ? "-" : "";
    // Widened before the negation, since the lowest int32_t has no positive counterpart of its own
    // type.
    const std::string digits = std::to_string(inputNum < 0 ? -static_cast<int64_t>(inputNum) : inputNum);
    for (char c : digits) out += kDigits[c - '0'];
    return out;
}

// Zero parts are left out, but the seconds always show and run from 1 to 60: 0 gives "1s" and 3661
// gives "1h 1m 2s".
std::string GameManage::TimeShijian(int64_t tint) {
    const int64_t days = tint / 86400;
    const int64_t hours = (tint % 86400) / 3600;
    const int64_t minutes = (tint % 3600) / 60;
    std::string out;
    if (tint >= 86400) out += std::to_string(days) + "d ";
    if (hours > 0) out += std::to_string(hours) + "h ";
    if (minutes > 0) out += std::to_string(minutes) + "m ";
    out += std::to_string(tint % 60 + 1) + "s";
    return out;
}

// Unlike TimeShijian, the seconds are exact and vanish at zero: 3600 gives "1小时 " with its
// trailing space, and 0 gives an empty string.
std::string GameManage::TimeShijianZh(int64_t tint) {
    const int64_t days = tint / 86400;
    const int64_t hours = (tint % 86400) / 3600;
    const int64_t minutes = (tint % 3600) / 60;
    std::string out;
    if (tint >= 86400) out += std::to_string(days) + "天 ";
    if (hours > 0) out += std::to_string(hours) + "小时 ";
    if (minutes > 0) out += std::to_string(minutes) + "分 ";
    if (tint % 60 != 0) out += std::to_string(tint % 60) + "秒";
    return out;
}

// Goes by the parity of the day within the month, whereas IsTimeMadui takes the running day count;
// the two can differ on the same day.
bool GameManage::IsTimeGanji() {
    return PlayerManage::DayOfDay(PlayerManage::GametimeDay()) % 2 == 1;
}

bool GameManage::IsTimeMadui() {
    return PlayerManage::GametimeDay() % 2 == 1;
}

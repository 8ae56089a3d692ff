/*
 * Supplies random numbers, calendar checks on Unix times, a delayed call and a network test. Both
 * rand overloads and randf draw from the one generator behind GetRandObj, so each draw moves the
 * sequence for the others. The date helpers go through LocalTime, and text times pass through
 * ParseSeconds first, so days begin and end in the device's time zone.
 */
#include "Common/Constant/Util.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "engine/core/Time.h"
#include "engine/core/Parse.h"

int32_t Util::TimeStamp() {
    // Keeps the low 32 bits: after 2038 the value wraps, as a 32-bit count does.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(engine::Time::UnixNow())));
}

namespace {

std::tm LocalTime(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // localtime_r fills the caller's own tm, so a later conversion cannot overwrite this result as
    // it could with localtime's shared buffer.
    localtime_r(&t, &tm);
    return tm;
}

int64_t ParseSeconds(const std::string& text) {
    return engine::ParseInt<int64_t>(text);
}

}  // namespace

DORandom& Util::GetRandObj() {
    // The seed is computed once, by the first caller; later calls skip the clock and continue the
    // same sequence.
    static DORandom DOrand(getTimeIntSeed(), 2);
    return DOrand;
}

int32_t Util::rand(int32_t left, int32_t right) {
    if (left == right) return left;
    return GetRandObj().NextInt_v2(left, right);
}

int32_t Util::rand() {
    return GetRandObj().generate();
}

float Util::randf(float left, float right) {
    if (left == right) return left;
    if (left > right) return right;
    // generate_f stops at 0.9998, so right is not reached: randf(0, 10) gives at most about 9.998.
    return left + (right - left) * GetRandObj().generate_f();
}

int32_t Util::getTimeInt32(int64_t num) {
    auto v = static_cast<int32_t>(static_cast<uint64_t>(num) & 0x3FFFFFFFu);
    // Values with bit 29 set become negative: 536870911 stays as it is, 536870912 becomes
    // -536870912 and 1073741823 becomes -1.
    return v >= (1 << 29) ? v - (1 << 30) : v;
}

int32_t Util::getTimeIntSeed() {
    constexpr int64_t kTicksPerSecond = 10000000;
    constexpr int64_t kSecondsFromYear1To1970 = 62135596800;
    const double now = engine::Time::UnixNowPrecise();
    const auto whole = static_cast<int64_t>(std::floor(now));
    // tm_gmtoff is the offset east of UTC in seconds, so the sum follows the local wall clock; at
    // Unix time 0 in UTC+1 it is 62135600400.
    const int64_t local = whole + LocalTime(whole).tm_gmtoff + kSecondsFromYear1To1970;
    const auto fraction = static_cast<int64_t>((now - static_cast<double>(whole)) * kTicksPerSecond);
    return getTimeInt32(local * kTicksPerSecond + fraction);
}

std::tm Util::GetTime(const std::string& timeStamp) {
    return LocalTime(ParseSeconds(timeStamp));
}

bool Util::IsSameDay(int64_t TimeStamp1, int64_t TimeStamp2) {
    std::tm a = LocalTime(TimeStamp1), b = LocalTime(TimeStamp2);
    // The day of the year alone would match the same day in two different years, so the year is
    // compared too.
    return a.tm_year == b.tm_year && a.tm_yday == b.tm_yday;
}

bool Util::IsSameDay(const std::string& TimeStamp1, const std::string& TimeStam2) {
    return IsSameDay(ParseSeconds(TimeStamp1), ParseSeconds(TimeStam2));
}

// action is taken by value, so the routine keeps its own copy through the wait even if the
// caller's object is gone by then.
engine::Routine Util::DelayToInvokeDo(std::function<void()> action, float delaySeconds) {
    co_await engine::WaitForSeconds(delaySeconds);
    action();
}

bool Util::CheckNetWork() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i != nullptr && !up; i = i->ifa_next) {
        // An interface may be listed without an address; this test must come before sa_family is
        // read below.
        if (i->ifa_addr == nullptr || (i->ifa_flags & IFF_LOOPBACK) != 0) continue;
        const int family = i->ifa_addr->sa_family;
        up = (i->ifa_flags & IFF_UP) != 0 && (i->ifa_flags & IFF_RUNNING) != 0 &&
             (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return up;
}

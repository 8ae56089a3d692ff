/*
 * Checks that Util::TimeStamp follows the device clock and ignores the local zone, for which the
 * test changes TZ and restores it at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "Common/Constant/Util.h"
#include "tests/support/Harness.h"

namespace {

TEST(UtilTest, TimeStampIsUtcSecondsWhateverTheZone) {
    testsupport::TestHarness h;
    std::string saved = std::getenv("TZ") ? std::getenv("TZ") : "";
    for (const char* tz : {"UTC0", "CST-8"}) {
        SCOPED_TRACE(tz);
        setenv("TZ", tz, 1);
        tzset();
        h.SetDeviceClock(0);
        EXPECT_EQ(Util::TimeStamp(), 0);
        h.SetDeviceClock(1000000000.75);  // 2001-09-09 01:46:40 UTC, truncated
        EXPECT_EQ(Util::TimeStamp(), 1000000000);
    }
    // 4294967296 is 2^32, so cutting to 32 bits leaves just the 5.
    h.SetDeviceClock(4294967296.0 + 5);  // past 2038: the low 32 bits
    EXPECT_EQ(Util::TimeStamp(), 5);
    if (saved.empty())
        unsetenv("TZ");
    else
        setenv("TZ", saved.c_str(), 1);
    tzset();
}

}  // namespace

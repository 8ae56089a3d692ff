/*
 * Checks the small helpers of Util: random draws, time conversion, local days, colour tags and
 * delayed calls. The draws share one generator, and the day tests depend on the process's time
 * zone, which a scope object sets and puts back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "Common/Constant/Util.h"
#include "engine/core/GameObject.h"
#include "tests/support/Harness.h"

namespace {

// Holds a time zone for its lifetime. Each change of TZ is followed by tzset so that the C library
// takes it up; an unset TZ is remembered as empty text and unset again.
class ZoneScope {
  public:
    explicit ZoneScope(const char* tz) : saved_(std::getenv("TZ") ? std::getenv("TZ") : "") {
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZoneScope() {
        if (saved_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", saved_.c_str(), 1);
        tzset();
    }

  private:
    std::string saved_;
};

TEST(UtilHelpers, DrawsAndTheirShortCuts) {
    const int32_t before = Util::GetRandObj().getCurrSeed();
    EXPECT_EQ(Util::rand(3, 3), 3);
    EXPECT_EQ(Util::randf(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(Util::randf(2.0f, 1.0f), 1.0f);
    // An unchanged seed proves that equal or reversed bounds return without drawing.
    EXPECT_EQ(Util::GetRandObj().getCurrSeed(), before);  // none of these drew
    for (int i = 0; i < 500; ++i) {
        int32_t r = Util::rand(1, 6);
        float f = Util::randf(0.5f, 1.5f);
        ASSERT_TRUE(r >= 1 && r <= 6) << r;
        ASSERT_TRUE(f >= 0.5f && f <= 1.5f) << f;
    }
    EXPECT_EQ(Util::getTimeInt32((int64_t{1} << 29) - 1), (1 << 29) - 1);
    // Only the low 30 bits are kept, read as a signed number, so 2^29 turns into -2^29 and whole
    // multiples of 2^30 vanish.
    EXPECT_EQ(Util::getTimeInt32(int64_t{1} << 29), -(1 << 29));
    EXPECT_EQ(Util::getTimeInt32((int64_t{7} << 30) + 5), 5);
    EXPECT_EQ(Util::getTimeInt32(-1), -1);
}

TEST(UtilHelpers, LocalDays) {
    // POSIX zone text counts westward, so "CST-8" is eight hours ahead of UTC.
    ZoneScope zone("CST-8");
    // 2023-11-14 13:00 and 22:13 UTC: one UTC day, but 21:00 on the 14th and 06:13 on the 15th here.
    EXPECT_FALSE(Util::IsSameDay("1699966800", "1700000000"));
    // 06:13 and 11:46 on the 15th here, though UTC midnight lies between them.
    EXPECT_TRUE(Util::IsSameDay(int64_t{1700000000}, int64_t{1700020000}));
    std::tm t = Util::GetTime("1700000000");
    EXPECT_EQ(t.tm_year + 1900, 2023);
    EXPECT_EQ(t.tm_mon + 1, 11);
    EXPECT_EQ(t.tm_mday, 15);
    EXPECT_EQ(t.tm_hour, 6);
    // The text must be a number as a whole; the leading 17 is not enough.
    EXPECT_THROW(Util::GetTime("17e8"), std::invalid_argument);
    EXPECT_THROW(Util::IsSameDay("", "1"), std::invalid_argument);
}

TEST(UtilHelpers, ColourTags) {
    EXPECT_EQ(Util::RED(5), "<color=#ff0000>5</color>");
    EXPECT_EQ(Util::F_LIME("水车"), "<color=#00FF00>水车</color>");
    EXPECT_EQ(Util::F_DarkGlod(std::string("{0}")), "<color=#d37507>{0}</color>");
    EXPECT_EQ(Util::F_GoldEnrod(-2), "<color=#DAA520>-2</color>");
}

TEST(UtilHelpers, DelayedCallRunsOnceAfterItsGameTime) {
    testsupport::TestHarness h;
    auto* go = engine::GameObject::Create("Root");
    auto* owner = go->AddComponent<engine::Component>();
    int calls = 0;
    owner->StartCoroutine(Util::DelayToInvokeDo([&calls] { ++calls; }, 1.0f));
    h.Step(0.5);
    EXPECT_EQ(calls, 0);
    // 1.1 seconds in total, just past the delay.
    h.Step(0.6);
    EXPECT_EQ(calls, 1);
    h.Step(2.0);
    EXPECT_EQ(calls, 1);
}

}  // namespace

/*
 * Pins the exact numbers DORandom gives for known seeds, then checks its ranges over many draws.
 * The expected values are written as the formulas behind them, so any change to a step or a
 * constant shows up here.
 */
#include "Common/Constant/DORandom.h"

#include <gtest/gtest.h>

#include "logger/Logger.h"

namespace {

// Collects plain log lines into a vector the test owns, so the record must be taken out of the
// Logger before that vector goes.
struct InfoCapture : IRecord {
    std::vector<std::string>* lines;
    explicit InfoCapture(std::vector<std::string>* l) : lines(l) {}
    void Log(std::string_view msg) override { lines->emplace_back(msg); }
    void LogWarn(std::string_view) override {}
    void LogError(std::string_view) override {}
};

TEST(DORandom, SequencesOfTheThreeKinds) {
    DORandom k2(1, 2);
    EXPECT_EQ(k2.generate(), 2046);
    EXPECT_EQ(k2.getCurrSeed(), 2046);
    // Each step is (seed * 2045 + 1) mod 1048576, and the result is also the new seed: 1 gives
    // 2046, then 1038343.
    EXPECT_EQ(k2.generate(), (2046 * 2045 + 1) % 1048576);
    EXPECT_EQ(k2.getCurrSeed(), (2046 * 2045 + 1) % 1048576);
    EXPECT_EQ(k2.getInitSeed(), 1);

    DORandom k1(0, 1);
    // Kind 1 counts its draws in the seed and returns the count cubed plus a constant.
    EXPECT_EQ(k1.generate(), 1 + 36738813);
    EXPECT_EQ(k1.generate(), 8 + 36738813);
    EXPECT_EQ(k1.generate(), 27 + 36738813);
    EXPECT_EQ(k1.getCurrSeed(), 3);

    // Kind 0 shares the save scrambler's step; the sum with the modulus wraps in 32 bits.
    DORandom k0(1, 0);
    EXPECT_EQ(k0.generate(), static_cast<int32_t>(1015568748u + 2147483629u));
    EXPECT_EQ(k0.getCurrSeed(), 1015568748);

    DORandom other(1, 7);  // any other kind behaves as kind 2
    EXPECT_EQ(other.generate(), 2046);
}

TEST(DORandom, RangesAndTheEmptyRange) {
    std::vector<std::string> lines;
    Logger::SetRecord(std::make_unique<InfoCapture>(&lines));
    for (int kind : {0, 1}) {
        DORandom r(12345, kind);
        EXPECT_EQ(r.NextInt(5, 5), 5);
        EXPECT_EQ(r.NextInt(6, 5), 6);
    }
    DORandom r2(99, 2);
    EXPECT_EQ(r2.NextInt(6, 5), 6);  // kind 2 goes through NextInt_v2
    Logger::SetRecord(nullptr);
    // One message for each reversed range, none for (5, 5); the upper bound is printed first.
    EXPECT_EQ(lines, (std::vector<std::string>(3, "除数为空5 , 6")));

    for (int kind : {0, 1, 2}) {
        DORandom r(777, kind);
        for (int i = 0; i < 2000; ++i) {
            int32_t a = r.NextInt(-3, 4), b = r.NextInt_v2(10, 12);
            float f = r.generate_f();
            ASSERT_TRUE(a >= -3 && a <= 4) << kind << " " << a;
            ASSERT_TRUE(b >= 10 && b <= 12) << kind << " " << b;
            ASSERT_TRUE(f >= 0.0f && f < 1.0f) << kind << " " << f;
        }
    }
    DORandom r(5, 2);
    // A reversed float range gives back its second argument.
    EXPECT_EQ(r.NextFloat(2.0f, 1.0f), 1.0f);
    EXPECT_EQ(DORandom::ClampMax(9, 7), 7);
    EXPECT_EQ(DORandom::ClampMax(6, 7), 6);
}

}  // namespace

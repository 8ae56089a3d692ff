#pragma once
// A seeded number generator of three kinds (32-bit arithmetic that wraps):
//   0: the save-row scrambler's linear congruential step;  1: a cubed counter;  2 (and any other): x*2045+1.
#include <cstdint>

class DORandom {
  public:
    static constexpr int32_t MAX_MOD_1 = 36738813;
    static constexpr int32_t MAX_MOD_2 = 0x100000;

    DORandom(int32_t S, int32_t nGenType);

    void SetGenType(int32_t i);
    int32_t getCurrSeed() const { return mSeed; }
    int32_t getInitSeed() const { return SaveSeed; }

    int32_t generate();
    // In [0, 0.9998].
    float generate_f();
    static int32_t ClampMax(int32_t rawvalue, int32_t maxvalue) {
        return rawvalue >= maxvalue ? maxvalue : rawvalue;
    }

    int32_t NextInt() { return generate(); }
    // From Min to Max, both included.
    int32_t NextInt(int32_t Min, int32_t Max);
    int32_t NextInt_v2(int32_t Min, int32_t Max);
    float NextFloat(float Min, float Max);
    double NextDouble(double Min, double Max);

  private:
    int32_t mSeed;
    int32_t SaveSeed;
    int32_t mGenType = 2;
    int32_t MAX_MOD = MAX_MOD_2;
};

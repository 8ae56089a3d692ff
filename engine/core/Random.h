#pragma once
// The game's random numbers: one seedable generator on the main thread.
#include <cstdint>

namespace engine {

class Random {
  public:
    // Uniform in [lo, hi); lo when hi <= lo.
    static int Range(int lo, int hi);
    // Uniform in [lo, hi] (both ends reachable); lo when hi <= lo.
    static float Range(float lo, float hi);
    // Uniform in [0, 1].
    static float value();
    // Makes the following draws repeatable (tests).
    static void InitState(int32_t seed);
};

}  // namespace engine

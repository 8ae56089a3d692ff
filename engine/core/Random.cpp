#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& Gen() {
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}
}  // namespace

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi - 1)(Gen());
}

float Random::value() {
    // 2^24 steps including both ends, so 1.0 can come up as the [lo, hi] contract says.
    return static_cast<float>(std::uniform_int_distribution<uint32_t>(0, 0xFFFFFF)(Gen())) / 16777215.0f;
}

float Random::Range(float lo, float hi) {
    if (!(hi > lo)) return lo;
    float v = lo + (hi - lo) * value();
    return v > hi ? hi : v;
}

void Random::InitState(int32_t seed) {
    Gen().seed(static_cast<uint32_t>(seed));
}

}  // namespace engine

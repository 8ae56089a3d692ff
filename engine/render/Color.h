#pragma once
// Colour helpers over the core's Color (straight alpha, channels 0..1).
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// "#rrggbb" or "#rrggbbaa"; nothing for anything else.
std::optional<Color> ColorFromHex(std::string_view hex);

inline Color Multiply(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

// A channel as a byte, clamped.
inline uint8_t Channel8(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

}  // namespace engine

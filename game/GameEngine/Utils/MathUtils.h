#pragma once
// Parse helpers for numbers and vectors written as text (database columns, tuning values).
#include <string>
#include <string_view>

#include "engine/core/Math.h"

class MathUtils {
  public:
    // Every "f" is removed first ("1.5f" reads 1.5). Throws std::invalid_argument when the rest is
    // not a decimal number.
    static float ParseFloat(std::string_view text);
    // Throws std::invalid_argument (not a decimal integer) or std::out_of_range (beyond 32 bits).
    static int ParseInt(std::string_view text);
    // "[x,y,z]", "{x|y|z}", "x，y，z", "x#y#z"; anything else logs and gives the zero vector.
    static engine::Vector3 ToVector3(std::string_view text);
    // The same with four parts; the identity rotation otherwise.
    static engine::Quaternion ToQuaternion(std::string_view text);
    // Distance in the horizontal plane (x and z).
    static float FlatDistance(engine::Vector3 from, engine::Vector3 to);
    static float DegreesToRadians(float degrees);
};

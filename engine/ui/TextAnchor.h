#pragma once
// The nine placements of a box inside another: text in its label, children in a layout group.
#include "engine/assets/Props.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Reads an anchor property by its asset name ("upperLeft" ... "lowerRight"); UpperLeft when absent.
inline TextAnchor LoadAnchor(const Props& p, const char* key) {
    return static_cast<TextAnchor>(
        p.Enum(key,
               {"upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter", "middleRight",
                "lowerLeft", "lowerCenter", "lowerRight"},
               0));
}

}  // namespace engine

#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.

#include "engine/core/Component.h"

// The bridge to the platform services.
class AdsTaptap : public engine::Component {
  public:
    static inline AdsTaptap* Instance = nullptr;

    void TapInit() {}
};

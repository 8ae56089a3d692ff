#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.

#include <functional>

#include "engine/core/Component.h"

// The bridge to the platform services.
class AdsTaptap : public engine::Component {
  public:
    static inline AdsTaptap* Instance = nullptr;

    void TapInit() {}
    // Loads a new rewarded video (the alert layer's reload button).
    void LoadRewardVideoAd() {
        if (LoadRewardVideoAdStub) LoadRewardVideoAdStub();
    }

    // Stand-in until the platform services land, so the reload can be seen.
    static inline std::function<void()> LoadRewardVideoAdStub;
};

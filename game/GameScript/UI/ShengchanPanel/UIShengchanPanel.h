#pragma once
// Stub awaiting its feature: only what the game shell and the rewarded videos call, with empty or
// default bodies.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The plot overlay.
class UIShengchanPanel : public engine::Component {
  public:
    static inline engine::Ref<UIShengchanPanel> Instance;

    void Awake() override { Instance = this; }

    void ClearSceneToUI() {}
    // The reward of a speed-up video watched to the end.
    void OnSpeedAds() {
        if (OnSpeedAdsStub) OnSpeedAdsStub();
    }

    // Stand-in until the overlay lands, so the video reward can be seen.
    static inline std::function<void()> OnSpeedAdsStub;
};

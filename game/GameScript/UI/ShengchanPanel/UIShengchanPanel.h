#pragma once
// Stub awaiting its feature: only what the game shell and the rewarded videos call, with empty or
// default bodies.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The plot overlay.
class UIShengchanPanel : public engine::Component {
  public:
    static inline engine::Ref<UIShengchanPanel> Instance;

    void Awake() override { Instance = this; }

    void ClearSceneToUI() {}
    void ShowTip(const std::string& text, engine::Vector3 /*pos*/, float /*speed*/) {
        if (ShowTipStub) ShowTipStub(text);
    }
    void OnBuildSel(int32_t /*id*/) {}
    void ShowBuildClick(int32_t /*id*/, engine::Vector3 /*pos*/) {}
    void ShowShengchaning(int32_t /*id*/, engine::Vector3 /*pos*/, bool /*full*/) {}

    // Stand-in until the overlay lands, so the plots' floating tips can be seen.
    static inline std::function<void(const std::string&)> ShowTipStub;
    // The reward of a speed-up video watched to the end.
    void OnSpeedAds() {
        if (OnSpeedAdsStub) OnSpeedAdsStub();
    }

    // Stand-in until the overlay lands, so the video reward can be seen.
    static inline std::function<void()> OnSpeedAdsStub;
};

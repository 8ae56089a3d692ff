#pragma once
// Stub awaiting its feature: only what the rewarded videos call, with empty or default bodies.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The caravan window.
class UIMaduiPanel : public engine::Component {
  public:
    static inline engine::Ref<UIMaduiPanel> Instance;

    void Awake() override { Instance = this; }

    // The reward of a caravan video watched to the end: the doubled sale.
    void OnSellAdsReturn() {
        if (OnSellAdsReturnStub) OnSellAdsReturnStub();
    }

    // Stand-in until the caravan lands, so the video reward can be seen.
    static inline std::function<void()> OnSellAdsReturnStub;
};

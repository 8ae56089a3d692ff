#pragma once
// Stub awaiting its feature: only what the rewarded videos call, with empty or default bodies.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The offline-income report.
class UIGuajiPanel : public engine::Component {
  public:
    static inline engine::Ref<UIGuajiPanel> Instance;

    void Awake() override { Instance = this; }

    // The reward of an offline-income video watched to the end.
    void OnAdsReturn() {
        if (OnAdsReturnStub) OnAdsReturnStub();
    }

    // Stand-in until the report lands, so the video reward can be seen.
    static inline std::function<void()> OnAdsReturnStub;
};

#pragma once
// Stub awaiting its feature: only what the rewarded videos call, with empty or default bodies.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The settings window.
class UIShezhiPanel : public engine::Component {
  public:
    static inline engine::Ref<UIShezhiPanel> Instance;

    void Awake() override { Instance = this; }

    // The reward of a rename video watched to the end.
    void OnRenameFromAds() {
        if (OnRenameFromAdsStub) OnRenameFromAdsStub();
    }

    // Stand-in until the settings land, so the video reward can be seen.
    static inline std::function<void()> OnRenameFromAdsStub;
};

#pragma once
// Stub awaiting its feature: only what the rewarded videos call, with empty or default bodies.
#include <functional>

// The dock's orders.
class UIJiaoyiManage {
  public:
    // The reward of a dock video watched to the end: new orders.
    static void OnNextFromAds() {
        if (OnNextFromAdsStub) OnNextFromAdsStub();
    }

    // Stand-in until the dock lands, so the video reward can be seen.
    static inline std::function<void()> OnNextFromAdsStub;
};

#pragma once
// Stub awaiting its feature: only what the rewarded videos and the main screen's day tick call, with
// empty or default bodies.
#include <cstdint>
#include <functional>

// The dock's orders.
class UIJiaoyiManage {
  public:
    // The reward of a dock video watched to the end: new orders.
    static void OnNextFromAds() {
        if (OnNextFromAdsStub) OnNextFromAdsStub();
    }
    // Seconds until the ship is back; 0 while it is in port.
    static int32_t MatouNotiTime() { return MatouNotiTimeStub ? MatouNotiTimeStub() : 0; }

    // Stand-ins until the dock lands, so the video reward and the dock marker's away time can be seen.
    static inline std::function<void()> OnNextFromAdsStub;
    static inline std::function<int32_t()> MatouNotiTimeStub;
};

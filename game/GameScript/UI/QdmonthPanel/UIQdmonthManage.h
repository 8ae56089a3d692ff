#pragma once
// Stub awaiting its feature: only what the game shell and the rewarded videos call, with empty or
// default bodies.
#include <cstdint>
#include <functional>

class UIQdmonthManage {
  public:
    // The day being claimed: a make-up day waits here for its video, so the claim is paid also when
    // the sign-in window was closed meanwhile. 0: none.
    static inline int32_t lingquId = 0;

    static void CreaterData() {}
    // Pays a day's reward and marks it claimed.
    static void Lingqu(int32_t day) {
        if (LingquStub) LingquStub(day);
    }

    // Stand-in until the sign-in lands, so the claim can be seen.
    static inline std::function<void(int32_t)> LingquStub;
};

#pragma once
// Stub awaiting its feature: only what labour and the main screen's load call, with empty or default bodies.
#include <cstdint>

// The main-line tasks.
class UIRenwuZhuManage {
  public:
    // Every main-line task is claimed.
    static inline bool IsFinAll = true;

    // Main-line task progress.
    static void IngRwz(int32_t /*id*/, int32_t /*amount*/) {}
    // Refreshes IsFinAll and the main screen's main-line strip.
    static void RenwuTipMb() {}
};

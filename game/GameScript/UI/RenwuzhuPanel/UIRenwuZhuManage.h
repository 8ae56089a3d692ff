#pragma once
// Stub awaiting its feature: only what the main screen's load calls, with empty or default bodies.

// The main-line tasks.
class UIRenwuZhuManage {
  public:
    // Every main-line task is claimed.
    static inline bool IsFinAll = true;

    // Refreshes IsFinAll and the main screen's main-line strip.
    static void RenwuTipMb() {}
};

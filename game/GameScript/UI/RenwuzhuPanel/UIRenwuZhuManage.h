#pragma once
// Stub awaiting its feature: only what labour, the buildings and the main screen's load call, with empty
// or default bodies.
#include <cstdint>
#include <functional>

// The main-line tasks.
class UIRenwuZhuManage {
  public:
    // Every main-line task is claimed.
    static inline bool IsFinAll = true;

    // Main-line task progress.
    static void IngRwz(int32_t id, int32_t amount) {
        if (IngRwzStub) IngRwzStub(id, amount, 0);
    }
    // The same, counted only when the task's condition is target.
    static void IngRwz(int32_t id, int32_t amount, int32_t target) {
        if (IngRwzStub) IngRwzStub(id, amount, target);
    }
    // Refreshes IsFinAll and the main screen's main-line strip.
    static void RenwuTipMb() {}

    // Stand-in until the main line lands, so the progress can be seen (target 0: none given).
    static inline std::function<void(int32_t, int32_t, int32_t)> IngRwzStub;
};

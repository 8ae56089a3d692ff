#pragma once
// Stub awaiting its feature: only what labour calls, with empty or default bodies.
#include <cstdint>

class UIRenwuZhuManage {
  public:
    // Main-line task progress.
    static void IngRwz(int32_t /*id*/, int32_t /*amount*/) {}
};

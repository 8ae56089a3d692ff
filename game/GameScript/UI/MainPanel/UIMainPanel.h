#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.
#include <cstdint>

class UIMainPanel {
  public:
    static inline UIMainPanel* Instance = nullptr;

    void LoadStarData() {}
    void ShowTextAnim(int32_t /*kind*/, int32_t /*oldVal*/, int32_t /*newVal*/) {}
    void ShowCangkuTip() {}
    void ShowDownNavObj(bool /*show*/) {}
};

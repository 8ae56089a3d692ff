#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.
#include <cstdint>
#include <functional>

class UIMainPanel {
  public:
    static inline UIMainPanel* Instance = nullptr;

    void LoadStarData() {}
    void ShowTextAnim(int32_t kind, int32_t oldVal, int32_t newVal) {
        if (ShowTextAnimStub) ShowTextAnimStub(kind, oldVal, newVal);
    }
    void ShowCangkuTip() {}
    void ShowDownNavObj(bool /*show*/) {}
    void TipRenwu(bool show) {
        if (TipRenwuStub) TipRenwuStub(show);
    }
    void RenwuCon() {
        if (RenwuConStub) RenwuConStub();
    }
    void PlaynameUpdate() {
        if (PlaynameUpdateStub) PlaynameUpdateStub();
    }

    // Stand-ins until the main screen lands, so the progress hooks' calls can be seen.
    static inline std::function<void(bool)> TipRenwuStub;
    static inline std::function<void()> RenwuConStub;
    static inline std::function<void()> PlaynameUpdateStub;
    // Stand-in until the main screen lands, so each change of the player's values can be seen.
    static inline std::function<void(int32_t, int32_t, int32_t)> ShowTextAnimStub;
};

#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"

class UIShengchanPanel {
  public:
    static inline UIShengchanPanel* Instance = nullptr;

    void ClearSceneToUI() {}
    void ShowTip(const std::string& text, engine::Vector3 /*pos*/, float /*speed*/) {
        if (ShowTipStub) ShowTipStub(text);
    }
    void OnBuildSel(int32_t /*id*/) {}
    void ShowBuildClick(int32_t /*id*/, engine::Vector3 /*pos*/) {}
    void ShowShengchaning(int32_t /*id*/, engine::Vector3 /*pos*/, bool /*full*/) {}

    // Stand-in until the overlay lands, so the plots' floating tips can be seen.
    static inline std::function<void(const std::string&)> ShowTipStub;
};

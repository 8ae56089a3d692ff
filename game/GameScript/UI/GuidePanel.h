#pragma once
// Stub awaiting its feature: only what the game shell and the main screen call, with empty or default
// bodies.
#include <cstdint>
#include <functional>

class GuidePanel {
  public:
    static inline GuidePanel* Instance = nullptr;

    // The step's row is done.
    static bool IsFinsh(int32_t step) { return IsFinshStub ? IsFinshStub(step) : false; }

    // Stand-in until the guide lands, so the main screen's bottom bar can be driven.
    static inline std::function<bool(int32_t)> IsFinshStub;
};

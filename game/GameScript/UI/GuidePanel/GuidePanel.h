#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.
#include <cstdint>

// Names of guide steps; the guide takes the other steps as plain integers.
enum class GuideType {
    wakuang = 1,
    shoucheng = 2,
    buytiandi = 3,
    chanye = 5,
    creatgood = 8,
    laoli = 10,
    ganji = 101
};

class GuidePanel {
  public:
    static inline GuidePanel* Instance = nullptr;

    void ShowGuide(GuideType step) { ShowGuide(static_cast<int32_t>(step)); }
    void ShowGuide(int32_t /*step*/) {}
    void FinshGuide(int32_t /*step*/, int32_t /*successorOf*/) {}
};

#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.

class UIShengchanPanel {
  public:
    static inline UIShengchanPanel* Instance = nullptr;

    void ClearSceneToUI() {}
};

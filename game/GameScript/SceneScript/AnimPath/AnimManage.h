#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.

class AnimManage {
  public:
    static inline AnimManage* Instance = nullptr;

    void LoadAnimData() {}
    void LoadDataCangku() {}
};

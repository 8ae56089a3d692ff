#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.

class UIRenwuManage {
  public:
    static void CreatData() {}
};

#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.
#include <cstdint>

class JianzhuManage {
  public:
    static inline JianzhuManage* Instance = nullptr;

    void InitStar() {}
    void LoadJianzhuInfo() { ++LoadJianzhuInfoStub; }
    void LoadCangkuMode() {}
    void JiangliAdd(int32_t /*slot*/) {}
    int32_t Jianzhu_Other(int32_t /*jzid*/) { return JianzhuOtherStub; }

    // Stand-ins until the buildings land, so the shell's calls can be driven.
    static inline int LoadJianzhuInfoStub = 0;
    static inline int32_t JianzhuOtherStub = 0;
};

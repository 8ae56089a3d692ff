#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.
#include <cstdint>

class JianzhuManage {
public:
    static inline JianzhuManage* Instance = nullptr;

    void LoadJianzhuInfo() {}
    int32_t Jianzhu_Other(int32_t /*jzid*/) { return 0; }
};

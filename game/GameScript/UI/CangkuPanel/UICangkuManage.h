#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.
#include <cstdint>

class UICangkuManage {
public:
    static int32_t CangkuNum() { return 0; }
};

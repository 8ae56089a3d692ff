#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.
#include <cstdint>
#include <functional>
#include <string>

class UICangkuManage {
  public:
    static int32_t CangkuNum() { return 0; }
    static std::string GoodName(int32_t goodid) {
        return GoodNameStub ? GoodNameStub(goodid) : std::string();
    }

    // Stand-in until the warehouse lands.
    static inline std::function<std::string(int32_t)> GoodNameStub;
};

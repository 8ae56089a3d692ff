#pragma once
// Stub awaiting its feature: only what the main screen's day tick calls, with empty or default bodies.
#include <cstdint>
#include <functional>

// The dock's orders.
class UIJiaoyiManage {
  public:
    // Seconds until the ship is back; 0 while it is in port.
    static int32_t MatouNotiTime() { return MatouNotiTimeStub ? MatouNotiTimeStub() : 0; }

    // Stand-in until the dock lands, so the dock marker's away time can be driven.
    static inline std::function<int32_t()> MatouNotiTimeStub;
};

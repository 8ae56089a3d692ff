#pragma once
#include <cstdint>

// Static helpers shared by the whole game.
class Util {
  public:
    // The device clock as whole Unix seconds (UTC, whatever the time zone), low 32 bits.
    static int32_t TimeStamp();
};

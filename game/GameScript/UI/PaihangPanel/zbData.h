#pragma once
// One player's equipment as the game server exchanges it: nine texts named after the slots, each a
// goods id and a level joined by ",", "0,0" for an empty slot.
#include <string>

struct zbData {
    std::string maozi = "0,0";
    std::string huzi = "0,0";
    std::string yaodai = "0,0";
    std::string wuqi = "0,0";
    std::string jiezhi = "0,0";
    std::string xianglian = "0,0";
    std::string yupei = "0,0";
    std::string yifu = "0,0";
    std::string head = "0,0";
};

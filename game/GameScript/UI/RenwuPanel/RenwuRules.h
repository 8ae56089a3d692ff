#pragma once
// The task window's rules that need no window: what a daily task pays, the fill of a progress bar.
#include <cstdint>
#include <string>
#include <string_view>

enum class RenwuRewardKind { none, qian, sw, yz, goods };

struct RenwuReward {
    RenwuRewardKind kind = RenwuRewardKind::none;
    int32_t goodid = 0;  // for goods
    bool operator==(const RenwuReward&) const = default;
};

namespace RenwuRules {

// A daily task's reward code: "qian", "sw", "yz" or the decimal id of a good the configuration knows;
// anything else pays nothing (logged).
RenwuReward DailyReward(std::string_view jlgood);
// The reward's icon name ("" for none).
std::string RewardIcon(std::string_view jlgood);
// The toast of a paid daily claim.
std::string DailyToast(const RenwuReward& reward, int32_t jlnum);
// The bar's fill of `ing` towards `target`, 0 to 1; a target of 0 or less counts as reached.
float Fill(int32_t ing, int32_t target);
// Whether the target is reached (the progress label then hides on a daily row).
bool Reached(int32_t ing, int32_t target);

}  // namespace RenwuRules

/*
 * Turns a daily task's reward code into a kind, an icon name and a toast, and measures progress
 * against a target. The functions keep no state, so the task window and its rows can call them in
 * any order.
 */
#include "GameScript/UI/RenwuPanel/RenwuRules.h"

#include <algorithm>

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "engine/core/Parse.h"
#include "logger/Format.h"
#include "logger/Logger.h"

namespace RenwuRules {

RenwuReward DailyReward(std::string_view jlgood) {
    if (jlgood == "qian") return {RenwuRewardKind::qian, 0};
    if (jlgood == "sw") return {RenwuRewardKind::sw, 0};
    if (jlgood == "yz") return {RenwuRewardKind::yz, 0};
    // Signs, spaces and letters are refused before parsing, so "-5" and "12a" are no ids. A parsed
    // id must still be above 0 and known to BaseGoodsList.
    const bool digits = !jlgood.empty() && std::all_of(jlgood.begin(), jlgood.end(),
                                                       [](char c) { return c >= '0' && c <= '9'; });
    auto id = digits ? engine::TryParseInt<int32_t>(std::string(jlgood)) : std::nullopt;
    if (id && *id > 0 && BaseGoodsList::GetItemById(*id)) return {RenwuRewardKind::goods, *id};
    Logger::LogErrorFormat("> 每日任务：奖励无法识别 {0}", jlgood);
    return {};
}

std::string RewardIcon(std::string_view jlgood) {
    if (jlgood == "qian") return "icon_qian";
    if (jlgood == "sw") return "icon_sw";
    if (jlgood == "yz") return "icon_yz";
    return std::string(jlgood);
}

std::string DailyToast(const RenwuReward& reward, int32_t jlnum) {
    const std::string n = std::to_string(jlnum);
    switch (reward.kind) {
        case RenwuRewardKind::sw:
            return "奖励声望：+" + n;
        case RenwuRewardKind::qian:
            return "奖励金钱：+" + n;
        case RenwuRewardKind::yz:
            return "奖励银子：+" + n;
        case RenwuRewardKind::goods:
            return logfmt::Format("奖励：{0} +{1}", UICangkuManage::GoodName(reward.goodid), jlnum);
        case RenwuRewardKind::none:
            break;
    }
    return "";
}

// Answering a target of 0 or less first avoids a division by zero. Otherwise 3 of 4 gives 0.75,
// and 7 of 5 is cut to 1.
float Fill(int32_t ing, int32_t target) {
    if (target <= 0) return 1.0f;
    return std::clamp(static_cast<float>(ing) / static_cast<float>(target), 0.0f, 1.0f);
}

bool Reached(int32_t ing, int32_t target) {
    return target <= 0 || ing >= target;
}

}  // namespace RenwuRules

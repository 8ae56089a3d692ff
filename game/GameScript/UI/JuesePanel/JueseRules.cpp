/*
 * Pure lookups and text helpers around the equipment slots 1 to 9, with no state of their own. The
 * slot number links them: ChangeType gets it from a board child, SlotOfGood from a goods id, and
 * ZbName and ZbLayer turn it into a name and a drawing order. ChangeZbid and ChangeZblv split the
 * two halves of a record text.
 */
#include "GameScript/UI/JuesePanel/JueseRules.h"

#include <array>

#include "ConstSystem/UITools.h"
#include "engine/core/Parse.h"
#include "logger/Format.h"

namespace JueseRules {

namespace {

// The index is the slot number, so the order must agree with ChangeType; entry 0 stands for every
// invalid slot.
constexpr std::array<std::string_view, 10> kNames = {"nul",    "maozi",     "huzi",  "yaodai", "wuqi",
                                                     "jiezhi", "xianglian", "yupei", "yifu",   "head"};

}  // namespace

std::string_view ZbName(int32_t slot) {
    return slot >= 1 && slot <= 9 ? kNames[slot] : kNames[0];
}

int32_t ChangeType(std::string_view childName) {
    if (childName == "zbMaozi") return 1;
    if (childName == "zbHuzi") return 2;
    if (childName == "zbYaodai") return 3;
    if (childName == "zbWuqi") return 4;
    if (childName == "zbJiezhi") return 5;
    if (childName == "zbXianglian") return 6;
    if (childName == "zbYupei") return 7;
    if (childName == "zbYifu") return 8;
    if (childName == "zbHead") return 9;
    return 1;
}

int32_t SlotOfGood(int32_t goodid) {
    // Integer division leaves the leading part: 21007 gives slot 2, 81001 gives slot 8.
    return goodid / 10000;
}

int32_t ZbLayer(int32_t slot) {
    switch (slot) {
        case 5:
            return 2;
        case 9:
            return 4;
        case 1:
        case 7:
            return 5;
        case 3:
            return 6;
        case 6:
            return 8;
        case 2:
            return 9;
        case 4:
            return 10;
        default:
            // Slot 8, the clothes, ends up here and so sorts below all the other slots.
            return 0;
    }
}

bool HasBack(int32_t goodid) {
    return goodid == 21007 || goodid == 21012;
}

std::string YifuLabel(int32_t goodid) {
    return goodid == 0 ? "81001" : std::to_string(goodid);
}

int32_t ChangeZbid(std::string_view text) {
    // Without a comma the whole text is taken as the id: "21007,3" and "21007" both give 21007.
    const int32_t id = engine::ParseIntOr<int32_t>(text.substr(0, text.find(',')), 0);
    return id > 0 ? id : 0;
}

int32_t ChangeZblv(std::string_view text) {
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return 0;
    return engine::ParseIntOr<int32_t>(text.substr(comma + 1), 0);
}

std::string FeBuyDesc(int32_t pricetype, int32_t price) {
    return logfmt::Format(pricetype == 1 ? "是否花 {0}两 银子更换造型" : "是否花 {0} 金钱更换造型", price);
}

std::string FeShortText(int32_t pricetype, int32_t price) {
    return logfmt::Format(pricetype == 1 ? "更换需要花费{0}银子" : "更换需要花费{0}金钱",
                          UITools::FontColor(price, "r"));
}

std::string BeibaoText(int32_t fill, int32_t capacity) {
    return logfmt::Format("背包容量：{0}/{1}", fill, capacity);
}

}  // namespace JueseRules

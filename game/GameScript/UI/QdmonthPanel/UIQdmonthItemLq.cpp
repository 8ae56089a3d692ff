/*
 * Fills one cumulative reward cell and lets it be tapped only while its reward is open and not yet
 * taken. Whether it was taken comes from the saved row through UIQdmonthManage, while the
 * threshold is tested against the claimed-day count handed in by the caller.
 */
#include "GameScript/UI/QdmonthPanel/UIQdmonthItemLq.h"

#include "ConstSystem/UITools.h"
#include "GameScript/UI/QdmonthPanel/QdmonthRules.h"
#include "GameScript/UI/QdmonthPanel/UIQdmonthManage.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "logger/Format.h"

namespace {
const engine::Color kClaimed(0, 0, 0, 0.3f);
}  // namespace

bool UIQdmonthItemLq::UIState(int32_t row, int32_t claimedDays) {
    return QdmonthRules::StripOpen(row, claimedDays);
}

void UIQdmonthItemLq::Init(int32_t row, int32_t amount, const std::string& iconName, int32_t claimedDays) {
    const engine::GameObject* root = gameObject();
    itemid = row;
    auto* btn = gameObject()->GetComponent<engine::Button>();
    auto* numLab = UITools::GetUIComponent<engine::Text>("numLab", root);
    auto* desc = UITools::GetUIComponent<engine::Text>("desc", root);
    auto* icon = UITools::GetUIComponent<engine::Image>("icon", root);
    engine::GameObject* fin = UITools::GetGameObject("fin", root);
    if (!btn || !numLab || !desc || !icon || !fin) return;
    btn->onClick.AddListener([this] {
        if (EventItemlq) EventItemlq(itemid);
    });
    numLab->SetText(std::to_string(amount));
    icon->SetSprite(UITools::IconLoad(IconPath::ItemIcon, iconName));
    // Row 901 gives index 1 and so 14 days; the range test keeps a row outside 900 to 902 from
    // reading past the array.
    const int32_t i = row - QdmonthRules::kStripFirst;
    desc->SetText(logfmt::Format("累计{0}天奖励",
                                 i >= 0 && i < 3 ? QdmonthRules::kStripDays[static_cast<size_t>(i)] : 0));
    // Tested before the threshold, because a claimed row normally still passes it and would
    // otherwise be tappable again.
    if (UIQdmonthManage::LeijiState(row)) {
        btn->SetInteractable(false);
        icon->SetColor(kClaimed);
        fin->SetActive(true);
        numLab->gameObject()->SetActive(false);
        return;
    }
    fin->SetActive(false);
    // For row 901, 13 claimed days leave the button off and the amount hidden, and 14 enable both.
    const bool open = UIState(row, claimedDays);
    btn->SetInteractable(open);
    numLab->gameObject()->SetActive(open);
}

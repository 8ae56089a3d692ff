/*
 * Fills one day cell from its saved row and turns the rules' verdict on the day into what the cell
 * shows and whether it reacts. A tap does no claiming itself: it passes the day and the make-up
 * flag to EventItem, whose owner decides what follows.
 */
#include "GameScript/UI/QdmonthPanel/UIQdmonthItem.h"

#include <string>

#include "Common/DataBase/GameData/TableQdmonth/TableQdmonthData.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/GameManage.h"
#include "GameScript/UI/QdmonthPanel/QdmonthRules.h"
#include "engine/core/GameObject.h"

namespace {
const engine::Color kLater(0, 0, 0, 0.3f);
}  // namespace

// Expects a fresh cell: every call adds another click listener, and nothing here shows a hidden
// numLab again or resets the icon's tint. today is a day of the month, compared directly with the
// row id.
void UIQdmonthItem::Init(const std::shared_ptr<TableQdmonthData>& row, int32_t today) {
    const engine::GameObject* root = gameObject();
    tbid = row->id;
    auto* btn = UITools::GetUIComponent<engine::Button>("iconbg", root);
    auto* dayLab = UITools::GetUIComponent<engine::Text>("dayLab", root);
    engine::GameObject* buobj = UITools::GetGameObject("buobj", root);
    auto* numLab = UITools::GetUIComponent<engine::Text>("numLab", root);
    auto* icon = UITools::GetUIComponent<engine::Image>("icon", root);
    engine::GameObject* fin = UITools::GetGameObject("fin", root);
    if (!btn || !dayLab || !buobj || !numLab || !icon || !fin) return;
    btn->onClick.AddListener([this] {
        // Both members are read at the tap, so isads may be set further down and EventItem may be
        // assigned after Init.
        if (EventItem) EventItem(tbid, isads);
    });
    buobj->SetActive(false);
    dayLab->SetText(GameManage::NumChange(tbid) + "日");
    numLab->SetText(std::to_string(static_cast<int32_t>(row->jlnum)));
    const int32_t good = row->jlgood;
    if (good == QdmonthRules::kReputation || good == QdmonthRules::kMoney) {
        icon->SetSprite(UITools::IconLoad(IconPath::ItemIcon,
                                          good == QdmonthRules::kReputation ? "icon_sw" : "icon_qian_big"));
        icon->SetNativeSize();
    } else {
        icon->SetSprite(UITools::IconLoad(IconPath::ItemIcon, std::to_string(good)));
    }
    isads = false;
    fin->SetActive(false);
    // A claimed state wins over the date. With today 12, an unclaimed day 9 is a make-up, a
    // claimed day 9 is Claimed and day 13 is Later.
    switch (QdmonthRules::DayCellOf(tbid, today, row->state)) {
        case QdmonthRules::DayCell::Claimed:
            fin->SetActive(true);
            numLab->gameObject()->SetActive(false);
            btn->SetInteractable(false);
            break;
        case QdmonthRules::DayCell::MakeUp:
            btn->SetInteractable(true);
            buobj->SetActive(true);
            isads = true;
            break;
        case QdmonthRules::DayCell::Today:
            btn->SetInteractable(true);
            break;
        case QdmonthRules::DayCell::Later:
            btn->SetInteractable(false);
            icon->SetColor(kLater);
            numLab->gameObject()->SetActive(false);
            break;
    }
}

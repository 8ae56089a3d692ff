/*
 * Fills one cell from a warehouse row and passes a click on to the callback, together with the
 * goods id and the row kept from the last ShowItem.
 */
#include "GameScript/UI/CangkuPanel/UICangkuItem.h"

#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "ConstSystem/UITools.h"

void UICangkuItem::ShowItem(std::shared_ptr<TableCangkuData> row) {
    engine::GameObject* go = gameObject();
    countLab = UITools::GetUIComponent<engine::Text>("countLab", go);
    icon = UITools::GetUIComponent<engine::Image>("icon", go);
    bg = go->GetComponent<engine::Image>();
    btn = go->GetComponent<engine::Button>();
    lockobj = UITools::GetGameObject("lock", go);
    if (btn) {
        // A second ShowItem on the same cell would otherwise leave two listeners, and one click
        // would report twice.
        btn->onClick.RemoveAllListeners();
        btn->onClick.AddListener([this] { OnItemBtn(); });
    }
    tck = std::move(row);
    if (!tck) return;
    itemId = tck->goodid;
    if (countLab) countLab->SetText(std::to_string(static_cast<int32_t>(tck->count)));
    // Goods 5001 and up get this background; 5000 and below keep the sprite the cell already has.
    if (bg && itemId > 5000) bg->SetSprite(UITools::IconLoad(IconPath::TongYong, "item_iconbg_g"));
    if (icon) icon->SetSprite(UITools::IconLoad(IconPath::ItemIcon, std::to_string(itemId)));
    if (lockobj) lockobj->SetActive(tck->islock == 1);
}

void UICangkuItem::OnItemBtn() {
    if (eventGood) eventGood(itemId, tck);
}

/*
 * Fills one store row from a goods record and, when the row is tapped, hands that record to the
 * callback in _eventst. No money moves here: UIStorePanel sets the callback to open the good's
 * info box.
 */
#include "GameScript/UI/StorePanel/UIStoreItem.h"

#include <string>

#include "ConstSystem/UITools.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"

// goods must not be null, as it is dereferenced below. Call this once per row: each call adds a
// click listener, so a second would run OnBuy twice per tap.
void UIStoreItem::Init(const std::shared_ptr<BaseGoodsData>& goods) {
    const engine::GameObject* root = gameObject();
    tempid = goods;
    buyBtn = UITools::GetUIComponent<engine::Button>("iconbg", root);
    icon = UITools::GetUIComponent<engine::Image>("icon", root);
    nameLab = UITools::GetUIComponent<engine::Text>("nameLab", root);
    priceLab = UITools::GetUIComponent<engine::Text>("priceLab", root);
    iconQian = UITools::GetGameObject("iconQian", root);
    iconYinzi = UITools::GetGameObject("iconYinzi", root);
    ishave = UITools::GetGameObject("ishave", root);
    if (!buyBtn || !icon || !nameLab || !priceLab || !iconQian || !iconYinzi || !ishave) return;
    buyBtn->onClick.AddListener([this] { OnBuy(); });
    nameLab->SetText(std::string(goods->itemname));
    priceLab->SetText(std::to_string(static_cast<int32_t>(goods->price)));
    icon->SetSprite(UITools::IconLoad(IconPath::ItemIcon, std::to_string(static_cast<int32_t>(goods->id))));
    const bool silver = goods->pricetype == 1;
    iconYinzi->SetActive(silver);
    iconQian->SetActive(!silver);
    ishave->SetActive(UICangkuManage::IsHaveGood(goods->id));
}

void UIStoreItem::OnBuy() {
    if (_eventst) _eventst(tempid);
}

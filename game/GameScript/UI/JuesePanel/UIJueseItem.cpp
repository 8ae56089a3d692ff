/*
 * Shows one equipment slot and reports taps on it by slot number. Init resets the entry to its
 * empty look and then fills it from one of two sources: a style goods id for style slots, a
 * warehouse row for the others. Both end in ShowGood, which sets the icon and name.
 */
#include "GameScript/UI/JuesePanel/UIJueseItem.h"

#include <string>

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuData.h"
#include "ConstSystem/UITools.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/JuesePanel/JueseRules.h"
#include "GameScript/UI/JuesePanel/UIJueseManage.h"

void UIJueseItem::Bind() {
    if (bound_) return;
    bound_ = true;
    const engine::GameObject* root = gameObject();
    itemBtn = UITools::GetUIComponent<engine::Button>("bg", root);
    iconbg = UITools::GetUIComponent<engine::Image>("bg", root);
    icon = UITools::GetUIComponent<engine::Image>("icon", root);
    vlLab = UITools::GetUIComponent<engine::Text>("lvLab", root);
    nameLab = UITools::GetUIComponent<engine::Text>("nameLab", root);
    // Has to be read before ShowGood first replaces the sprite, since Init restores the empty look
    // from it.
    if (icon) emptyIcon_ = icon->sprite();
}

void UIJueseItem::Init(int32_t slot) {
    Bind();
    _zbType = slot;
    // Every showing refreshes the entry: the button keeps exactly one handler.
    if (itemBtn) {
        itemBtn->onClick.RemoveAllListeners();
        itemBtn->onClick.AddListener([this] { OnItemBtn(); });
    }
    // The empty look is set first, so a slot that finds nothing to wear can simply stop here.
    if (nameLab) nameLab->SetText(std::string(JueseRules::ZbName(slot)));
    if (icon) icon->SetSprite(emptyIcon_);
    if (UIJueseManage::IsStyleSlot(slot)) {
        // A style slot holds the style's goods id, not a warehouse row.
        if (int32_t goodid = UIJueseManage::ZbGetFeGoodid(slot); BaseGoodsList::GetItemById(goodid))
            ShowGood(goodid);
        return;
    }
    if (auto row = UIJueseManage::ZbGetItem(slot)) ItemUpdate(row);
}

void UIJueseItem::ItemUpdate(const std::shared_ptr<TableCangkuData>& row) {
    if (row) ShowGood(row->goodid);
}

void UIJueseItem::ShowGood(int32_t goodid) {
    // ItemUpdate may be called before Init, so the widgets are looked up here too; once bound,
    // this returns at once.
    Bind();
    if (icon) icon->SetSprite(UITools::IconLoad(IconPath::ItemIcon, std::to_string(goodid)));
    if (nameLab) nameLab->SetText(UICangkuManage::GoodName(goodid));
}

void UIJueseItem::OnItemBtn() {
    if (_eventzb) _eventzb(_zbType);
}

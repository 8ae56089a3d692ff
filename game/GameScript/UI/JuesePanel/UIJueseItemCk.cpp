/*
 * Shows one bag cell in either of two modes and reports taps through the handler that fits.
 * ShowItem takes a warehouse row id, kept in goid, and ShowItemBase a goods id, kept in feid; the
 * two kinds of id must not be mixed up. Each mode replaces the button's handler, so a cell reports
 * one event per tap.
 */
#include "GameScript/UI/JuesePanel/UIJueseItemCk.h"

#include <string>

#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "ConstSystem/UITools.h"

void UIJueseItemCk::Bind() {
    if (bound_) return;
    bound_ = true;
    const engine::GameObject* root = gameObject();
    bg = root->GetComponent<engine::Image>();
    btn = root->GetComponent<engine::Button>();
    nameLab = UITools::GetUIComponent<engine::Text>("nameLab", root);
    icon = UITools::GetUIComponent<engine::Image>("icon", root);
    lockobj = UITools::GetGameObject("lock", root);
}

void UIJueseItemCk::ShowItem(int32_t rowId, bool isBtn) {
    Bind();
    goid = rowId;
    if (btn) {
        btn->onClick.RemoveAllListeners();
        // With isBtn the tap goes to _eventGood, otherwise to _eventInfo; both receive the row id.
        if (isBtn) {
            btn->onClick.AddListener([this] { OnItemBtn(); });
        } else {
            btn->onClick.AddListener([this] { OnItemInfo(); });
        }
    }
    auto row = TableCangkuList::GetItemById(rowId);
    // With no such row the visuals stay as they were, though the button already reports the new
    // id.
    if (!row) return;
    // Despite its name, this label shows the amount in the row.
    if (nameLab) nameLab->SetText(std::to_string(row->count));
    if (row->goodid > 5000 && bg) bg->SetSprite(UITools::IconLoad(IconPath::TongYong, "item_iconbg_g"));
    if (icon) {
        icon->SetSprite(UITools::IconLoad(IconPath::ItemIcon, std::to_string(row->goodid)));
        icon->gameObject()->SetActive(true);
    }
    if (lockobj) lockobj->SetActive(row->islock == 1);
}

void UIJueseItemCk::ShowItemBase(int32_t goodid) {
    Bind();
    feid = goodid;
    if (btn) {
        btn->onClick.RemoveAllListeners();
        btn->onClick.AddListener([this] { OnItemFe(); });
    }
    if (icon) {
        icon->SetSprite(UITools::IconLoad(IconPath::ItemIcon, std::to_string(goodid)));
        icon->gameObject()->SetActive(true);
    }
}

void UIJueseItemCk::OnItemBtn() {
    if (_eventGood) _eventGood(goid);
}

void UIJueseItemCk::OnItemInfo() {
    if (_eventInfo) _eventInfo(goid);
}

void UIJueseItemCk::OnItemFe() {
    if (_eventGoodFe) _eventGoodFe(feid);
}

/*
 * Shows one city as either open or locked, judged once in InitItem, so the panel has to rebuild
 * the markers after an unlock. A click on an open city goes out through EventItemJs, while the
 * lock button goes straight to the panel's ShowOpenposDlg.
 */
#include "GameScript/UI/JingshangPanel/UIJiangshangItemPos.h"

#include "Common/DataBase/ConfigData/BaseJingshang/BaseJingshangData.h"
#include "ConstSystem/UITools.h"
#include "GameScript/UI/JingshangPanel/UIJingshangPanel.h"
#include "GameScript/UI/PlayerManage.h"

void UIJiangshangItemPos::InitItem(const BaseJingshangData& db) {
    PosId = db.id;
    const engine::GameObject* row = gameObject();
    if (auto* name = UITools::GetUIComponent<engine::Text>("nameLab", row)) name->SetText(db.diming);
    const bool open = PlayerManage::IsJingshangPos(PosId);
    if (auto* btn = gameObject()->GetComponent<engine::Button>()) {
        btn->SetInteractable(open);
        // Listeners add up, so InitItem is meant to run once per marker; EventItemJs may be set
        // later, as it is read at the click.
        btn->onClick.AddListener([this] { OnSelBtn(); });
    }
    if (auto* openBtn = UITools::GetUIComponent<engine::Button>("openBtn", row)) {
        openBtn->gameObject()->SetActive(!open);
        openBtn->onClick.AddListener([this] { OnOpenBtn(); });
    }
}

void UIJiangshangItemPos::OnSelBtn() {
    if (EventItemJs) EventItemJs(PosId);
}

void UIJiangshangItemPos::OnOpenBtn() {
    if (UIJingshangPanel::Instance) UIJingshangPanel::Instance->ShowOpenposDlg(PosId);
}

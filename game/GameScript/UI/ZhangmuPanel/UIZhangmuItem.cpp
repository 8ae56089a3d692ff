/*
 * Fills one row of the ledger window from a stored line. Init serves ledger rows and InitFz debt
 * rows; both go through FillLine, then add a state label or a pay button. A debt row keeps the
 * line's key and amount, and a press hands them to the handler given through SetEventFz.
 */
#include "GameScript/UI/ZhangmuPanel/UIZhangmuItem.h"

#include <string>

#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuData.h"
#include "ConstSystem/UITools.h"

void UIZhangmuItem::FillLine(const TableZhangmuData& line) {
    const engine::GameObject* row = gameObject();
    nameLab = UITools::GetUIComponent<engine::Text>("nameLab", row);
    qianLab = UITools::GetUIComponent<engine::Text>("qianLab", row);
    timeLab = UITools::GetUIComponent<engine::Text>("timeLab", row);
    const std::string amount = std::to_string(line.qian);
    if (nameLab) nameLab->SetText(line.cont);
    if (timeLab) timeLab->SetText(line.timeset);
    // An inout of 1 gives a red plus, anything else a green minus: 250 with inout 0 shows as -250.
    if (qianLab)
        qianLab->SetText(line.inout == 1 ? UITools::FontColor("+" + amount, "r")
                                         : UITools::FontColor("-" + amount, "g"));
}

void UIZhangmuItem::Init(const TableZhangmuData& line) {
    FillLine(line);
    stateLab = UITools::GetUIComponent<engine::Text>("state", gameObject());
    if (stateLab)
        stateLab->SetText(line.state == 1 ? std::string("已结算") : UITools::FontColor("未结算", "r"));
}

void UIZhangmuItem::InitFz(const TableZhangmuData& line) {
    itemid = line.id;
    fznum = line.qian;
    FillLine(line);
    fzBtn = UITools::GetUIComponent<engine::Button>("fzBtn", gameObject());
    if (!fzBtn) return;
    fzBtn->SetInteractable(true);
    // Old listeners go first, so filling the same row twice still gives one call per press.
    fzBtn->onClick.RemoveAllListeners();
    fzBtn->onClick.AddListener([this] { OnItemFz(); });
}

void UIZhangmuItem::OnItemFz() {
    if (_eventfz) _eventfz(itemid, fznum);
}

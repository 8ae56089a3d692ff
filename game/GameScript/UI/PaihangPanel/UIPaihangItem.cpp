/*
 * Fills one row of the ranking board and reports a press on its view button. Init looks up the
 * widgets, keeps the player's values for the button and then writes the texts, in red for the own
 * row. FitName comes last because it measures the name as finally written, tags included. The kept
 * values go out through a callback that the panel sets after Init.
 */
#include "GameScript/UI/PaihangPanel/UIPaihangItem.h"

#include "ConstSystem/UITools.h"
#include "GameScript/UI/PaihangPanel/PaihangRules.h"
#include "engine/ui/RectTransform.h"
#include "GameScript/UI/GonggaoPanel/GonggaoRules.h"

void UIPaihangItem::Init(int32_t squ, int32_t userid, int32_t pm, std::string mz, int32_t sw, int64_t valq,
                         int32_t info, bool isquall) {
    const engine::GameObject* root = gameObject();
    pmLab = UITools::GetUIComponent<engine::Text>("pmLab", root);
    nameLab = UITools::GetUIComponent<engine::Text>("nameLab", root);
    swLab = UITools::GetUIComponent<engine::Text>("swLab", root);
    qianLab = UITools::GetUIComponent<engine::Text>("qianLab", root);
    infoBtn = UITools::GetUIComponent<engine::Button>("btn", root);
    gqu = squ;
    gid = userid;
    tmz = mz;
    tsw = sw;
    tqian = valq;
    tpm = pm;
    if (!pmLab || !nameLab || !swLab || !qianLab || !infoBtn) return;
    // Clearing first keeps one press to one call when Init runs again on the same row.
    infoBtn->onClick.RemoveAllListeners();
    infoBtn->onClick.AddListener([this] { OnInfoBtn(); });
    // The button and the net worth take turns: info 1 shows the button and hides the money, any
    // other value does the reverse.
    infoBtn->gameObject()->SetActive(info == 1);
    qianLab->gameObject()->SetActive(info != 1);

    const std::string qianText = paihang::QianText(valq);
    // Only a registered player has an own row, and only in the own zone.
    const gonggao::Identity me = gonggao::RequestIdentity();
    const bool own = userid != 0 && userid == me.userid && squ == me.qu;
    // Other players' names are outside text: neutralised before our own colour tags go around them.
    nameLab->SetOutsideText(mz);
    // Read back from the label, because mz itself is still the raw text.
    const std::string name = nameLab->text();
    if (own) {
        pmLab->SetText(UITools::FontColor(pm, "r"));
        nameLab->SetText(UITools::FontColor(name, "r"));
        qianLab->SetText(UITools::FontColor(qianText, "r"));
        swLab->SetText(UITools::FontColor(sw, "r"));
        FitName();
        return;
    }
    pmLab->SetText(std::to_string(pm));
    // In the all-zones list a player of zone 3 gets a green "3区" before the name.
    nameLab->SetText(isquall ? UITools::FontColor(std::to_string(squ) + "区", "g") + name : name);
    qianLab->SetText(qianText);
    swLab->SetText(std::to_string(sw));
    FitName();
}

void UIPaihangItem::FitName() {
    // A long name takes a smaller size until its lines fit the row.
    auto* rt = dynamic_cast<engine::RectTransform*>(nameLab->transform());
    if (!rt) return;
    // From size 22 the steps are 20, 18 and 16; at 16 the loop ends even when the name is still
    // too tall.
    while (nameLab->fontSize() > kMinNameSize && nameLab->preferredHeight() > rt->rect().height)
        nameLab->SetFontSize(nameLab->fontSize() - 2);
}

void UIPaihangItem::OnInfoBtn() {
    if (_eventph) _eventph(gqu, gid, tpm, tmz, tsw, tqian);
}

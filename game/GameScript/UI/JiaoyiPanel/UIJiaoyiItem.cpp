/*
 * Fills one cell of the dock's order list and turns a press on it into a callback. Init looks up
 * the child widgets by path, draws either the loaded or the open look, and stores in btnState
 * whether the stock sufficed. OnBtn later acts on that stored answer, and UIJiaoyiPanel counts the
 * stock again before it trades.
 */
#include "GameScript/UI/JiaoyiPanel/UIJiaoyiItem.h"

#include <string>

#include "ConstSystem/UITools.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "logger/Format.h"

void UIJiaoyiItem::Init(int32_t idval, int32_t numval, int32_t qian, int32_t stateval) {
    goodid = idval;
    const engine::GameObject* cell = gameObject();
    icon = UITools::GetUIComponent<engine::Image>("icon", cell);
    iconFin = UITools::GetGameObject("icon_fin", cell);
    numLab = UITools::GetUIComponent<engine::Text>("count", cell);
    qianObj = UITools::GetGameObject("qian", cell);
    qianLab = UITools::GetUIComponent<engine::Text>("qian/qianLab", cell);
    btn = gameObject()->GetComponent<engine::Button>();
    btn->onClick.AddListener([this] { OnBtn(); });

    icon->gameObject()->SetActive(goodid != 0);
    qianObj->SetActive(goodid != 0);
    icon->SetSprite(UITools::IconLoad(IconPath::ItemIcon, std::to_string(goodid)));
    // A loaded order, or a line without a good, which is stored as loaded, shows the finished mark
    // and takes no presses.
    if (stateval == 1) {
        icon->gameObject()->SetActive(false);
        iconFin->SetActive(true);
        btn->SetInteractable(false);
        qianObj->SetActive(false);
        numLab->gameObject()->SetActive(false);
        btnState = false;
        return;
    }
    iconFin->SetActive(false);
    btn->SetInteractable(true);
    const int32_t stock = UICangkuManage::GoodNum(goodid);
    // A stock of 12 for an amount of 8 shows 12/8 and passes the press on; a stock of 3 shows the
    // 3 in red and OnBtn only gives the tip.
    btnState = stock >= numval;
    numLab->SetText(btnState ? std::to_string(stock) + "/" + std::to_string(numval)
                             : logfmt::Format("<color=#cc0000>{0}</color>/{1}", stock, numval));
    qianLab->SetText(std::to_string(qian));
}

void UIJiaoyiItem::OnBtn() {
    if (btnState) {
        if (eb) eb(goodid);
        return;
    }
    if (UIAlertPanel::Instance) UIAlertPanel::Instance->ShowTips("所需数量不足");
}

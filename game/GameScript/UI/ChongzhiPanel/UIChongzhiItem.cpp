/*
 * Fills a recharge row in one of two forms and forwards its clicks to the callbacks. Init makes a
 * product card whose click sends the product through EventPh; InitCz makes an order row whose
 * buttons follow the state that UIChongzhiManage::RowState works out. The row decides nothing
 * about payment itself: it only passes its stored copy of the product or order on.
 */
#include "GameScript/UI/ChongzhiPanel/UIChongzhiItem.h"

#include <string>

#include "ConstSystem/UITools.h"
#include "GameEngine/GameManage.h"
#include "GameScript/UI/ChongzhiPanel/UIChongzhiManage.h"

// Call it once per row object: the click listener is added without removing earlier ones, so a
// second call would report each click twice.
void UIChongzhiItem::Init(const czData& p) {
    product = p;
    const engine::GameObject* root = gameObject();
    auto* bg = UITools::GetUIComponent<engine::Button>("bg", root);
    titLab = UITools::GetUIComponent<engine::Text>("titLab", root);
    priceLab = UITools::GetUIComponent<engine::Text>("priceLab", root);
    songLab = UITools::GetUIComponent<engine::Text>("songLab", root);
    monLab = UITools::GetUIComponent<engine::Text>("monLab", root);
    icon = UITools::GetUIComponent<engine::Image>("icon", root);
    scObj = UITools::GetGameObject("scObj", root);
    bg->onClick.AddListener([this] {
        // Looked up on the click, so SetEventCz may be called after Init.
        if (EventPh) EventPh(product);
    });
    icon->SetSprite(UITools::IconLoad(IconPath::ItemIcon, "cz_" + std::to_string(p.id)));
    priceLab->SetText(UIChongzhiManage::CardPrice(p));
    songLab->SetText(UIChongzhiManage::CardSong(p));
    monLab->SetText("￥" + std::to_string(p.cz));
    titLab->SetText(p.tit);
    ShowLab();
}

void UIChongzhiItem::ShowLab() {
    // The kShouchong product shows scObj in place of its price and songLab; other products do the
    // opposite.
    const bool pack = product.id == UIChongzhiManage::kShouchong;
    priceLab->gameObject()->SetActive(!pack);
    songLab->gameObject()->SetActive(!pack);
    scObj->SetActive(pack);
}

void UIChongzhiItem::InitCz(const czdanData& o, bool invalid, bool granted) {
    order = o;
    // Without a GameManage the product is an empty czData, and the row is still filled from it.
    product = GameManage::Instance != nullptr ? GameManage::Instance->CzdataGet(o.czid) : czData{};
    const engine::GameObject* root = gameObject();
    lqBtn = UITools::GetUIComponent<engine::Button>("lqBtn", root);
    zhifuBtn = UITools::GetUIComponent<engine::Button>("zhifuBtn", root);
    zhifuLab = UITools::GetUIComponent<engine::Text>("zhifuBtn/Text", root);
    zhifuwanBtn = UITools::GetUIComponent<engine::Button>("zhifuwanBtn", root);
    numLab = UITools::GetUIComponent<engine::Text>("numLab", root);
    timeLab = UITools::GetUIComponent<engine::Text>("timeLab", root);
    stateLab = UITools::GetUIComponent<engine::Text>("state", root);
    lqBtn->onClick.AddListener([this] { OnCzdLqBtn(); });
    zhifuwanBtn->onClick.AddListener([this] { OnCzdZfwanBtn(); });
    numLab->SetText(UIChongzhiManage::RowNum(product));
    timeLab->SetText(o.cztime);
    const auto look = UIChongzhiManage::RowState(o, !invalid, granted);
    // By now the claim and confirm buttons are wired, but the pay button gets no listener.
    if (!look.known) return;  // a step we do not know: as the template has it
    stateLab->SetText(look.status);
    ShowBtn(look.pay, look.confirm, look.claim);
    if (!look.payLabel.empty()) zhifuLab->SetText(look.payLabel);
    // The pay button gets one of two handlers: OnCzdZfBtn moves the row on to the confirm button,
    // OnCzdAgain leaves the buttons as they are.
    if (look.payAgain) {
        zhifuBtn->onClick.AddListener([this] { OnCzdAgain(); });
    } else {
        zhifuBtn->onClick.AddListener([this] { OnCzdZfBtn(); });
    }
}

void UIChongzhiItem::ShowBtn(bool pay, bool confirm, bool claim) {
    zhifuBtn->gameObject()->SetActive(pay);
    zhifuwanBtn->gameObject()->SetActive(confirm);
    lqBtn->gameObject()->SetActive(claim);
}

// The confirm button replaces the pay button before the callback runs. The label is written after
// it, so the callback must not destroy this row.
void UIChongzhiItem::OnCzdZfBtn() {
    ShowBtn(false, true, false);
    if (EventZfw) EventZfw(order);
    stateLab->SetText("确认支付");
}

void UIChongzhiItem::OnCzdAgain() {
    if (EventZfw) EventZfw(order);
    stateLab->SetText("扫码支付后无需重复");
}

// Paying, paying again and confirming all use EventZfw with the same order, so the receiver cannot
// tell from the call which button was pressed.
void UIChongzhiItem::OnCzdZfwanBtn() {
    if (EventZfw) EventZfw(order);
}

void UIChongzhiItem::OnCzdLqBtn() {
    if (EventCode) EventCode(order);
}

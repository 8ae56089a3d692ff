/*
 * Runs one cart row: it finds the row's widgets, takes a good from a warehouse row and keeps the
 * amount, the money and the reputation mark in step with the plus and minus buttons. Init has to
 * come first, because the other methods use the widgets it looks up. UpdateItem then loads a good,
 * and QianAndCount redraws the figures from the current amount. GoodSell books tempCount and
 * tempQian as they stand, so the panel settles both before calling it.
 */
#include "GameScript/UI/MaduiPanel/UIMaduiItem.h"

#include <algorithm>
#include <limits>
#include <string>

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuData.h"
#include "ConstSystem/UITools.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/MaduiPanel/MaduiRules.h"
#include "GameScript/UI/PlayerManage.h"
#include "engine/core/Random.h"
#include "logger/Logger.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void Show(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}

}  // namespace

void UIMaduiItem::Init(int32_t iid) {
    itemId = iid;
    const engine::GameObject* row = gameObject();
    iconBtn = UITools::GetUIComponent<engine::Button>("iconbg", row);
    icon = UITools::GetUIComponent<engine::Image>("icon", row);
    iconadd = UITools::GetGameObject("iconAdd", row);
    iconFin = UITools::GetGameObject("icon_fin", row);
    countLab = UITools::GetUIComponent<engine::Text>("count", row);
    qianObj = UITools::GetGameObject("qian", row);
    qianLab = UITools::GetUIComponent<engine::Text>("qian/qianLab", row);
    qianValObj = UITools::GetGameObject("qianVal", row);
    qianValLab = UITools::GetUIComponent<engine::Text>("qianVal/qianValLab", row);
    swObj = UITools::GetGameObject("sw", row);
    swLab = UITools::GetUIComponent<engine::Text>("sw/swLab", row);
    jianBtn = UITools::GetUIComponent<engine::Button>("jianBtn", row);
    addBtn = UITools::GetUIComponent<engine::Button>("addBtn", row);
    iconBtn->onClick.AddListener([this] { OnIconBtn(); });
    jianBtn->onClick.AddListener([this] { OnJianBtn(); });
    addBtn->onClick.AddListener([this] { OnAddBtn(); });
    // Drawn once per Init, so the factor stays the same whichever good is loaded; a new one comes
    // only with another Init.
    qianRan = engine::Random::Range(0.7f, 1.0f);
}

bool UIMaduiItem::UpdateItem(const std::shared_ptr<TableCangkuData>& tckdb, int32_t val, int32_t valsw,
                             int32_t buf) {
    auto cfg = tckdb ? BaseGoodsList::GetItemById(tckdb->goodid) : nullptr;
    // Tested before any field is written, so a refused good leaves the cart's previous load in
    // place.
    if (!cfg) {
        Logger::LogWarnFormat("> 马队：货物没有配置，不能装车 {0}", tckdb ? int32_t{tckdb->goodid} : 0);
        return false;
    }
    tempGoodid = tckdb->goodid;
    canVal = val;
    jlsw = valsw;
    jsbuf = buf;
    icon->SetSprite(UITools::IconLoad(IconPath::ItemIcon, std::to_string(tempGoodid)));
    Show(iconadd, false);
    Show(iconFin, false);
    Show(qianObj, true);
    Show(qianValObj, true);
    Show(jianBtn, true);
    Show(addBtn, true);
    countMax = std::max<int32_t>(tckdb->count, 0);
    // The cart starts as full as stock and load allow: a stock of 7 with a load of 10 gives 7,
    // which is not full and leaves plus disabled.
    tempCount = std::min(countMax, canVal);
    goodprice = cfg->price;
    QianAndCount();
    return true;
}

void UIMaduiItem::QianAndCount() {
    countLab->SetText(std::to_string(tempCount));
    const int32_t unit = MaduiRules::CartUnit(qianRan, goodprice);
    // CartQian returns 64 bits and tempQian holds 32, so a larger amount is capped instead of
    // wrapping.
    tempQian = static_cast<int32_t>(
        std::min<int64_t>(MaduiRules::CartQian(tempCount, unit, jsbuf), std::numeric_limits<int32_t>::max()));
    qianLab->SetText(std::to_string(tempQian));
    qianValLab->SetText("↑" + std::to_string(jsbuf) + "%");
    Show(qianValObj, true);
    const bool full = tempCount >= canVal;
    Show(swObj, full);
    if (full) swLab->SetText(std::to_string(jlsw));
    // Plus stops at the cart's load and at the stock the good had when it was loaded.
    addBtn->SetInteractable(tempCount < canVal && tempCount < countMax);
}

void UIMaduiItem::OnJianBtn() {
    // Minus stops at 1, so it cannot empty a cart.
    if (tempCount > 1) {
        --tempCount;
        QianAndCount();
    }
}

void UIMaduiItem::OnAddBtn() {
    if (tempCount < countMax && tempCount < canVal) ++tempCount;
    QianAndCount();
}

void UIMaduiItem::GoodSell(int32_t ads) {
    UICangkuManage::GoodAdd(tempGoodid, -tempCount, true);
    // This is a 32-bit product; SettleSale refuses beforehand any sale whose paid total, over all
    // carts, exceeds that range.
    PlayerManage::QianAdd(ads * tempQian);
}

void UIMaduiItem::ShowSold() {
    Show(iconFin, true);
    Show(qianObj, false);
    Show(qianValObj, false);
    Show(swObj, false);
    Show(jianBtn, false);
    Show(addBtn, false);
}

void UIMaduiItem::OnIconBtn() {
    eventitem(itemId);
}

/*
 * Fills a row of the buy list from a goods record and its percent, and passes the good's id to the
 * handler in EventItemJsb when the row's button is pressed. Widgets that the row lacks are
 * skipped.
 */
#include "GameScript/UI/JingshangPanel/UIJiangshangItemBuy.h"

#include <string>

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsData.h"
#include "ConstSystem/UITools.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "logger/Format.h"

void UIJiangshangItemBuy::InitItem(const BaseGoodsData& db, int32_t pct) {
    PosId = db.id;
    const engine::GameObject* row = gameObject();
    if (auto* t = UITools::GetUIComponent<engine::Text>("buyTitle", row)) t->SetText(db.itemname);
    if (auto* d = UITools::GetUIComponent<engine::Text>("buyDesc", row)) d->SetText(db.desc);
    // The row shows the listed share of the price as it stands, a percent of 0 included.
    const int64_t unit = int64_t{pct} * db.price / 100;
    // A price of 55 at 120 percent shows a unit value of 66; the product is taken in 64 bits and
    // the division drops the fraction.
    if (auto* p = UITools::GetUIComponent<engine::Text>("buyPre", row))
        p->SetText(logfmt::Format("单价：{0}\n价差：{1}%", unit, pct));
    if (auto* icon = UITools::GetUIComponent<engine::Image>("buyIcon", row))
        icon->SetSprite(UITools::IconLoad(IconPath::ItemIcon, std::to_string(PosId)));
    if (auto* btn = UITools::GetUIComponent<engine::Button>("buyBtn", row))
        btn->onClick.AddListener([this] { OnSelBtn(); });
}

void UIJiangshangItemBuy::OnSelBtn() {
    if (EventItemJsb) EventItemJsb(PosId);
}

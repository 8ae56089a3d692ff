/*
 * Fills one trip row from the trip, porter and city tables, then sets its button and progress bar
 * by where the trip stands. The state is read once in InitItem, so the bar moves on only when the
 * panel rebuilds the list. The button reports the trip's id through EventItemXc, and the claim
 * itself is made by the panel and UIJingshangManage.
 */
#include "GameScript/UI/JingshangPanel/UIJiangshangItemXc.h"

#include <cstdio>
#include <string>

#include "Common/DataBase/ConfigData/BaseJingshang/BaseJingshangList.h"
#include "Common/DataBase/ConfigData/BaseLaoli/BaseLaoliList.h"
#include "Common/DataBase/GameData/TableJingshang/TableJingshangList.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/GameManage.h"
#include "GameScript/UI/GoodsCountList.h"
#include "GameScript/UI/JingshangPanel/UIJingshangManage.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "logger/Format.h"

namespace {

// The icon and the count of the one item of a "goodsid,count" text.
void ShowGoods(const engine::GameObject* row, const std::string& path, const std::string& text) {
    const auto items = GoodsCountList::Read(text);
    // A text without a readable item falls back to a default GoodsCount, so front() is not called
    // on an empty list.
    const GoodsCount g = items.empty() ? GoodsCount{} : items.front();
    if (auto* icon = UITools::GetUIComponent<engine::Image>(path + "/icon", row))
        icon->SetSprite(UITools::IconLoad(IconPath::ItemIcon, std::to_string(g.goodid)));
    if (auto* num = UITools::GetUIComponent<engine::Text>(path + "/num", row))
        num->SetText(std::to_string(g.count));
}

}  // namespace

void UIJiangshangItemXc::InitItem(int32_t id) {
    gxcid = id;
    auto trip = TableJingshangList::GetItemById(id);
    if (!trip) return;
    auto ren = BaseLaoliList::GetItemById(trip->rennum);
    if (!ren) return;  // a porter the configuration no longer knows: the row stays as the template
    const engine::GameObject* row = gameObject();
    if (auto* name = UITools::GetUIComponent<engine::Text>("nameLab", row)) name->SetText(ren->mingzi);
    ShowGoods(row, "selobj", trip->sellgood);
    ShowGoods(row, "buyobj", trip->jlgood);
    auto city = BaseJingshangList::GetItemById(trip->posid);
    if (auto* pos = UITools::GetUIComponent<engine::Text>("posLab", row)) {
        // A city gone from the configuration only blanks this label: XcTime counts such a trip as
        // arrived, so it can still be claimed below.
        pos->SetText(city ? logfmt::Format("{0} {1}里 {2}天", std::string(city->diming),
                                           static_cast<int32_t>(city->lucheng),
                                           UIJingshangManage::Days(city->nedtime))
                          : std::string());
    }
    auto* btn = UITools::GetUIComponent<engine::Button>("infoBtn", row);
    auto* btnLab = UITools::GetUIComponent<engine::Text>("infoBtn/Text", row);
    auto* ing = UITools::GetUIComponent<engine::Image>("ingobj/ing", row);
    auto* ingLab = UITools::GetUIComponent<engine::Text>("ingobj/ingLab", row);
    engine::GameObject* fin = UITools::GetGameObject("fin", row);
    if (!btn || !btnLab || !ing || !ingLab || !fin) return;  // logged by the lookups
    // Wired before the state is looked at; from here on only SetInteractable decides whether a
    // click can claim.
    btn->onClick.AddListener([this] { OnInfobtn(); });
    fin->SetActive(false);
    // A claimed trip is settled before XcTime is asked, since by the clock alone it would count as
    // arrived and offer the claim again.
    if (trip->state == 1) {
        btn->SetInteractable(false);
        btnLab->SetText("完成");
        fin->SetActive(true);
        btn->gameObject()->SetActive(false);
        return;
    }
    const JingshangXcTime t = UIJingshangManage::XcTime(*trip, GameManage::GetTimeNow());
    if (t.arrived) {
        ingLab->SetText("完成");
        btn->SetInteractable(true);
        btnLab->SetText("领取");
        ing->SetFillAmount(1);
        return;
    }
    // At the very second the travel time is up, the row can still read 100.0% here with the button
    // off; the claim opens one second later.
    btn->SetInteractable(false);
    btnLab->SetText("进行中");
    ing->SetFillAmount(t.fill);
    char pct[32];
    // The fill lies in 0..1, so the text is at most "100.0%" and fits the buffer; a fill of 0.456
    // gives "45.6%".
    std::snprintf(pct, sizeof pct, "%.1f%%", static_cast<double>(t.fill) * 100.0);
    ingLab->SetText(pct);
}

void UIJiangshangItemXc::OnInfobtn() {
    if (EventItemXc) EventItemXc(gxcid);
}

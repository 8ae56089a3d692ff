/*
 * Fills and drives one market row: it reads the stock, lets the player pick an amount in fives and
 * works out the price again after each press. Init and Refresh both go through Fill, which on a
 * trading day hands over to GoodPrice; the plus and minus handlers call GoodPrice too. The row
 * books nothing itself: OnGobtn passes the goods id, the amount and the last unit price to
 * eventItem.
 */
#include "GameScript/UI/JishiPanel/UIJishiItem.h"

#include <array>
#include <utility>

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsData.h"
#include "ConstSystem/CostData.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/GameManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"

namespace {

// The stall that sells each good; goods not listed get no stall name.
constexpr std::array<std::pair<int32_t, const char*>, 15> kStalls = {{
    {1111, "桥西草市"},
    {1121, "菜市"},
    {1131, "和丰米行"},
    {1141, "馆娃果子坊"},
    {1151, "锦还帛铺"},
    {1161, "老乐清茶坊"},
    {1211, "蛋行"},
    {1221, "嘉鱼坊"},
    {1231, "关西肉铺"},
    {2101, "关西肉铺"},
    {2102, "关西肉铺"},
    {1241, "真味羊肉馆"},
    {1251, "富仁乳坊"},
    {1311, "丝绸坊"},
    {1321, "酒坊"},
}};

}  // namespace

void UIJishiItem::Init(const BaseGoodsData& bgdb, int32_t buf) {
    setid = bgdb.id;
    jsbuf = buf;
    const engine::GameObject* row = gameObject();
    icon = UITools::GetUIComponent<engine::Image>("icon", row);
    title = UITools::GetUIComponent<engine::Text>("title", row);
    desc = UITools::GetUIComponent<engine::Text>("desc", row);
    numLab = UITools::GetUIComponent<engine::Text>("numLab", row);
    gobtn = UITools::GetUIComponent<engine::Button>("gobtn", row);
    gobtnLab = UITools::GetUIComponent<engine::Text>("gobtn/Text", row);
    btnadd = UITools::GetUIComponent<engine::Button>("btnadd", row);
    btnjian = UITools::GetUIComponent<engine::Button>("btnjian", row);
    gobtn->onClick.AddListener([this] { OnGobtn(); });
    btnadd->onClick.AddListener([this] { OnBtnadd(); });
    btnjian->onClick.AddListener([this] { OnBtnjian(); });

    icon->SetSprite(UITools::IconLoad(IconPath::ItemIcon, std::to_string(setid)));
    // Must be taken before Fill changes the buttons and labels, because Refresh puts these values
    // back.
    fresh_ = {gobtn->interactable(), btnadd->interactable(), btnjian->interactable(),
              desc->text(),          numLab->text(),         gobtnLab->text()};
    goodpre = bgdb.price;
    Fill();
    ItemName(setid);
}

void UIJishiItem::Refresh(const BaseGoodsData& bgdb, int32_t buf) {
    jsbuf = buf;
    gobtn->SetInteractable(fresh_.gobtn);
    btnadd->SetInteractable(fresh_.btnadd);
    btnjian->SetInteractable(fresh_.btnjian);
    desc->SetText(fresh_.desc);
    numLab->SetText(fresh_.numLab);
    gobtnLab->SetText(fresh_.gobtnLab);
    // The amount goes back to five before Fill, which prices numtemp as it stands.
    numtemp = 5;
    goodpreSend = 0;
    goodpre = bgdb.price;
    Fill();
}

void UIJishiItem::Fill() {
    goodnum = UICangkuManage::GoodNum(setid);
    if (GameManage::IsTimeGanji()) {
        btnjian->SetInteractable(false);
        if (goodnum < 5) {
            btnadd->SetInteractable(false);
            gobtn->SetInteractable(false);
        } else {
            // Plus needs ten in stock, since the amount starts at five and moves by five: with 7
            // goods it is off, with 12 it is on.
            btnadd->SetInteractable(goodnum >= 10);
        }
        GoodPrice();
    } else {
        // The amount buttons stay as the template has them.
        gobtn->SetInteractable(false);
        gobtnLab->SetText("休市");
        numLab->SetText(std::to_string(numtemp) + "/" + std::to_string(goodnum));
    }
}

// Works out the unit price for the current amount, on which the bulk price depends, and keeps it
// in goodpreSend so that the sale is booked at the price the row showed.
void UIJishiItem::GoodPrice() {
    numLab->SetText(std::to_string(numtemp) + "/" + std::to_string(goodnum));
    const int32_t unit = UnitPrice(numtemp, goodpre, jsbuf);
    // The button shows the takings less the fee; the tax comes off only when the sale is booked.
    gobtnLab->SetText(std::to_string(static_cast<int64_t>(unit) * numtemp - CostData::JISHI_xiaohao));
    desc->SetText("单价：" + std::to_string(unit));
    goodpreSend = unit;
}

// Multiplies in 64 bits and drops the fraction: a bulk price of 21 with a bonus of 15 gives 21 *
// 115 / 100 = 24.
int32_t UIJishiItem::UnitPrice(int32_t num, int32_t price, int32_t buf) {
    const int64_t bulk = CostData::JISHI_NumAndPrice(num, price);
    return static_cast<int32_t>(bulk * (100 + buf) / 100);
}

void UIJishiItem::OnBtnadd() {
    // Steps up only while the stock covers it: with 12 goods 5 becomes 10, and the next press
    // leaves it at 10.
    if (goodnum - 5 >= numtemp) {
        numtemp += 5;
        btnjian->SetInteractable(true);
    }
    GoodPrice();
}

void UIJishiItem::OnBtnjian() {
    if (numtemp >= 10) numtemp -= 5;
    if (numtemp <= 5) btnjian->SetInteractable(false);
    GoodPrice();
}

// The name is cleared first, so a good missing from the table gets an empty title.
void UIJishiItem::ItemName(int32_t id) {
    titleName.clear();
    for (const auto& [goodid, name] : kStalls)
        if (goodid == id) titleName = name;
    title->SetText(titleName);
}

void UIJishiItem::OnGobtn() {
    if (eventItem) eventItem(setid, numtemp, goodpreSend);
}

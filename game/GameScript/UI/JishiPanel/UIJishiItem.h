#pragma once
// One stall row of the market: a good in the warehouse, the amount chosen in steps of five, its unit
// price after the bulk discount and the equipment bonus, and the trade button.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class BaseGoodsData;

class UIJishiItem : public engine::Component {
  public:
    ENGINE_CLONE(UIJishiItem)
    UIJishiItem() = default;

    // The trade button pressed: goods id, amount and the unit price the row showed.
    using EventItem = std::function<void(int32_t id, int32_t num, int32_t pre)>;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> title, desc, numLab, gobtnLab;
    engine::Ref<engine::Button> gobtn, btnadd, btnjian;

    int32_t setid = 0;
    int32_t goodnum = 0;
    int32_t numtemp = 5;
    int32_t goodpre = 0;
    int32_t goodpreSend = 0;
    std::string titleName;
    int32_t jsbuf = 0;

    // Fills the row from the good's configuration and the equipment bonus percent.
    void Init(const BaseGoodsData& bgdb, int32_t buf);
    // Fills the row again from the stock, as a new copy of the template would be after Init: the
    // amount back at five, the buttons and labels as the template had them before they were filled.
    void Refresh(const BaseGoodsData& bgdb, int32_t buf);
    void OnBtnadd();
    void OnBtnjian();
    void GoodPrice();
    // The unit price of num goods of that market price, raised by the equipment bonus (percent).
    static int32_t UnitPrice(int32_t num, int32_t price, int32_t buf);
    void ItemName(int32_t id);
    void OnGobtn();
    void SetEventItem(EventItem handler) { eventItem = std::move(handler); }

  private:
    UIJishiItem(const UIJishiItem&) = default;
    // The count, the amount and the price shown, from the stock and goodpre.
    void Fill();

    EventItem eventItem;
    // What the template's copy showed before it was first filled.
    struct Fresh {
        bool gobtn = true, btnadd = true, btnjian = true;
        std::string desc, numLab, gobtnLab;
    } fresh_;
};

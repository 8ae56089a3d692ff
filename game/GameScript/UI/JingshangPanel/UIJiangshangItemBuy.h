#pragma once
// A good the trade city offers, with its unit value and percent, in the trip set-up's buy list.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

class BaseGoodsData;

class UIJiangshangItemBuy : public engine::Component {
  public:
    ENGINE_CLONE(UIJiangshangItemBuy)
    UIJiangshangItemBuy() = default;

    using EventItemJsbHandler = std::function<void(int32_t id)>;

    int32_t PosId = 0;
    EventItemJsbHandler EventItemJsb;

    void InitItem(const BaseGoodsData& db, int32_t pct);
    void OnSelBtn();
    void SetEventItemjs(EventItemJsbHandler handler) { EventItemJsb = std::move(handler); }

  private:
    UIJiangshangItemBuy(const UIJiangshangItemBuy&) = default;
};

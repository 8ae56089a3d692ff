#pragma once
// A trip in the trip list: the porter, the goods taken and bought, the city and how far the trip has
// come; its button claims an arrived trip.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

class UIJiangshangItemXc : public engine::Component {
  public:
    ENGINE_CLONE(UIJiangshangItemXc)
    UIJiangshangItemXc() = default;

    using EventItemXcHandler = std::function<void(int32_t id)>;

    int32_t gxcid = 0;
    EventItemXcHandler EventItemXc;

    void InitItem(int32_t id);
    void OnInfobtn();
    void SetEventItemXc(EventItemXcHandler handler) { EventItemXc = std::move(handler); }

  private:
    UIJiangshangItemXc(const UIJiangshangItemXc&) = default;
};

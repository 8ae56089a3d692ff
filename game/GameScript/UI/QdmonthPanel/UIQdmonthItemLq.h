#pragma once
// One cumulative reward of the sign-in strip (7, 14 or 25 days claimed).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UIQdmonthItemLq : public engine::Component {
  public:
    ENGINE_CLONE(UIQdmonthItemLq)
    UIQdmonthItemLq() = default;

    int32_t itemid = 0;
    std::function<void(int32_t row)> EventItemlq;

    void Init(int32_t row, int32_t amount, const std::string& icon, int32_t claimedDays);
    // Whether the row opens with that many claimed days.
    static bool UIState(int32_t row, int32_t claimedDays);
    void _SetEventItem(std::function<void(int32_t)> e) { EventItemlq = std::move(e); }

  private:
    UIQdmonthItemLq(const UIQdmonthItemLq&) = default;
};

/*
 * Stands for one row of the porter list: UIJingshangPanel copies the template, fills the row
 * through InitItem and takes the picked porter's id back through EventItemLl.
 */
#pragma once
// An idle porter in the trip set-up's porter list.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

class BaseLaoliData;

class UIJiangshangItemLaoli : public engine::Component {
  public:
    ENGINE_CLONE(UIJiangshangItemLaoli)
    UIJiangshangItemLaoli() = default;

    using EventItemLlHandler = std::function<void(int32_t id)>;

    int32_t llid = 0;
    // Empty until the list's owner sets it, which the panel does after InitItem.
    EventItemLlHandler EventItemLl;

    void InitItem(const BaseLaoliData& db);
    void OnllBtn();
    void SetEventItemLl(EventItemLlHandler handler) { EventItemLl = std::move(handler); }

  private:
    UIJiangshangItemLaoli(const UIJiangshangItemLaoli&) = default;
};

#pragma once
// One day of the sign-in grid: its reward, and what a tap does (today's claim or a make-up).
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class TableQdmonthData;

class UIQdmonthItem : public engine::Component {
  public:
    ENGINE_CLONE(UIQdmonthItem)
    UIQdmonthItem() = default;

    int32_t tbid = 0;
    bool isads = false;
    // The day tapped and whether it is a make-up.
    std::function<void(int32_t day, bool makeUp)> EventItem;

    void Init(const std::shared_ptr<TableQdmonthData>& row, int32_t today);
    void _SetEventItem(std::function<void(int32_t, bool)> e) { EventItem = std::move(e); }

  private:
    UIQdmonthItem(const UIQdmonthItem&) = default;
};

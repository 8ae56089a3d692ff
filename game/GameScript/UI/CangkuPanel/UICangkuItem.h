/*
 * Declares the cell component: ShowItem takes a row and fills the widgets, and a later click hands
 * that row's goods id and the row itself to the callback.
 */
#pragma once
// One cell of the warehouse grid: a good's icon, its count and its lock mark.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class TableCangkuData;

class UICangkuItem : public engine::Component {
  public:
    using EventGood = std::function<void(int32_t goodid, std::shared_ptr<TableCangkuData> row)>;

    // Read at click time, so it may be set after ShowItem; while it is empty a click does nothing.
    EventGood eventGood;
    engine::Ref<engine::Text> countLab;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::GameObject> lockobj;
    int32_t itemId = 0;
    std::shared_ptr<TableCangkuData> tck;

    void ShowItem(std::shared_ptr<TableCangkuData> row);
    void SetEventGood(EventGood callback) { eventGood = std::move(callback); }
    void OnItemBtn();
};

#pragma once
// One slot entry of the character window's board: the slot's frame button, the icon and name of what
// it wears, or the slot's name when nothing is worn.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class TableCangkuData;

class UIJueseItem : public engine::Component {
  public:
    ENGINE_CLONE(UIJueseItem)
    UIJueseItem() = default;

    // The entry tapped: its slot.
    using EventZb = std::function<void(int32_t slot)>;

    engine::Ref<engine::Button> itemBtn;
    engine::Ref<engine::Image> iconbg, icon;
    engine::Ref<engine::Text> vlLab, nameLab;
    int32_t _zbType = 0;
    EventZb _eventzb;

    // Shows the slot afresh: its name, then what it wears.
    void Init(int32_t slot);
    // Shows a warehouse row's good: its item icon and name.
    void ItemUpdate(const std::shared_ptr<TableCangkuData>& row);
    void OnItemBtn();
    void SetEventZb(EventZb handler) { _eventzb = std::move(handler); }

  private:
    UIJueseItem(const UIJueseItem&) = default;
    void Bind();
    // Shows a good by its goods id.
    void ShowGood(int32_t goodid);

    bool bound_ = false;
    // The template's own icon, for a slot with nothing in it.
    std::shared_ptr<engine::Sprite> emptyIcon_;
};

#pragma once
// One cell of the character window's lists: a backpack row (its icon, count and lock) or a style good.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class UIJueseItemCk : public engine::Component {
  public:
    ENGINE_CLONE(UIJueseItemCk)
    UIJueseItemCk() = default;

    // A backpack cell tapped: its warehouse row id.
    using EventGood = std::function<void(int32_t goid)>;
    // A style cell tapped: its goods id.
    using EventGoodFe = std::function<void(int32_t feid)>;

    EventGood _eventGood, _eventInfo;
    engine::Ref<engine::Text> nameLab, priceLab;
    engine::Ref<engine::Image> icon, bg;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::GameObject> lockobj;
    int32_t goid = 0;
    int32_t feid = 0;
    EventGoodFe _eventGoodFe;

    // A warehouse row; its button equips (isBtn) or only tells (the backpack overview).
    void ShowItem(int32_t rowId, bool isBtn);
    // A style good.
    void ShowItemBase(int32_t goodid);
    void OnItemBtn();
    void OnItemInfo();
    void OnItemFe();
    void SetEventCk(EventGood handler) { _eventGood = std::move(handler); }
    void SetEventInfo(EventGood handler) { _eventInfo = std::move(handler); }
    void SetEventFe(EventGoodFe handler) { _eventGoodFe = std::move(handler); }

  private:
    UIJueseItemCk(const UIJueseItemCk&) = default;
    void Bind();
    bool bound_ = false;
};

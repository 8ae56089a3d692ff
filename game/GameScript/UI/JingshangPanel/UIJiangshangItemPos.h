#pragma once
// A trade city's marker on the trip map: an open city's marker opens its trip set-up, a closed one's
// lock button asks for the unlock.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class BaseJingshangData;

class UIJiangshangItemPos : public engine::Component {
  public:
    ENGINE_CLONE(UIJiangshangItemPos)
    UIJiangshangItemPos() = default;

    using EventItemJsHandler = std::function<void(int32_t id)>;

    int32_t PosId = 0;
    EventItemJsHandler EventItemJs;

    void InitItem(const BaseJingshangData& db);
    void OnSelBtn();
    void OnOpenBtn();
    void SetEventItemjs(EventItemJsHandler handler) { EventItemJs = std::move(handler); }

  private:
    UIJiangshangItemPos(const UIJiangshangItemPos&) = default;
};

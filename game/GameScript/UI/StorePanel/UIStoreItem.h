#pragma once
// One good of the equipment store: icon, name, price in money or silver, and whether it is held.
#include <functional>
#include <memory>

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class UIStoreItem : public engine::Component {
  public:
    ENGINE_CLONE(UIStoreItem)
    UIStoreItem() = default;

    // The row tapped, with its good.
    using EventStore = std::function<void(const std::shared_ptr<BaseGoodsData>&)>;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameLab, priceLab;
    engine::Ref<engine::Button> buyBtn;
    engine::Ref<engine::GameObject> iconQian, iconYinzi, ishave;
    EventStore _eventst;
    std::shared_ptr<BaseGoodsData> tempid = std::make_shared<BaseGoodsData>();

    void Init(const std::shared_ptr<BaseGoodsData>& goods);
    void OnBuy();
    void SetEventStore(EventStore e) { _eventst = std::move(e); }

  private:
    UIStoreItem(const UIStoreItem&) = default;
};

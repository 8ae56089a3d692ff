#pragma once
// One row of the build menu: a building with its icon, name, price, reputation need and effect, and the
// button that builds it (the mark of the building already standing instead).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class UIJianzhuItem : public engine::Component {
  public:
    ENGINE_CLONE(UIJianzhuItem)
    UIJianzhuItem() = default;

    // The row's button, with the building id.
    using EventJzItem = std::function<void(int32_t sc)>;

    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Text> btnLab;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameLab, desc, qianLab, swLab;
    engine::Ref<engine::GameObject> fin;
    int32_t itemid = 0;
    EventJzItem eventJz;

    // The building ids, its name and price, and the slot it would stand in.
    void ItemInit(int32_t ids, const std::string& nameVal, int32_t qian, int32_t havid);
    void OnBtn();
    void EventJz(EventJzItem esc) { eventJz = std::move(esc); }

  private:
    UIJianzhuItem(const UIJianzhuItem&) = default;
};

#pragma once
// One row of the industry list: the industry's icon, name, reputation and money needed, its time and
// input, and a button that builds it when both are met.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class UIShengchanItem : public engine::Component {
  public:
    using EventScItem = std::function<void(int32_t)>;

    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameLab;
    engine::Ref<engine::Text> desc;
    engine::Ref<engine::Text> btnLab;
    engine::Ref<engine::Text> qianLab;
    engine::Ref<engine::Text> swLab;
    int32_t itemid = 0;
    EventScItem eventSc;

    void ItemInit(int32_t id, const std::string& name);
    void EventSc(EventScItem callback) { eventSc = std::move(callback); }
    void OnBtn();
};

#pragma once
// One row of the main-line window: the task's title and description, its progress or the claim
// button or the done mark, and its reward icons.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class BaseRenwuzhuData;

class UIRenwuZhuItem : public engine::Component {
  public:
    ENGINE_CLONE(UIRenwuZhuItem)
    UIRenwuZhuItem() = default;

    // The claim button pressed, with the task id.
    using EventRwzhuItem = std::function<void(int32_t id)>;

    // Starts the task, polls it and fills the row; `line` shows the separator above it.
    void ShowItem(const BaseRenwuzhuData& task, bool line);
    void ShowState(bool ingShow, bool lingqu, bool finShow);
    // One reward icon with its count for every payable item of the rewards text.
    void Loadtemp(const std::string& jl);
    void SetEventRwzhuItem(EventRwzhuItem handler) { eventRwzhuItem = std::move(handler); }

    int32_t rwid = 0;
    engine::Ref<engine::GameObject> tempZxjl, jlls, line, ing, fin;
    engine::Ref<engine::Text> tit, desc, ingLab;
    engine::Ref<engine::Button> lingquBtn;

  private:
    UIRenwuZhuItem(const UIRenwuZhuItem&) = default;
    void OnLingquBtn();

    EventRwzhuItem eventRwzhuItem;
};

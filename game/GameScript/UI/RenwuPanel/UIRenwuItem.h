#pragma once
// A row of the task window: a daily task (its reward, progress bar and claim) or an achievement tier
// (its name, target, reward and claim). The claim buttons report to the window by callback.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class BaseRenwuData;
class TableChengjiuData;
class TableRenwuData;

class UIRenwuItem : public engine::Component {
  public:
    ENGINE_CLONE(UIRenwuItem)
    UIRenwuItem() = default;

    // A daily row's claim, with the task id.
    using EventRwItem = std::function<void(int32_t id)>;
    // An achievement row's claim, with the kind and the reward message.
    using EventCjItem = std::function<void(int32_t id, const std::string& meg)>;

    int32_t tableid = 0;
    int32_t cjid = 0;
    std::string cjmeg;

    void SetEventRwItem(EventRwItem handler) { eventRwItem = std::move(handler); }
    void SetEventCjItem(EventCjItem handler) { eventCjItem = std::move(handler); }
    void ShowItem(const TableRenwuData& row, const BaseRenwuData& task);
    void ShowCjItem(TableChengjiuData& row);
    void OnLingquBtn();
    void OnCjLingquBtn();

    engine::Ref<engine::Text> title, jlnum, numLab;
    engine::Ref<engine::Image> icon, sling;
    engine::Ref<engine::GameObject> iconbg, ing, have, fin;
    engine::Ref<engine::Button> lingquBtn;

  private:
    UIRenwuItem(const UIRenwuItem&) = default;
    void BindCommon();

    EventRwItem eventRwItem;
    EventCjItem eventCjItem;
};

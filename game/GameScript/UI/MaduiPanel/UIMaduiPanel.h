#pragma once
// Stub awaiting its feature: only what the rewarded videos and the warehouse call, with empty or default
// bodies.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TableCangkuData;

// The caravan window.
class UIMaduiPanel : public engine::Component {
  public:
    static inline engine::Ref<UIMaduiPanel> Instance;

    void Awake() override { Instance = this; }

    // The reward of a caravan video watched to the end: the doubled sale.
    void OnSellAdsReturn() {
        if (OnSellAdsReturnStub) OnSellAdsReturnStub();
    }

    // The warehouse row picked for a cart in the warehouse window.
    void AddGoodFromCangku(std::shared_ptr<TableCangkuData> row) {
        if (AddGoodFromCangkuStub) AddGoodFromCangkuStub(std::move(row));
    }

    // Stand-ins until the caravan lands, so the video reward and the picked row can be seen.
    static inline std::function<void()> OnSellAdsReturnStub;
    static inline std::function<void(std::shared_ptr<TableCangkuData>)> AddGoodFromCangkuStub;
};

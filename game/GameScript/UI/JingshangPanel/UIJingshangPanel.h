#pragma once
// Stub awaiting its feature: only what the warehouse calls, with empty or default bodies.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The merchant-trip window.
class UIJingshangPanel : public engine::Component {
  public:
    static inline engine::Ref<UIJingshangPanel> Instance;

    void Awake() override { Instance = this; }

    // The good picked to sell on the trip in the warehouse window.
    void OnSelgodFromCangku(int32_t goodid) {
        if (OnSelgodFromCangkuStub) OnSelgodFromCangkuStub(goodid);
    }

    // Stand-in until the merchant trips land, so the picked good can be seen.
    static inline std::function<void(int32_t)> OnSelgodFromCangkuStub;
};

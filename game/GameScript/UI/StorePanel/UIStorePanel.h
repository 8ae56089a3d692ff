#pragma once
// Stub awaiting its feature: only what the rewarded videos call, with empty or default bodies.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The equipment store.
class UIStorePanel : public engine::Component {
  public:
    static inline engine::Ref<UIStorePanel> Instance;

    void Awake() override { Instance = this; }

    // Writes the silver and the money into the store's labels.
    void OnNumUpdate() {
        if (OnNumUpdateStub) OnNumUpdateStub();
    }

    // Stand-in until the store lands, so the refresh can be seen.
    static inline std::function<void()> OnNumUpdateStub;
};

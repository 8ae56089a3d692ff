#pragma once
// Stub awaiting its feature: only what the ranking figure calls, with empty or default bodies.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The ranking board.
class UIPaihangPanel : public engine::Component {
  public:
    static inline engine::Ref<UIPaihangPanel> Instance;

    void Awake() override { Instance = this; }

    // Shows the character view once another player's figure stands in the scene.
    void ShowJueseMode() {
        if (ShowJueseModeStub) ShowJueseModeStub();
    }

    // Stand-in until the ranking lands, so the call can be seen.
    static inline std::function<void()> ShowJueseModeStub;
};

#pragma once
// Stub awaiting its feature: only what the rewarded videos call, with empty or default bodies.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The warehouse window.
class UICangkuPanel : public engine::Component {
  public:
    static inline engine::Ref<UICangkuPanel> Instance;

    void Awake() override { Instance = this; }

    // +5 warehouse capacity: the reward of an enlarge video watched to the end.
    void AddFinish() {
        if (AddFinishStub) AddFinishStub();
    }

    // Stand-in until the warehouse window lands, so the video reward can be seen.
    static inline std::function<void()> AddFinishStub;
};

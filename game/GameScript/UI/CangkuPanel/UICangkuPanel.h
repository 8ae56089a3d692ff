#pragma once
// Stub awaiting its feature: only what the rewarded videos and the panel manager call, with empty or
// default bodies.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The warehouse window's mode: normal, pick a good for a caravan cart, pick a good for a merchant trip.
enum class cangkuType { def = 0, madui = 1, jingshang = 2 };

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

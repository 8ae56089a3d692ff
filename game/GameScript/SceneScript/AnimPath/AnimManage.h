#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AnimManage : public engine::Component {
  public:
    static inline engine::Ref<AnimManage> Instance;

    void LoadAnimData() {}
    void LoadDataCangku() {}
};

#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The player's figure in the town.
class JueseControl : public engine::Component {
  public:
    static inline engine::Ref<JueseControl> Instance;

    void LoadMode() {}
};

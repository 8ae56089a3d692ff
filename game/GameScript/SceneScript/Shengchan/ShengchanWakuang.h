#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The mining spot of the town.
class ShengchanWakuang : public engine::Component {
  public:
    static inline engine::Ref<ShengchanWakuang> Instance;

    void Init() {}
};

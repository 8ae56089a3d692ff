#pragma once
// Stub awaiting its feature: only what the main screen's day tick calls, with empty or default bodies.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The wild-animal raids of the town.
class DropManage : public engine::Component {
  public:
    static inline engine::Ref<DropManage> Instance;

    // The day tick's chance of a raid.
    void NewDrop() {}
};

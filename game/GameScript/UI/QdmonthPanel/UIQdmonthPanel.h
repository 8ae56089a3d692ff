#pragma once
// Stub awaiting its feature: only what the rewarded videos call, with empty or default bodies.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The monthly sign-in window.
class UIQdmonthPanel : public engine::Component {
  public:
    static inline engine::Ref<UIQdmonthPanel> Instance;

    void Awake() override { Instance = this; }

    // Claims the day kept in UIQdmonthManage::lingquId, with its message box, and redraws.
    void GetJiangli() {
        if (GetJiangliStub) GetJiangliStub();
    }

    // Stand-in until the sign-in window lands, so the video reward can be seen.
    static inline std::function<void()> GetJiangliStub;
};

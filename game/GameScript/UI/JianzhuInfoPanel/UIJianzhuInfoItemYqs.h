#pragma once
// One coin on the money tree: a tap hands its index to the window once and the coin goes.
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class UIJianzhuInfoItemYqs : public engine::Component {
  public:
    ENGINE_CLONE(UIJianzhuInfoItemYqs)
    UIJianzhuInfoItemYqs() = default;

    // The coin tapped, with its index.
    class EventYqs {
      public:
        EventYqs() = default;
        explicit EventYqs(std::function<void(int32_t id)> fn) : fn_(std::move(fn)) {}
        void operator()(int32_t id) const {
            if (fn_) fn_(id);
        }
        explicit operator bool() const { return static_cast<bool>(fn_); }

      private:
        std::function<void(int32_t id)> fn_;
    };

    engine::Ref<engine::Button> btn;
    int32_t id = 0;
    EventYqs eventYqs;

    void Init(int32_t sid);
    void OnBtn();
    void SetEventYqs(EventYqs e) { eventYqs = std::move(e); }

  private:
    UIJianzhuInfoItemYqs(const UIJianzhuInfoItemYqs&) = default;
};

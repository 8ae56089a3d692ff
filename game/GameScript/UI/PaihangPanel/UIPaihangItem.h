/*
 * Holds the widgets of one row and the values it was filled with, so that a later press can pass
 * them on without asking the list again.
 */
#pragma once
// One row of the ranking board: a ranked player, and for one who uploaded equipment the view button.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class UIPaihangItem : public engine::Component {
  public:
    ENGINE_CLONE(UIPaihangItem)
    UIPaihangItem() = default;

    using EventPh =
        std::function<void(int32_t qu, int32_t id, int32_t pm, std::string mz, int32_t sw, int64_t qian)>;

    void Init(int32_t squ, int32_t userid, int32_t pm, std::string mz, int32_t sw, int64_t valq, int32_t info,
              bool isquall);
    void OnInfoBtn();
    void SetEventPh(EventPh ph) { _eventph = std::move(ph); }

    engine::Ref<engine::Text> pmLab, nameLab, swLab, qianLab;
    engine::Ref<engine::Button> infoBtn;

    // Set by Init before it checks the widgets, and handed on unchanged by OnInfoBtn.
    int32_t gqu = 0;
    int32_t gid = 0;
    std::string tmz;
    int32_t tsw = 0;
    int64_t tqian = 0;
    int32_t tpm = 0;
    // May be empty; a press then does nothing.
    EventPh _eventph;

  private:
    UIPaihangItem(const UIPaihangItem&) = default;
    // FitName shrinks no further once the size is at or below this.
    static constexpr int kMinNameSize = 16;
    void FitName();
};

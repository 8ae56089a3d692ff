#pragma once
// One row of the ledger window: a ledger line, or an open debt with its pay button.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class TableZhangmuData;

class UIZhangmuItem : public engine::Component {
  public:
    ENGINE_CLONE(UIZhangmuItem)
    UIZhangmuItem() = default;

    // Pressing a debt row's button: the line's key and amount.
    using EventFz = std::function<void(int32_t key, int32_t amount)>;

    engine::Ref<engine::Text> nameLab, qianLab, timeLab, stateLab;
    engine::Ref<engine::Button> fzBtn;
    int32_t itemid = 0;
    int32_t fznum = 0;

    // A ledger row.
    void Init(const TableZhangmuData& line);
    // A debt row.
    void InitFz(const TableZhangmuData& line);
    void SetEventFz(EventFz handler) { _eventfz = std::move(handler); }
    void OnItemFz();

  private:
    UIZhangmuItem(const UIZhangmuItem&) = default;
    void FillLine(const TableZhangmuData& line);

    EventFz _eventfz;
};

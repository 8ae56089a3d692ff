#pragma once
// One order cell of the dock: the good's icon, the stock against the amount, the reward, and the cell
// itself as the button that loads the order.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class UIJiaoyiItem : public engine::Component {
  public:
    ENGINE_CLONE(UIJiaoyiItem)
    UIJiaoyiItem() = default;

    // The cell pressed with enough goods in stock: the goods id.
    using EventBtn = std::function<void(int32_t bt)>;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> iconFin, qianObj;
    engine::Ref<engine::Text> numLab, qianLab;
    engine::Ref<engine::Button> btn;
    // Enough goods in stock for the order.
    bool btnState = false;
    int32_t goodid = 0;

    // Fills the cell from an order line: goods id, amount, reward and loaded flag.
    void Init(int32_t idval, int32_t numval, int32_t qian, int32_t stateval);
    void OnBtn();
    void SetEventBtn(EventBtn e) { eb = std::move(e); }

  private:
    UIJiaoyiItem(const UIJiaoyiItem&) = default;

    EventBtn eb;
};

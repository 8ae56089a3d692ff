#pragma once
// One cart of the caravan: the good loaded from the warehouse, the amount, its money at the cart's own
// price factor with the equipment bonus, and the reputation it earns when full.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class TableCangkuData;

class UIMaduiItem : public engine::Component {
  public:
    ENGINE_CLONE(UIMaduiItem)
    UIMaduiItem() = default;

    // The cart's load button pressed, with the cart's index.
    class eventItem {
      public:
        eventItem() = default;
        explicit eventItem(std::function<void(int32_t id)> fn) : fn_(std::move(fn)) {}
        void operator()(int32_t id) const {
            if (fn_) fn_(id);
        }
        explicit operator bool() const { return static_cast<bool>(fn_); }

      private:
        std::function<void(int32_t id)> fn_;
    };

    engine::Ref<engine::Button> iconBtn, jianBtn, addBtn;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> iconadd, iconFin, qianObj, qianValObj, swObj;
    engine::Ref<engine::Text> countLab, qianLab, qianValLab, swLab;

    int32_t itemId = 0;
    eventItem eventitem;
    int32_t tempGoodid = 0;
    int32_t goodprice = 0;
    int32_t tempCount = 0;
    int32_t countMax = 0;
    int32_t canVal = 0;
    int32_t jlsw = 0;
    int32_t jsbuf = 0;
    float qianRan = 1.0f;
    int32_t tempQian = 0;

    void Init(int32_t iid);
    // Loads the warehouse row's good: load per cart, reputation of a full cart, bonus percent. False, and
    // nothing loaded, for a good without its configuration row.
    bool UpdateItem(const std::shared_ptr<TableCangkuData>& tckdb, int32_t val, int32_t valsw, int32_t buf);
    void QianAndCount();
    void OnJianBtn();
    void OnAddBtn();
    // Takes the cart's goods out of the warehouse and pays ads x its money (inside the sale's transaction).
    void GoodSell(int32_t ads);
    // The cart as sold: the done mark, without its money, reputation and amount buttons.
    void ShowSold();
    void OnIconBtn();
    void SetEventItem(eventItem e) { eventitem = std::move(e); }

  private:
    UIMaduiItem(const UIMaduiItem&) = default;
};

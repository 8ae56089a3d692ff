#pragma once
// One recharge row: a product card (Init) or an order row (InitCz), with the callbacks the window binds.
#include <cstdint>
#include <functional>

#include "GameScript/UI/ChongzhiPanel/czData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class UIChongzhiItem : public engine::Component {
  public:
    ENGINE_CLONE(UIChongzhiItem)
    UIChongzhiItem() = default;

    std::function<void(const czData&)> EventPh;
    std::function<void(const czdanData&)> EventZfw;
    std::function<void(const czdanData&)> EventCode;

    void SetEventCz(std::function<void(const czData&)> e) { EventPh = std::move(e); }
    void SetEventZfwan(std::function<void(const czdanData&)> e) { EventZfw = std::move(e); }
    void SetEventCode(std::function<void(const czdanData&)> e) { EventCode = std::move(e); }

    // A product card.
    void Init(const czData& product);
    void ShowLab();
    // An order row; `invalid`: its digest did not match. `granted`: claimed on this save.
    void InitCz(const czdanData& order, bool invalid, bool granted);
    void ShowBtn(bool pay, bool confirm, bool claim);

    void OnCzdZfBtn();
    void OnCzdAgain();
    void OnCzdZfwanBtn();
    void OnCzdLqBtn();

    czData product;
    czdanData order;

    engine::Ref<engine::Text> titLab, priceLab, songLab, monLab, numLab, timeLab, stateLab, zhifuLab;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> scObj;
    engine::Ref<engine::Button> lqBtn, zhifuBtn, zhifuwanBtn;

  private:
    UIChongzhiItem(const UIChongzhiItem&) = default;
};

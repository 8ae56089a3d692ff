#pragma once
// One row of the labour window: a labourer for hire, or one already hired with his work and his debt.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class BaseLaoliData;

class UILaoliItem : public engine::Component {
  public:
    ENGINE_CLONE(UILaoliItem)
    UILaoliItem() = default;

    // The callbacks take the labourer's base_laoli id.
    using EventBtn = std::function<void(int32_t)>;
    using EventWork = std::function<void(int32_t)>;

    engine::Ref<engine::Button> zhaoBtn, workBtn, jieguBtn;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> title, desc, typeLab, qianLab, workbtnLab, jgQianLab;
    EventBtn eventbtn;
    std::shared_ptr<BaseLaoliData> blldb;
    // He works at the window's place.
    bool isSel = false;
    int32_t JieguFuzhai = 0;
    EventWork eventwork;

    void Init(std::shared_ptr<BaseLaoliData> db, bool sel);
    // Binds the portrait, the name and two labels; nothing on the live path calls it.
    void InitIcon(std::shared_ptr<BaseLaoliData> db, bool sel);
    void InfoZhao();
    void InfoHave(int32_t fuzhai);
    void SetEventBtn(EventBtn callback) { eventbtn = std::move(callback); }
    void SetEventWork(EventWork callback) { eventwork = std::move(callback); }

    void OnZhaoBtn();
    void OnWorkBtn();
    // Pays his debt and keeps him.
    void OnPayGongqian();
    // Pays his debt and dismisses him, at a cost in reputation.
    void OnJieguBtn();
    void OnJieguNoFuzhai();

  private:
    // Pays the labourer's debt as stored now, with its ledger line; dismissing him also costs 5
    // reputation and lets him go. What was paid, 0 when nothing was.
    int32_t SettleDebt(bool dismiss);
    UILaoliItem(const UILaoliItem& o) : Component(o) {}
    void ShowPortrait();
};

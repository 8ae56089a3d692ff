#pragma once
// The dock window: the merchant ship's three orders, loaded from the warehouse for money while the
// ship is in port, and the sailing that pays silver and brings new orders. Hidden, not destroyed, on
// closing; a 1-second tick shows the ship's trip or the trading time left while it is open.
#include <cstdint>
#include <memory>

#include "ConstSystem/TimerAction.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "GameScript/UI/UIWindow.h"

class TableJiaoyiData;

class UIJiaoyiPanel : public engine::Component {
  public:
    ENGINE_CLONE(UIJiaoyiPanel)
    UIJiaoyiPanel() = default;

    static const UIWindow Window;
    static inline engine::Ref<UIJiaoyiPanel> Instance;

    void Awake() override;
    void OnDisable() override;

    void PanelOpen();
    void Init();
    void NeedGoodLoad();
    void LoadTips();
    void jsBuf();
    void ShowList();
    void ClearList();
    // Loads the order of that good, when the ship is in port and the stock holds its amount.
    void OnItemEventBtn(int32_t id);
    void InfoUpdate(const TimerArgs& obj);
    void NotificationMatou(bool val);
    void OnNextChange();
    void OnOkBtn();
    void OnCloseBtn();
    void OnNextBtn();
    std::shared_ptr<TableJiaoyiData> GetJiaoyiDb();

    engine::Ref<engine::Button> closeBtn, okBtn, nextBtn;
    engine::Ref<engine::Text> okLab, tTips, desc, dTipLab;
    engine::Ref<engine::GameObject> temp, listObj;
    engine::Ref<engine::Toggle> notTog;
    std::shared_ptr<TableJiaoyiData> jiaoyiDb;
    // The ship is away (refreshed every second).
    bool isBackState = false;
    // The bridge's cut of the trip and the equipment bonus, in percent.
    int32_t jzxl = 0;
    int32_t jsbuf = 0;
    // Seconds until the ship is back, 0 while trading.
    int32_t btim = 0;

  private:
    UIJiaoyiPanel(const UIJiaoyiPanel&) = default;

    TimerAction Tick() { return TimerAction(this, &UIJiaoyiPanel::InfoUpdate); }
};

#pragma once
// The ledger window: three tabs, the ledger with its totals, the loan, and the open debts that can be
// paid one by one or all at once. Built on opening, destroyed on closing; each tab is refilled when shown.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "GameScript/UI/UIWindow.h"

class UIZhangmuPanel : public engine::Component {
  public:
    ENGINE_CLONE(UIZhangmuPanel)
    UIZhangmuPanel() = default;

    static const UIWindow Window;

    // Rows a list shows at most, newest first.
    static constexpr int32_t kListMax = 81;

    void Awake() override;
    void PanelOpen();
    void Init();
    void ShowList();
    void ShowMode(int32_t js, int32_t dai, int32_t fu);
    void DaikuanInfo();
    void FuzhaiInfo();

    void OnTabZhang(bool on);
    void OnTabDai(bool on);
    void OnTabFu(bool on);
    void OnDkBtn();
    void OnTipBtn();
    void OnTipClose();
    void OnDkhdBtn();
    void OnItemFz(int32_t key, int32_t amount);
    void OnFzhuanBtn();
    void OnCloseBtn();

    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::GameObject> jiesuanMode, content, temp;
    engine::Ref<engine::Text> jsCount, jsQian, jsZichan;
    engine::Ref<engine::Toggle> tabZhang, tabDai, tabFu;
    engine::Ref<engine::GameObject> daikuanObj;
    engine::Ref<engine::Text> dkDesc, dkingLab;
    engine::Ref<engine::Button> dkBtn;
    engine::Ref<engine::Text> dkBtnLab;
    engine::Ref<engine::Button> dkhdBtn;
    engine::Ref<engine::GameObject> dktemp, dkcontent;
    engine::Ref<engine::GameObject> fzMode;
    engine::Ref<engine::Text> fzDesc;
    engine::Ref<engine::GameObject> fztemp, fzList;
    engine::Ref<engine::Button> fzHuanBtn;
    engine::Ref<engine::GameObject> tipObj;
    engine::Ref<engine::Text> tipLab;
    engine::Ref<engine::Button> tipBtn, tipClose;

  private:
    UIZhangmuPanel(const UIZhangmuPanel&) = default;
    void ShowZichan();

    engine::Ref<engine::ToggleGroup> tabGroup_;
};

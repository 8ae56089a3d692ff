#pragma once
// The monthly sign-in window: the real month's days as a grid, today's claimed with a tap, a missed day
// made up after a video; below, the three rewards for the days claimed. Destroyed on closing.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "GameScript/UI/UIWindow.h"

class TYDlgPanel;

class UIQdmonthPanel : public engine::Component {
  public:
    ENGINE_CLONE(UIQdmonthPanel)
    UIQdmonthPanel() = default;

    static const UIWindow Window;
    static inline engine::Ref<UIQdmonthPanel> Instance;

    void Awake() override;
    void OnDestroy() override;

    void PanelOpen();
    void Init();
    void LoadDlgPanel();
    void EventItemGet(int32_t day, bool makeUp);
    void OnDlgBtn();
    // Claims the day kept in UIQdmonthManage::lingquId (today's tap).
    void GetJiangli();
    void EventItemLq(int32_t row);
    void ShowList();
    void ShowDownList();
    void OnCloseBtn();

    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Text> title, qdnumLab;
    engine::Ref<engine::GameObject> temp, content, lqtemp, list;
    engine::Ref<TYDlgPanel> dlg;
    int32_t todayid = 0;
    int32_t lqhavnum = 0;
    std::array<int32_t, 3> lqnum = {500, 100, 1000};
    std::array<std::string, 3> lqicon = {"icon_qian_big", "icon_sw", "icon_qian_big"};

  private:
    UIQdmonthPanel(const UIQdmonthPanel&) = default;
    // Title and today from the device's date.
    void ShowToday();

    bool bound_ = false;
};

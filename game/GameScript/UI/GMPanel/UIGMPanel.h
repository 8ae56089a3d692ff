#pragma once
// The developer panel: a tester changes the player's values and resets progress by hand. Exists only
// in developer builds; its buttons are bound to these operations in its asset.
#ifdef RIVERTOWN_DEVELOPER_BUILD
#include <cstdint>
#include <optional>
#include <string>

#include "GameScript/UI/UIWindow.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class UIGMPanel : public engine::Component {
  public:
    ENGINE_CLONE(UIGMPanel)
    UIGMPanel() = default;

    static const UIWindow Window;
    static inline engine::Ref<UIGMPanel> Instance;
    // The asset's buttons call the operations as "UIGMPanel.<operation>".
    static void RegisterButtonCalls();

    void Awake() override;
    void OnDestroy() override;

    void PanelOpen();
    void Hide();
    void ckCloseBtn() { Hide(); }
    void ckGoodAdd();
    void szQianAddBtn();
    void szQianFzBtn();
    void szShengwangAdd();
    void szYinziAdd();
    void szTiandiNumSet();
    void szFangziLv();
    void szShouchong();
    void scClearAll();
    void delLaoli();
    void delZhangmu();
    void ReGuideData();
    void GuideFinsh();
    void JiaoyiNeedGood();
    void ReRenwu();
    void sqlJianzhuTimeSet();
    void szRenwuzhu();
    void szYaoqianTime();
    void szEverydayTime();
    void szJianzhuClear();
    void szBasedataClear();
    void haoPing();
    void RenwuIngState();
    void ReFushuiYear();
    void ReQdmonth();
    void ReMaduiTime();
    void ReMaduiLvnum();
    void ReJianzhuLingquTime();
    void ReEveryDayShengchan();
    void ReRenwuzhu();

  private:
    UIGMPanel(const UIGMPanel& o) : Component(o) {}
    // A field as a decimal integer; nothing when it holds anything else.
    std::optional<int32_t> Number(const char* field) const;
    std::string Text(const char* field) const;
};
#endif

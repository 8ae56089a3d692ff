#pragma once
// The ranking board: the own zone's and all zones' lists, the own place, and another player's figure
// in the character view. Built anew at every opening and destroyed on closing, which ends its requests.
#include <cstdint>
#include <string>

#include "engine/assets/Props.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "GameScript/UI/UIWindow.h"

class UIPaihangPanel : public engine::Component, public engine::SerializedComponent {
  public:
    ENGINE_CLONE(UIPaihangPanel)
    UIPaihangPanel() = default;

    static const UIWindow Window;
    // The live window; empty once it is gone.
    static inline engine::Ref<UIPaihangPanel> Instance;

    void Awake() override;
    void OnDestroy() override;
    void LoadProperties(const engine::Props& props) override;

    void PanelOpen();
    void Init();
    void ShowList();
    void OnTabQu(bool val);
    void OnTabQuall(bool val);
    void OnEventPh(int32_t qu, int32_t id, int32_t pm, std::string mz, int32_t sw, int64_t qian);
    void ItemLoad(int32_t qu, int32_t usid, int32_t pm, std::string mz, int32_t valsw, int64_t valq,
                  int32_t info, bool isquall);
    void ClearItem();
    void ZbInfo(engine::GameObject* obj, const std::string& val);
    // Called by the ranking figure's loader once the other player's figure stands.
    void ShowJueseMode();
    void OnJsClose();
    void OnCloseBtn();
    // The score upload at once, without the 20-second rule; nothing in the window calls it.
    void OnUpinfoBtn();

    // What the routines do with a reply that arrived (also the window's operations for a picture).
    void ListReply(const std::string& text, bool isquall);
    void PlaceReply(const std::string& text);
    void ZbReply(const std::string& text);

    engine::Routine IEDownInfoList();
    engine::Routine IEDownInfoAllList();
    engine::Routine IEUserPaiming();
    engine::Routine IEGetplayZhuangbei(int32_t gqu, int32_t gid);
    engine::Routine IEUpInfo();
    engine::Routine IEUpJsZhuangbei();

    engine::Ref<engine::GameObject> listMode, temp, content, jueseMode;
    engine::Ref<engine::Text> tipLab, myinfoLab, quLab;
    engine::Ref<engine::Toggle> tabQu, tabQuall;
    engine::Ref<engine::Button> closeBtn, jsClose;
    engine::Ref<engine::Text> jsPlayname, jsPm, jsSw, jsQian;
    // Where the view draws the other player's figure.
    engine::Ref<engine::GameObject> figureBox;
    // Set in the asset.
    engine::Ref<engine::GameObject> zbMaozi, zbYaodai, zbWuqi, zbJiezhi, zbXianglian, zbYupei, zbYifu;

  private:
    UIPaihangPanel(const UIPaihangPanel&) = default;
    engine::Routine DownList(std::string action, bool isquall);
    void ShowTip(const std::string& text);
    void DrawFigure();

    std::string slotPaths_[7];
    // The latest list download and the latest equipment request; older replies are dropped.
    uint64_t listGen_ = 0;
    uint64_t zbGen_ = 0;
};

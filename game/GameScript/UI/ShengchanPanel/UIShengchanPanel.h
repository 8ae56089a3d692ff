#pragma once
// The plot overlay: the interface layer over the town (the first child of "Canvas", so windows draw
// above it). The button group beside a tapped plot (produce, labour, video speed-up, change industry,
// level), the industry list, the level-up box, the floating tips over plots and the bubbles over
// landmark buildings.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class UIShengchanPanel : public engine::Component {
  public:
    static inline engine::Ref<UIShengchanPanel> Instance;

    engine::Ref<engine::GameObject> bsObj;
    engine::Ref<engine::GameObject> bsTemp;
    engine::Ref<engine::GameObject> bsConstent;
    engine::Ref<engine::Button> bsCloseBtn;
    engine::Ref<engine::GameObject> bBtnObj;
    engine::Ref<engine::Button> bgCloseBtn;
    engine::Ref<engine::Button> bScBtn;
    engine::Ref<engine::Button> brenBtn;
    engine::Ref<engine::Button> bSpeedBtn;
    engine::Ref<engine::Button> bBuildBtn;
    engine::Ref<engine::Button> bLevelBtn;
    engine::Ref<engine::Text> bBtnLab;
    engine::Ref<engine::GameObject> bScNedObj;
    engine::Ref<engine::Text> bScNedlab;
    engine::Ref<engine::GameObject> buildUpMode;
    engine::Ref<engine::Button> buCloseBtn;
    engine::Ref<engine::Button> buUpBtn;
    engine::Ref<engine::Text> buQianLab;
    engine::Ref<engine::Text> buSwLab;
    engine::Ref<engine::Text> buDescold;
    engine::Ref<engine::Text> buDescnew;
    engine::Ref<engine::Text> buName;
    engine::Ref<engine::Text> bLevelLab;
    engine::Ref<engine::Text> tipdLab;
    engine::Ref<engine::Image> buIcon;
    engine::Ref<engine::GameObject> tipTemp;
    engine::Ref<engine::GameObject> tipKuang;
    int32_t shengchanId = 0;
    int32_t oldBuildCost = 0;
    engine::Ref<engine::GameObject> sceneToUiMode;
    engine::Ref<engine::GameObject> suTlq;
    engine::Ref<engine::GameObject> suList;
    int32_t nedcost = 0;
    int32_t nedsw = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Called from the plots.
    void ShowTip(const std::string& text, engine::Vector3 pos, float speed);
    void ShowTipKuang(const std::string& text, engine::Vector3 pos);
    void OnBuildSel(int32_t id);
    void ShowBuildClick(int32_t id, engine::Vector3 pos);
    void ShowShengchaning(int32_t id, engine::Vector3 pos, bool full);
    // Called from the buildings.
    void ShowSceneToUI(engine::Vector3 pos, int32_t lqid, int32_t lvv);
    // lqid: the slot the bubble stands over, so that a redraw of that slot can take it away.
    void ShowSceneToUIing(engine::Vector3 pos, int32_t lqid = 0);
    void ClearSceneToUI();
    // The bubbles of one slot only.
    void ClearSceneToUI(int32_t slot);
    // The reward of a speed-up video watched to the end.
    void OnSpeedAds();

    // Buttons.
    void OnBsCloseBtn();
    void OnbgCloseBtn();
    void OnScBtn();
    void OnSpeedBtn();
    void OnBuildBtn();
    void OnRenBtn();
    void OnLevelBtn();
    void OnBuCloseBtn();
    void OnBulvUpBtn();
    void OnItemClick(int32_t id);
    // What changing away from an industry of that cost pays back.
    static int32_t ChangeRefund(int32_t oldCost);
    // The money and reputation the next level of an industry of that cost asks at a level; false at the
    // top level.
    static bool LevelPrice(int32_t industryCost, int32_t level, int32_t& cost, int32_t& sw);

    void BsList();
    void BsClear();
    void bgoodShow(bool show, bool ren, bool sc, bool speed);

    // The screen point of a world position, as the overlay places its elements.
    static engine::Vector3 ScreenPoint(engine::Vector3 world);

  private:
    void Bind();
    // What the level-up asks at the plot's level: money, reputation; false at the top level.
    bool LevelPrice(int32_t& cost, int32_t& sw) const;
    engine::GameObject* Bubble(engine::Vector3 pos);
    bool bound_ = false;
    // The plot whose change button opened the list: only its new industry earns the refund.
    int32_t oldBuildId = 0;
};

#pragma once
// The landmark window of the pagoda (its level, its upgrade and today's production bonus) and of the
// money tree (its level, its upgrade and the day's ten coins). Destroyed on closing.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "GameScript/SceneScript/Shengchan/BuildClick.h"
#include "GameScript/UI/JianzhuInfoPanel/JianzhuInfoRules.h"
#include "GameScript/UI/UIWindow.h"

class TableJianzhuData;

class UIJianzhuInfoPanel : public engine::Component {
  public:
    ENGINE_CLONE(UIJianzhuInfoPanel)
    UIJianzhuInfoPanel() = default;

    static const UIWindow Window;
    static inline engine::Ref<UIJianzhuInfoPanel> Instance;

    void Awake() override;
    void OnDestroy() override;

    void PanelOpen(JzinfoId ji);
    void Init(JzinfoId ji);
    void OnClose();

    // The pagoda.
    void LoadTaInfo();
    void LoadTaList();
    void OnTaLvup();
    // The pagoda's row, made not yet built when missing.
    static std::shared_ptr<TableJianzhuData> GetJzdbTa();

    // The money tree.
    void LoadYaoqianMode();
    void ShowLvupNed(int32_t id);
    void OnYqsLvup();
    void OnEventYqs(int32_t id);
    // The money tree's row: made with today's ten coins when missing; a date after today (the device
    // clock went back) is set to today, without new coins.
    static std::shared_ptr<TableJianzhuData> GetJzdbYao();

    engine::Ref<engine::Text> title, bgTip;
    engine::Ref<engine::Button> close;
    engine::Ref<engine::GameObject> taMode, yaoqianMode;
    engine::Ref<engine::Image> taIcon;
    engine::Ref<engine::Text> taDesc, taNameLab, taSw, taQian, taLvupLab, taTipLab;
    engine::Ref<engine::Button> taLvup;
    engine::Ref<engine::GameObject> taTemp, taContent;
    int32_t lvTa = 0;
    int32_t taOther = 0;
    engine::Ref<engine::Text> yqDesc, yqLvLab, yqSwLab, yqQianLab, yqYinziLab, yqLvBtnLab;
    engine::Ref<engine::GameObject> yqList, yqTemp01, yqTemp02, yqTemp03, yqContent;
    engine::Ref<engine::Button> yqLvupBtn;

    static constexpr const std::array<int32_t, 4>& yqsSw = JianzhuInfoRules::yqsSw;
    static constexpr const std::array<int32_t, 4>& yqCost = JianzhuInfoRules::yqCost;
    static constexpr const std::array<std::string_view, 4>& yqType = JianzhuInfoRules::yqType;
    static constexpr const std::array<int32_t, 4>& yqsLq = JianzhuInfoRules::yqsLq;

  private:
    UIJianzhuInfoPanel(const UIJianzhuInfoPanel&) = default;

    // The needs again after the money, the reputation or the silver moved.
    void ShowNeeds();

    JzinfoId shown_ = JzinfoId::nul;
};

#pragma once
// The labour window: labourers for hire and those hired, for one work place (0 everyone, from the main
// screen; a plot id, field hands; 301, the warehouse's porters). A labourer is hired by signing his
// contract, put to work or taken off it, paid off and dismissed here.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "GameScript/UI/UIWindow.h"

class BaseLaoliData;
class TableLaoliData;
class TYDlgPanel;
class UILaoliItem;

class UILaoliPanel : public engine::Component {
  public:
    ENGINE_CLONE(UILaoliPanel)
    UILaoliPanel() = default;

    static const UIWindow Window;
    static inline engine::Ref<UILaoliPanel> Instance;

    engine::Ref<engine::GameObject> content, temp;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Toggle> tabHav, tabZhao;
    engine::Ref<engine::GameObject> qiyueMode, qyYingzhang;
    engine::Ref<engine::Text> qyDesc, qyBtnLab, qyName, qyTime, qyYongjin, qyGongqian, qyName2, tipdLab;
    engine::Ref<engine::Button> qyBtn, qyClose;
    engine::Ref<TYDlgPanel> dlgPanel;
    int32_t qyId = 0;
    bool qyOk = false;
    int32_t tiandiId = 0;
    int32_t jzxl = 0;
    int32_t tempFuzhai = 0;
    int32_t tempRwid = 0;

    void Awake() override;
    void OnDestroy() override;

    void PanelOpen(int32_t place);
    void Init();
    void OnTabhav(bool on);
    void OnTabZhao(bool on);
    void ShowHaveList();
    void ShowList();
    void InstanObj(std::shared_ptr<BaseLaoliData> db);
    void InstanObjHave(std::shared_ptr<TableLaoliData> row, std::shared_ptr<BaseLaoliData> db);
    void OnItemZhaoBtn(int32_t id);
    void OnQyBtn();
    // The signing fee of a labourer of that price under the pavilion's discount (percent).
    static int32_t SignFee(int32_t cost, int32_t discount);
    void OnQyClose();
    void OnItemWork(int32_t id);
    void OnFuzhaiClear();
    void OnCloseBtn();
    // The kind of labourer of a work place: 3 for the warehouse, else 1; nothing on the live path calls it.
    static int32_t InidChange(int32_t place);

  private:
    UILaoliPanel(const UILaoliPanel& o) : Component(o) {}
    UILaoliItem* NewRow(int32_t id);
    engine::Ref<engine::ToggleGroup> tabGroup_;
    // Shows a tab: its handler runs once and its toggle is on.
    void SwitchTab(bool hav);
};

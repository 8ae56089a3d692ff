#pragma once
// The merchant-trip window: a map of the trade cities (closed ones are unlocked for money), the set-up
// of a trip to an open city (a porter, a local good to sell, a city good to buy) and the list of trips
// under way, each claimed once its porter is back. Opened by the trade building, destroyed on closing;
// each opening builds the map again.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "GameScript/UI/UIWindow.h"

class BaseJingshangData;
class TYDlgPanel;

class UIJingshangPanel : public engine::Component {
  public:
    ENGINE_CLONE(UIJingshangPanel)
    UIJingshangPanel() = default;

    static const UIWindow Window;
    static inline engine::Ref<UIJingshangPanel> Instance;

    void Awake() override;
    void OnDestroy() override;

    void PanelOpen();
    void Init();
    void ShowMapPosInfo();
    void LoadDlgOpenpos();
    void OnTabMap(bool on);
    void OnTabXingcheng(bool on);
    // A city marker tapped: the set-up of a trip there.
    void OnEventItemjs(int32_t id);
    void ShowOpenposDlg(int32_t id);
    void OpenPos();
    void OnLaoliBtn();
    void ShowRenList();
    void OnEventItemLl(int32_t id);
    void OnRenClose();
    void OnSelgodBtn();
    // The good picked in the warehouse window's trip mode.
    void OnSelgodFromCangku(int32_t goodid);
    void OnBuygodBtn();
    void ShowBuyList();
    void OnEventBtn(int32_t goodid);
    void OnBuyCloseBtn();
    void GoodHuan();
    void OnSetOkbtn();
    void OnSetBackBtn();
    void ShowMode(bool isSet);
    void ShowXclistMode();
    // A trip row's claim button.
    void OnEventItemXc(int32_t id);
    void OnCloseBtn();

    // The set-up.
    int32_t posid = 0;
    int32_t jiaoliId = 0;
    int32_t jiaoli = 0;
    int32_t sSelGoodid = 0;
    int32_t sSelGodNum = 0;
    int32_t sSelGodPre = 0;
    int32_t sSelNumTemp = 0;
    int32_t sbuyGoodid = 0;
    int32_t sbuyGodPre = 0;
    int32_t sbuyGodNum = 0;
    std::shared_ptr<BaseJingshangData> _jsdb;

    // The views.
    engine::Ref<engine::GameObject> mapMode, mtemp, mContent, mposObj, infoMode, setMode;
    engine::Ref<TYDlgPanel> dlgOpenpos;

  private:
    UIJingshangPanel(const UIJingshangPanel&) = default;

    void ResetSet();
    // The set-up's needs against the player's reputation and money.
    void ShowNeed();
    // Where the chosen porter and goods are shown.
    void ShowRen(const std::string& icon, const std::string& name, const std::string& jiaoliText);
    void ShowGood(bool sel, int32_t goodid);
    static void Box(const std::string& text, const std::string& title, const std::string& button);
    static void Sound(const char* name);

    bool bound_ = false;
    engine::Ref<engine::ToggleGroup> tabGroup_;

    engine::Ref<engine::Button> closeBtn, setOkBtn, setCloseBtn, renBtn, renClose, selgodBtn, buygodBtn,
        buyCloseBtn;
    engine::Ref<engine::Text> title, sDesc, infoL, nedLab, renName, renJiaoli, tipLab, xcTipLab;
    // The good to sell and the good to buy.
    engine::Ref<engine::Image> selIcon, buyIcon;
    engine::Ref<engine::GameObject> selIconAdd, buyIconAdd;
    engine::Ref<engine::Text> selName, selNum, buyName, buyNum;
    engine::Ref<engine::Toggle> tabMap, tabXingcheng;
    engine::Ref<engine::Image> renIcon;
    engine::Ref<engine::GameObject> addIcon, renList, renTemp, renContent, renTipnul, buyListObj, buyTemp,
        buyContent, xingchengMode, xctemp, xcContent;
};

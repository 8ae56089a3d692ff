#pragma once
// The merchant-trip window: a map of the trade cities (closed ones are unlocked for money), the set-up
// of a trip to an open city (a porter, a local good to sell, a city good to buy) and the list of trips
// under way, each claimed once its porter is back. Opened by the trade building, destroyed on closing;
// each opening builds the map again.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/Props.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "GameScript/UI/UIWindow.h"

class BaseJingshangData;
class TYDlgPanel;

class UIJingshangPanel : public engine::Component, public engine::SerializedComponent {
  public:
    ENGINE_CLONE(UIJingshangPanel)
    UIJingshangPanel() = default;

    static const UIWindow Window;
    static inline engine::Ref<UIJingshangPanel> Instance;

    void Awake() override;
    void OnDestroy() override;
    void LoadProperties(const engine::Props& props) override;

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

    // Views set in the asset, as child paths.
    engine::Ref<engine::GameObject> mapMode, mtemp, mContent, mposObj, infoMode, setMode;
    engine::Ref<TYDlgPanel> dlgOpenpos;

  private:
    UIJingshangPanel(const UIJingshangPanel& o)
        : Component(o),
          SerializedComponent(o),
          mapModePath_(o.mapModePath_),
          mtempPath_(o.mtempPath_),
          mContentPath_(o.mContentPath_),
          mposObjPath_(o.mposObjPath_),
          infoModePath_(o.infoModePath_),
          setModePath_(o.setModePath_) {}

    void Bind();
    void ResetSet();
    // The set-up's needs against the player's reputation and money.
    void ShowNeed();
    // Where the chosen porter and goods are shown.
    void ShowRen(const std::string& icon, const std::string& name, const std::string& jiaoliText);
    void ShowGood(bool sel, int32_t goodid);
    static void Box(const std::string& text, const std::string& title, const std::string& button);
    static void Sound(const char* name);

    // The asset's own paths unless it names others.
    std::string mapModePath_ = "mapMode", mtempPath_ = "mapMode/mtemp", mContentPath_ = "mapMode/mContent",
                mposObjPath_ = "mapMode/posObj", infoModePath_ = "setMode/bgset", setModePath_ = "setMode";
    bool bound_ = false;
    engine::Ref<engine::ToggleGroup> tabGroup_;

    engine::Ref<engine::Button> closeBtn, setOkBtn, setCloseBtn, renBtn, renClose, selgodBtn, buygodBtn,
        buyCloseBtn;
    engine::Ref<engine::Text> title, sDesc, infoL, nedLab, renName, renJiaoli, tipLab, xcTipLab;
    engine::Ref<engine::Toggle> tabMap, tabXingcheng;
    engine::Ref<engine::Image> renIcon;
    engine::Ref<engine::GameObject> addIcon, renList, renTemp, renContent, renTipnul, buyListObj, buyTemp,
        buyContent, xingchengMode, xctemp, xcContent;
};

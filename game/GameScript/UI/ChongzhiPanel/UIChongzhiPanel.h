#pragma once
// The recharge window: the server's products as cards, the player's orders as rows, the purchase
// popup with the payment code, and the exchanges that create, report and claim an order. Destroyed on
// closing; its exchanges end with it.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "GameScript/UI/ChongzhiPanel/czData.h"
#include "GameScript/UI/UIWindow.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class UIChongzhiPanel : public engine::Component {
  public:
    ENGINE_CLONE(UIChongzhiPanel)
    UIChongzhiPanel() = default;

    static const UIWindow Window;
    static inline engine::Ref<UIChongzhiPanel> Instance;

    void Awake() override;

    void PanelOpen(int32_t flag);
    void Init();
    void OnTabCz(bool on);
    void OnTabDan(bool on);
    void ItemLoad(const czData& product);
    void EventItem(const czData& product);
    void CzdanItem(const czdanData& order, bool invalid);
    void OnEventZfwan(const czdanData& order);
    void OnEventCode(const czdanData& order);
    void OnMaBtn();
    void OnBuyClose();
    void ShowBuyMode(int32_t czid);
    void OnClose();

    engine::Routine GetCzItem();
    engine::Routine GetCzOrder();
    engine::Routine UpCzinfo(czData product);
    engine::Routine UpCzfin(czdanData order);
    engine::Routine CzLingqu(czdanData order);

    // The product last tapped, and the order last picked from a row.
    std::optional<czData> czdata;
    std::optional<czdanData> czdanDb;
    std::string copyInfo;
    std::function<void(const std::string&)> clipboard;
    bool isCzls = false;

    engine::Ref<engine::Text> tipLab, piaoLab, qianLab, tipCzls, maDesc, maInfo;
    engine::Ref<engine::GameObject> temp, czList, czContent, tempGet, getList, getContent, tipLoad, buyMode;
    engine::Ref<engine::Image> maIcon;
    engine::Ref<engine::ToggleGroup> tabs;
    engine::Ref<engine::Toggle> tabCz, tabDan;
    engine::Ref<engine::Button> closeBtn, maClose, maBtn;

  private:
    UIChongzhiPanel(const UIChongzhiPanel&) = default;

    void StartOrders();
    void ClearRows(engine::GameObject* content);
    void MoneyLabels();
    static bool Registered();

    // How each order was drawn last (valid or not), and the orders with a claim in flight.
    std::map<int32_t, bool> drawnValid_;
    std::set<int32_t> claiming_;
};

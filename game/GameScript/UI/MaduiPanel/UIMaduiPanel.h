#pragma once
// The caravan window: carts loaded from the warehouse and sold once a game day on caravan days (a video
// sells them doubled), and the upgrade tab with the caravan's level and its carts bought for silver.
// Built on opening, destroyed on closing.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "GameScript/UI/MaduiPanel/MaduiRules.h"
#include "GameScript/UI/MaduiPanel/UIMaduiItem.h"
#include "GameScript/UI/UIWindow.h"

class TableCangkuData;
class TableJianzhuData;

class UIMaduiPanel : public engine::Component {
  public:
    ENGINE_CLONE(UIMaduiPanel)
    UIMaduiPanel() = default;

    static const UIWindow Window;
    static inline engine::Ref<UIMaduiPanel> Instance;

    void Awake() override;
    void OnDestroy() override;

    void PanelOpen();
    void Init();
    void LoadData();
    void ShowList();
    void OnTabjy(bool val);
    void OnTabsz(bool val);
    void ShowLvInfo();
    void ShowMdList();
    void OnItem(int32_t goid);
    // The warehouse row picked for the cart being loaded (the warehouse's caravan pick mode).
    void AddGoodFromCangku(std::shared_ptr<TableCangkuData> tck);
    void OnSellBtn();
    void OnSellAds();
    // The reward of a caravan video watched to the end: the doubled sale.
    void OnSellAdsReturn();
    // Settles every loaded cart at once, then shows them sold one by one and closes.
    engine::Routine IEGoodSell(int32_t duble);
    void OnLvupBtn();
    void OnMdAddBtn();
    void OnCloseBtn();
    // The caravan's row, made at level 1 with one cart when missing.
    static std::shared_ptr<TableJianzhuData> GetTableJzdb();
    // The hat and weapon bonus again (nothing calls it).
    void JueseVal();

    engine::Ref<engine::Toggle> tabjy, tabsz;
    engine::Ref<engine::GameObject> jiaoyiMode, temp, listObj, tipIscan;
    engine::Ref<engine::Button> sellBtn, sellAds;
    engine::Ref<engine::Text> desc;
    engine::Ref<engine::GameObject> shezhiMode, mdTemp, mdList;
    engine::Ref<engine::Text> lvDesc, lvInfo, nedQian, nedSw, nedQianmd, nedSwmd;
    engine::Ref<engine::Button> lvupBtn, mdAddBtn, closeBtn;

    std::vector<engine::Ref<UIMaduiItem>> itemls;
    int32_t tempItemid = 0;
    int32_t Dbnum = 1;
    int32_t Dblv = 1;
    int32_t DbVal = 10;
    int32_t jsbuf = 0;
    int32_t maxLv = 4;
    static constexpr const std::array<int32_t, 6>& LvnedSw = MaduiRules::LvnedSw;
    static constexpr const std::array<int32_t, 6>& LvnedQian = MaduiRules::LvnedQian;
    static constexpr const std::array<int32_t, 6>& LvjlSw = MaduiRules::LvjlSw;
    static constexpr const std::array<int32_t, 6>& Lvval = MaduiRules::Lvval;
    static constexpr const std::array<int32_t, 6>& MdAddQian = MaduiRules::MdAddQian;

    // True from the start of a sale: the window sells once.
    bool Selling() const { return selling_; }

  private:
    UIMaduiPanel(const UIMaduiPanel&) = default;

    void ShowMdNeeds();
    // The upgrade tab's needs again, when it is shown.
    void ShowNeeds();
    // Books the sale in one save transaction; false (nothing changed) when nothing can be sold or the
    // save refused it.
    bool SettleSale(int32_t duble, bool video, MaduiRules::Sale& sale);

    engine::Ref<engine::ToggleGroup> tabGroup_;
    bool selling_ = false;
};

#pragma once
// The warehouse window on "CanvasTop": the goods and the backpack in two tabs, a good's box with lock and
// delete, more warehouse room for money, reputation or a video, backpack room for silver, the porters who
// sell from the warehouse; and the goods picker of the caravan and the merchant trips. Closing hides it.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "GameScript/UI/UIWindow.h"

class TableCangkuData;

// The window's mode: the warehouse itself, or a picker for a caravan cart or a merchant trip.
enum class cangkuType { def = 0, madui = 1, jingshang = 2 };

class UICangkuPanel : public engine::Component {
  public:
    ENGINE_CLONE(UICangkuPanel)
    UICangkuPanel() = default;

    static const UIWindow Window;
    // Set when the window object is created.
    static inline engine::Ref<UICangkuPanel> Instance;

    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> temp;
    engine::Ref<engine::GameObject> zbContent;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::GameObject> infoObj;
    engine::Ref<engine::GameObject> wzMode;
    engine::Ref<engine::GameObject> zbMode;
    engine::Ref<engine::Text> iName;
    engine::Ref<engine::Text> iDesc;
    engine::Ref<engine::Text> titleLab;
    engine::Ref<engine::Button> iCloseBtn;
    engine::Ref<engine::Button> iDeleBtn;
    engine::Ref<engine::Toggle> iLockTog;
    engine::Ref<engine::Toggle> tabWz;
    engine::Ref<engine::Toggle> tabZb;
    engine::Ref<engine::Text> iLockLab;
    engine::Ref<engine::Text> numLab;
    engine::Ref<engine::Button> numAdd;
    engine::Ref<engine::Button> beibaoAdd;
    engine::Ref<engine::Button> addMode;
    engine::Ref<engine::Text> addDesc;
    engine::Ref<engine::Text> addQian;
    engine::Ref<engine::Button> addBtn;
    engine::Ref<engine::Button> adsBtn;
    engine::Ref<engine::Button> addClose;
    int32_t TempItemId = 0;
    bool isTabWz = true;
    engine::Ref<engine::GameObject> llsObj;
    engine::Ref<engine::GameObject> lTemp;
    engine::Ref<engine::GameObject> lAdd;
    int32_t cangkutype = 0;
    int32_t delsur = 0;
    int32_t delgodid = 0;

    void Awake() override;
    void OnDestroy() override;

    void PanelOpen(cangkuType type);
    void OnCloseBtn();
    void OnTabWz(bool on);
    void OnTabZb(bool on);
    void OnInfoHide();
    void OnGoodDel();
    void OnGoodLock(bool on);
    void OnNumBtn();
    void OnBeibaoAdd();
    void OnAddClose();
    void OnAddBtn();
    void OnAddToAds();
    void OnAddFromAds();
    // +5 warehouse room: the reward of the enlarge video (a purchase does the same with its payment).
    void AddFinish();
    // The capacities whose next step only a video gives, and the reputation a purchase at a capacity needs.
    static bool AddByVideoOnly(int32_t cangku);
    static int32_t AddNeedShengwang(int32_t cangku);
    void OnRenBtn();
    void ShowGoodInfo(int32_t goodid, std::shared_ptr<TableCangkuData> row);
    void ShowGoodsList();
    void ShowLaoliList();

  private:
    UICangkuPanel(const UICangkuPanel& o) : Component(o) {}
    void Bind();
    engine::Ref<engine::ToggleGroup> tabGroup_;
    void ShowCangkuNum();
    // The writes of +5 room and what is shown once they are saved.
    static void AddWrites();
    void AddShown();
};

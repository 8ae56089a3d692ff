/*
 * Runs the warehouse window: PanelOpen sets the mode, and the tab handlers set isTabWz, from which
 * ShowGoodsList decides which rows to draw. A click on a cell comes back to ShowGoodInfo, which
 * either hands the good to the panel that is picking or opens the info box for delete and lock.
 * Changes of capacity and the deletion of a good run inside PlayerAction::Apply, and the display
 * is updated only after it reports success. Widgets are tested for null before use, so a layout
 * that lacks one loses just that part.
 */
#include "GameScript/UI/CangkuPanel/UICangkuPanel.h"

#include <algorithm>

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/ConfigData/BaseLaoli/BaseLaoliList.h"
#include "Common/DataBase/GameData/TableBasedata/TableBasedataData.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableLaoli/TableLaoliList.h"
#include "ConstSystem/CostData.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/PlayerAction.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/UI/Ads/AdsTaptap.h"
#include "GameScript/UI/CangkuPanel/UICangkuItem.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/JingshangPanel/UIJingshangPanel.h"
#include "GameScript/UI/LaoliPanel/LaoliManage.h"
#include "GameScript/UI/MainPanel/UIMainPanel.h"
#include "GameScript/UI/MaduiPanel/UIMaduiPanel.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "GameScript/UI/UIManager.h"
#include "GameScript/UI/ZhangmuPanel/UIZhangmuManage.h"
#include "logger/Format.h"

// Paths with a member fill that field when Bind runs. The bare paths have no field: they are
// children of the cell templates, which UICangkuItem::ShowItem and ShowLaoliList look up by name
// in each copy, so renaming one means changing those lookups too.
const UIWindow UICangkuPanel::Window = UIWindow::Declare<UICangkuPanel>(
    "UICangkuPanel", {.asset = "UICangkuPanel",
                      .layer = UILayer::Top,
                      .sibling = 0,
                      .close = UIClose::Hides,
                      .paths = {{"bg/title", &UICangkuPanel::titleLab},
                                {"bg/closeBtn", &UICangkuPanel::closeBtn},
                                {"tabObj", &UICangkuPanel::tabGroup_},
                                {"tabObj/tab_wz", &UICangkuPanel::tabWz},
                                {"tabObj/tab_zb", &UICangkuPanel::tabZb},
                                {"temp", &UICangkuPanel::temp},
                                "temp/countLab",
                                "temp/icon",
                                "temp/lock",
                                {"WzMode", &UICangkuPanel::wzMode},
                                {"WzMode/Scroll View/Viewport/Content", &UICangkuPanel::content},
                                {"ZbMode", &UICangkuPanel::zbMode},
                                {"ZbMode/Scroll View/Viewport/Content", &UICangkuPanel::zbContent},
                                {"WzMode/LaoliList", &UICangkuPanel::llsObj},
                                {"WzMode/LaoliTemp", &UICangkuPanel::lTemp},
                                "WzMode/LaoliTemp/Text",
                                {"WzMode/LaoliAdd", &UICangkuPanel::lAdd},
                                {"infoObj", &UICangkuPanel::infoObj},
                                {"infoObj/iDesc", &UICangkuPanel::iDesc},
                                {"infoObj/iName", &UICangkuPanel::iName},
                                {"infoObj/iCloseBtn", &UICangkuPanel::iCloseBtn},
                                {"infoObj/iDeleBtn", &UICangkuPanel::iDeleBtn},
                                {"infoObj/iLock", &UICangkuPanel::iLockTog},
                                {"infoObj/iLock/iLockLab", &UICangkuPanel::iLockLab},
                                {"numLab", &UICangkuPanel::numLab},
                                {"numLab/numAdd", &UICangkuPanel::numAdd},
                                {"numLab/beibaoAdd", &UICangkuPanel::beibaoAdd},
                                {"addMode", &UICangkuPanel::addMode},
                                {"addMode/desc", &UICangkuPanel::addDesc},
                                {"addMode/qianLab", &UICangkuPanel::addQian},
                                {"addMode/addBtn", &UICangkuPanel::addBtn},
                                {"addMode/adsBtn", &UICangkuPanel::adsBtn}},
                      .operations = {UIWindow::Op("PanelOpen", &UICangkuPanel::PanelOpen),
                                     UIWindow::Op("OnTabZb", &UICangkuPanel::OnTabZb),
                                     UIWindow::Op("OnNumBtn", &UICangkuPanel::OnNumBtn)}});

namespace {

using engine::Button;
using engine::GameObject;
using engine::Text;

// Capacities whose next step only a video gives.
constexpr int32_t kVideoSteps[] = {95, 130, 160, 195, 240, 270, 295, 320, 350, 370, 390};
// Limits the add cell, not the porters drawn: with 4 shown the add cell follows, with 5 it does
// not.
constexpr int32_t kMaxPorters = 5;

UIAlertPanel* Alert() {
    return UIAlertPanel::Instance;
}

// Makes fn the button's only listener, so binding twice does not run it twice per click. The
// target is held as a plain pointer and must live as long as the button can be clicked.
template <class T>
void Wire(const engine::Ref<Button>& b, T* target, void (T::*fn)()) {
    if (!b) return;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([target, fn] { (target->*fn)(); });
}

// The toggle counterpart of Wire; fn also receives the new state, so it runs for switching off as
// well as on.
void WireToggle(const engine::Ref<engine::Toggle>& t, UICangkuPanel* target,
                void (UICangkuPanel::*fn)(bool)) {
    if (!t) return;
    t->onValueChanged.RemoveAllListeners();
    t->onValueChanged.AddListener([target, fn](bool on) { (target->*fn)(on); });
}

void Show(const engine::Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// Switches the whole object that carries the component, so its children appear and vanish with it.
template <class T>
void Show(const engine::Ref<T>& c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

}  // namespace

void UICangkuPanel::Awake() {
    Instance = this;
    Bind();
}

void UICangkuPanel::OnDestroy() {
    // Cleared only while it still points here; a panel created later that has taken over Instance
    // keeps it.
    if (Instance.get() == this) Instance.reset();
}

// Fills the fields first, since everything after it works on them, then wires the handlers and
// hides the templates and the two boxes. The templates are only there to be copied by
// ShowGoodsList and ShowLaoliList.
void UICangkuPanel::Bind() {
    Window.Bind(this);
    // The two tabs: one of them is always on.
    if (tabGroup_) {
        if (tabWz) tabWz->SetGroup(tabGroup_);
        if (tabZb) tabZb->SetGroup(tabGroup_);
    }
    // The add box has no close button of its own: the box object is itself a button, and addClose
    // is a second name for it. This must come before the Wire call for addClose, which would
    // otherwise find it empty.
    addClose = addMode;

    Wire(closeBtn, this, &UICangkuPanel::OnCloseBtn);
    WireToggle(tabWz, this, &UICangkuPanel::OnTabWz);
    WireToggle(tabZb, this, &UICangkuPanel::OnTabZb);
    Wire(iCloseBtn, this, &UICangkuPanel::OnInfoHide);
    Wire(iDeleBtn, this, &UICangkuPanel::OnGoodDel);
    WireToggle(iLockTog, this, &UICangkuPanel::OnGoodLock);
    Wire(numAdd, this, &UICangkuPanel::OnNumBtn);
    Wire(beibaoAdd, this, &UICangkuPanel::OnBeibaoAdd);
    Wire(addClose, this, &UICangkuPanel::OnAddClose);
    Wire(addBtn, this, &UICangkuPanel::OnAddBtn);
    Wire(adsBtn, this, &UICangkuPanel::OnAddToAds);
    Show(temp, false);
    Show(lTemp, false);
    Show(lAdd, false);
    Show(infoObj, false);
    Show(addMode, false);
}

// ---- opening, tabs, grid ----

void UICangkuPanel::PanelOpen(cangkuType type) {
    // Set before anything is drawn, because ShowGoodsList reads it to decide whether the backpack
    // tab is offered.
    cangkutype = static_cast<int32_t>(type);
    gameObject()->SetActive(true);
    // The window opens on the warehouse tab whatever was on before. The toggles are set silently
    // and OnTabWz is called by hand, so it also runs when the tab was already on and no change
    // would be reported.
    if (tabWz) tabWz->SetIsOnWithoutNotify(true);
    if (tabZb) tabZb->SetIsOnWithoutNotify(false);
    OnTabWz(true);
    ShowGoodsList();
    ShowLaoliList();
    if (SoundManager::Instance) SoundManager::Instance->PlayBtnSound();
    // A first delete press from an earlier opening no longer counts, so the player is asked again.
    delsur = 0;
}

void UICangkuPanel::OnCloseBtn() {
    Window.Close(gameObject());
}

void UICangkuPanel::ShowCangkuNum() {
    if (numLab)
        numLab->SetText(
            logfmt::Format("仓库容量：{0}/{1}", UICangkuManage::CangkuNum(), PlayerManage::Cangku));
}

void UICangkuPanel::OnTabWz(bool on) {
    // When the player changes tabs, the tab going off reports too; only the one coming on may
    // redraw.
    if (!on) return;
    // Must precede ShowGoodsList, which picks both the rows and the target grid by this flag.
    isTabWz = true;
    Show(wzMode, true);
    Show(zbMode, false);
    ShowGoodsList();
    if (titleLab) titleLab->SetText("仓库");
    Show(beibaoAdd, false);
    Show(numAdd, true);
    ShowCangkuNum();
}

void UICangkuPanel::OnTabZb(bool on) {
    if (!on) return;
    isTabWz = false;
    Show(wzMode, false);
    Show(zbMode, true);
    ShowGoodsList();
    if (titleLab) titleLab->SetText("背包");
    Show(beibaoAdd, true);
    Show(numAdd, false);
    // Both tabs share numLab, so each handler writes its own store's fill and capacity into it.
    if (numLab)
        numLab->SetText(
            logfmt::Format("背包容量：{0}/{1}", UICangkuManage::BeibaoNum(), PlayerManage::Beibao));
}

void UICangkuPanel::ShowGoodsList() {
    // Both grids are emptied although one is filled, so the hidden tab keeps no cells of rows that
    // may since be gone.
    ClearRows(content);
    ClearRows(zbContent);
    if (temp && content && zbContent) {
        for (const auto& row : TableCangkuList::GetAllItems()) {
            const int32_t goodid = row->goodid;
            // Good 9999 is drawn only in the warehouse tab and good 10001 only in the backpack
            // tab.
            if (isTabWz ? goodid > 10000 : goodid < 10000) continue;
            GameObject* cell =
                CopyRow(temp, isTabWz ? content : zbContent, std::to_string(goodid));  // by good
            auto* item = cell->AddComponent<UICangkuItem>();
            item->ShowItem(row);
            // The cell calls back with its good and row; setting this after ShowItem is fine
            // because the cell reads it on the click.
            item->SetEventGood(
                [this](int32_t id, std::shared_ptr<TableCangkuData> r) { ShowGoodInfo(id, std::move(r)); });
        }
    }
    Show(tabWz, true);
    // A picker offers warehouse goods only, so the backpack tab is shown in def mode alone.
    Show(tabZb, cangkutype == static_cast<int32_t>(cangkuType::def));
}

// The meaning of a click depends on the mode. A picker passes the good on and closes the window;
// if the panel that asked is not there, nothing happens and the window stays open. In def mode the
// good is remembered in TempItemId, which OnGoodDel and OnGoodLock act on.
void UICangkuPanel::ShowGoodInfo(int32_t goodid, std::shared_ptr<TableCangkuData> row) {
    if (cangkutype == static_cast<int32_t>(cangkuType::jingshang)) {
        if (!UIJingshangPanel::Instance) return;
        UIJingshangPanel::Instance->OnSelgodFromCangku(goodid);
        OnCloseBtn();
        return;
    }
    if (cangkutype == static_cast<int32_t>(cangkuType::madui)) {
        if (!UIMaduiPanel::Instance) return;
        UIMaduiPanel::Instance->AddGoodFromCangku(row);
        OnCloseBtn();
        return;
    }
    TempItemId = goodid;
    Show(infoObj, true);
    if (auto cfg = BaseGoodsList::GetItemById(goodid)) {
        if (iName) iName->SetText(cfg->itemname);
        if (iDesc)
            iDesc->SetText(std::string(cfg->desc) + "\n市场均价 " +
                           std::to_string(static_cast<int32_t>(cfg->price)) + "金币");
    }
    const int32_t lock = row ? static_cast<int32_t>(row->islock) : 0;
    // Set silently: a reported change would call OnGoodLock, and merely opening the box would flip
    // the lock.
    if (iLockTog) iLockTog->SetIsOnWithoutNotify(lock == 1);
    if (iLockLab) {
        // The label names what a press will do, not the present state: a locked good reads "解锁".
        if (lock == 1) iLockLab->SetText("解锁");
        if (lock == 0) iLockLab->SetText("上锁");
    }
}

void UICangkuPanel::OnInfoHide() {
    Show(infoObj, false);
}

// ---- delete and lock ----

void UICangkuPanel::OnGoodDel() {
    if (TempItemId == 0) return;
    // Deleting takes two presses on the same good. The first press on good 12 sets delgodid to 12
    // and delsur to 1 and shows the warning; the second finds both and deletes. A press on good 15
    // in between starts the count again for 15.
    if (delgodid == TempItemId && delsur > 0) {
        // The rows and the equipment slots that wore them go together.
        if (!PlayerAction::Apply([&] { UICangkuManage::GoodDel(TempItemId); })) return;
        ShowGoodsList();
        if (SoundManager::Instance) SoundManager::Instance->PlayUISound("ui_lock");
        delsur = 0;
        Show(infoObj, false);
        return;
    }
    if (delgodid != TempItemId) {
        delgodid = TempItemId;
        delsur = 0;
    }
    ++delsur;
    if (UIAlertPanel* a = Alert())
        a->ShowTipsBtn("是否删除该物品的所有数量\n请再次点击删除按钮！", "删除提示", "确定");
}

// The toggle's state is ignored, since GoodLock flips the stored value itself. The box is then
// closed and the grid redrawn, so the lock marks come from the table.
void UICangkuPanel::OnGoodLock(bool /*on*/) {
    if (TempItemId == 0) return;
    UICangkuManage::GoodLock(TempItemId);
    Show(infoObj, false);
    ShowGoodsList();
    if (SoundManager::Instance) SoundManager::Instance->PlayUISound("ui_lock");
    // Told when the good has just been locked.
    bool locked = false;
    // The table is read again because GoodLock does not return which way it flipped.
    for (const auto& row : TableCangkuList::GetAllItems())
        if (row->goodid == TempItemId && row->islock == 1) locked = true;
    if (locked)
        if (UIAlertPanel* a = Alert()) a->ShowTipsBtn("上锁后该商品将不会自动出售", "", "确定");
}

// ---- more room ----

bool UICangkuPanel::AddByVideoOnly(int32_t cangku) {
    // Only an exact match counts: at 95 a video is needed, at 100 it is not.
    return std::find(std::begin(kVideoSteps), std::end(kVideoSteps), cangku) != std::end(kVideoSteps);
}

// The highest threshold is tested first: 149 needs 0, 150 needs 2000, 299 needs 5000 and 300 needs
// 10000.
int32_t UICangkuPanel::AddNeedShengwang(int32_t cangku) {
    return cangku >= 300 ? 10000 : cangku >= 200 ? 5000 : cangku >= 150 ? 2000 : 0;
}

// Only prepares the add box and changes no data; OnAddBtn or OnAddToAds does the work. Each branch
// sets all three of adsBtn, addBtn and addQian, because the box keeps the look of its last
// opening.
void UICangkuPanel::OnNumBtn() {
    Show(addMode, true);
    const int32_t cangku = PlayerManage::Cangku;
    if (AddByVideoOnly(cangku)) {
        if (addDesc) addDesc->SetText("是否观看一段视频\n免费扩充一次仓库。");
        Show(adsBtn, true);
        Show(addBtn, false);
        Show(addQian, false);
        return;
    }
    const int32_t price = CostData::CANGKU_ADD_COST();
    // Decides both the colour of the balance, red when short, and whether the buy button can be
    // pressed. Having exactly the price is enough.
    const bool money = PlayerManage::Qian >= price;
    Show(adsBtn, false);
    Show(addBtn, true);
    Show(addQian, true);
    if (addDesc) addDesc->SetText(logfmt::Format("是否花{0}铜钱购买5个仓库容量", price));
    if (addQian)
        addQian->SetText(logfmt::Format(
            "{0}/{1}", price,
            money ? std::to_string(PlayerManage::Qian) : UITools::FontColor(PlayerManage::Qian, "r")));
    if (addBtn) addBtn->SetInteractable(money);
}

void UICangkuPanel::OnAddBtn() {
    Show(addMode, true);
    const int32_t cangku = PlayerManage::Cangku;
    // The conditions are tested before anything is written: first the maximum, then the
    // reputation, then the money. The first that fails ends the purchase.
    if (cangku >= CostData::CANGKU_MAX) {
        if (UIAlertPanel* a = Alert()) a->ShowTips("仓库容易已达最大值");
        return;
    }
    const int32_t need = AddNeedShengwang(cangku);
    if (PlayerManage::Shengwang < need) {
        if (UIAlertPanel* a = Alert())
            a->ShowTipsBtn(logfmt::Format("需要 {0} 声望才能升级", need), "提示", "确定");
        return;
    }
    // Read once, so that the check, the payment and the ZhangmuAdd entry all use the same amount.
    const int32_t price = CostData::CANGKU_ADD_COST();
    if (!PlayerManage::CanPay(price)) return;
    // Payment, new room and entry belong to one action; AddShown follows only when Apply reports
    // success, so a failed purchase is not announced.
    if (!PlayerAction::Apply([&] {
            PlayerManage::QianAdd(-price);
            AddWrites();
            UIZhangmuManage::ZhangmuAdd("扩展仓库:5格", 0, price, 1, ZhangmuType::jianzhu);
        }))
        return;
    AddShown();
}

// Only starts the video. The room itself is added by AddFinish, reached through OnAddFromAds.
void UICangkuPanel::OnAddToAds() {
    if (AdsTaptap::Instance) AdsTaptap::Instance->PlayRewardVideoAd(AdsType::cangkuAdd);
}

void UICangkuPanel::OnAddFromAds() {
    AddFinish();
}

// The same writes as a purchase, but without price or reputation check, since the video takes the
// place of payment.
void UICangkuPanel::AddFinish() {
    if (!PlayerAction::Apply([] { AddWrites(); })) return;
    AddShown();
}

void UICangkuPanel::AddWrites() {
    // Must come first: the next line reports the enlarged capacity.
    PlayerManage::CangkuAdd();
    UIChengjiuManage::IngUpdate(ChengjiuId::cangku, PlayerManage::Cangku);
}

void UICangkuPanel::AddShown() {
    if (UIAlertPanel* a = Alert()) a->ShowTips("仓库容量" + UITools::FontColor(5, "r"));
    Show(addMode, false);
    ShowCangkuNum();
    // The scene and the main panel show the warehouse too and are refreshed if they exist at this
    // moment.
    if (JianzhuManage::Instance != nullptr) JianzhuManage::Instance->LoadCangkuMode();
    if (UIMainPanel::Instance != nullptr) UIMainPanel::Instance->ShowCangkuTip();
}

void UICangkuPanel::OnAddClose() {
    Show(addMode, false);
}

// Costs 5 silver: 4 is refused with a message, 5 is enough. Payment and room are written in one
// Apply, so neither is shown as done when it fails.
void UICangkuPanel::OnBeibaoAdd() {
    constexpr int32_t kSilver = 5;
    if (PlayerManage::GetBasedataData(PlayerManage::BKEY_yinzi)->intval < kSilver) {
        if (UIAlertPanel* a = Alert())
            a->ShowTipsBtn(logfmt::Format("扩展背包需要{0}个银子！", UITools::FontColor(kSilver, "r")), "",
                           "确定");
        return;
    }
    if (!PlayerAction::Apply([] {
            PlayerManage::YinziAdd(-kSilver);
            PlayerManage::BeibaoAdd();
        }))
        return;
    // Written here directly, because ShowCangkuNum would put the warehouse figures into the shared
    // label.
    if (numLab)
        numLab->SetText(
            logfmt::Format("背包容量：{0}/{1}", UICangkuManage::BeibaoNum(), PlayerManage::Beibao));
    if (UIAlertPanel* a = Alert()) a->ShowTipsBtn("成功扩展一个背包容量", "", "确定");
}

// ---- porters ----

void UICangkuPanel::ShowLaoliList() {
    ClearRows(llsObj);
    if (!llsObj || !lTemp || !lAdd) return;
    int32_t shown = 0;
    for (const auto& row : TableLaoliList::GetAllItems()) {
        // Only labourers with work 301 are listed, the same number OnRenBtn passes when it opens
        // their panel.
        if (row->work != 301) continue;
        auto cfg = BaseLaoliList::GetItemById(row->renid);
        if (!cfg) continue;  // a labourer the configuration no longer knows
        ++shown;
        GameObject* cell = CopyRow(lTemp, llsObj, "ren_" + std::to_string(static_cast<int32_t>(row->id)));
        if (auto* img = cell->GetComponent<engine::Image>())
            img->SetSprite(UITools::IconLoad(IconPath::Juese, std::string(cfg->mode)));
        if (auto* t = UITools::GetUIComponent<Text>("Text", cell)) t->SetText(cfg->mingzi);
        // Every porter cell and the add cell lead to the same place, so the handler is not told
        // which was clicked.
        if (auto* b = cell->GetComponent<Button>()) b->onClick.AddListener([this] { OnRenBtn(); });
    }
    // Counted as drawn, so a row without its kind does not take the add cell's place.
    if (shown < kMaxPorters) {
        GameObject* cell = CopyRow(lAdd, llsObj);
        if (auto* b = cell->GetComponent<Button>()) b->onClick.AddListener([this] { OnRenBtn(); });
    }
}

void UICangkuPanel::OnRenBtn() {
    if (UIManager::Instance) UIManager::Instance->OnLaoliPanel(301);
    OnCloseBtn();
}

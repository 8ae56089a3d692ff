/*
 * Runs the merchant window: a map of cities, a set-up for one trip and a list of unclaimed trips.
 * A click on an open city loads it into _jsdb and clears the set-up; the porter, the good to sell
 * and the good to buy may then be picked in any order, and each pick ends in GoodHuan, which works
 * out the amounts anew. OnSetOkbtn checks everything once more and starts the trip as one player
 * action. Locked cities go through a confirm dialog to OpenPos, and arrived trips are claimed from
 * the list through UIJingshangManage.
 */
#include "GameScript/UI/JingshangPanel/UIJingshangPanel.h"

#include <string>

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/ConfigData/BaseJingshang/BaseJingshangList.h"
#include "Common/DataBase/ConfigData/BaseLaoli/BaseLaoliList.h"
#include "Common/DataBase/GameData/TableJingshang/TableJingshangList.h"
#include "Common/DataBase/GameData/TableLaoli/TableLaoliList.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/PlayerAction.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuPanel.h"
#include "GameScript/UI/GoodsCountList.h"
#include "GameScript/UI/JingshangPanel/UIJiangshangItemBuy.h"
#include "GameScript/UI/JingshangPanel/UIJiangshangItemLaoli.h"
#include "GameScript/UI/JingshangPanel/UIJiangshangItemPos.h"
#include "GameScript/UI/JingshangPanel/UIJiangshangItemXc.h"
#include "GameScript/UI/JingshangPanel/UIJingshangManage.h"
#include "GameScript/UI/LaoliPanel/LaoliManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/TYDlgPanel.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "GameScript/UI/UIManager.h"
#include "engine/core/Transform.h"
#include "logger/Format.h"
#include "logger/Logger.h"

// clang-format off
const UIWindow UIJingshangPanel::Window = UIWindow::Declare<UIJingshangPanel>("UIJingshangPanel", {
    .asset = "UIJingshangPanel", .layer = UILayer::Main, .close = UIClose::Destroys,
    .paths = {{"bg/closeBtn", &UIJingshangPanel::closeBtn}, {"bg/title", &UIJingshangPanel::title},
              {"TabMode", &UIJingshangPanel::tabGroup_}, {"TabMode/tabMap", &UIJingshangPanel::tabMap},
              {"TabMode/tabXingcheng", &UIJingshangPanel::tabXingcheng}, {"mapMode", &UIJingshangPanel::mapMode},
              {"mapMode/mtemp", &UIJingshangPanel::mtemp}, "mapMode/mtemp/openBtn", "mapMode/mtemp/nameLab",
              {"mapMode/mContent", &UIJingshangPanel::mContent}, {"mapMode/posObj", &UIJingshangPanel::mposObj},
              "mapMode/posObj/pos_101", "mapMode/posObj/pos_102", "mapMode/posObj/pos_103", "mapMode/posObj/pos_104",
              "mapMode/posObj/pos_105", "mapMode/posObj/pos_106", {"setMode", &UIJingshangPanel::setMode},
              {"setMode/bgset", &UIJingshangPanel::infoMode},
              {"setMode/bgset/closeBtn", &UIJingshangPanel::setCloseBtn}, {"setMode/sDesc", &UIJingshangPanel::sDesc},
              {"setMode/infoL", &UIJingshangPanel::infoL}, {"setMode/nedLab", &UIJingshangPanel::nedLab},
              {"setMode/setOkBtn", &UIJingshangPanel::setOkBtn}, {"setMode/renBtn", &UIJingshangPanel::renBtn},
              {"setMode/renBtn/renIcon", &UIJingshangPanel::renIcon},
              {"setMode/renBtn/nameLab", &UIJingshangPanel::renName},
              {"setMode/renBtn/jiaoliLab", &UIJingshangPanel::renJiaoli},
              {"setMode/renBtn/addIcon", &UIJingshangPanel::addIcon}, {"setMode/renList", &UIJingshangPanel::renList},
              {"setMode/renList/renTemp", &UIJingshangPanel::renTemp}, "setMode/renList/renTemp/renIcon",
              "setMode/renList/renTemp/nameLab", "setMode/renList/renTemp/jiaoliLab",
              {"setMode/renList/renScroll/Viewport/Content", &UIJingshangPanel::renContent},
              {"setMode/renList/bg/tipnul", &UIJingshangPanel::renTipnul},
              {"setMode/renList/bg/renClose", &UIJingshangPanel::renClose},
              {"setMode/huanObj/selgod", &UIJingshangPanel::selgodBtn},
              {"setMode/huanObj/selgod/icon", &UIJingshangPanel::selIcon},
              {"setMode/huanObj/selgod/iconadd", &UIJingshangPanel::selIconAdd},
              {"setMode/huanObj/selgod/nameLab", &UIJingshangPanel::selName},
              {"setMode/huanObj/selgod/numLab", &UIJingshangPanel::selNum},
              {"setMode/huanObj/buygod", &UIJingshangPanel::buygodBtn},
              {"setMode/huanObj/buygod/icon", &UIJingshangPanel::buyIcon},
              {"setMode/huanObj/buygod/iconadd", &UIJingshangPanel::buyIconAdd},
              {"setMode/huanObj/buygod/nameLab", &UIJingshangPanel::buyName},
              {"setMode/huanObj/buygod/numLab", &UIJingshangPanel::buyNum},
              {"setMode/huanObj/tipLab", &UIJingshangPanel::tipLab},
              {"setMode/buyListObj", &UIJingshangPanel::buyListObj},
              {"setMode/buyListObj/bg/closeBtn", &UIJingshangPanel::buyCloseBtn},
              {"setMode/buyListObj/buyTemp", &UIJingshangPanel::buyTemp}, "setMode/buyListObj/buyTemp/buyBtn",
              "setMode/buyListObj/buyTemp/buyTitle", "setMode/buyListObj/buyTemp/buyDesc",
              "setMode/buyListObj/buyTemp/buyPre", "setMode/buyListObj/buyTemp/buyIcon",
              {"setMode/buyListObj/Scroll View/Viewport/Content", &UIJingshangPanel::buyContent},
              {"xingchengMode", &UIJingshangPanel::xingchengMode},
              {"xingchengMode/xctemp", &UIJingshangPanel::xctemp}, "xingchengMode/xctemp/nameLab",
              "xingchengMode/xctemp/posLab", "xingchengMode/xctemp/selobj/icon", "xingchengMode/xctemp/selobj/num",
              "xingchengMode/xctemp/buyobj/icon", "xingchengMode/xctemp/buyobj/num", "xingchengMode/xctemp/infoBtn",
              "xingchengMode/xctemp/infoBtn/Text", "xingchengMode/xctemp/ingobj/ing",
              "xingchengMode/xctemp/ingobj/ingLab", "xingchengMode/xctemp/fin",
              {"xingchengMode/xcScroll/Viewport/Content", &UIJingshangPanel::xcContent},
              {"xingchengMode/xcTipLab", &UIJingshangPanel::xcTipLab}},
    .operations = {UIWindow::Op("PanelOpen", &UIJingshangPanel::PanelOpen), UIWindow::Op("OnTabMap", &UIJingshangPanel::OnTabMap),
                   UIWindow::Op("OnTabXingcheng", &UIJingshangPanel::OnTabXingcheng),
                   UIWindow::Op("OnEventItemjs", &UIJingshangPanel::OnEventItemjs),
                   UIWindow::Op("ShowOpenposDlg", &UIJingshangPanel::ShowOpenposDlg),
                   UIWindow::Op("OnLaoliBtn", &UIJingshangPanel::OnLaoliBtn),
                   UIWindow::Op("OnEventItemLl", &UIJingshangPanel::OnEventItemLl),
                   UIWindow::Op("OnSelgodFromCangku", &UIJingshangPanel::OnSelgodFromCangku),
                   UIWindow::Op("OnBuygodBtn", &UIJingshangPanel::OnBuygodBtn),
                   UIWindow::Op("OnEventBtn", &UIJingshangPanel::OnEventBtn),
                   UIWindow::Op("OnSetOkbtn", &UIJingshangPanel::OnSetOkbtn)}});
// clang-format on

namespace {

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::Text;

// Local goods have ids up to this; what the cities sell lies above.
constexpr int32_t kLocalGoodsMax = 5000;

// The player's value against a need, in red when it falls short.
std::string NeedText(int32_t need, int32_t have) {
    // Reads need first, then what the player has: a need of 50 against 30 gives "50/30" with the
    // 30 in red. Having exactly the need is enough and stays uncoloured.
    return std::to_string(need) + "/" + (have < need ? UITools::FontColor(have, "r") : std::to_string(have));
}

}  // namespace

// Sets the window up in an order that leaves it harmless when a child is missing: bound_ is set
// last, so after an early return Init does nothing. The notices are subscribed before the children
// are bound, which is why ShowNeed checks its pointers itself.
void UIJingshangPanel::Awake() {
    Instance = this;
    // The needs of an open set-up are shown against the player's money and reputation as they move.
    ChangeNotes::Subscribe<MoneyChanged>(this, [this](const MoneyChanged&) { ShowNeed(); });
    ChangeNotes::Subscribe<ReputationChanged>(this, [this](const ReputationChanged&) { ShowNeed(); });
    // Bound and wired once, as the window wakes, like every window.
    Window.Bind(this);
    // These children are used later without a check, or are wired just below, so the window does
    // not run without them. The others, such as renTemp or buyTemp, are tested wherever they are
    // used.
    if (!closeBtn || !tabMap || !tabXingcheng || !setOkBtn || !setCloseBtn || !renBtn || !renClose ||
        !selgodBtn || !buygodBtn || !buyCloseBtn || !mtemp || !mContent || !mposObj || !xctemp)
        return;  // logged by the lookups
    // The group ties the two tabs together; the handlers act only on the tab that goes on and
    // ignore the one that goes off.
    if (tabGroup_) {
        tabMap->SetGroup(tabGroup_);
        tabXingcheng->SetGroup(tabGroup_);
    }
    closeBtn->onClick.AddListener([this] { OnCloseBtn(); });
    tabMap->onValueChanged.AddListener([this](bool on) { OnTabMap(on); });
    tabXingcheng->onValueChanged.AddListener([this](bool on) { OnTabXingcheng(on); });
    setOkBtn->onClick.AddListener([this] { OnSetOkbtn(); });
    setCloseBtn->onClick.AddListener([this] { OnSetBackBtn(); });
    renBtn->onClick.AddListener([this] { OnLaoliBtn(); });
    renClose->onClick.AddListener([this] { OnRenClose(); });
    selgodBtn->onClick.AddListener([this] { OnSelgodBtn(); });
    buygodBtn->onClick.AddListener([this] { OnBuygodBtn(); });
    buyCloseBtn->onClick.AddListener([this] { OnBuyCloseBtn(); });
    // Templates stay hidden and serve only as the source for CopyRow.
    mtemp->SetActive(false);
    xctemp->SetActive(false);
    if (renTemp) renTemp->SetActive(false);
    if (buyTemp) buyTemp->SetActive(false);
    bound_ = true;
}

void UIJingshangPanel::OnDestroy() {
    // Cleared only when it still points here, so a newer window that has already taken Instance
    // keeps it.
    if (Instance.get() == this) Instance.reset();
}

void UIJingshangPanel::PanelOpen() {
    gameObject()->SetActive(true);
    Init();
}

// Brings the window to its starting view at each PanelOpen: markers rebuilt, pop-up lists shut,
// set-up left and the map tab chosen. The unlock dialog is the one part kept from an earlier
// opening.
void UIJingshangPanel::Init() {
    if (!bound_) return;  // a child is missing (logged when the window woke)
    ShowMapPosInfo();
    LoadDlgOpenpos();
    if (renList) renList->SetActive(false);
    if (buyListObj) buyListObj->SetActive(false);
    ShowMode(false);
    // The map tab: its handler runs once, whether or not the toggle was on already.
    if (tabMap->isOn()) {
        OnTabMap(true);
    } else {
        // Turning the toggle on raises onValueChanged, and that calls OnTabMap; a direct call here
        // as well would run it twice.
        tabMap->SetIsOn(true);
    }
}

// Builds one marker per configured city at the place of its "pos_<id>" child. A new city therefore
// needs such a child in the window's asset; without one it is logged and left off the map while
// the others still appear.
void UIJingshangPanel::ShowMapPosInfo() {
    // The markers of an earlier build go first, so each city has one.
    ClearRows(mContent.get());
    mposObj->SetActive(true);
    for (const auto& db : BaseJingshangList::GetAllItems()) {
        const int32_t id = db->id;
        GameObject* pos = mposObj->Find("pos_" + std::to_string(id));
        if (!pos) {
            Logger::LogErrorFormat("> 经商地图缺少城市位置：pos_{0}", id);
            continue;
        }
        GameObject* marker = CopyRow(mtemp.get(), mContent.get(), "item_" + std::to_string(id));
        // The position is local and moves from one parent to another, so mContent and posObj must
        // share origin and scale for the marker to land on its place.
        marker->transform()->SetLocalPosition(pos->transform()->localPosition());
        // City 101 is open from the start. It has to be saved before InitItem, which reads the
        // open state; the other way round its marker would show the lock on the first build.
        if (id == 101) PlayerManage::JingshanPosSave(101);
        auto* item = marker->AddComponent<UIJiangshangItemPos>();
        item->InitItem(*db);
        item->EventItemJs = [this](int32_t city) { OnEventItemjs(city); };
    }
    mposObj->SetActive(false);
}

void UIJingshangPanel::LoadDlgOpenpos() {
    // One dialog serves all cities and is made only once. Its confirm carries no id, so OpenPos
    // relies on posid as ShowOpenposDlg last set it.
    if (dlgOpenpos) return;
    dlgOpenpos = CopyWindowInto<TYDlgPanel>(gameObject());
    if (!dlgOpenpos) return;
    dlgOpenpos->gameObject()->SetName("DlgOpenpos");
    dlgOpenpos->SetEventDlg([this] { OpenPos(); });
}

void UIJingshangPanel::OnTabMap(bool on) {
    if (!on) return;
    if (mapMode) mapMode->SetActive(true);
    if (xingchengMode) xingchengMode->SetActive(false);
    if (title) title->SetText("经商地图");
}

// Switches to the trip list and builds it afresh, so choosing the tab also brings the progress of
// the trips up to date.
void UIJingshangPanel::OnTabXingcheng(bool on) {
    if (!on) return;
    // Leaves an open set-up, but also turns the map on, so the map has to be hidden after this
    // call and not before.
    ShowMode(false);
    if (mapMode) mapMode->SetActive(false);
    if (xingchengMode) xingchengMode->SetActive(true);
    if (title) title->SetText("行程列表");
    ShowXclistMode();
}

// ---- unlocking a city ----

void UIJingshangPanel::ShowOpenposDlg(int32_t id) {
    auto db = BaseJingshangList::GetItemById(id);
    if (!db || !dlgOpenpos) return;
    // Remembered for OpenPos, which runs only when the dialog is confirmed.
    posid = id;
    dlgOpenpos->ShowInfo(logfmt::Format("是否花 {0} 解锁{1}的通商", static_cast<int32_t>(db->openqian),
                                        std::string(db->diming)),
                         "", "确定");
}

// Pays for and opens the city in posid. The open state is tested before the money, so a second
// confirm neither charges again nor complains about missing money.
void UIJingshangPanel::OpenPos() {
    auto db = BaseJingshangList::GetItemById(posid);
    if (!db) return;
    const std::string name = db->diming;
    const int32_t price = db->openqian;
    if (PlayerManage::IsJingshangPos(posid)) return;  // a confirm left over from before the unlock
    if (!PlayerManage::CanPay(price)) {
        Box("抱歉，金钱不足无法开通与" + name + "的商贸关系", "", "确定");
        return;
    }
    // Payment and unlock form one action, so a city is not paid for without being opened; when the
    // action fails, no success box appears.
    if (!PlayerAction::Apply([&] {
            PlayerManage::QianAdd(-price);
            PlayerManage::JingshanPosSave(posid);
        }))
        return;
    Box(logfmt::Format("已开通与 {0} 的商贸关系，可以获取更丰富的贸易商品了。", name), "提示", "知道了");
    // Markers read the open state only when they are built, so the new city becomes clickable
    // through this rebuild.
    ShowMapPosInfo();
}

// ---- the trip set-up ----

void UIJingshangPanel::ResetSet() {
    // Everything chosen for the last city is dropped, since the unit values come from that city's
    // lists and would be wrong for the next. Zero means "not chosen yet" in all of these fields.
    jiaoliId = jiaoli = 0;
    sSelGoodid = sSelGodNum = sSelGodPre = sSelNumTemp = 0;
    sbuyGoodid = sbuyGodPre = sbuyGodNum = 0;
    ShowRen("", "选择雇员", "");
    for (bool sel : {true, false}) ShowGood(sel, 0);
    if (tipLab) tipLab->SetText("");
    if (setOkBtn) setOkBtn->SetInteractable(false);
}

// Switches between the map and the set-up. Only entering clears the choices; leaving keeps the
// fields as they are until the next city is opened.
void UIJingshangPanel::ShowMode(bool isSet) {
    if (mapMode) mapMode->SetActive(!isSet);
    if (setMode) setMode->SetActive(isSet);
    if (infoMode) infoMode->SetActive(isSet);
    if (!isSet) return;
    if (renList) renList->SetActive(false);
    if (buyListObj) buyListObj->SetActive(false);
    ResetSet();
}

// Fills the porter slot; an empty icon name means that no porter is chosen and shows the add sign
// in place of the picture.
void UIJingshangPanel::ShowRen(const std::string& icon, const std::string& name,
                               const std::string& jiaoliText) {
    if (renIcon) {
        renIcon->gameObject()->SetActive(!icon.empty());
        if (!icon.empty()) renIcon->SetSprite(UITools::IconLoad(IconPath::Juese, icon));
    }
    if (addIcon) addIcon->SetActive(icon.empty());
    if (renName) renName->SetText(name);
    if (renJiaoli) renJiaoli->SetText(jiaoliText);
}

// Fills the slot of the good to sell (`sel` true) or to buy; a good id of 0 empties it and shows
// the add sign.
void UIJingshangPanel::ShowGood(bool sel, int32_t goodid) {
    const engine::Ref<Image>& icon = sel ? selIcon : buyIcon;
    if (icon) {
        icon->gameObject()->SetActive(goodid != 0);
        if (goodid != 0) icon->SetSprite(UITools::IconLoad(IconPath::ItemIcon, std::to_string(goodid)));
    }
    if (const engine::Ref<GameObject>& add = sel ? selIconAdd : buyIconAdd) add->SetActive(goodid == 0);
    if (const engine::Ref<Text>& name = sel ? selName : buyName)
        name->SetText(goodid == 0 ? std::string() : UICangkuManage::GoodName(goodid));
    // The count is blanked even for a chosen good. GoodHuan writes it afterwards, so the callers
    // run ShowGood first.
    if (const engine::Ref<Text>& num = sel ? selNum : buyNum) num->SetText("");
}

// Opens the set-up for a city; an id unknown to the configuration leaves the map as it is.
void UIJingshangPanel::OnEventItemjs(int32_t id) {
    auto db = BaseJingshangList::GetItemById(id);
    if (!db) return;
    // Comes before ShowNeed, which writes nothing while setMode is inactive.
    ShowMode(true);
    _jsdb = db;
    if (infoL) {
        // Days are whole and rounded down: a nedtime of 300 reads as 2 days, one below 120 as 0.
        infoL->SetText(logfmt::Format("地名：{0}\n人数：{1}个\n路程：{2}里\n时间：{3}天",
                                      std::string(db->diming), static_cast<int32_t>(db->nedren),
                                      static_cast<int32_t>(db->lucheng),
                                      UIJingshangManage::Days(db->nedtime)));
    }
    ShowNeed();
    if (sDesc) sDesc->SetText(db->desc);
    Sound("ui_lock");
}

void UIJingshangPanel::ShowNeed() {
    // Money and reputation notices can arrive at any time, so this also runs with no city chosen
    // yet or with the set-up closed.
    if (!_jsdb || !nedLab || !setMode || !setMode->activeSelf()) return;
    nedLab->SetText(logfmt::Format("{0}\n{1}", NeedText(_jsdb->nedsw, PlayerManage::Shengwang),
                                   NeedText(_jsdb->nedqian, PlayerManage::Qian)));
}

void UIJingshangPanel::OnLaoliBtn() {
    Sound("ui_lock");
    ShowRenList();
}

void UIJingshangPanel::ShowRenList() {
    if (!renList || !renTemp || !renContent) return;
    ClearRows(renContent.get());
    int rows = 0;
    for (const auto& row : TableLaoliList::GetAllItems()) {
        auto db = BaseLaoliList::GetItemById(row->renid);
        // Only porters of type 3 without work are offered. The list is not refreshed while it
        // stands open, so OnSetOkbtn asks again whether the chosen one is still idle.
        if (!db || db->type != 3 || row->work != 0) continue;
        GameObject* go = CopyRow(renTemp.get(), renContent.get(), "item_" + std::to_string(db->id));
        auto* item = go->AddComponent<UIJiangshangItemLaoli>();
        item->InitItem(*db);
        item->EventItemLl = [this](int32_t ren) { OnEventItemLl(ren); };
        ++rows;
    }
    if (renTipnul) renTipnul->SetActive(rows == 0);
    renList->SetActive(true);
}

void UIJingshangPanel::OnEventItemLl(int32_t id) {
    auto db = BaseLaoliList::GetItemById(id);
    if (!db) return;
    if (renList) renList->SetActive(false);
    // The id and the capacity belong together: GoodHuan treats either one being 0 as no porter
    // chosen.
    jiaoliId = id;
    jiaoli = db->xiaolv;
    ShowRen(db->mode, db->mingzi, "脚力：" + std::to_string(jiaoli));
    // The capacity limits the load, so goods picked before the porter get their amounts only now.
    GoodHuan();
    Sound("ui_lock");
}

void UIJingshangPanel::OnRenClose() {
    if (renList) renList->SetActive(false);
    Sound("ui_lock");
}

void UIJingshangPanel::OnSelgodBtn() {
    Sound("ui_lock");
    // Nothing comes back from this call; the set-up takes the chosen good through
    // OnSelgodFromCangku.
    if (UIManager::Instance) UIManager::Instance->OnCangkuPanel(cangkuType::jingshang);
}

void UIJingshangPanel::OnSelgodFromCangku(int32_t goodid) {
    if (!_jsdb) return;
    // Goods bought in the cities cannot be carried out again: id 5000 is still accepted, 5001 is
    // refused and the earlier choice stays.
    if (goodid > kLocalGoodsMax) {
        Box("请选择本地生产的商品", "", "确定");
        return;
    }
    // This is the whole stock, not the load; Huan cuts it down to what the porter can carry.
    sSelGodNum = UICangkuManage::GoodNum(goodid);
    sSelGoodid = goodid;
    ShowGood(true, goodid);
    // What the city pays for the good, by the percent in its nedgood list; a good not listed there
    // fetches its full price.
    sSelGodPre = UIJingshangManage::GoodValue(std::string(_jsdb->nedgood), goodid);
    GoodHuan();
    Sound("ui_lock");
}

void UIJingshangPanel::OnBuygodBtn() {
    Sound("ui_lock");
    ShowBuyList();
}

void UIJingshangPanel::ShowBuyList() {
    if (!_jsdb || !buyListObj || !buyTemp || !buyContent) return;
    ClearRows(buyContent.get());
    const std::string havgood = _jsdb->havgood;
    for (const GoodsCount& item : GoodsCountList::Read(havgood)) {
        auto good = BaseGoodsList::GetItemById(item.goodid);
        if (!good) continue;
        GameObject* go = CopyRow(buyTemp.get(), buyContent.get(), "item_" + std::to_string(item.goodid));
        auto* row = go->AddComponent<UIJiangshangItemBuy>();
        // In a city's list the second number of an item is a percent of the price and not an
        // amount, though it is read into `count`.
        row->InitItem(*good, item.count);
        row->EventItemJsb = [this](int32_t id) { OnEventBtn(id); };
    }
    // A city that sells nothing leaves the list closed.
    if (!havgood.empty()) buyListObj->SetActive(true);
}

void UIJingshangPanel::OnEventBtn(int32_t goodid) {
    if (!_jsdb) return;
    ShowGood(false, goodid);
    sbuyGoodid = goodid;
    // Taken from havgood, the list of what the city sells, whereas the good taken along is valued
    // by nedgood.
    sbuyGodPre = UIJingshangManage::GoodValue(std::string(_jsdb->havgood), goodid);
    GoodHuan();
    if (buyListObj) buyListObj->SetActive(false);
    Sound("ui_lock");
}

void UIJingshangPanel::OnBuyCloseBtn() {
    if (buyListObj) buyListObj->SetActive(false);
}

// Works out the load and what it buys, then brings the tip, both counts and the start button into
// line. Each choice and each failed departure check ends here, so the button follows the latest
// figures.
void UIJingshangPanel::GoodHuan() {
    // Both unit values must be known, because Huan divides by the second. Without a porter the
    // capacity is 0, so a pair of goods gives 0 for 0 and the button stays off.
    if (sSelGodPre != 0 && sbuyGodPre != 0) {
        const JingshangHuan h = UIJingshangManage::Huan(sSelGodNum, jiaoli, sSelGodPre, sbuyGodPre);
        sSelNumTemp = h.sell;
        sbuyGodNum = h.buy;
        if (tipLab) tipLab->SetText(h.few ? "大老远跑一趟，出售的商品是否少了点？" : "");
    }
    // Comes after the exchange so that the call for a porter replaces the tip about a small load.
    if ((jiaoli == 0 || jiaoliId == 0) && tipLab) tipLab->SetText("请选择劳力");
    if (selNum) selNum->SetText(std::to_string(sSelNumTemp));
    if (buyNum) buyNum->SetText(std::to_string(sbuyGodNum));
    // A load too small to buy one whole unit cannot start: 1 good worth 30 against one worth 40
    // gives 0.
    if (setOkBtn) setOkBtn->SetInteractable(sSelNumTemp > 0 && sbuyGodNum > 0 && sSelGoodid > 0);
}

// Starts the trip. The method is also listed among the window's operations, so it tests the
// choices itself and does not lean on the button being disabled.
void UIJingshangPanel::OnSetOkbtn() {
    if (!_jsdb || sSelNumTemp <= 0 || sbuyGodNum <= 0 || sSelGoodid <= 0 || jiaoliId == 0) return;
    // Written as "goodsid,count", the form that GoodsCountList reads back for the trip row and the
    // claim: good 12 with a load of 20 becomes "12,20".
    const std::string sell = std::to_string(sSelGoodid) + "," + std::to_string(sSelNumTemp);
    const std::string buy = std::to_string(sbuyGoodid) + "," + std::to_string(sbuyGodNum);
    const int32_t fee = _jsdb->nedqian;
    // Reputation is only a condition for going; of the two needs, just the money is taken below.
    if (PlayerManage::Shengwang < _jsdb->nedsw) {
        Box("声望值不足\n不妨到其它城市看看", "", "确定");
        return;
    }
    if (!PlayerManage::CanPay(fee)) {
        Box("盘缠不足\n不妨到其它城市看看", "", "确定");
        return;
    }
    // The set-up was made from values that may have moved since (a sale, the month end, a claim):
    // nothing starts on stale ones, and the set-up shows what stands now.
    const bool renIdle = LaoliManage::IsZhao(jiaoliId) && LaoliManage::WorkPos(jiaoliId) == 0;
    const int32_t stock = UICangkuManage::GoodNum(sSelGoodid);
    // More stock than before does no harm; only too little for the agreed load stops the
    // departure.
    if (!renIdle || stock < sSelNumTemp) {
        Logger::LogFormat("> 经商：出发前情况有变 {0} {1} {2}", jiaoliId, sSelGoodid, stock);
        if (!renIdle) {
            // A capacity of 0 makes GoodHuan set both amounts to 0, which also turns the start
            // button off.
            jiaoliId = jiaoli = 0;
            ShowRen("", "选择雇员", "");
        }
        // Say 20 were to go at unit values 30 and 40 and only 12 are left: the set-up now shows 12
        // for 9, and the player has to confirm again.
        sSelGodNum = stock;
        GoodHuan();
        return;
    }
    const int32_t posCity = _jsdb->id;
    const int32_t sold = sSelNumTemp;
    // Goods, fee, trip row and the porter's work change together. Split up, a failed save could
    // take the goods without a trip to bring anything back.
    if (!PlayerAction::Apply([&] {
            UICangkuManage::GoodAdd(sSelGoodid, -sold, false);
            PlayerManage::QianAdd(-fee);
            UIJingshangManage::CreatJiangshang(posCity, jiaoliId, sell, buy);
        }))
        return;
    if (UIAlertPanel::Instance)
        UIAlertPanel::Instance->ShowTips(UICangkuManage::GoodName(sSelGoodid) + "<color=#cc0000> -" +
                                         std::to_string(sold) + "</color>");
    ShowXclistMode();
    ShowMode(false);
    Sound("ui_lock");
}

void UIJingshangPanel::OnSetBackBtn() {
    // Nothing has been paid or reserved during the set-up, so going back needs no undoing.
    ShowMode(false);
}

// ---- the trip list ----

void UIJingshangPanel::ShowXclistMode() {
    if (!xctemp || !xcContent) return;
    if (xcTipLab) xcTipLab->SetText("加载中...");
    ClearRows(xcContent.get());
    int rows = 0;
    for (const auto& trip : TableJingshangList::GetAllItems()) {
        // Claimed trips stay in the table but not in the list; trips under way and arrived ones
        // both have state 0 and are told apart by the row itself.
        if (trip->state != 0) continue;
        const int32_t id = trip->id;
        GameObject* go = CopyRow(xctemp.get(), xcContent.get(), "item_" + std::to_string(id));
        auto* item = go->AddComponent<UIJiangshangItemXc>();
        item->InitItem(id);
        item->EventItemXc = [this](int32_t xc) { OnEventItemXc(xc); };
        ++rows;
    }
    if (xcTipLab) xcTipLab->SetText(rows > 0 ? "" : "当前没有外出行程");
}

void UIJingshangPanel::OnEventItemXc(int32_t id) {
    auto trip = TableJingshangList::GetItemById(id);
    // Copied as text before the claim, so the result box does not depend on the row afterwards; an
    // unknown id gives an empty text and fails in the claim below.
    const std::string jlgood = trip ? std::string(trip->jlgood) : std::string();
    if (!UIJingshangManage::JsFinishXc(id)) {
        // A refused claim means that the list may be out of date, for example after a second click
        // on the same row, so it is built anew without a box.
        ShowXclistMode();
        return;
    }
    const auto bought = GoodsCountList::Read(jlgood);
    // The goods are in the warehouse already: the box only shows them.
    if (!bought.empty() && bought.front().goodid != 0 && UIAlertPanel::Instance)
        UIAlertPanel::Instance->ShowIconDlg("外出经商获得 声望 +1", jlgood, "经商结果", "收下", false);
    Sound("ui_renwufin");
    // The claimed trip now has state 1 and drops out of the list here.
    ShowXclistMode();
}

void UIJingshangPanel::OnCloseBtn() {
    // The window is declared to be destroyed on closing, so OnDestroy gives up Instance and the
    // next opening starts again with Awake.
    Window.Close(gameObject());
}

void UIJingshangPanel::Box(const std::string& text, const std::string& boxTitle, const std::string& button) {
    // Without an alert panel the message is dropped, and the caller goes on as if it had been
    // shown.
    if (UIAlertPanel::Instance) UIAlertPanel::Instance->ShowTipsBtn(text, boxTitle, button);
}

void UIJingshangPanel::Sound(const char* name) {
    if (SoundManager::Instance) SoundManager::Instance->PlayUISound(name);
}

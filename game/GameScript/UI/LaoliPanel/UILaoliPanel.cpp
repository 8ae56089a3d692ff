/*
 * Runs the labour window: two lists, the contract sheet and the assignment of work. PanelOpen
 * stores the work place, which later decides who is listed and where a labourer is sent. A hire
 * goes from a row's button to OnItemZhaoBtn, which fills the contract, then to OnQyBtn, which
 * charges and records it, and OnQyClose, which leads back to a list. Work presses go through
 * OnItemWork, which may open a dialog for unpaid wages first. Rows are not patched after a change;
 * the list is built again from the stored data.
 */
#include "GameScript/UI/LaoliPanel/UILaoliPanel.h"

#include <string>

#include "Common/DataBase/ConfigData/BaseLaoli/BaseLaoliList.h"
#include "Common/DataBase/GameData/TableLaoli/TableLaoliList.h"
#include "ConstSystem/CostData.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/PlayerAction.h"
#include "GameScript/SceneScript/AnimPath/AnimManage.h"
#include "GameScript/SceneScript/Shengchan/ShengchanManage.h"
#include "GameScript/UI/GuidePanel/GuidePanel.h"
#include "GameScript/UI/LaoliPanel/LaoliManage.h"
#include "GameScript/UI/LaoliPanel/UILaoliItem.h"
#include "GameScript/UI/MainPanel/UIMainPanel.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/RenwuzhuPanel/UIRenwuZhuManage.h"
#include "GameScript/UI/TYDlgPanel.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "GameScript/UI/ZhangmuPanel/UIZhangmuManage.h"
#include "engine/core/Transform.h"
#include "logger/Format.h"

// Ties child paths of the asset to members, which Window.Bind fills in Awake. The entries under
// temp have no member, because UILaoliItem looks them up by the same names in each copied row; a
// renamed child must be changed in both places.
const UIWindow UILaoliPanel::Window = UIWindow::Declare<UILaoliPanel>(
    "UILaoliPanel", {.asset = "UILaoliPanel",
                     .layer = UILayer::Main,
                     .close = UIClose::Destroys,
                     .paths = {{"bg/closeBtn", &UILaoliPanel::closeBtn},
                               {"Scroll View/Viewport/Content", &UILaoliPanel::content},
                               {"temp", &UILaoliPanel::temp},
                               {"tabObj", &UILaoliPanel::tabGroup_},
                               {"tabObj/tab_hav", &UILaoliPanel::tabHav},
                               {"tabObj/tab_zhao", &UILaoliPanel::tabZhao},
                               {"qiyueMode", &UILaoliPanel::qiyueMode},
                               {"qiyueMode/yingzhang", &UILaoliPanel::qyYingzhang},
                               {"qiyueMode/desc", &UILaoliPanel::qyDesc},
                               {"qiyueMode/qyClose", &UILaoliPanel::qyClose},
                               {"qiyueMode/qyBtn", &UILaoliPanel::qyBtn},
                               {"qiyueMode/qyBtn/qyBtnLab", &UILaoliPanel::qyBtnLab},
                               {"qiyueMode/infoName", &UILaoliPanel::qyName},
                               {"qiyueMode/infoName2", &UILaoliPanel::qyName2},
                               {"qiyueMode/infoTime", &UILaoliPanel::qyTime},
                               {"qiyueMode/infoYongjin", &UILaoliPanel::qyYongjin},
                               {"qiyueMode/infoGongqian", &UILaoliPanel::qyGongqian},
                               {"tipdown", &UILaoliPanel::tipdLab},
                               "temp/icon",
                               "temp/zhaoBtn",
                               "temp/title",
                               "temp/desc",
                               "temp/workBtn",
                               "temp/workBtn/wbLab",
                               "temp/jieguBtn",
                               "temp/fuzhaiLab",
                               "temp/qianLab",
                               "temp/typeLab"},
                     .operations = {UIWindow::Op("PanelOpen", &UILaoliPanel::PanelOpen),
                                    UIWindow::Op("OnTabhav", &UILaoliPanel::OnTabhav),
                                    UIWindow::Op("OnItemZhaoBtn", &UILaoliPanel::OnItemZhaoBtn),
                                    UIWindow::Op("OnQyBtn", &UILaoliPanel::OnQyBtn),
                                    UIWindow::Op("OnQyClose", &UILaoliPanel::OnQyClose),
                                    UIWindow::Op("OnItemWork", &UILaoliPanel::OnItemWork)}});

namespace {
using engine::Button;
using engine::GameObject;
using engine::Text;

// Does nothing outside the guide, so callers can name their step without testing for it.
void Guide(int32_t step) {
    if (PlayerManage::GuideIs && GuidePanel::Instance) GuidePanel::Instance->ShowGuide(step);
}
}  // namespace

void UILaoliPanel::Awake() {
    Instance = this;
    Window.Bind(this);
    // With a needed part absent the method stops before a listener is added; Instance is set by
    // then.
    if (!closeBtn || !tabHav || !tabZhao || !qyBtn || !qyClose) return;  // logged by the binding

    // The two tabs switch each other off.
    if (tabGroup_) {
        tabHav->SetGroup(tabGroup_);
        tabZhao->SetGroup(tabGroup_);
    }
    closeBtn->onClick.AddListener([this] { OnCloseBtn(); });
    tabHav->onValueChanged.AddListener([this](bool on) { OnTabhav(on); });
    tabZhao->onValueChanged.AddListener([this](bool on) { OnTabZhao(on); });
    qyBtn->onClick.AddListener([this] { OnQyBtn(); });
    qyClose->onClick.AddListener([this] { OnQyClose(); });
    qiyueMode->SetActive(false);
    // The template stays hidden; NewRow copies it for each labourer.
    temp->SetActive(false);
    // The confirm dialog of a debt, kept hidden under the window.
    dlgPanel = CopyWindowInto<TYDlgPanel>(gameObject());
    // The dialog's confirm carries no argument: OnFuzhaiClear pays the labourer that OnItemWork
    // noted in tempRwid.
    if (dlgPanel) dlgPanel->SetEventDlg([this] { OnFuzhaiClear(); });
}

void UILaoliPanel::OnDestroy() {
    // Cleared only while it still points here, so a newer window that has taken over Instance in
    // its own Awake is not forgotten.
    if (Instance.get() == this) Instance.reset();
}

void UILaoliPanel::PanelOpen(int32_t place) {
    // Stored before Init runs, as the choice of tab and both lists read it.
    tiandiId = place;
    gameObject()->SetActive(true);
    // The pavilion's discount, read as the window is made (each opening makes a new one).
    jzxl = PlayerManage::GdTingzi();
    if (tipdLab) {
        tipdLab->SetText(
            jzxl <= 0 ? std::string("提示：修建凉亭可以降低雇员签约费用")
                      : logfmt::Format("提示：当前雇员签约费用已降低{0}%", UITools::FontColor(jzxl, "r")));
    }
    Init();
}

void UILaoliPanel::Init() {
    // A place that already has a worker opens on the hired list, a free one on the list for hire.
    SwitchTab(LaoliManage::WorkStateFromTiandi(tiandiId) != 0);
}

void UILaoliPanel::SwitchTab(bool hav) {
    engine::Toggle* tab = hav ? tabHav.get() : tabZhao.get();
    if (!tab) return;
    // A tab that is already on has its handler called directly; otherwise turning it on runs the
    // handler. Either way the list is rebuilt, which a plain set could not promise for a tab that
    // was on.
    if (tab->isOn()) {
        hav ? OnTabhav(true) : OnTabZhao(true);
    } else {
        tab->SetIsOn(true);  // its handler runs
    }
}

void UILaoliPanel::OnTabhav(bool on) {
    // The tab being left reports off, and that must not fill the list the other tab is filling.
    if (on) ShowHaveList();
}

void UILaoliPanel::OnTabZhao(bool on) {
    if (on) ShowList();
}

// Gives null when the template or the list is not bound; both callers then skip the row.
UILaoliItem* UILaoliPanel::NewRow(int32_t id) {
    if (!temp || !content) return nullptr;
    return CopyRow(temp, content, "item_" + std::to_string(id))->AddComponent<UILaoliItem>();
}

// Also called after work, payment or dismissal, since reading the table again is how the rows come
// to show it.
void UILaoliPanel::ShowHaveList() {
    ClearRows(content);
    for (const auto& row : TableLaoliList::GetAllItems()) {
        auto db = BaseLaoliList::GetItemById(row->renid);
        // A stored labourer whose id is not in the configuration gets no row.
        if (!db) continue;
        // The warehouse lists type 3, place 0 everyone, a plot type 1. A type 3 man thus shows up
        // for place 0 and the warehouse, but not for plot 5.
        const bool show =
            tiandiId == CostData::JIANZHU_Cangku ? db->type == 3 : tiandiId == 0 || db->type == 1;
        if (show) InstanObjHave(row, db);
    }
    if (PlayerManage::GuideIs) {
        Guide(17);
        if (UIMainPanel::Instance) UIMainPanel::Instance->ShowDownNavObj(true);
    }
}

void UILaoliPanel::ShowList() {
    ClearRows(content);
    // Place 0 does not widen this list as it does the hired one: from the main screen only type 1
    // is offered for hire.
    const int32_t kind = tiandiId == CostData::JIANZHU_Cangku ? 3 : 1;
    for (const auto& db : BaseLaoliList::GetAllItems()) {
        if (db->type == kind && !LaoliManage::IsZhao(db->id)) InstanObj(db);
    }
    Guide(13);
}

void UILaoliPanel::InstanObj(std::shared_ptr<BaseLaoliData> db) {
    UILaoliItem* item = NewRow(db->id);
    if (!item) return;
    item->Init(db, false);
    item->SetEventBtn([this](int32_t id) { OnItemZhaoBtn(id); });
    item->InfoZhao();
}

void UILaoliPanel::InstanObjHave(std::shared_ptr<TableLaoliData> row, std::shared_ptr<BaseLaoliData> db) {
    UILaoliItem* item = NewRow(db->id);
    if (!item) return;
    // True when he works at this very place: with plot 5 open, work 5 matches and work 7 does not.
    // For place 0 a man at work never matches, so from the main screen his button is disabled.
    item->Init(db, row->work == tiandiId);
    item->SetEventWork([this](int32_t id) { OnItemWork(id); });
    item->InfoHave(row->fuzhai);
}

// Only opens the contract sheet; no money moves and nobody is hired before OnQyBtn.
void UILaoliPanel::OnItemZhaoBtn(int32_t id) {
    // Checked before the sheet opens, so a full house gives an alert and no contract.
    if (!PlayerManage::IsRenZhao()) {
        if (UIAlertPanel::Instance)
            UIAlertPanel::Instance->ShowTipsBtn("已达到最大容纳人数，请升级房屋等级", "", "确定");
        return;
    }
    auto db = BaseLaoliList::GetItemById(id);
    if (!db || !qiyueMode) return;
    qyId = id;
    // Cleared for each contract, since OnQyBtn refuses to sign while it is still set from the last
    // one.
    qyOk = false;
    qiyueMode->SetActive(true);
    qyName->SetText(db->mingzi);
    qyName2->SetText(db->mingzi);
    qyTime->SetText(GameManage::TimeShichengZh());
    qyYongjin->SetText(std::to_string(db->cost) + "\n金钱");
    qyGongqian->SetText(std::to_string(db->gongqian) + "\n金钱");
    qyDesc->SetText("概要 \n" + std::string(db->desc));
    qyBtn->SetInteractable(true);
    Guide(14);
}

int32_t UILaoliPanel::SignFee(int32_t cost, int32_t discount) {
    // The product is formed in 64 bits, so a high price cannot overflow, and the division drops
    // the fraction: 155 at 10 percent is 155 * 90 / 100 = 139. A discount of 0 or less leaves the
    // full price.
    return discount > 0 ? static_cast<int32_t>(int64_t{cost} * (100 - discount) / 100) : cost;
}

void UILaoliPanel::OnQyBtn() {
    // One contract signs once: a second press, or a labourer already hired, takes nothing.
    if (qyOk || LaoliManage::IsZhao(qyId)) return;
    auto db = BaseLaoliList::GetItemById(qyId);
    if (!db) return;
    const int32_t cost = db->cost;
    const int32_t fee = SignFee(cost, jzxl);
    // The test uses the discounted fee, the amount really taken. Without enough money the sheet
    // stays open and unsigned.
    if (!PlayerManage::CanPay(fee)) return;
    const std::string name = db->mingzi;
    // Money, hire, counters and ledger go through one Apply. If it fails the method returns before
    // qyOk is set, so the contract still counts as unsigned and can be pressed again.
    if (!PlayerAction::Apply([&] {
            PlayerManage::QianAdd(-fee);
            LaoliManage::RenAdd(qyId);
            PlayerManage::LaoliUpdate();
            UIChengjiuManage::IngAdd(ChengjiuId::laoli, 1);
            UIRenwuZhuManage::IngRwz(1103, 1);
            // The ledger books the full price; the discount shows only in what was paid.
            UIZhangmuManage::ZhangmuAdd("雇佣劳力:" + name, 0, cost, 1, ZhangmuType::laoli);
        }))
        return;
    qyBtnLab->SetText("已签约");
    qyBtn->SetInteractable(false);
    qyBtn->gameObject()->SetActive(false);
    qyYingzhang->SetActive(true);
    // Blocks a second signing and tells OnQyClose which list to show.
    qyOk = true;
    Guide(15);
}

void UILaoliPanel::OnQyClose() {
    if (qiyueMode) qiyueMode->SetActive(false);
    if (PlayerManage::GuideIs) {
        Guide(16);
        return;
    }
    // A signed contract leads to the hired list, where the new labourer now is; an unsigned one
    // returns to those for hire. During the guide the list is left as it was.
    SwitchTab(qyOk);
}

// One press means one of three things: a man at work is taken off it, an idle one without debt is
// sent to this window's place, and an idle one who is owed opens the dialog. Debt is tested only
// on the way to work, so a man who is owed can still be taken off.
void UILaoliPanel::OnItemWork(int32_t id) {
    const bool atCangku = tiandiId == CostData::JIANZHU_Cangku;
    if (LaoliManage::WorkState(id)) {
        LaoliManage::RenWork(id, 0);
        if (atCangku && AnimManage::Instance) AnimManage::Instance->LoadDataCangku();
    } else if (LaoliManage::WorkFuzhai(id) <= 0) {
        // The warehouse takes one porter after another with no limit tested here, while a plot
        // must be free.
        if (atCangku) {
            LaoliManage::RenWork(id, CostData::JIANZHU_Cangku);
            if (AnimManage::Instance) AnimManage::Instance->LoadDataCangku();
        } else if (LaoliManage::WorkStateFromTiandi(tiandiId) == 0) {
            // A plot nobody works yet (on the main screen the idle count him, so this never happens).
            LaoliManage::RenWork(id, tiandiId);
            // During the guide, putting a man on a plot is what finishes it.
            if (PlayerManage::GuideIs) {
                if (GuidePanel::Instance)
                    GuidePanel::Instance->FinshGuide(static_cast<int32_t>(GuideType::laoli), 0);
                PlayerManage::GuideFinshAll();
            }
        } else if (UIAlertPanel::Instance) {
            // Reached when the plot already has a worker, or when the window was opened for place
            // 0 and so names no plot to send him to.
            UIAlertPanel::Instance->ShowTipsBtn("请从 产业->雇农 中选择劳力分派工作", "提示", "确定");
        }
    } else {
        // Kept for the confirm that comes later. The amount serves the dialog's text only; the
        // payment reads the debt anew.
        tempRwid = id;
        tempFuzhai = LaoliManage::WorkFuzhai(id);
        if (dlgPanel) {
            dlgPanel->ShowInfo(
                logfmt::Format("东家，请先把欠下的 {0} 工钱结了!", UITools::FontColor(tempFuzhai, "r")), "",
                "确定");
        }
    }
    // Reached from each branch, also when nothing changed.
    ShowHaveList();
    if (ShengchanManage::Instance) ShengchanManage::Instance->InitStar();
}

// Pays him but does not send him to work; that takes another press on his row.
void UILaoliPanel::OnFuzhaiClear() {
    // What he is owed now: a pay-all since the dialog opened has settled it already.
    const int32_t debt = LaoliManage::WorkFuzhai(tempRwid);
    if (debt > 0) {
        if (!PlayerManage::CanPay(debt)) return;
        if (!PlayerAction::Apply([&] {
                PlayerManage::QianAdd(-debt);
                PlayerManage::QianFzAdd(-debt);
                LaoliManage::FuzhaiClear(tempRwid);
            }))
            return;
    }
    // Runs as well when the debt was already settled, so a row still showing it is replaced; a
    // failed payment returns before this.
    ShowHaveList();
}

void UILaoliPanel::OnCloseBtn() {
    Window.Close(gameObject());
}

int32_t UILaoliPanel::InidChange(int32_t place) {
    return place == CostData::JIANZHU_Cangku ? 3 : 1;
}

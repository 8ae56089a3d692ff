/*
 * Draws the monthly sign-in window and passes its claims to UIQdmonthManage. PanelOpen updates the
 * month, then Init looks up the widgets once and draws the title, the day grid and the reward
 * strip. A tap stores its day in UIQdmonthManage::lingquId, from where either the direct claim or
 * the make-up dialog picks it up. A QdmonthChanged note redraws the window. The drawing order
 * matters: ShowToday sets the day that ShowList hands to its cells, and ShowList sets the count
 * that ShowDownList hands on.
 */
#include "GameScript/UI/QdmonthPanel/UIQdmonthPanel.h"

#include "Common/DataBase/GameData/TableQdmonth/TableQdmonthList.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/PlayerAction.h"
#include "GameScript/UI/Ads/AdsTaptap.h"
#include "GameScript/UI/QdmonthPanel/UIQdmonthItem.h"
#include "GameScript/UI/QdmonthPanel/UIQdmonthItemLq.h"
#include "GameScript/UI/QdmonthPanel/UIQdmonthManage.h"
#include "GameScript/UI/TYDlgPanel.h"

// clang-format off
const UIWindow UIQdmonthPanel::Window = UIWindow::Declare<UIQdmonthPanel>("UIQdmonthPanel", {
    .asset = "UIQdMonthPanel", .layer = UILayer::Main, .close = UIClose::Destroys,
    .paths = {"bg/closeBtn", "bg/title", "temp", "temp/iconbg", "temp/dayLab", "temp/buobj", "temp/numLab",
              "temp/icon", "temp/fin", "Scroll View/Viewport/Content", "DownObj/qdnumLab", "DownObj/lqtemp",
              "DownObj/lqtemp/numLab", "DownObj/lqtemp/desc", "DownObj/lqtemp/icon", "DownObj/lqtemp/fin",
              "DownObj/list"},
    .operations = {UIWindow::Op("PanelOpen", &UIQdmonthPanel::PanelOpen), UIWindow::Op("ShowList", &UIQdmonthPanel::ShowList),
                   UIWindow::Op("ShowDownList", &UIQdmonthPanel::ShowDownList)}});
// clang-format on

namespace {
// Walking upwards by index works because Destroy is deferred: the child count stays the same
// during the loop. A null parent ends it at once.
void DestroyChildren(engine::GameObject* parent) {
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        engine::GameObject* child = parent->GetChild(i);
        child->SetActive(false);  // off the screen now, destroyed at the end of the frame
        engine::Object::Destroy(child);
    }
}
// The templates are switched off in Init, so a copy has to be switched on here to be seen.
engine::GameObject* AddCopy(engine::GameObject* tmpl, engine::GameObject* parent) {
    engine::GameObject* go = engine::Object::Instantiate(tmpl, parent);
    go->transform()->SetLocalPosition(engine::Vector3::zero());
    go->transform()->SetLocalScale(engine::Vector3::one());
    go->SetActive(true);
    return go;
}
}  // namespace

void UIQdmonthPanel::Awake() {
    Instance = this;
    // A claim or a month drawn anew (the catch-up) redraws what is shown, under today's title.
    ChangeNotes::Subscribe<QdmonthChanged>(this, [this](const QdmonthChanged&) {
        // A note can arrive between Awake and a completed Init, when the widget references are
        // still empty.
        if (!bound_) return;
        ShowToday();
        ShowList();
        ShowDownList();
    });
}

void UIQdmonthPanel::OnDestroy() {
    // Another panel may have put itself into Instance meanwhile; its reference must survive this
    // one's end.
    if (Instance.get() == this) Instance.reset();
}

void UIQdmonthPanel::PanelOpen() {
    UIQdmonthManage::MonthUpdate();
    gameObject()->SetActive(true);
    Init();
}

void UIQdmonthPanel::Init() {
    if (!bound_) {
        const engine::GameObject* root = gameObject();
        closeBtn = UITools::GetUIComponent<engine::Button>("bg/closeBtn", root);
        title = UITools::GetUIComponent<engine::Text>("bg/title", root);
        temp = UITools::GetGameObject("temp", root);
        content = UITools::GetGameObject("Scroll View/Viewport/Content", root);
        qdnumLab = UITools::GetUIComponent<engine::Text>("DownObj/qdnumLab", root);
        lqtemp = UITools::GetGameObject("DownObj/lqtemp", root);
        list = UITools::GetGameObject("DownObj/list", root);
        // One missing widget stops the window before a listener is added. As bound_ stays false,
        // the next Init looks everything up again without doubling the close handler.
        if (!closeBtn || !title || !temp || !content || !qdnumLab || !lqtemp || !list) return;
        closeBtn->onClick.AddListener([this] { OnCloseBtn(); });
        temp->SetActive(false);
        lqtemp->SetActive(false);
        bound_ = true;
    }
    ShowToday();
    LoadDlgPanel();
    ShowList();
    ShowDownList();
}

void UIQdmonthPanel::ShowToday() {
    // The last two digits are the day and the two before them the month: a value ending in 0315
    // gives month 3 and day 15.
    const int32_t today = GameManage::GetTodayTureInt();
    title->SetText(GameManage::NumChange(today / 100 % 100) + "月签到");
    todayid = today % 100;
}

void UIQdmonthPanel::LoadDlgPanel() {
    // Init runs on every PanelOpen, so an existing dialog is kept instead of a second copy being
    // made.
    if (dlg) return;
    dlg = CopyWindowInto<TYDlgPanel>(gameObject());
    if (dlg) dlg->SetEventDlg([this] { OnDlgBtn(); });
}

void UIQdmonthPanel::EventItemGet(int32_t day, bool makeUp) {
    // Kept outside the call because the dialog answers later, and OnDlgBtn takes no day of its
    // own.
    UIQdmonthManage::lingquId = day;
    if (makeUp) {
        if (dlg) dlg->ShowInfo("是否观看一段视频，免费获得过期奖励", "过期补签", "确定");
        return;
    }
    GetJiangli();
}

void UIQdmonthPanel::OnDlgBtn() {
    // The day is handed over before the video is asked for, so it is already recorded when the
    // video ends.
    UIQdmonthManage::KeepMakeUp(UIQdmonthManage::lingquId);
    if (AdsTaptap::Instance) AdsTaptap::Instance->ShowAds(AdsType::qdmonth);
}

void UIQdmonthPanel::GetJiangli() {
    UIQdmonthManage::LingquShow(UIQdmonthManage::lingquId);
}

void UIQdmonthPanel::EventItemLq(int32_t row) {
    // Just the strip is redrawn; lqhavnum keeps the count from the last ShowList.
    UIQdmonthManage::LeijiSave(row);
    if (bound_) ShowDownList();
}

void UIQdmonthPanel::ShowList() {
    if (TableQdmonthList::GetAllItems().empty()) PlayerAction::Apply([] { UIQdmonthManage::CreaterData(); });
    DestroyChildren(content.get());
    const int32_t c = static_cast<int32_t>(TableQdmonthList::GetAllItems().size());
    for (int32_t i = 0; i < c; ++i) {
        // Rows are looked up by ids 1 to c, so the ids must start at 1 and run without gaps. Cell
        // names count from 0: row 1 becomes item_0.
        auto row = TableQdmonthList::GetItemById(i + 1);
        if (!row) continue;
        engine::GameObject* cell = AddCopy(temp.get(), content.get());
        cell->SetName("item_" + std::to_string(i));
        auto* item = cell->AddComponent<UIQdmonthItem>();
        item->Init(row, todayid);
        item->_SetEventItem([this](int32_t day, bool makeUp) { EventItemGet(day, makeUp); });
    }
    lqhavnum = UIQdmonthManage::LinquNumAll();
    qdnumLab->SetText(std::to_string(lqhavnum));
}

void UIQdmonthPanel::ShowDownList() {
    DestroyChildren(list.get());
    for (int32_t i = 0; i < 3; ++i) {
        engine::GameObject* cell = AddCopy(lqtemp.get(), list.get());
        cell->SetName("lq_" + std::to_string(i));
        auto* item = cell->AddComponent<UIQdmonthItemLq>();
        // The index ties three things together: i = 1 gives row 901, the amount 100 and the icon
        // icon_sw. A change to lqnum or lqicon must keep the same order.
        item->Init(900 + i, lqnum[static_cast<size_t>(i)], lqicon[static_cast<size_t>(i)], lqhavnum);
        item->_SetEventItem([this](int32_t row) { EventItemLq(row); });
    }
}

void UIQdmonthPanel::OnCloseBtn() {
    Window.Close(gameObject());
}

/*
 * Shows the player's toasts, boxes and dialogs from one panel whose parts are switched on and off
 * instead of being created per message. Awake binds the parts, wires the buttons and subscribes to
 * request notes, so a request comes in either as a note or as a direct call through Instance, and
 * both reach the same Show methods. The message box and the typed dialog hold one message at a
 * time, a later one replacing the earlier. The reward box accumulates instead: godls holds what
 * its button will grant and shownls_ what it displays, and both are emptied only after the grant
 * succeeds.
 */
#include "GameScript/UI/UIAlertPanel.h"

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/PlayerAction.h"
#include "engine/core/Transform.h"
#include "GameScript/SceneScript/Shengchan/ShengchanManage.h"
#include "GameScript/UI/Ads/AdsTaptap.h"
#include "GameScript/UI/Ads/CommentToApp.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/GoodsCountList.h"
#include "GameScript/UI/GuidePanel/GuidePanel.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/UIAlertItem.h"
#include "logger/Logger.h"

// The bare paths belong to the templates. UIAlertItem reads "tipsModel/Text" as "Text" on a
// toast's copy, and ShowIconDlg reads the three under "iconMode/temp" on each row, so renaming one
// of these children means changing the reading code too.
const UIWindow UIAlertPanel::Window = UIWindow::Declare<UIAlertPanel>(
    "UIAlertPanel", {.asset = "AlertPanel",
                     .layer = UILayer::Top,
                     .sibling = 1,
                     .close = UIClose::Never,
                     .paths = {{"tipsModel", &UIAlertPanel::tipsModel},
                               "tipsModel/Text",
                               {"dlgMode", &UIAlertPanel::dlgMode},
                               {"dlgMode/dlgLab", &UIAlertPanel::dlgLab},
                               {"dlgMode/dlgtit", &UIAlertPanel::dlgtit},
                               {"dlgMode/dlgBtn", &UIAlertPanel::dlgBtn},
                               {"dlgMode/dlgBtn/Text", &UIAlertPanel::dlgBtnLab},
                               {"dlgMode/closeBtn", &UIAlertPanel::closeBtn},
                               {"tipsBtnMode", &UIAlertPanel::tipsBtnMode},
                               {"tipsBtnMode/title", &UIAlertPanel::tbtitle},
                               {"tipsBtnMode/tbdesc", &UIAlertPanel::tbdesc},
                               {"tipsBtnMode/tbbtn", &UIAlertPanel::tbbtn},
                               {"tipsBtnMode/tbbtn/Text", &UIAlertPanel::tbbtnLab},
                               {"iconMode", &UIAlertPanel::iconMode},
                               {"iconMode/tit", &UIAlertPanel::itit},
                               {"iconMode/desc", &UIAlertPanel::idesc},
                               {"iconMode/temp", &UIAlertPanel::itemTemp},
                               "iconMode/temp/icon",
                               "iconMode/temp/nameLab",
                               "iconMode/temp/numLab",
                               {"iconMode/Scroll View/Viewport/Content", &UIAlertPanel::itemContent},
                               {"iconMode/iBtn", &UIAlertPanel::iBtn},
                               {"tipsAdsReload", &UIAlertPanel::tipsAdsReload},
                               {"tipsAdsReload/btn", &UIAlertPanel::reloadBtn}},
                     .operations = {UIWindow::Op("ShowTips", &UIAlertPanel::ShowTips),
                                    UIWindow::Op("ShowTipsBtn", &UIAlertPanel::ShowTipsBtn),
                                    UIWindow::Op("ShowDlg", &UIAlertPanel::ShowDlg)}});

namespace {
using engine::Button;
using engine::GameObject;
using engine::Text;
}  // namespace

void UIAlertPanel::Awake() {
    // Has to come first: the listener lines below dereference the button members that Bind fills.
    Window.Bind(this);
    Instance = this;

    dlgBtn->onClick.AddListener([this] { OnBtnAds(); });
    closeBtn->onClick.AddListener([this] { OnDlgClose(); });
    tbbtn->onClick.AddListener([this] { OnTbBtn(); });
    iBtn->onClick.AddListener([this] { OnCloseIBtn(); });
    reloadBtn->onClick.AddListener([this] { AdsReload(); });

    // Notes let a sender ask for a message without holding a reference to this panel. Each handler
    // forwards to the public method, so both routes behave alike.
    ChangeNotes::Subscribe<TipAsked>(this, [this](const TipAsked& n) { ShowTips(n.text); });
    ChangeNotes::Subscribe<BoxAsked>(this,
                                     [this](const BoxAsked& n) { ShowTipsBtn(n.text, n.title, n.button); });
    ChangeNotes::Subscribe<DlgAsked>(
        this, [this](const DlgAsked& n) { ShowDlg(n.text, n.type, n.title, n.button); });
    ChangeNotes::Subscribe<IconDlgAsked>(
        this, [this](const IconDlgAsked& n) { ShowIconDlg(n.text, n.goods, n.title, n.button); });
    ChangeNotes::Subscribe<SaveWriteFailed>(
        this, [this](const SaveWriteFailed&) { ShowTipsBtn(SaveFailedText, "", "确定"); });
}

// ---- toasts ----

void UIAlertPanel::ShowTips(const std::string& text) {
    // Each call copies the hidden template, so toasts in quick succession run side by side, each
    // with its own timer.
    GameObject* tip = CopyRow(tipsModel, gameObject());
    tip->AddComponent<UIAlertItem>()->ShowMag(text, 1, false);
}

void UIAlertPanel::ShowTipsPos(const std::string& text, engine::Vector3 /*position*/) {
    ShowTips(text);
}

// ---- the message box ----

void UIAlertPanel::ShowTipsBtn(const std::string& text, const std::string& title, const std::string& button) {
    tipsBtnMode->SetActive(true);
    tbtitle->SetText(title);
    tbdesc->SetText(text);
    tbbtnLab->SetText(button);
}

void UIAlertPanel::OnTbBtn() {
    // A box's button acts once: a press queued behind the one that closed it finds it hidden.
    if (!tipsBtnMode->activeSelf()) return;
    // Hidden before the guide is told, so a box that the guide step opened in response would stay
    // visible.
    tipsBtnMode->SetActive(false);
    // Every one-button box closed during the guide counts as its step 5.
    if (PlayerManage::GuideIs && GuidePanel::Instance) GuidePanel::Instance->FinshGuide(5, 7);
}

void UIAlertPanel::ShowAdsReload(const std::string& /*text*/) {
    tipsBtnMode->SetActive(true);
    tbdesc->SetText("视频未加载成功，是否重新加载？\n还未成功请检查网络！");
}

// ---- the typed dialog ----

void UIAlertPanel::ShowDlg(const std::string& text, AlertDlgType type, const std::string& title,
                           const std::string& button) {
    // Kept until the button is pressed, because OnBtnAds chooses its action from it. A second
    // ShowDlg before the press replaces the type together with the texts, so only the latest
    // dialog's action can run.
    dlgType = type;
    dlgMode->SetActive(true);
    dlgLab->SetText(text);
    dlgtit->SetText(title);
    dlgBtnLab->SetText(button);
}

void UIAlertPanel::OnBtnAds() {
    if (!dlgMode->activeSelf()) return;  // acts once per showing
    // haoping and haopingnul make the same AppHaopin call, and only haoping adds the 50. nul has
    // no action, which makes the button a plain close.
    switch (dlgType) {
        case AlertDlgType::TiandiAdd:
            if (ShengchanManage::Instance) ShengchanManage::Instance->TiandiBuy();
            break;
        case AlertDlgType::haoping:
            CommentToApp::AppHaopin();
            PlayerManage::ShengwangAdd(50);
            break;
        case AlertDlgType::haopingnul:
            CommentToApp::AppHaopin();
            break;
        case AlertDlgType::nul:
            break;
    }
    dlgMode->SetActive(false);
}

// Closing with this button runs no action. dlgType keeps its old value, which does no harm because
// OnBtnAds ignores presses while the dialog is hidden and ShowDlg sets the type anew.
void UIAlertPanel::OnDlgClose() {
    dlgMode->SetActive(false);
}

void UIAlertPanel::ShowDlgBtn(engine::GameObject* /*target*/) {
    dlgBtn->onClick.AddListener([this] { DlgBtnGet(); });
}

void UIAlertPanel::DlgBtnGet() {
    Logger::Log(">>>> dlg show ");
}

// ---- the reward box ----

void UIAlertPanel::ShowIconDlg(const std::string& text, const std::string& goodsCountList,
                               const std::string& title, const std::string& /*button*/, bool grant) {
    // Joins lists with exactly one separator: "a" and "a;" both become "a;b" when b is added, and
    // an empty list becomes just "b".
    auto append = [&goodsCountList](std::string& list) {
        if (!list.empty() && list.back() != ';') list += ';';
        list += goodsCountList;
    };
    // A box still waiting for its button keeps its items: nothing offered is lost.
    if (grant) append(godls);
    // Only the displayed list restarts with a newly opened box; godls is left alone, since it may
    // hold items not yet granted. For example, a granting call with list A followed by a show-only
    // call with list B displays A;B, while the button grants A.
    if (!iconMode->activeSelf()) shownls_.clear();
    append(shownls_);
    iconMode->SetActive(true);
    itit->SetText(title);
    idesc->SetText(text);
    // The rows are rebuilt from the whole displayed list. The old ones go at the end of the frame,
    // so until then they are still children of itemContent beside the new ones, and a child count
    // taken here would include both.
    ClearRows(itemContent);
    int row = 0;
    // The row number advances only for entries that are shown: counts 3, 0, 2 give item_0 and
    // item_1 with no gap.
    for (const GoodsCount& g : GoodsCountList::Read(shownls_)) {
        if (g.count <= 0) continue;
        GameObject* item = CopyRow(itemTemp, itemContent, "item_" + std::to_string(row++));
        std::string id = std::to_string(g.goodid);
        auto goods = BaseGoodsList::GetItemById(g.goodid);
        UITools::GetUIComponent<engine::Image>("icon", item)
            ->SetSprite(UITools::IconLoad(IconPath::ItemIcon, id));
        // An id that the goods table does not know is shown as its number, so the row still
        // appears.
        UITools::GetUIComponent<Text>("nameLab", item)->SetText(goods ? std::string(goods->itemname) : id);
        UITools::GetUIComponent<Text>("numLab", item)->SetText(std::to_string(g.count));
    }
}

void UIAlertPanel::OnCloseIBtn() {
    // Read from godls, not from shownls_: goods displayed by a show-only call are already in the
    // warehouse and would be added twice.
    const std::vector<GoodsCount> items = GoodsCountList::Read(godls);
    // Every item or none; a box whose items could not be saved stays open with them for another press.
    if (!PlayerAction::Apply([&] {
            for (const GoodsCount& g : items)
                if (g.goodid > 0 && g.count > 0) UICangkuManage::GoodAdd(g.goodid, g.count, true);
        }))
        return;
    // Reached only after Apply has succeeded. Clearing earlier would lose the goods of a failed
    // save, and leaving the list filled would grant them again with the next box.
    godls.clear();  // each item is granted once
    shownls_.clear();
    iconMode->SetActive(false);
}

// ---- the video reload ----

void UIAlertPanel::AdsReload() {
    // The prompt is hidden whether or not an AdsTaptap instance exists to start the load.
    tipsAdsReload->SetActive(false);
    if (AdsTaptap::Instance) AdsTaptap::Instance->LoadRewardVideoAd();
}

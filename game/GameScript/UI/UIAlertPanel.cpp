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

// clang-format off
const UIWindow UIAlertPanel::Window = UIWindow::Declare<UIAlertPanel>("UIAlertPanel", {
    .asset = "AlertPanel", .layer = UILayer::Top, .sibling = 1, .close = UIClose::Never,
    .paths = {"tipsModel", "tipsModel/Text",
              "dlgMode", "dlgMode/dlgLab", "dlgMode/dlgtit", "dlgMode/dlgBtn", "dlgMode/dlgBtn/Text",
              "dlgMode/closeBtn",
              "tipsBtnMode", "tipsBtnMode/title", "tipsBtnMode/tbdesc", "tipsBtnMode/tbbtn",
              "tipsBtnMode/tbbtn/Text",
              "iconMode", "iconMode/tit", "iconMode/desc", "iconMode/temp", "iconMode/temp/icon",
              "iconMode/temp/nameLab", "iconMode/temp/numLab", "iconMode/Scroll View/Viewport/Content",
              "iconMode/iBtn",
              "tipsAdsReload", "tipsAdsReload/btn"}});
// clang-format on

namespace {
using engine::Button;
using engine::GameObject;
using engine::Text;

void Place(GameObject* go) {
    go->transform()->SetLocalPosition(engine::Vector3::zero());
    go->transform()->SetLocalScale(engine::Vector3::one());
    go->SetActive(true);
}
}  // namespace

void UIAlertPanel::Awake() {
    Instance = this;
    GameObject* root = gameObject();
    tipsModel = UITools::GetGameObject("tipsModel", root);
    dlgMode = UITools::GetGameObject("dlgMode", root);
    dlgLab = UITools::GetUIComponent<Text>("dlgMode/dlgLab", root);
    dlgtit = UITools::GetUIComponent<Text>("dlgMode/dlgtit", root);
    dlgBtn = UITools::GetUIComponent<Button>("dlgMode/dlgBtn", root);
    dlgBtnLab = UITools::GetUIComponent<Text>("dlgMode/dlgBtn/Text", root);
    closeBtn = UITools::GetUIComponent<Button>("dlgMode/closeBtn", root);
    tipsBtnMode = UITools::GetGameObject("tipsBtnMode", root);
    tbtitle = UITools::GetUIComponent<Text>("tipsBtnMode/title", root);
    tbdesc = UITools::GetUIComponent<Text>("tipsBtnMode/tbdesc", root);
    tbbtn = UITools::GetUIComponent<Button>("tipsBtnMode/tbbtn", root);
    tbbtnLab = UITools::GetUIComponent<Text>("tipsBtnMode/tbbtn/Text", root);
    iconMode = UITools::GetGameObject("iconMode", root);
    itit = UITools::GetUIComponent<Text>("iconMode/tit", root);
    idesc = UITools::GetUIComponent<Text>("iconMode/desc", root);
    itemTemp = UITools::GetGameObject("iconMode/temp", root);
    itemContent = UITools::GetGameObject("iconMode/Scroll View/Viewport/Content", root);
    iBtn = UITools::GetUIComponent<Button>("iconMode/iBtn", root);
    tipsAdsReload = UITools::GetGameObject("tipsAdsReload", root);
    reloadBtn = UITools::GetUIComponent<Button>("tipsAdsReload/btn", root);

    dlgBtn->onClick.AddListener([this] { OnBtnAds(); });
    closeBtn->onClick.AddListener([this] { OnDlgClose(); });
    tbbtn->onClick.AddListener([this] { OnTbBtn(); });
    iBtn->onClick.AddListener([this] { OnCloseIBtn(); });
    reloadBtn->onClick.AddListener([this] { AdsReload(); });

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
    GameObject* tip = engine::Object::Instantiate(tipsModel.get(), gameObject());
    Place(tip);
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
    dlgType = type;
    dlgMode->SetActive(true);
    dlgLab->SetText(text);
    dlgtit->SetText(title);
    dlgBtnLab->SetText(button);
}

void UIAlertPanel::OnBtnAds() {
    if (!dlgMode->activeSelf()) return;  // acts once per showing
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
    auto append = [&goodsCountList](std::string& list) {
        if (!list.empty() && list.back() != ';') list += ';';
        list += goodsCountList;
    };
    // A box still waiting for its button keeps its items: nothing offered is lost.
    if (grant) append(godls);
    if (!iconMode->activeSelf()) shownls_.clear();
    append(shownls_);
    iconMode->SetActive(true);
    itit->SetText(title);
    idesc->SetText(text);
    for (int i = itemContent->childCount() - 1; i >= 0; --i)
        engine::Object::Destroy(itemContent->GetChild(i));
    int row = 0;
    for (const GoodsCount& g : GoodsCountList::Read(shownls_)) {
        if (g.count <= 0) continue;
        GameObject* item = engine::Object::Instantiate(itemTemp.get(), itemContent.get());
        Place(item);
        item->SetName("item_" + std::to_string(row++));
        std::string id = std::to_string(g.goodid);
        auto goods = BaseGoodsList::GetItemById(g.goodid);
        UITools::GetUIComponent<engine::Image>("icon", item)
            ->SetSprite(UITools::IconLoad(IconPath::ItemIcon, id));
        UITools::GetUIComponent<Text>("nameLab", item)->SetText(goods ? std::string(goods->itemname) : id);
        UITools::GetUIComponent<Text>("numLab", item)->SetText(std::to_string(g.count));
    }
}

void UIAlertPanel::OnCloseIBtn() {
    const std::vector<GoodsCount> items = GoodsCountList::Read(godls);
    // Every item or none; a box whose items could not be saved stays open with them for another press.
    if (!PlayerAction::Apply([&] {
            for (const GoodsCount& g : items)
                if (g.goodid > 0 && g.count > 0) UICangkuManage::GoodAdd(g.goodid, g.count, true);
        }))
        return;
    godls.clear();  // each item is granted once
    shownls_.clear();
    iconMode->SetActive(false);
}

// ---- the video reload ----

void UIAlertPanel::AdsReload() {
    tipsAdsReload->SetActive(false);
    if (AdsTaptap::Instance) AdsTaptap::Instance->LoadRewardVideoAd();
}

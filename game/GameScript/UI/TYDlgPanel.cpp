#include "GameScript/UI/TYDlgPanel.h"

#include "ConstSystem/UITools.h"

// clang-format off
const UIWindow TYDlgPanel::Window = UIWindow::Declare<TYDlgPanel>("TYDlgPanel", {
    .asset = "TYDlgPanel", .layer = UILayer::InOwner, .close = UIClose::Hides,
    .paths = {"DlgMode", "DlgMode/bg/closeBtn", "DlgMode/title", "DlgMode/desc", "DlgMode/okBtn",
              "DlgMode/okBtn/okLab"}});
// clang-format on

void TYDlgPanel::Awake() {
    engine::GameObject* root = gameObject();
    DlgMode = UITools::GetGameObject("DlgMode", root);
    title = UITools::GetUIComponent<engine::Text>("DlgMode/title", root);
    desc = UITools::GetUIComponent<engine::Text>("DlgMode/desc", root);
    okLab = UITools::GetUIComponent<engine::Text>("DlgMode/okBtn/okLab", root);
    UITools::GetUIComponent<engine::Button>("DlgMode/bg/closeBtn", root)->onClick.AddListener([this] {
        OnCloseBtn();
    });
    UITools::GetUIComponent<engine::Button>("DlgMode/okBtn", root)->onClick.AddListener([this] {
        OnOkBtn();
    });
    DlgMode->SetActive(false);
}

void TYDlgPanel::ShowInfo(const std::string& text, const std::string& titleText, const std::string& okLabel) {
    DlgMode->SetActive(true);
    desc->SetText(text);
    title->SetText(titleText);
    okLab->SetText(okLabel);
}

void TYDlgPanel::OnOkBtn() {
    if (!DlgMode->activeSelf()) return;  // acts once per showing, as the alert layer's boxes
    DlgMode->SetActive(false);
    if (EventDlg) EventDlg();
}

void TYDlgPanel::OnCloseBtn() {
    DlgMode->SetActive(false);
}

/*
 * A dialog with one confirm button, filled and shown by ShowInfo. Awake binds the widgets and
 * hides the box; confirming hides it and calls EventDlg if one is set, while the close button only
 * hides it.
 */
#include "GameScript/UI/TYDlgPanel.h"

#include "ConstSystem/UITools.h"

const UIWindow TYDlgPanel::Window = UIWindow::Declare<TYDlgPanel>(
    "TYDlgPanel", {.asset = "TYDlgPanel",
                   .layer = UILayer::InOwner,
                   .close = UIClose::Hides,
                   .paths = {{"DlgMode", &TYDlgPanel::DlgMode},
                             {"DlgMode/bg/closeBtn", &TYDlgPanel::closeBtn_},
                             {"DlgMode/title", &TYDlgPanel::title},
                             {"DlgMode/desc", &TYDlgPanel::desc},
                             {"DlgMode/okBtn", &TYDlgPanel::okBtn_},
                             {"DlgMode/okBtn/okLab", &TYDlgPanel::okLab}},
                   .operations = {UIWindow::Op("ShowInfo", &TYDlgPanel::ShowInfo)}});

void TYDlgPanel::Awake() {
    // Bind comes first because the lines below dereference the fields it fills from the paths in
    // Window.
    Window.Bind(this);
    closeBtn_->onClick.AddListener([this] { OnCloseBtn(); });
    okBtn_->onClick.AddListener([this] { OnOkBtn(); });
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
    // Hidden before the callback runs, so that an EventDlg which calls ShowInfo again keeps its
    // new box on screen.
    DlgMode->SetActive(false);
    if (EventDlg) EventDlg();
}

void TYDlgPanel::OnCloseBtn() {
    DlgMode->SetActive(false);
}

/*
 * Lets the player write a letter or read received mail, on two tabs of one window. PanelOpen only
 * wires the controls; the list is fetched whenever its tab is turned on. A letter goes from
 * OnSendBtn, which checks it, to IEBugInput, which posts it and closes the window once the server
 * has answered. Two members guard the waits: generation_ drops replies to older list requests, and
 * sending_ holds back a second letter while one is under way.
 */
#include "GameScript/UI/GonggaoPanel/UIMailPanel.h"

#include "GameScript/ServerRequest.h"
#include "GameScript/UI/GonggaoPanel/GonggaoRows.h"
#include "GameScript/UI/GonggaoPanel/GonggaoRules.h"

// clang-format off
const UIWindow UIMailPanel::Window = UIWindow::Declare<UIMailPanel>("UIMailPanel", {
    .asset = "UIMailPanel", .layer = UILayer::Top, .sibling = 4, .close = UIClose::Destroys,
    .paths = {{"bg/closeBtn", &UIMailPanel::close}, {"sendMode/conInput", &UIMailPanel::conInput},
              {"sendMode/sendBtn", &UIMailPanel::sendBtn}, {"sendMode", &UIMailPanel::sendMode},
              {"listMode", &UIMailPanel::listMode}, {"listMode/temp", &UIMailPanel::temp},
              "listMode/temp/tit", "listMode/temp/desc",
              {"listMode/Scroll View/Viewport/Content", &UIMailPanel::content},
              {"listMode/listTip", &UIMailPanel::listTip}, {"tabObj", &UIMailPanel::tabs},
              {"tabObj/tab_send", &UIMailPanel::tabSend}, {"tabObj/tab_list", &UIMailPanel::tabList}},
    .operations = {UIWindow::Op("PanelOpen", &UIMailPanel::PanelOpen),
                   UIWindow::Op("OnTabList", &UIMailPanel::OnTabList),
                   UIWindow::Op("OnSendBtn", &UIMailPanel::OnSendBtn),
                   UIWindow::Op("ItemLoad", &UIMailPanel::ItemLoad)}});
// clang-format on

void UIMailPanel::Awake() {
    Window.Bind(this);
    Instance = this;
    // The two tabs switch each other off.
    if (tabs && tabSend && tabList) {
        tabSend->SetGroup(tabs.get());
        tabList->SetGroup(tabs.get());
    }
}

void UIMailPanel::OnDestroy() {
    // A window destroyed late must not clear the Instance of one that has since taken its place.
    if (Instance.get() == this) Instance.reset();
}

void UIMailPanel::PanelOpen() {
    gameObject()->SetActive(true);
    Init();
}

void UIMailPanel::Init() {
    // With one of these controls missing no listener is added at all, not even the close button's.
    if (!close || !sendBtn || !conInput || !tabSend || !tabList) return;
    close->onClick.RemoveAllListeners();
    sendBtn->onClick.RemoveAllListeners();
    tabSend->onValueChanged.RemoveAllListeners();
    tabList->onValueChanged.RemoveAllListeners();
    close->onClick.AddListener([this] { OnClose(); });
    sendBtn->onClick.AddListener([this] { OnSendBtn(); });
    tabSend->onValueChanged.AddListener([this](bool v) { OnTabSend(v); });
    tabList->onValueChanged.AddListener([this](bool v) { OnTabList(v); });
}

void UIMailPanel::OnTabSend(bool val) {
    if (!val) return;
    if (sendMode) sendMode->SetActive(true);
    if (listMode) listMode->SetActive(false);
}

void UIMailPanel::OnTabList(bool val) {
    if (!val) return;
    if (sendMode) sendMode->SetActive(false);
    if (listMode) listMode->SetActive(true);
    // Each return to this tab asks the server again; the old rows stay visible until a readable
    // reply replaces them.
    StartCoroutine(IEMailList());
}

void UIMailPanel::OnSendBtn() {
    // Further taps are ignored until the running request has its reply, so a double tap posts one
    // letter.
    if (sending_ || !conInput) return;
    const std::string con = conInput->text();
    switch (gonggao::CheckLetter(con)) {
        case gonggao::Letter::Empty:
            ServerAlert::MessageBox(gonggao::kLetterEmpty, "", "确定");
            return;
        case gonggao::Letter::TooLong:
            ServerAlert::MessageBox(gonggao::kLetterTooLong, "", "确定");
            return;
        case gonggao::Letter::Send:
            break;
    }
    // The coroutine gets its own copy of the text, so edits made in the field during the wait
    // don't alter the letter being sent.
    StartCoroutine(IEBugInput(con));
}

void UIMailPanel::ItemLoad(int32_t pm, std::string titstr, std::string desc, int32_t height) {
    gonggao::AddRow(temp.get(), content.get(), pm, titstr, desc, height);
}

void UIMailPanel::OnClose() {
    Window.Close(gameObject());
}

engine::Routine UIMailPanel::IEMailList() {
    const uint64_t mine = ++generation_;
    auto req = gonggao::PostList("Mail");
    co_await req;
    // After leaving the list tab and coming back, two requests may be open. Only the later one may
    // fill the rows, otherwise the records could appear twice or in an older state.
    if (mine != generation_) co_return;
    const auto& r = req->Result();
    // Only the text changes here: whether the status line shows stays as it was.
    if (!r.ok) {
        ServerRequest::LogFail(r);
        if (listTip) listTip->SetText(gonggao::kNoList);
        co_return;
    }
    if (r.text == "nohave") {
        if (listTip) listTip->SetText(gonggao::kNoMail);
        co_return;
    }
    auto list = gonggao::ReadGgList(r.text);
    if (!list) co_return;
    // Cleared only once a new list has been read. A failed, empty or unreadable reply leaves the
    // earlier rows standing, unlike the notice window, which clears before it asks.
    ClearRows(content.get());
    int32_t pm = 0;
    for (const ggData& d : list->gg) ItemLoad(++pm, d.tit, d.desc, d.hg);
    if (listTip) listTip->gameObject()->SetActive(false);
}

engine::Routine UIMailPanel::IEBugInput(std::string con) {
    // Set before the wait and cleared right after it, ahead of the result check. If the failure
    // path left it set, OnSendBtn would refuse every later try in this window.
    sending_ = true;
    auto req = gonggao::PostBugUp(con);
    co_await req;
    sending_ = false;
    const auto& r = req->Result();
    if (!r.ok) {
        // The letter stays in the window to be sent again.
        ServerRequest::LogFail(r);
        co_return;
    }
    if (r.text == "ok") {
        ServerAlert::MessageBox(gonggao::kLetterSent, "", "确定");
    } else if (r.text == "fail") {
        ServerAlert::Toast(gonggao::kLetterFailed);
    }
    // Reached after "ok", after "fail" and after an answer that is neither, which closes without a
    // message. It comes last because closing destroys this window, so nothing after it may use its
    // members.
    OnClose();
}

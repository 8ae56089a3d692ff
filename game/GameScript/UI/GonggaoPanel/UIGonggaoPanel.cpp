/*
 * Shows one downloaded list at a time, chosen by the two tabs. PanelOpen wires the controls
 * through Init and starts the notice download; after that each tab switched on starts its own.
 * Both lists go through Download, which clears the rows, waits for the reply and adds one row per
 * record or shows a status text. The tabs share the rows and the status line, so generation_
 * decides whose reply may still write to them.
 */
#include "GameScript/UI/GonggaoPanel/UIGonggaoPanel.h"

#include "ConstSystem/UITools.h"
#include "GameScript/ServerRequest.h"
#include "GameScript/UI/GonggaoPanel/GonggaoRows.h"
#include "GameScript/UI/GonggaoPanel/GonggaoRules.h"

// clang-format off
const UIWindow UIGonggaoPanel::Window = UIWindow::Declare<UIGonggaoPanel>("UIGonggaoPanel", {
    .asset = "UIGonggaoPanel", .layer = UILayer::Main, .close = UIClose::Destroys,
    .paths = {{"bg/closeBtn", &UIGonggaoPanel::closeBtn}, {"loadLab", &UIGonggaoPanel::loadLab},
              {"temp", &UIGonggaoPanel::temp}, {"Scroll View/Viewport/Content", &UIGonggaoPanel::content},
              {"tabObj/tab_gg", &UIGonggaoPanel::tabgg}, {"tabObj/tab_mail", &UIGonggaoPanel::tabmail},
              "tabObj", "temp/tit", "temp/desc"},
    .operations = {UIWindow::Op("PanelOpen", &UIGonggaoPanel::PanelOpen),
                   UIWindow::Op("ItemLoad", &UIGonggaoPanel::ItemLoad)}});
// clang-format on

void UIGonggaoPanel::Awake() {
    Window.Bind(this);
}

void UIGonggaoPanel::PanelOpen() {
    gameObject()->SetActive(true);
    Init();
}

void UIGonggaoPanel::Init() {
    const engine::GameObject* root = gameObject();
    // If one control is unbound, nothing is wired and no download starts.
    if (!closeBtn || !loadLab || !temp || !content || !tabgg || !tabmail) return;
    // The two tabs switch each other off.
    if (auto* group = UITools::GetUIComponent<engine::ToggleGroup>("tabObj", root)) {
        tabgg->SetGroup(group);
        tabmail->SetGroup(group);
    }
    // Old listeners go first, because PanelOpen may run again on the same object and each tap
    // would then fire twice.
    closeBtn->onClick.RemoveAllListeners();
    tabgg->onValueChanged.RemoveAllListeners();
    tabmail->onValueChanged.RemoveAllListeners();
    closeBtn->onClick.AddListener([this] { OnCloseBtn(); });
    tabgg->onValueChanged.AddListener([this](bool v) { OnTabgg(v); });
    tabmail->onValueChanged.AddListener([this](bool v) { OnTabmail(v); });
    StartCoroutine(IEDownGgList());
}

void UIGonggaoPanel::OnTabgg(bool val) {
    // Switching tabs also reports false for the tab left behind; only the one turned on loads.
    if (val) StartCoroutine(IEDownGgList());
}

void UIGonggaoPanel::OnTabmail(bool val) {
    if (val) StartCoroutine(IEMailList());
}

void UIGonggaoPanel::ClearList() {
    ClearRows(content.get());
}

void UIGonggaoPanel::ItemLoad(int32_t pm, std::string titstr, std::string desc, int32_t height) {
    gonggao::AddRow(temp.get(), content.get(), pm, titstr, desc, height);
}

void UIGonggaoPanel::OnCloseBtn() {
    Window.Close(gameObject());
}

engine::Routine UIGonggaoPanel::IEDownGgList() {
    return Download("Gonggao", gonggao::kNoNotice);
}

engine::Routine UIGonggaoPanel::IEMailList() {
    return Download("Mail", gonggao::kNoMail);
}

void UIGonggaoPanel::ShowStatus(const std::string& text) {
    if (!loadLab) return;
    loadLab->SetText(text);
    loadLab->gameObject()->SetActive(true);
}

// The strings are taken by value so that they live in the coroutine across the wait; references to
// the callers' temporaries would dangle.
engine::Routine UIGonggaoPanel::Download(std::string action, std::string emptyText) {
    const uint64_t mine = ++generation_;
    ClearList();
    auto req = gonggao::PostList(action);
    co_await req;
    // If notices start as 1 and mail as 2 before the first reply, that reply finds 1 against 2 and
    // leaves without touching mail's rows.
    if (mine != generation_) co_return;
    const auto& r = req->Result();
    if (!r.ok) {
        ServerRequest::LogFail(r);
        ShowStatus(gonggao::kNoList);
        co_return;
    }
    // This answer is plain text and not JSON, so it must be caught before ReadGgList, which would
    // report it as a bad reply.
    if (r.text == "nohave") {
        ShowStatus(emptyText);
        co_return;
    }
    auto list = gonggao::ReadGgList(r.text);
    // ReadGgList has already logged the failure. The rows stay cleared and the status line is left
    // as it was.
    if (!list) co_return;
    int32_t pm = 0;
    for (const ggData& d : list->gg) ItemLoad(++pm, d.tit, d.desc, d.hg);
    if (loadLab) loadLab->gameObject()->SetActive(false);
}

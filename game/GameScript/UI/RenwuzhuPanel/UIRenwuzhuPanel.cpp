/*
 * Shows the open main-line tasks as rows copied from one hidden template and passes their claims
 * on. Opening leads through Init to Showlist, which clears the content and asks UIRenwuZhuManage
 * for the open ids; LoadItem then builds a row for each. A claim goes from the row to FinRwz and
 * ends in a full redraw, so newly opened tasks appear at once.
 */
#include "GameScript/UI/RenwuzhuPanel/UIRenwuzhuPanel.h"

#include <string>

#include "Common/DataBase/ConfigData/BaseRenwuzhu/BaseRenwuzhuList.h"
#include "GameScript/UI/RenwuzhuPanel/UIRenwuZhuItem.h"
#include "GameScript/UI/RenwuzhuPanel/UIRenwuZhuManage.h"
#include "engine/core/Transform.h"

// clang-format off
const UIWindow UIRenwuzhuPanel::Window = UIWindow::Declare<UIRenwuzhuPanel>("UIRenwuzhuPanel", {
    .asset = "UIRenwuzhuPanel", .layer = UILayer::Main, .close = UIClose::Destroys,
    .paths = {{"bg/close", &UIRenwuzhuPanel::closeBtn}, {"ListRw/Viewport/Content", &UIRenwuzhuPanel::content},
              {"tempZx", &UIRenwuzhuPanel::tempZx}, "tempZx/tempZxjl", "tempZx/tempZxjl/icon",
              "tempZx/tempZxjl/Text", "tempZx/jlls", "tempZx/line", "tempZx/tit", "tempZx/desc", "tempZx/ing",
              "tempZx/ing/ingLab", "tempZx/fin", "tempZx/lingquBtn"},
    .operations = {UIWindow::Op("PanelOpen", &UIRenwuzhuPanel::PanelOpen)}});
// clang-format on

void UIRenwuzhuPanel::Awake() {
    // Binding comes first, because it fills closeBtn and the other references from the declared
    // paths.
    Window.Bind(this);
    closeBtn->onClick.AddListener([this] { OnClose(); });
}

void UIRenwuzhuPanel::PanelOpen() {
    gameObject()->SetActive(true);
    Init();
}

void UIRenwuzhuPanel::Init() {
    tempZx->SetActive(false);
    Showlist();
}

void UIRenwuzhuPanel::Showlist() {
    ClearRows(content.get());
    itemNum = 0;
    // The ids are collected before the first row is drawn. Drawing may start a task or mark it
    // reached, but only a claim changes which tasks are open.
    for (int32_t id : UIRenwuZhuManage::OpenTasks()) LoadItem(id);
}

void UIRenwuzhuPanel::LoadItem(int32_t id) {
    auto task = BaseRenwuzhuList::GetItemById(id);
    if (!task) return;
    engine::GameObject* row = CopyRow(tempZx.get(), content.get(), "rwz" + std::to_string(id));
    auto* item = row->AddComponent<UIRenwuZhuItem>();
    // The first row gets no separator and later ones do. itemNum rises only for rows really built,
    // so a skipped id leaves no stray line.
    item->ShowItem(*task, itemNum > 0);
    item->SetEventRwzhuItem([this](int32_t rid) { OnEventItemzhu(rid); });
    ++itemNum;
}

void UIRenwuzhuPanel::OnEventItemzhu(int32_t id) {
    // The result is not needed: after a refusal the redraw shows the present counts, after a claim
    // the next tasks.
    UIRenwuZhuManage::FinRwz(id);
    Showlist();
}

void UIRenwuzhuPanel::OnClose() {
    Window.Close(gameObject());
}

#include "GameScript/UI/RenwuzhuPanel/UIRenwuzhuPanel.h"

#include "Common/DataBase/ConfigData/BaseRenwuzhu/BaseRenwuzhuList.h"
#include "ConstSystem/UITools.h"
#include "GameScript/UI/RenwuzhuPanel/UIRenwuZhuItem.h"
#include "GameScript/UI/RenwuzhuPanel/UIRenwuZhuManage.h"
#include "engine/core/Transform.h"

// clang-format off
const UIWindow UIRenwuzhuPanel::Window = UIWindow::Declare<UIRenwuzhuPanel>("UIRenwuzhuPanel", {
    .asset = "UIRenwuzhuPanel", .layer = UILayer::Main, .close = UIClose::Destroys,
    .paths = {"bg/close", "ListRw/Viewport/Content", "tempZx", "tempZx/tempZxjl", "tempZx/tempZxjl/icon",
              "tempZx/tempZxjl/Text", "tempZx/jlls", "tempZx/line", "tempZx/tit", "tempZx/desc", "tempZx/ing",
              "tempZx/ing/ingLab", "tempZx/fin", "tempZx/lingquBtn"},
    .operations = {UIWindow::Op("PanelOpen", &UIRenwuzhuPanel::PanelOpen)}});
// clang-format on

void UIRenwuzhuPanel::PanelOpen() {
    gameObject()->SetActive(true);
    Init();
}

void UIRenwuzhuPanel::Init() {
    if (!bound_) {  // an opening of the window already open must not wire the button twice
        const engine::GameObject* root = gameObject();
        closeBtn = UITools::GetUIComponent<engine::Button>("bg/close", root);
        tempZx = UITools::GetGameObject("tempZx", root);
        content = UITools::GetGameObject("ListRw/Viewport/Content", root);
        closeBtn->onClick.AddListener([this] { OnClose(); });
        bound_ = true;
    }
    tempZx->SetActive(false);
    Showlist();
}

void UIRenwuzhuPanel::Showlist() {
    ClearRows(content.get());
    itemNum = 0;
    for (int32_t id : UIRenwuZhuManage::OpenTasks()) LoadItem(id);
}

void UIRenwuzhuPanel::LoadItem(int32_t id) {
    auto task = BaseRenwuzhuList::GetItemById(id);
    if (!task) return;
    engine::GameObject* row = CopyRow(tempZx.get(), content.get(), "rwz" + std::to_string(id));
    auto* item = row->AddComponent<UIRenwuZhuItem>();
    item->ShowItem(*task, itemNum > 0);
    item->SetEventRwzhuItem([this](int32_t rid) { OnEventItemzhu(rid); });
    ++itemNum;
}

void UIRenwuzhuPanel::OnEventItemzhu(int32_t id) {
    UIRenwuZhuManage::FinRwz(id);
    Showlist();
}

void UIRenwuzhuPanel::OnClose() {
    Window.Close(gameObject());
}

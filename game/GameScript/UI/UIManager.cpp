/*
 * Creates the game's panels on demand and decides which canvas they sit on and in what order they
 * draw. An opener goes through Open, which reuses the panel in the slot or has CreatePanelObject
 * copy the prefab, and then calls the panel's own entry operation with the opener's argument.
 * Awake must have run before a top-canvas panel is opened, because it looks up that canvas. Two
 * openers first ask a gate that may refuse with a message box, and a separate helper tells taps,
 * drags and touches on the interface apart.
 */
#include "GameScript/UI/UIManager.h"

#include "engine/assets/InterfaceAsset.h"
#include "engine/ui/EventSystem.h"
#include "GameScript/SceneScript/Shengchan/ShengchanManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuPanel.h"
#include "GameScript/UI/GonggaoPanel/UIGonggaoPanel.h"
#include "GameScript/UI/PaihangPanel/UIPaihangPanel.h"
#include "GameScript/UI/GonggaoPanel/UIMailPanel.h"
#include "GameScript/UI/GuajiPanel/UIGuajiPanel.h"
#include "GameScript/UI/GMPanel/UIGMPanel.h"
#include "GameScript/UI/GuidePanel/GuidePanel.h"
#include "GameScript/UI/HomePanel/UIHomePanel.h"
#include "GameScript/UI/JianzhuInfoPanel/UIJianzhuInfoPanel.h"
#include "GameScript/UI/JianzhuPanel/UIJianzhuPanel.h"
#include "GameScript/UI/JingshangPanel/UIJingshangPanel.h"
#include "GameScript/UI/ChongzhiPanel/UIChongzhiPanel.h"
#include "GameScript/UI/JiaoyiPanel/UIJiaoyiPanel.h"
#include "GameScript/UI/JishiPanel/UIJishiPanel.h"
#include "GameScript/UI/JuesePanel/UIJuesePanel.h"
#include "GameScript/UI/LaoliPanel/UILaoliPanel.h"
#include "GameScript/UI/LoginPanel/UILoginPanel.h"
#include "GameScript/UI/MaduiPanel/UIMaduiPanel.h"
#include "GameScript/UI/QdmonthPanel/UIQdmonthPanel.h"
#include "GameScript/UI/RenwuPanel/UIRenwuPanel.h"
#include "GameScript/UI/RenwuzhuPanel/UIRenwuzhuPanel.h"
#include "GameScript/UI/ShezhiPanel/UIShezhiPanel.h"
#include "GameScript/UI/StorePanel/UIStorePanel.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "GameScript/UI/ZhangmuPanel/UIZhangmuPanel.h"

void UIManager::Awake() {
    Instance = this;
    canvasTop = engine::GameObject::FindObject("CanvasTop");
}

void UIManager::OnDestroy() {
    // Clears the shared reference only while it still points here, so a manager that has already
    // taken over keeps its registration.
    if (Instance.get() == this) Instance.reset();
}

engine::GameObject* UIManager::CreatePanelObject(const std::string& asset, const std::string& layer,
                                                 int index) {
    engine::GameObject* prefab = engine::LoadPrefab("GUI/" + asset);
    if (!prefab) {
        Logger::LogErrorFormat("> 界面资源不存在：GUI/{0}", asset);
        return nullptr;
    }
    // Without a "CanvasTop" object a top window falls back to the main canvas, where neither the
    // sibling index nor the raising of overlays applies.
    bool top = layer == "top" && canvasTop;
    engine::GameObject* parent = top ? canvasTop.get() : gameObject();
    // The copy keeps the asset's own placement under the canvas, so a panel fills its canvas.
    engine::GameObject* go = engine::Object::Instantiate(prefab, parent);
    engine::Transform* t = go->transform();
    t->SetLocalPosition(engine::Vector3::zero());
    if (top) go->SetSiblingIndex(index);
    if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) rt->SetOffsetMax({0, 0});
    t->SetLocalScale(engine::Vector3::one());
    // RaiseOverlays finds its windows by this name, so it has to be set before that call and has
    // to equal the asset name.
    go->SetName(asset);
    if (top) RaiseOverlays();
    return go;
}

void UIManager::RaiseOverlays() {
    // The alert layer, and the guide above it, draw over every other window of the top canvas, so a box
    // shown from the login screen or the mail window is seen and takes its tap.
    for (const char* over : {"AlertPanel", "UIGuidePanel"}) {
        // Each match moves to the end, so the name listed last finishes on top: alert, guide,
        // login becomes guide, login, alert and then login, alert, guide. The loop breaks after a
        // move because the move shifts the indices being scanned.
        for (int i = 0; i < canvasTop->childCount(); ++i) {
            engine::GameObject* child = canvasTop->GetChild(i);
            if (child->name() == over) {
                child->SetAsLastSibling();
                break;
            }
        }
    }
}

// ---- openers: one line per window ----
// clang-format off
void UIManager::OnAlertPanel() { Open<UIAlertPanel>(); }
// Open returns null when the prefab or its component is missing. The entry call is then skipped
// and the slot stays empty, so the next opening tries again.
void UIManager::OnGuidePanel() { if (auto* p = Open<GuidePanel>()) p->PanelOpen(); }
void UIManager::OnLaoliPanel(int32_t place) { if (auto* p = Open<UILaoliPanel>()) p->PanelOpen(place); }
void UIManager::OnGuajiPanel() { if (auto* p = Open<UIGuajiPanel>()) p->PanelOpen(); }
void UIManager::OnZhangmuPanel() { if (auto* p = Open<UIZhangmuPanel>()) p->PanelOpen(); }
void UIManager::OnCangkuPanel(cangkuType type) { if (auto* p = Open<UICangkuPanel>()) p->PanelOpen(type); }
void UIManager::OnJianzhuPanel(int32_t id) { if (auto* p = Open<UIJianzhuPanel>()) p->PanelOpen(id); }
void UIManager::OnJishiPanel() { if (auto* p = Open<UIJishiPanel>()) p->PanelOpen(); }
void UIManager::OnLoginPanel() { if (auto* p = Open<UILoginPanel>()) p->PanelOpen(); }
void UIManager::OnJuesePanel() { if (auto* p = Open<UIJuesePanel>()) p->PanelOpen(); }
// Shares one slot with OnJuesePanel, so whichever runs first creates the panel and the other
// reuses it.
void UIManager::OnJuesePanelShow() { if (auto* p = Open<UIJuesePanel>()) p->ShowPanel(); }
void UIManager::OnStorePanel(int32_t tab) { if (auto* p = Open<UIStorePanel>()) p->PanelOpen(tab); }
void UIManager::OnGonggaoPanel() { if (auto* p = Open<UIGonggaoPanel>()) p->PanelOpen(); }
void UIManager::OnPaihangPanel() { if (auto* p = Open<UIPaihangPanel>()) p->PanelOpen(); }
void UIManager::OnQdmonthPanel() { if (auto* p = Open<UIQdmonthPanel>()) p->PanelOpen(); }
void UIManager::OnRenwuPanel() { if (auto* p = Open<UIRenwuPanel>()) p->PanelOpen(); }
void UIManager::OnRenwuzhuPanel() { if (auto* p = Open<UIRenwuzhuPanel>()) p->PanelOpen(); }
void UIManager::OnShezhiPanel() { if (auto* p = Open<UIShezhiPanel>()) p->PanelOpen(); }
void UIManager::OnMailPanel() { if (auto* p = Open<UIMailPanel>()) p->PanelOpen(); }
#ifdef RIVERTOWN_DEVELOPER_BUILD
void UIManager::OnGMPanel() { if (auto* p = Open<UIGMPanel>()) p->PanelOpen(); }
#else
// Stays callable in other builds, so callers need no build condition of their own.
void UIManager::OnGMPanel() {}
#endif
void UIManager::OnChongzhiPanel(int32_t orders) { if (auto* p = Open<UIChongzhiPanel>()) p->PanelOpen(orders); }
// The gate is asked before Open, so a refusal neither creates the panel nor plays the button
// sound.
void UIManager::OnJiaoyiPanel() { if (!JiaoyiGate()) return; if (auto* p = Open<UIJiaoyiPanel>()) p->PanelOpen(); }
void UIManager::OnMaduiPanel() { if (auto* p = Open<UIMaduiPanel>()) p->PanelOpen(); }
void UIManager::OnJingshangPanel() { if (!JingshangGate()) return; if (auto* p = Open<UIJingshangPanel>()) p->PanelOpen(); }
void UIManager::OnHomePanel() { if (auto* p = Open<UIHomePanel>()) p->PanelOpen(); }
void UIManager::OnJianzhuInfoPanel(JzinfoId id) { if (auto* p = Open<UIJianzhuInfoPanel>()) p->PanelOpen(id); }
// clang-format on

int UIManager::IsPointerOverUIObject(engine::Vector3 current, engine::Vector3 press) {
    // The interface test comes first and looks only at the current position, so a drag that ends
    // over a panel gives 0 and not 2.
    if (engine::EventSystem::IsPointerOverUI({current.x, current.y})) return 0;
    float dx = current.x - press.x, dy = current.y - press.y;
    // Compares squared distances, which needs no square root: a move of (0.6, 0.6) gives 0.72 and
    // counts as a tap, while (1, 0) gives exactly 1 and counts as a drag. z is ignored.
    return dx * dx + dy * dy < 1.0f ? 1 : 2;
}

bool UIManager::JiaoyiGate() {
    // With no ShengchanManage instance the count is 0, so the gate refuses. Three kinds are
    // refused and four pass.
    int kinds = ShengchanManage::Instance ? ShengchanManage::Instance->GetScTypeNum() : 0;
    if (kinds >= 4) return true;
    if (UIAlertPanel::Instance)
        UIAlertPanel::Instance->ShowTipsBtn("当前商品种类太过单一，无法满足订货商的需求。", "", "确定");
    return false;
}

bool UIManager::JingshangGate() {
    // The bound is inclusive: 500 passes and 499 does not. A refusal holds even when there is no
    // alert layer to explain it.
    if (PlayerManage::Shengwang >= 500) return true;
    if (UIAlertPanel::Instance)
        UIAlertPanel::Instance->ShowTipsBtn("请提高你的声望到500时，再来外出经商做生意！", "经商提示",
                                            "知道了");
    return false;
}

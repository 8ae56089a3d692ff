#pragma once
// The equipment store: the seven equipment kinds of the character, one tab each, sold for money or
// silver into the backpack, one piece of a good at most. Opened from the character window; destroyed
// on closing.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "GameScript/UI/UIWindow.h"

class BaseGoodsData;

class UIStorePanel : public engine::Component {
  public:
    ENGINE_CLONE(UIStorePanel)
    UIStorePanel() = default;

    static const UIWindow Window;
    static inline engine::Ref<UIStorePanel> Instance;
    // The goods types of the tabs (100 + the equipment slot).
    static constexpr int32_t kMaozi = 101, kYaodai = 103, kWuqi = 104, kJiezhi = 105, kXianglian = 106,
                             kYupei = 107, kYifu = 108;

    void Awake() override;
    void OnDestroy() override;

    void PanelOpen(int32_t tab);
    void Init();
    void ShowList(int32_t tab);
    void EventItem(const std::shared_ptr<BaseGoodsData>& goods);
    void OnIoBuyBtn();
    void OnIoClose();
    void OnCloseBtn();
    void OnYinziAdd();
    void OnTabMaozi();
    void OnTabYaodai();
    void OnTabWuqi();
    void OnTabJiezhi();
    void OnTabXianglian();
    void OnTabYupei();
    void OnTabYifu();
    // The silver and the money (a plain number) into their labels.
    void OnNumUpdate();

    engine::Ref<UIStorePanel> _instance;
    engine::Ref<engine::Button> closeBtn, yinziAdd;
    engine::Ref<engine::Text> yinziLab, qianLab;
    engine::Ref<engine::Toggle> tabYifu, tabMaozi, tabXianglian, tabYaodai, tabYupei, tabWuqi, tabjiezhi;
    engine::Ref<engine::GameObject> tabMode, temp, content, infoMode;
    engine::Ref<engine::Text> ioTit, ioDesc, ioSwLab, ioYzLab, ioQianLab;
    engine::Ref<engine::Image> ioIcon;
    engine::Ref<engine::Button> ioClose, ioBuyBtn;
    int32_t godtype = kMaozi;
    int32_t ioTempid = 0;

  private:
    UIStorePanel(const UIStorePanel&) = default;
    void OnTab(const engine::Ref<engine::Toggle>& toggle, int32_t tab);
    // Shows the tab's toggle switched on without listing again.
    void MarkTab(int32_t tab);
    static void Box(const std::string& text, const std::string& title = "",
                    const std::string& button = "确定");

    bool bound_ = false;
};

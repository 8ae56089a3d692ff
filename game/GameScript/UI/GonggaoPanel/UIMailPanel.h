#pragma once
// The mail window: a letter to the game's makers on one tab, the player's mail on the other. Lives on
// the top canvas (it opens from the login screen too); destroyed on closing.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "GameScript/UI/UIWindow.h"

class UIMailPanel : public engine::Component {
  public:
    ENGINE_CLONE(UIMailPanel)
    UIMailPanel() = default;

    static const UIWindow Window;
    static inline engine::Ref<UIMailPanel> Instance;

    void Awake() override;
    void OnDestroy() override;

    void PanelOpen();
    void Init();
    void OnTabSend(bool val);
    void OnTabList(bool val);
    void OnSendBtn();
    void ItemLoad(int32_t pm, std::string titstr, std::string desc, int32_t height);
    void OnClose();

    engine::Routine IEMailList();
    engine::Routine IEBugInput(std::string con);

    engine::Ref<engine::Button> close, sendBtn;
    engine::Ref<engine::InputField> conInput;
    engine::Ref<engine::GameObject> sendMode, listMode, temp, content;
    engine::Ref<engine::ToggleGroup> tabs;
    engine::Ref<engine::Toggle> tabSend, tabList;
    engine::Ref<engine::Text> listTip;

  private:
    UIMailPanel(const UIMailPanel&) = default;

    uint64_t generation_ = 0;
    // A letter is on its way.
    bool sending_ = false;
};

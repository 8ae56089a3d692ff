#pragma once
// The main-line window: a row for every main-line task open now, each claimed from its row. Built on
// opening, destroyed on closing.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "GameScript/UI/UIWindow.h"

class UIRenwuzhuPanel : public engine::Component {
  public:
    ENGINE_CLONE(UIRenwuzhuPanel)
    UIRenwuzhuPanel() = default;

    static const UIWindow Window;

    void Awake() override;

    void PanelOpen();
    void Init();
    // Draws the open tasks again.
    void Showlist();
    void LoadItem(int32_t id);
    // A row's claim.
    void OnEventItemzhu(int32_t id);
    void OnClose();

    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::GameObject> tempZx, content;
    int32_t itemNum = 0;

  private:
    UIRenwuzhuPanel(const UIRenwuzhuPanel&) = default;
};

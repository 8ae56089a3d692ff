#pragma once
// The build menu of a building slot: a row for every building the slot may hold, with its price, the
// reputation it needs and what it does. Choosing one builds it into the slot; destroyed on closing.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "GameScript/UI/UIWindow.h"

class UIJianzhuPanel : public engine::Component {
  public:
    ENGINE_CLONE(UIJianzhuPanel)
    UIJianzhuPanel() = default;

    static const UIWindow Window;

    engine::Ref<engine::GameObject> jzTemp, jzConstent;
    engine::Ref<engine::Button> closeBtn;
    // The slot being built.
    int32_t jzId = 0;

    void Awake() override;
    void PanelOpen(int32_t id);
    void Init();
    void JzList();
    // Whether the building may stand in the slot.
    bool IsIntRang(int32_t iid) const;
    void OnItemClick(int32_t id);
    void OnCloseBtn();

  private:
    UIJianzhuPanel(const UIJianzhuPanel&) = default;
};

#pragma once
// The notice window: the server's notices and the player's mail on two tabs. Built anew at every
// opening and destroyed on closing, which ends its downloads.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "GameScript/UI/UIWindow.h"

class UIGonggaoPanel : public engine::Component {
  public:
    ENGINE_CLONE(UIGonggaoPanel)
    UIGonggaoPanel() = default;

    static const UIWindow Window;

    void Awake() override;
    void PanelOpen();
    void Init();
    void OnTabgg(bool val);
    void OnTabmail(bool val);
    void ClearList();
    void ItemLoad(int32_t pm, std::string titstr, std::string desc, int32_t height);
    void OnCloseBtn();

    engine::Routine IEDownGgList();
    engine::Routine IEMailList();

    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Text> loadLab;
    engine::Ref<engine::GameObject> temp, content;
    engine::Ref<engine::Toggle> tabgg, tabmail;

  private:
    UIGonggaoPanel(const UIGonggaoPanel&) = default;
    // One download: "Gonggao" or "Mail" with its empty-list text.
    engine::Routine Download(std::string action, std::string emptyText);
    void ShowStatus(const std::string& text);

    // The latest download; a reply to an older one is dropped.
    uint64_t generation_ = 0;
};

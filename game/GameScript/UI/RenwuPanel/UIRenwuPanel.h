#pragma once
// The task window: today's tasks with the bonus for claiming all of them on one tab, the achievements on
// the other. Drawing a list marks the rows whose target is reached; the claims pay from here. Built on
// opening, destroyed on closing.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "GameScript/UI/UIWindow.h"

class UIRenwuPanel : public engine::Component {
  public:
    ENGINE_CLONE(UIRenwuPanel)
    UIRenwuPanel() = default;

    static const UIWindow Window;

    void Awake() override;

    void PanelOpen();
    // The daily tab and the dots again (the opener does not use it).
    void Init();
    void OnTabRw(bool on);
    void OnTabCj(bool on);
    // The tabs' dots and the main screen's task mark.
    void TipUpdate();
    // The bonus strip: taken, ready to take, or still to earn.
    void RwjlShow(bool finShow, bool lingqu, bool ingShow);
    void ShowListRw();
    void ShowListCj();
    void OnItemLingqu(int32_t id);
    void OnLingquBtn();
    void OnCjEventItem(int32_t id, const std::string& meg);
    void OnCloseBtn();

    engine::Ref<engine::Button> closeBtn, linquBtn;
    engine::Ref<engine::Text> title, tipLab;
    engine::Ref<engine::GameObject> temp, tempcj, listRw, listCj, contentRw, contentCj;
    engine::Ref<engine::GameObject> finishAll, finObj, ingObj, tipRw, tipCj;
    engine::Ref<engine::Toggle> tabRw, tabCj;

  private:
    UIRenwuPanel(const UIRenwuPanel&) = default;
};

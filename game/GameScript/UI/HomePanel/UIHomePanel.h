#pragma once
// The house window: browses the house levels 1 to 9 with what each holds and needs, and raises the
// house by one level. Hidden on closing and filled again at every opening.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "GameScript/UI/UIWindow.h"

class BaseJianzhuData;

class UIHomePanel : public engine::Component {
  public:
    ENGINE_CLONE(UIHomePanel)
    UIHomePanel() = default;

    static const UIWindow Window;
    static inline engine::Ref<UIHomePanel> Instance;

    void Awake() override;
    void OnDestroy() override;

    void PanelOpen();
    void Init();
    // Shows the house level `val`; a level without its row changes nothing.
    void ShowLvinfo(int32_t val);
    void OnlvLBtn();
    void OnlvRBtn();
    // Raises the house by one level, whatever level is viewed.
    void OnUpOkBtn();
    void HidePanel();
    // The configuration row of the house level `val` (nothing calls it).
    static std::shared_ptr<BaseJianzhuData> GetBjzDb(int32_t val);

    engine::Ref<engine::Text> desc, allLab, houseLv, lvUpLab, needLab;
    engine::Ref<engine::Button> okBtn, lvUpBtn, lvRbtn, lvLbtn;
    engine::Ref<engine::Image> fzIcon;
    engine::Ref<engine::GameObject> renObj;
    engine::Ref<engine::Text> rNonfuLab, rYahuanLab, rGuanjiaLab, rHuofuLab;
    // The level being viewed.
    int32_t lvTemp = 1;

  private:
    UIHomePanel(const UIHomePanel&) = default;
};

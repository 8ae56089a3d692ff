#pragma once
// The confirm dialog that a window copies into itself once, on first need, and binds to one of its
// own operations:
//   if (!dlg) {
//       dlg = CopyWindowInto<TYDlgPanel>(gameObject());
//       dlg->SetEventDlg([this] { OnPayConfirmed(); });
//   }
//   dlg->ShowInfo(text, title, "确定");
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "GameScript/UI/UIWindow.h"

class TYDlgPanel : public engine::Component {
  public:
    ENGINE_CLONE(TYDlgPanel)
    TYDlgPanel() = default;

    static const UIWindow Window;

    // What the OK button runs; the owner sets it before it shows the dialog.
    std::function<void()> EventDlg;

    void Awake() override;
    void SetEventDlg(std::function<void()> callback) { EventDlg = std::move(callback); }
    void ShowInfo(const std::string& text, const std::string& title, const std::string& okLabel);
    // Hides the dialog, then runs EventDlg: an operation that shows it again leaves it open.
    void OnOkBtn();
    void OnCloseBtn();

  private:
    TYDlgPanel(const TYDlgPanel& o) : Component(o) {}

    engine::Ref<engine::GameObject> DlgMode;
    engine::Ref<engine::Text> title, desc, okLab;
    engine::Ref<engine::Button> closeBtn_, okBtn_;
};

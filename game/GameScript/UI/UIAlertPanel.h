#pragma once
// The game-wide alert layer on "CanvasTop": floating toasts, a message box with one button, a typed
// dialog whose button acts by its type, a reward box that puts its goods into the warehouse when it
// closes, and a prompt to reload a video. It is never closed; every window speaks to the player
// through it.
#include <string>

#include "GameScript/UI/AlertDlgType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "GameScript/UI/UIWindow.h"

class UIAlertPanel : public engine::Component {
  public:
    ENGINE_CLONE(UIAlertPanel)
    UIAlertPanel() = default;

    static const UIWindow Window;
    // Set when the layer starts.
    static inline engine::Ref<UIAlertPanel> Instance;

    AlertDlgType dlgType = AlertDlgType::nul;
    // The reward list waiting for the reward box's button (a GoodsCountList).
    std::string godls;

    // The box of a save that could not be written, shown once per run of failures.
    static inline const std::string SaveFailedText = "存档写入失败，请检查磁盘空间后重试";

    // Binds the layer and listens for the managers' requests (toasts, boxes, dialogs) and for a save that
    // could not be written.
    void Awake() override;

    // A toast that rises from the middle of the screen and is gone after a second.
    void ShowTips(const std::string& text);
    // The same toast; the position is not used.
    void ShowTipsPos(const std::string& text, engine::Vector3 position);
    void ShowTipsBtn(const std::string& text, const std::string& title, const std::string& button);
    void OnTbBtn();
    void ShowDlg(const std::string& text, AlertDlgType type, const std::string& title,
                 const std::string& button);
    void OnBtnAds();
    void OnDlgClose();
    // The reward box; the button keeps the asset's own label. A box still open takes these items into
    // its list and shows the whole list with the new text and title. With `grant` false the items are
    // only shown (goods the caller has put into the warehouse already); the button grants only the
    // items of granting calls.
    void ShowIconDlg(const std::string& text, const std::string& goodsCountList, const std::string& title,
                     const std::string& button, bool grant = true);
    // Grants every pending item with goods id and amount above 0, once, and closes the box.
    void OnCloseIBtn();
    // The message box with the fixed reload text; the argument is not used.
    void ShowAdsReload(const std::string& text);
    void AdsReload();
    // One more listener on the typed dialog's button per call, each logging a line.
    void ShowDlgBtn(engine::GameObject* target);
    void DlgBtnGet();

  private:
    UIAlertPanel(const UIAlertPanel&) = default;

    engine::Ref<engine::GameObject> tipsModel;
    engine::Ref<engine::GameObject> dlgMode, tipsBtnMode, iconMode, tipsAdsReload;
    engine::Ref<engine::Text> dlgLab, dlgtit, dlgBtnLab, tbtitle, tbdesc, tbbtnLab, itit, idesc;
    engine::Ref<engine::Button> dlgBtn, closeBtn, tbbtn, iBtn, reloadBtn;
    engine::Ref<engine::GameObject> itemTemp, itemContent;
    // Every item the open reward box shows, granted or not.
    std::string shownls_;
};

#pragma once
// The settings and account window: the user's information and rename, sound preferences, the save
// reset, the review prompt, the letter to the makers, the redeem code, and quitting.
#include <cstdint>
#include <string>
#include <string_view>

#include "GameScript/UI/UIWindow.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class TYDlgPanel;

class UIShezhiPanel : public engine::Component {
  public:
    ENGINE_CLONE(UIShezhiPanel)
    UIShezhiPanel() = default;

    static const UIWindow Window;
    static inline engine::Ref<UIShezhiPanel> Instance;

    void Awake() override;
    void OnDestroy() override;

    void PanelOpen();
    void Init();
    void ShowUserInfo();
    void OnTabNor(bool on);
    void OnTabMore(bool on);
    void OnUpnameBtn();
    void OnDlgRename();
    // The reward of a rename video watched to the end.
    void OnRenameFromAds();
    void OnRenameBtn() {}
    void OnTogMusic(bool on);
    void OnTogSound(bool on);
    void OnSldMusic(float value);
    void OnRestar();
    void OnDlgBtn();
    void RestData();
    void OnHaopinBtn();
    void OnBugBtn();
    void OnBugClose();
    void OnBupBtn();
    void OnDhBtn();
    void QuitGame();
    void OnExitTap();
    void OnClose();

    // The device id as the window shows it.
    static std::string MaskUuid(std::string_view uuid);
    // The message a redeem list grants; grants it inside one transaction (false: the save refused).
    static bool GrantRedeem(std::string_view list, std::string& lines);

  private:
    UIShezhiPanel(const UIShezhiPanel& o) : Component(o) {}

    engine::Routine IEUpName();
    engine::Routine IEDuihuan(std::string code);
    engine::Routine IEBugUp(std::string letter);
    std::string DefaultName() const;

    engine::Ref<engine::Text> userLab, btit;
    engine::Ref<engine::InputField> nameInput, bInput, dhInput;
    engine::Ref<engine::Toggle> togMusic, togSound, tabNor, tabMore;
    engine::Ref<engine::Slider> sldMusic;
    engine::Ref<engine::GameObject> soundMode, gamedbMode, otherMode, bugMode;
    engine::Ref<TYDlgPanel> dlgPanel, dlgRename;
    bool bound_ = false;
    bool renaming_ = false, redeeming_ = false, sending_ = false;
    bool reset_ = false;
    engine::Coroutine nameRun_, dhRun_, bugRun_;
};

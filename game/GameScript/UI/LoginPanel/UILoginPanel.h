#pragma once
// The login screen, the first screen of every run: it starts the configuration load, signs the player in
// with the platform account, loads the save (or seeds a new game), fills its progress bar and hands over
// to the main screen by destroying itself. It also carries a zone picker.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "GameScript/UI/UIWindow.h"

namespace engine {
class Text;
class Image;
class Button;
}  // namespace engine

// A version and zone record; nothing fills or reads it.
struct verData {
    std::string qu;
    int32_t gs = 0;
    int32_t ver = 0;
    int32_t qutime = 0;
    std::string infotime;
    std::string kongzhi;
};

// The wrapper of a list of verData.
struct VerItem {
    std::vector<verData> array;
};

class UILoginPanel : public engine::Component {
  public:
    ENGINE_CLONE(UILoginPanel)

    static inline engine::Ref<UILoginPanel> Instance;

    static const UIWindow Window;
    static inline const std::string kConfigFailTip = "配置读取失败，请重启游戏";
    static inline const std::string kSaveFailTip = "存档读取失败，请重启游戏";

    // The chosen zone.
    int32_t qusel = 1001;
    // Set when a zone is picked; nothing reads it.
    bool isChangeQu = false;
    // The bar may advance.
    bool isLoading = false;
    // The save has been prepared.
    bool gamedb = false;
    // The bar's fill, and the time of its next step.
    float loadnum = 0;
    float ttemp = 0;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void PanelOpen();
    void Init();
    // The start button before the login: the platform login.
    void OnStarBtn();
    // After a successful login; acts once.
    void LoginCallback();
    // The start button after the login: loads the save, or seeds a new game.
    void LoadGamedbAndPlay();
    void LoadGameDB();
    void ShowTips();
    // The hand-over to the main screen.
    void FinishLoad();
    void VersionUpdate(const std::string& text);
    void ShowGmLog(const std::string& text);
    void OnStarVersion();
    void ShowTip(const std::string& text);
    // The tip line of the login screen; nothing when there is none.
    static void ShowTipLog(const std::string& text);
    void ReLinkData();
    void OnMailBtn();
    void OnQuBtn();
    void OnQuClose();
    void OnQuSel(int32_t zone);
    // Fills the zone list from zone ids separated by ";".
    void ShowQulist(const std::string& text);

    // Decimal digits only; the empty text passes.
    static bool IsInteger(std::string_view text);
    // 1 to precision digits, or (scale above 0) also followed by "." and 0 to scale digits.
    static bool IsNumber(std::string_view text, int precision, int scale);

    struct QuPart {
        int32_t zone;
        bool isNew;
    };
    // The zones of a zone list text, in order, each with its new flag (the last two parts of the split
    // carry it); parts that are empty or not integers are skipped.
    static std::vector<QuPart> QulistParts(std::string_view text);

    // What the screen is doing, for the screen's own checks.
    bool ConfigReady() const { return configReady_; }
    bool ConfigFailed() const { return configFailed_; }
    bool LoggedIn() const { return loggedIn_; }
    bool LoadRuns() const { return loadRuns_; }
    bool LoadFailed() const { return loadFailed_; }
    // Steps of the progress bar so far (five fill it).
    int LoadSteps() const { return loadSteps_; }

  private:
    engine::Routine IEConfigLoad();
    engine::Routine IELoadGamedbAndPlay();
    static bool SaveLoadOver();
    static void VersionText(const std::string& text);
    void StartLoad();
    void LoadFailedWith(const std::string& why);
    void StartRegistration();

    engine::Ref<engine::Button> starBtn_;
    engine::Ref<engine::Text> starLab_, vesionLab_, tipLab_, quLab_;
    engine::Ref<engine::GameObject> sliderMode_, quMode_, temp_, quContent_;
    engine::Ref<engine::Image> sl_;
    engine::Ref<engine::Button> mailBtn_, quClose_, quBtn_;

    bool inited_ = false;
    bool configReady_ = false;
    bool configFailed_ = false;
    bool loggedIn_ = false;
    bool loadRuns_ = false;
    bool loadFailed_ = false;
    bool registStarted_ = false;
    int loadSteps_ = 0;
};

#pragma once
// The game manager: the one long-lived object of the scene (it sits on the camera). It starts the game,
// runs the post-load hook after every load of the save, catches up the time the app was closed, reacts to
// pause, resume and quit, and pans the camera. It also carries the game's clock and calendar helpers.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ConstSystem/TimerAction.h"
#include "GameScript/UI/ChongzhiPanel/czData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/Account.h"
#include "platform/Compliance.h"

class GameManage : public engine::Component {
  public:
    static inline engine::Ref<GameManage> Instance;

    bool isDataload = false;
    bool isLogger = true;
    int32_t playtime = 0;
    engine::Vector3 posSt{0, 0, -10};
    engine::Vector2 CamMovePosMax{10, 0};
    engine::Vector2 CamMovePosMin{-9.5f, 0};
    float CamSpeed = 0.2f;

    ~GameManage() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void GameDataLoad(bool upver);
    void GameLoadOther();
    void InitGameData();
    void ReloadData();
    // Every minute of play: the idle stamp moves to now, so that after a kill the time away counts
    // from at most a minute before it.
    void GuajiStampUpdate(const TimerArgs& args);
    void LoadNotificationMode();
    engine::Routine IENotificationLoad();
    void LostFocus();
    void GetFocus();
    void ExitGame();
    void MoveCameraTouch();
    void ShowUI();

    // Whether the post-load step of the last load seeded a new game (its user record had difficulty 0).
    bool IsNewGameSeeded() const { return newGameSeeded_; }

    // Whether InitGameData has run once in this run (also when its catch-up failed); pause and resume do
    // nothing before it.
    bool IsGameDataInited() const { return gameDataInited_; }

    // Clock and calendar helpers.
    static int64_t GetTimeNow();
    static int64_t DateTimeToTimeStamp(std::chrono::system_clock::time_point dateTime);
    static std::string GetTodayTure();
    static int32_t GetTodayTureInt();
    static bool IsTimeFull(const std::string& oldtime, int64_t needtime);
    static std::string TimeShichengZh();
    static std::string TimeShicheng();
    static std::string TimeMonth(bool zh);
    static std::string TimeYear(bool zh);
    static std::string NumChange(int32_t inputNum);
    static std::string TimeShijian(int64_t tint);
    static std::string TimeShijianZh(int64_t tint);
    static bool IsTimeGanji();
    static bool IsTimeMadui();
    // The day tick's month-end settlement: every month end since the last settled one.
    static void IsTimeMonthOfDay();
    static int32_t ZichangAll();

    // Exchanges with the game server that the game manager runs, and the recharge catalogue.
    // Whether the device clock agrees with the server's (the server-time check sets it).
    static inline bool sevtime = false;
    // Every product of the last catalogue reply, in reply order; the recharge window fills it.
    std::vector<czData> CzData;
    engine::Routine IEUserinfoUp();
    engine::Routine IEQuitGame();
    engine::Routine IETimeFromServer();
    // The player's score for the ranking: money + fixed assets - debt, in 64 bits.
    static int64_t PaihangQian();
    // The score upload ("UpPlayerInfo"); the ranking window runs it too.
    static engine::Routine IEPaihngUpInfo();
    // The last product with that id, or an empty product.
    czData CzdataGet(int32_t czid) const;
    void CzdataLoad();
    static czData CzdataInit(int32_t id, int32_t num, int32_t song, int32_t czq, std::string tit);

    // Platform services (GameManagePlatform.cpp): the SDK's start, the login flow with its age
    // compliance, and the store-review prompt.
    // The platform account found at login; none until then.
    std::optional<platform::Account> _account;
    // How long the login waits for the compliance answer before it gives up.
    static constexpr double kComplianceWaitSeconds = 30;
    void TapInit();
    void RequestPermission();
    // The login screen's button; ignored while a login runs.
    void TapLogin();
    engine::Routine TapLoading();
    // A compliance handler that hands its code to the login that registered it; the login lets the
    // player in for 500 and ends for any other code.
    platform::Compliance::Callback callback();
    void TapLoginOk();
    // The store-review prompt; needs nothing of the game manager.
    static void Haopin();
    bool IsLoginRunning() const { return loginRunning_; }

  private:
    engine::Routine IETapLogin();
    void StartCompliance();
    engine::Routine IEComplianceWait();
    bool AgeRangeWaitOver() const;
    bool ComplianceWaitOver() const;
    void ComplianceRefused(const std::string& why);

    bool loginRunning_ = false;
    uint64_t loginSession_ = 0;
    std::optional<int> complianceCode_;
    double complianceDeadline_ = 0;
    std::shared_ptr<platform::AgeRangeRequest> ageRange_;

    // Every month end whose day 30 lies after the game date `after` and on or before today, each once,
    // oldest first, in one transaction: wages, instalment, then the land tax and the settlement date.
    // A failure is logged and never leaves a month to be paid again.
    static void SettleMissedMonths(int32_t after);
    static void SettleMonth(int32_t month);

    bool gameDataInited_ = false;
    bool newGameSeeded_ = false;
    bool focusLost_ = false;
    bool pressOnUI_ = false;
};

#pragma once
// The game manager: the one long-lived object of the scene (it sits on the camera). It starts the game,
// runs the post-load hook after every load of the save, catches up the time the app was closed, reacts to
// pause, resume and quit, and pans the camera. It also carries the game's clock and calendar helpers.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "GameScript/UI/ChongzhiPanel/czData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class GameManage : public engine::Component {
  public:
    static GameManage* Instance;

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
    void LoadNotificationMode();
    engine::Routine IENotificationLoad();
    void LostFocus();
    void GetFocus();
    void ExitGame();
    void MoveCameraTouch();
    void ShowUI();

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
    engine::Routine IEPaihngUpInfo();
    // The last product with that id, or an empty product.
    czData CzdataGet(int32_t czid) const;
    void CzdataLoad();
    static czData CzdataInit(int32_t id, int32_t num, int32_t song, int32_t czq, std::string tit);

  private:
    // Every month end whose day 30 lies after the game date `after` and on or before today, each once,
    // oldest first, in one transaction: wages, instalment, then the land tax and the settlement date.
    // A failure is logged and never leaves a month to be paid again.
    static void SettleMissedMonths(int32_t after);
    static void SettleMonth(int32_t month);

    bool gameDataInited_ = false;
    bool focusLost_ = false;
    bool pressOnUI_ = false;
};

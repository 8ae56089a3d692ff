#pragma once
// The game manager: the one long-lived object of the scene (it sits on the camera). It starts the game,
// runs the post-load hook after every load of the save, catches up the time the app was closed, reacts to
// pause, resume and quit, and pans the camera. It also carries the game's clock and calendar helpers.
#include <chrono>
#include <cstdint>
#include <string>

class GameManage {
public:
    static GameManage* Instance;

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
    static void IsTimeMonthOfDay();
    static int32_t ZichangAll();
};

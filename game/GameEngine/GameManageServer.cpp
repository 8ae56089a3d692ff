// The game manager's own exchanges with the game server: the summary upload, the quit notice, the
// server-time check and a ranking upload; and the recharge catalogue it keeps for the recharge window.
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

#include "Common/Constant/Util.h"
#include "ConstSystem/CostData.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/TimeSaveManage.h"
#include "GameScript/ServerRequest.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UserinfoManage.h"
#include "engine/app/Application.h"
#include "logger/Console.h"
#include "logger/Logger.h"
#include "engine/core/Parse.h"

// Uploads a snapshot of the player's figures, then acts on the one-word reply. A failed request
// ends before the reply is read, and a word not handled below changes nothing.
engine::Routine GameManage::IEUserinfoUp() {
    engine::Form form = {
        {"id", std::to_string(UserinfoManage::UseridGet())},
        {"username", UserinfoManage::UsernameGet()},
        {"yinzi", std::to_string(PlayerManage::Yinzi)},
        {"qian", std::to_string(PlayerManage::Qian)},
        {"zichan", std::to_string(ZichangAll())},
        {"fuzhai", std::to_string(PlayerManage::QianFz)},
        {"shengwang", std::to_string(PlayerManage::Shengwang)},
        {"ads", TimeSaveManage::AdsNumString()},
        {"tjinfo", BasedataManage::TJstrAll()},
    };
    auto req = ServerRequest::Post(CostData::SERVER_Login() + "Upinfo", form);
    co_await req;
    const auto& r = req->Result();
    if (ServerRequest::FailedWithToast(r)) co_return;
    if (r.text == "ok") {
        Logger::Log(">>> 数据上传成功");
    } else if (r.text == "zb") {
        UserinfoManage::PlayNo(1);
        // PlayNo(1) runs before this wait, because the quit routine ends by closing the
        // application.
        co_await IEQuitGame();
    } else if (r.text == "js") {
        UserinfoManage::PlayNo(2);
        Logger::Log("> 解锁");
    } else if (r.text == "fail") {
        Logger::Log(">>> 数据上传失败");
    }
}

// The wait leaves the message on screen for five seconds; the quit then follows whether or not the
// player has confirmed it.
engine::Routine GameManage::IEQuitGame() {
    ServerAlert::MessageBox("存档有误，即将退出游戏", "", "确定");
    co_await engine::WaitForSeconds(5.0f);
    engine::Application::Quit();
}

// Sets sevtime from the gap between the server's clock and the device's. A failed request or a
// reply that is not a number returns early, so sevtime keeps its earlier value, false at first.
engine::Routine GameManage::IETimeFromServer() {
    auto req = ServerRequest::Get(CostData::SERVER_Time());
    co_await req;
    const auto& r = req->Result();
    if (!r.ok) {
        Console::Write(Console::Level::Error, r.error);
        co_return;
    }
    auto server = engine::TryParseInt<int64_t>(r.text);
    if (!server) {
        ServerRequest::LogFail("server time is not a number");
        co_return;
    }
    // The absolute value makes a device clock that runs ahead count the same as one that lags.
    int64_t distance = std::llabs(*server - static_cast<int64_t>(Util::TimeStamp()));
    Logger::Log("> 服务器时间:" + r.text + " 时差=" + std::to_string(distance));
    // The limit itself still passes: a gap of 172800 sets sevtime true, 172801 sets it false and
    // shows the tip.
    if (*server != 0 && distance > 172800) {
        BasedataManage::SysTimesave();
        ChangeNotes::Publish(LoginTipAsked{"系统时间有误"});
        sevtime = false;
    } else {
        sevtime = true;
    }
}

// Widening the first operand makes the whole sum 64-bit: 2,000,000,000 money plus 500,000,000
// assets gives 2,500,000,000, above the 32-bit limit of 2,147,483,647. Debt larger than both gives
// a negative score.
int64_t GameManage::PaihangQian() {
    // In 64 bits: money and assets together may pass the 32-bit range.
    return int64_t{PlayerManage::Qian} + ZichangAll() - PlayerManage::QianFz;
}

// Reads only static state, so it can run without a game manager instance. "save" answers with a
// toast and "add" with a message box; other replies show nothing.
engine::Routine GameManage::IEPaihngUpInfo() {
    const int64_t qian = PaihangQian();
    engine::Form form = {
        {"qu", std::to_string(UserinfoManage::UserquGet())},
        {"userid", std::to_string(UserinfoManage::UseridGet())},
        {"username", UserinfoManage::PaihangName()},
        {"qian", std::to_string(qian)},
        {"shengwang", std::to_string(PlayerManage::Shengwang)},
    };
    auto req = ServerRequest::Post(CostData::SERVER_PAIHANG() + "UpPlayerInfo", form);
    co_await req;
    const auto& r = req->Result();
    if (ServerRequest::FailedWithToast(r)) co_return;
    if (r.text == "save") {
        ServerAlert::Toast("更新排行榜成功");
    } else if (r.text == "add") {
        ServerAlert::MessageBox("新增排行榜成功", "", "确定");
    }
}

czData GameManage::CzdataGet(int32_t czid) const {
    // Walks from the back so that a later duplicate wins: with ids 9801, 9802, 9801 a search for
    // 9801 returns the third entry. The result is a copy, so refilling CzData does not affect it.
    for (auto it = CzData.rbegin(); it != CzData.rend(); ++it) {
        if (it->id == czid) return *it;
    }
    return czData{};
}

void GameManage::CzdataLoad() {
    // Built and dropped: the catalogue comes from the server.
    std::vector<czData> list;
    list.push_back(CzdataInit(9901, 1, 0, 12, "首充礼包"));
    list.push_back(CzdataInit(9801, 120000, 0, 6, "一串铜钱"));
    list.push_back(CzdataInit(9802, 600000, 0, 30, "一袋铜钱"));
    list.push_back(CzdataInit(9811, 200, 0, 10, "一包银子"));
    list.push_back(CzdataInit(9812, 1500, 0, 68, "一袋银子"));
}

// The four numbers share one type, so a swapped pair still compiles: (9802, 600000, 0, 30) gives
// num 600000, song 0 and cz 30.
czData GameManage::CzdataInit(int32_t id, int32_t num, int32_t song, int32_t czq, std::string tit) {
    czData d;
    d.id = id;
    d.num = num;
    d.song = song;
    d.cz = czq;
    d.tit = std::move(tit);
    return d;
}

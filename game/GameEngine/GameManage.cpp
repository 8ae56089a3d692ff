#include "GameEngine/GameManage.h"

#include <algorithm>

#include <exception>
#include <string>

#include "Common/DataBase/ConfigData/BaseJianzhu/BaseJianzhuList.h"
#include "Common/DataBase/ConfigData/BaseLaoli/BaseLaoliList.h"
#include "Common/DataBase/ConfigData/BaseTiandi/BaseTiandiList.h"
#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuList.h"
#include "Common/DataBase/GameData/TableLaoli/TableLaoliList.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "Common/DataBase/GameDBManager.h"
#include "ConstSystem/TimerTypeManager.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/SoundManager.h"
#include "GameEngine/GameDBTransaction.h"
#include "GameScript/SceneScript/AnimPath/AnimManage.h"
#include "GameScript/SceneScript/Juese/JueseControl.h"
#include "GameScript/SceneScript/SceneManage.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/UI/Ads/AdsTaptap.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/LaoliPanel/LaoliManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/UIManager.h"
#include "GameScript/UI/ZhangmuPanel/UIZhangmuManage.h"
#include "GameScript/UserinfoManage.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "logger/Console.h"
#include "logger/Format.h"
#include "logger/Logger.h"

GameManage::~GameManage() {
    if (Instance.get() == this) Instance.reset();
}

int64_t GameManage::GetTimeNow() {
    return engine::Time::UnixNow();
}

// ---- start-up ----

void GameManage::Awake() {
    Instance = this;
    GameDBManager::Instance().OnLoaded = [] {
        if (Instance != nullptr) Instance->GameLoadOther();
    };
    // A failed transaction reloads the caches; what the player state derived from them follows.
    GameDBManager::OnCachesReloaded = [] { PlayerManage::OnSaveReloaded(); };
    // The guide's end, finished or skipped, reloads the player state for the notifications.
    ChangeNotes::Subscribe<GuideFinished>(this, [this](const GuideFinished&) { LoadNotificationMode(); });
    gameObject()->AddComponent<TimerTypeManager>();
    gameObject()->AddComponent<SoundManager>();
    gameObject()->AddComponent<AdsTaptap>();
    engine::Object::DontDestroyOnLoad(gameObject());
    Logger::enableLog = isLogger;
    TapInit();
}

void GameManage::Start() {
    // The alert layer, the guide, the login screen and the character panel (built hidden) open here,
    // in this order.
    if (UIManager::Instance) {
        UIManager::Instance->OnAlertPanel();
        UIManager::Instance->OnGuidePanel();
        UIManager::Instance->OnLoginPanel();
        UIManager::Instance->OnJuesePanel();
    }
    if (SoundManager::Instance) SoundManager::Instance->SceneBackSound();
}

// ---- save load ----

void GameManage::GameDataLoad(bool /*upver*/) {
    StartCoroutine(GameDBManager::Instance().GameDBLoad(false));
    // A load that failed or still waits for the template copy has loaded nothing yet.
    if (GameDBManager::Instance().LastLoadResult == GameDBLoadResult::Loaded) isDataload = true;
}

void GameManage::GameLoadOther() {
    PlayerManage::InitData();
    // A new game is seeded here: dated from the start just read, and before the town reads its plots.
    newGameSeeded_ = false;
    if (UserinfoManage::NanduGet() == 0) {
        PlayerManage::StartGameDb();
        PlayerManage::TiandiUpdate();
        newGameSeeded_ = true;
    }
    if (SceneManage::Instance != nullptr) SceneManage::Instance->LoadData();
    if (AnimManage::Instance != nullptr) AnimManage::Instance->LoadAnimData();
    ChangeNotes::Publish(SaveLoaded{});
    if (JueseControl::Instance != nullptr) JueseControl::Instance->LoadMode();
}

void GameManage::InitGameData() {
    // Pause and resume work from here on even when the catch-up below fails: the pause handler must
    // still stamp the idle period.
    gameDataInited_ = true;
    // The first session's play time counts from here.
    playtime = static_cast<int32_t>(GetTimeNow());
    PlayerManage::RenwuDayUpdate();
    ReloadData();
    isDataload = true;
}

void GameManage::LoadNotificationMode() {
    StartCoroutine(IENotificationLoad());
}

engine::Routine GameManage::IENotificationLoad() {
    co_await engine::WaitForSeconds(2);
    PlayerManage::InitData();
}

// ---- offline catch-up ----

void GameManage::SettleMonth(int32_t month) {
    LaoliManage::GongqianPay(month);
    UIZhangmuManage::DaikuanMonjs();
}

void GameManage::SettleMissedMonths(int32_t after) {
    const int32_t dToday = PlayerManage::GametimeDay();
    int32_t first = 29;  // the first day 30 after `after`
    while (first <= dToday && PlayerManage::YMDIntOfDay(first) <= after) first += 30;
    if (first > dToday) return;
    GameDBTransaction tx;
    int32_t begun = 0;  // the day 30 of the month being settled
    try {
        for (int32_t d = first; d <= dToday; d += 30) {
            begun = PlayerManage::YMDIntOfDay(d);
            SettleMonth(PlayerManage::MonthOfDay(d));
        }
        PlayerManage::YearShuiJs();
        PlayerManage::MonJsSave();
    } catch (const std::exception& ex) {
        Logger::LogError("> month-end settlement failed", ex);
        // The month that failed part way counts as settled: settling it again could pay it twice.
        try {
            if (begun != 0) PlayerManage::MonJsSave(begun);
        } catch (const std::exception& again) {
            Logger::LogError("> settled month not recorded", again);
        }
    }
}

void GameManage::ReloadData() {
    GameDBTransaction tx;
    const int64_t idle = PlayerManage::GuajiTimeNum();
    Logger::Log("> 挂机时间：" + std::to_string(idle));
    const bool away = idle > 300;
    const bool working = LaoliManage::IsWorkLaoliAll();
    if (away && working) {
        LaoliManage::CangkuAutoMai();
        // The report stores its income inside this catch-up's transaction.
        if (UIManager::Instance) UIManager::Instance->OnGuajiPanel();
    }
    // However short the absence: a day 30 passed while away is settled now, not skipped.
    if (working && PlayerManage::MonjsYMD != 0) SettleMissedMonths(PlayerManage::MonjsYMD);
    if (away) {
        PlayerManage::YearShuiJs();
        if (PlayerManage::QianFz > 0) {
            ChangeNotes::Publish(
                BoxAsked{logfmt::Format("您当前已有{0}的负债，请尽早偿还，否则会产生滞纳金！",
                                        UITools::FontColor(PlayerManage::QianFz, "r")),
                         "债务提示", "知道了"});
        }
        PlayerManage::RenwuDayUpdate();
        PlayerManage::QdmonthUpdate();
        BasedataManage::EveryDayRest();
    }
    BasedataManage::TJAdd(Tongji::loginnum, 1);
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    // The time away is counted, report or not: the next return counts from now, and while the game
    // runs the stamp follows it every minute.
    PlayerManage::GuajiTimeSave();
    if (TimerTypeManager::Instance)
        TimerTypeManager::Instance->setInterval(60, TimerAction(this, &GameManage::GuajiStampUpdate), 0, {});
}

void GameManage::GuajiStampUpdate(const TimerArgs& /*args*/) {
    PlayerManage::GuajiTimeSave();
}

void GameManage::IsTimeMonthOfDay() {
    int32_t after = PlayerManage::MonjsYMD;
    if (after == 0) {
        // Nothing settled yet: a current day 30 is settled, which records the first settlement.
        const int32_t d = PlayerManage::GametimeDay();
        if (d % 30 != 29) return;
        after = PlayerManage::YMDIntOfDay(d) - 1;
    }
    // Every month end since the last settled one, not only a current day 30: a pause across a day 30
    // must not skip that month.
    SettleMissedMonths(after);
}

// ---- pause, resume, quit ----

void GameManage::OnApplicationPause(bool paused) {
    if (paused) {
        LostFocus();
    } else {
        GetFocus();
    }
}

void GameManage::OnApplicationQuit() {
    // Leaving the app from the desktop counts as leaving it on a phone: the idle period starts now.
    if (!focusLost_) LostFocus();
    ExitGame();
    Console::Write(Console::Level::Info, "游戏退出了！！");
}

void GameManage::LostFocus() {
    if (!gameDataInited_) return;
    focusLost_ = true;
    try {
        PlayerManage::GuajiTimeSave();
        isDataload = false;
        const int64_t add = GetTimeNow() - playtime;
        if (add >= -3599 && add <= 3599) {
            BasedataManage::TJAdd(Tongji::playtime, static_cast<int32_t>(add));
            Logger::Log(">playtime:" + std::to_string(add));
        }
    } catch (const std::exception& ex) {
        Logger::Log(std::string("> 焦点失去异常：") + ex.what());
    }
}

void GameManage::GetFocus() {
    if (!gameDataInited_) return;
    focusLost_ = false;
    try {
        GameDataLoad(false);
        if (GameDBManager::Instance().LastLoadResult != GameDBLoadResult::Loaded) {
            throw std::runtime_error(GameDBManager::Instance().LastLoadError);
        }
        playtime = static_cast<int32_t>(GetTimeNow());
        ReloadData();
        if (SceneManage::Instance != nullptr) SceneManage::Instance->LoadData();
        isDataload = true;
    } catch (const std::exception& ex) {
        Logger::Log(std::string("> 焦点获取异常：") + ex.what());
    }
}

void GameManage::ExitGame() {
    try {
        Logger::Log("> 退出数据库");
    } catch (const std::exception& ex) {
        Logger::LogError(">>>退出异常", ex);
    }
}

// ---- camera drag ----

void GameManage::Update() {
    if (engine::Input::GetMouseButtonDown(0)) {
        const engine::Vector3 p = engine::Input::mousePosition();
        posSt = p;
        // A press on the interface never turns into a drag of the town.
        pressOnUI_ = UIManager::IsPointerOverUIObject(p, p) == 0;
    }
    if (pressOnUI_ || PlayerManage::GuideIs || engine::Input::touchCount() != 1) return;
    if (UIManager::IsPointerOverUIObject(engine::Input::mousePosition(), posSt) != 2) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Moved) {
        ChangeNotes::Publish(BuildingMarkCleared{-1});
        MoveCameraTouch();
    } else if (touch.phase == engine::TouchPhase::Ended) {
        ShowUI();
    }
}

void GameManage::MoveCameraTouch() {
    constexpr float kSpeed = 0.2f;
    // In the 720 x 1280 canvas's pixels, as the screen shows them: the drag feels the same whatever
    // the window's size.
    const float fit = std::min(static_cast<float>(engine::Screen::width()) / 720.0f,
                               static_cast<float>(engine::Screen::height()) / 1280.0f);
    engine::Vector2 delta = engine::Input::GetTouch(0).deltaPosition;
    if (fit > 0) delta = {delta.x / fit, delta.y / fit};
    engine::Transform* t = transform();
    engine::Vector3 pos = t->position();
    pos.x -= delta.x * engine::Time::deltaTime() * kSpeed;
    pos.y -= delta.y * engine::Time::deltaTime() * kSpeed;
    t->SetPosition(pos);
    engine::Vector3 lp = t->localPosition();
    if (lp.x > CamMovePosMax.x) lp = {CamMovePosMax.x, lp.y, -10};
    if (lp.y > CamMovePosMax.y) lp = {lp.x, CamMovePosMax.y, -10};
    if (lp.x < CamMovePosMin.x) lp = {CamMovePosMin.x, lp.y, -10};
    if (lp.y < CamMovePosMin.y) lp = {lp.x, CamMovePosMin.y, -10};
    t->SetLocalPosition(lp);
}

void GameManage::OnMouseDown() {
    posSt = engine::Input::mousePosition();
}

void GameManage::ShowUI() {
    if (JianzhuManage::Instance != nullptr) JianzhuManage::Instance->LoadJianzhuInfo();
}

// ---- fixed assets ----

int32_t GameManage::ZichangAll() {
    int64_t sum = 0;
    for (const auto& plot : TableShengchanList::GetAllItems()) {
        if (plot->type == 0) continue;
        auto cfg = BaseTiandiList::GetItemById(plot->type);
        if (!cfg) continue;  // a missing row counts 0
        const int64_t cost = cfg->cost;
        sum += plot->level == 1 ? cost * 3 / 2 : plot->level == 2 ? cost * 2 : cost;
    }
    for (const auto& slot : TableJianzhuList::GetAllItems()) {
        if (slot->jzid == 0 || slot->id > 7999) continue;
        if (auto cfg = BaseJianzhuList::GetItemById(slot->jzid)) sum += cfg->cost;
    }
    for (const auto& laoli : TableLaoliList::GetAllItems()) {
        if (laoli->renid == 0) continue;
        if (auto cfg = BaseLaoliList::GetItemById(laoli->renid)) sum += cfg->cost;
    }
    if (auto house = BaseJianzhuList::GetItemById(1000 + PlayerManage::Fangzi)) sum += house->cost;
    return static_cast<int32_t>(sum);
}

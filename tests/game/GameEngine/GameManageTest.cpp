#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "Common/DataBase/GameData/TablePlay/TablePlayList.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/ZhangmuPanel/UIZhangmuManage.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "tests/support/game/ShellFixture.h"
#include "tests/support/game/WindowFixture.h"

namespace shell_test {
namespace {

class ShellLifecycle : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        gm = engine::GameObject::Create("Main Camera")->AddComponent<GameManage>();
        HireAtWork();
    }
    void TearDown() override {
        if (tiersAway_) PaymentsThrow(false);
        ShellFixture::TearDown();
    }
    // From now on every payment of money throws once made: its achievement count looks up a tier in a
    // configuration table that cannot be read; false brings the table back.
    void PaymentsThrow(bool on) {
        BaseLaoliList::GetAllItems();  // the wages read their labourers first: those stay readable
        BaseChengjiuList::_dataDic.reset();
        savedb_test::MakeDb(ConfigDbPath(), on ? "ALTER TABLE base_chengjiu RENAME TO chengjiu_away"
                                               : "ALTER TABLE chengjiu_away RENAME TO base_chengjiu");
        tiersAway_ = on;
    }
    // The app was closed `idle` seconds ago on game day `day`, with month ends settled up to `settled`.
    void ClosedFor(int64_t idle, int32_t day, const std::string& settled) {
        StartGameAtDay(day);
        SetStamp(2, settled);
        SetStamp(1, std::to_string(Now() - idle));
        PlayerManage::InitData();
    }
    GameManage* gm = nullptr;

  private:
    bool tiersAway_ = false;
};

TEST_F(ShellLifecycle, AnIdleOf300SecondsSettlesOnlyTheMonthEndsAndCountsTheLogin) {
    const std::pair<int64_t, bool> cases[] = {{300, false}, {301, true}};
    for (auto [idle, away] : cases) {
        ClearLedger();
        ClosedFor(idle, 29, "10010101");
        SetStamp(4, "20000101");
        gm->ReloadData();
        EXPECT_EQ(Wages(), (std::vector<int32_t>{1}))
            << idle;  // a day 30 came: settled however short the absence
        EXPECT_EQ(std::string(PlayerManage::GetTimesave(4)->timevalue) == "20000101", !away) << idle;
    }
    EXPECT_EQ(BasedataManage::TJNum(Tongji::loginnum), 2);
}

TEST_F(ShellLifecycle, MissedMonthEndsAreSettledOnceEach) {
    struct Case {
        int32_t day;
        bool working;
        std::string settled;
        std::vector<int32_t> months;
        std::string stored;
    };
    const Case cases[] = {
        {64, true, "10010130", {2}, "10010305"},       // month 2 only; month 3's day 30 is ahead
        {89, true, "10010130", {2, 3}, "10010330"},    // a catch-up on day 30 settles that month too
        {89, false, "10010130", {}, "10010130"},       // nobody at work: nothing settled here
        {89, true, "0", {}, "0"},                      // no settlement date yet
        {400, true, "10011130", {12, 1}, "10020211"},  // across the year end
    };
    for (const Case& c : cases) {
        ClearLedger();
        UIZhangmuManage::ClearDataAll();
        OpenLoan();
        LaoliManage::RenWork(901, c.working ? 1 : 0);
        ClosedFor(1000, c.day, c.settled);
        gm->ReloadData();
        EXPECT_EQ(Wages(), c.months) << c.day;
        EXPECT_EQ(InstalmentLines(), static_cast<int>(c.months.size())) << c.day;
        EXPECT_EQ(std::string(PlayerManage::GetTimesave(2)->timevalue), c.stored) << c.day;
    }
    // The day tick on that day 30 does not settle it again.
    ClearLedger();
    LaoliManage::RenWork(901, 1);
    ClosedFor(1000, 89, "10010130");
    gm->ReloadData();
    GameManage::IsTimeMonthOfDay();
    EXPECT_EQ(Wages(), (std::vector<int32_t>{2, 3}));
}

class Ear : public engine::Component {};

TEST_F(ShellLifecycle, ACatchupOfManyWagesSendsOneMoneyNoteAndRingsOnce) {
    for (int32_t renid = 902; renid <= 905; ++renid) {
        LaoliManage::RenAdd(renid);
        LaoliManage::RenWork(renid, 1);
    }
    auto play = PlayerManage::GetPlayDb();
    play->qian = 100000;
    play->SaveData();
    ClosedFor(1000, 400, "10010130");  // a year of month ends away, five hands at work
    auto* ear = engine::GameObject::Create("ear")->AddComponent<Ear>();
    std::vector<MoneyChanged> heard;
    ChangeNotes::Subscribe<MoneyChanged>(ear, [&](const MoneyChanged& n) { heard.push_back(n); });
    auto& audio = dynamic_cast<engine::HeadlessAudio&>(engine::AudioDevice());
    const int rung = audio.started();

    gm->ReloadData();
    EXPECT_EQ(Wages().size(), 12u);
    ASSERT_EQ(heard.size(), 1u) << "sixty wages, one note";
    EXPECT_EQ(heard[0].oldValue, 100000);
    EXPECT_EQ(heard[0].newValue, PlayerManage::GetPlayDb()->qian);
    EXPECT_EQ(heard[0].newValue, 100000 - 12 * 330);
    EXPECT_EQ(audio.started() - rung, 1);
    ASSERT_TRUE(SoundManager::Instance && SoundManager::Instance->uiSource->clip());
    EXPECT_EQ(SoundManager::Instance->uiSource->clip()->name, "ty_qian");
    engine::Object::Destroy(ear->gameObject());
}

TEST_F(ShellLifecycle, CatchupChargesCompletedYearsWithoutLabourers) {
    LaoliManage::RenWork(901, 0);
    TaxablePlot();
    const int32_t sw = PlayerManage::Shengwang;
    ClosedFor(1000, 3 * 360 + 4, "10010130");
    gm->ReloadData();
    EXPECT_EQ(PlayerManage::Qian, 10000 - 3 * 24);  // years 1, 2 and 3
    EXPECT_EQ(PlayerManage::Shengwang - sw, 3);
    ClosedFor(1000, 3 * 360 + 40, "10010130");
    gm->ReloadData();
    EXPECT_EQ(PlayerManage::Qian, 10000 - 3 * 24);
    EXPECT_EQ(PlayerManage::Shengwang - sw, 3);
}

TEST_F(ShellLifecycle, PlayTimeOfASession) {
    const std::pair<int64_t, int32_t> cases[] = {{3599, 3599}, {3600, 0}, {-3599, -3599}};
    for (auto [played, counted] : cases) {
        BasedataManage::TjRest(Tongji::playtime);
        ClosedFor(0, 10, "10010101");
        gm->InitGameData();
        h.AdvanceDevice(static_cast<double>(played));
        gm->LostFocus();
        EXPECT_EQ(BasedataManage::TJNum(Tongji::playtime), counted) << played;
    }
}

TEST_F(ShellLifecycle, PauseAndQuitDoNothingBeforeTheFirstLoad) {
    SetStamp(1, "");
    h.Pause();
    h.Step(0);
    h.Resume();
    h.Step(0);
    EXPECT_EQ(std::string(PlayerManage::GetTimesave(1)->timevalue), "");

    ClosedFor(0, 10, "10010101");
    gm->InitGameData();
    h.AdvanceDevice(100);
    h.Quit();  // leaving from the desktop stamps the idle period as a pause does
    h.Step(0);
    EXPECT_EQ(std::string(PlayerManage::GetTimesave(1)->timevalue), std::to_string(Now()));
    EXPECT_EQ(BasedataManage::TJNum(Tongji::playtime), 100);
    EXPECT_TRUE(h.ConsoleContains("游戏退出了！！"));
}

TEST_F(ShellLifecycle, GuideEndReloadsThePlayerTwoSecondsLater) {
    window_test::OpenGameCanvases(h);
    StartGameAtDay(3);
    auto play = PlayerManage::GetPlayDb();
    play->qian = 4321;
    play->SaveData();
    PlayerManage::GuideFinshAll();
    EXPECT_FALSE(PlayerManage::GuideIs);
    EXPECT_EQ(window_test::Toasts(h), std::vector<std::string>{"完成新手引导"});
    h.Step(1.9);
    EXPECT_NE(PlayerManage::Qian, 4321);
    h.Step(0.2);
    EXPECT_EQ(PlayerManage::Qian, 4321);
    EXPECT_FALSE(PlayerManage::GuideIs);
}

}  // namespace
}  // namespace shell_test

namespace shell_test {
namespace {

TEST_F(ShellLifecycle, ResumeReloadsTheSaveAndCatchesUp) {
    ClosedFor(0, 29, "10010130");
    gm->InitGameData();
    const auto before = PlayerManage::GetPlayDb();
    h.Pause();
    h.Step(0);
    EXPECT_FALSE(gm->isDataload);
    PassDays(35);  // month 2's day 30 passes while away
    h.Resume();
    h.Step(0);
    EXPECT_TRUE(gm->isDataload);
    EXPECT_EQ(Wages(), (std::vector<int32_t>{2}));
    EXPECT_NE(PlayerManage::GetPlayDb(), before);  // a new record object from the reload
    EXPECT_EQ(gm->playtime, Now());
    EXPECT_EQ(BasedataManage::TJNum(Tongji::loginnum), 2);
}

}  // namespace
}  // namespace shell_test

namespace shell_test {
namespace {

TEST_F(ShellLifecycle, DebtReminderAfterAnAbsence) {
    window_test::OpenGameCanvases(h);
    window_test::CloseLoginScreen(h);
    ClosedFor(1000, 10, "10010101");
    PlayerManage::QianFzAdd(50);
    gm->ReloadData();
    EXPECT_EQ(window_test::MessageBox(h),
              "您当前已有<color=#aa0000>50</color>的负债，请尽早偿还，否则会产生滞纳金！|债务提示|知道了");
    EXPECT_TRUE(h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
    ClosedFor(300, 10, "10010101");  // no absence to speak of: no reminder
    gm->ReloadData();
    EXPECT_EQ(window_test::MessageBox(h), "");
}

}  // namespace
}  // namespace shell_test

namespace shell_test {
namespace {

// The ledger's table out of reach: writing the instalment's line fails.
void LedgerAway(bool away) {
    savedb_test::Rows(away ? "ALTER TABLE table_zhangmu RENAME TO zhangmu_away"
                           : "ALTER TABLE zhangmu_away RENAME TO table_zhangmu");
}

// Instalments paid on the current loan.
int32_t Instalments() {
    auto loan = UIZhangmuManage::GetDkingDb();
    return loan ? static_cast<int32_t>(loan->paystate) : 0;
}

// A damaged date read after the payments, wages that throw or a ledger line that cannot be written: the
// month is still paid once.
TEST_F(ShellLifecycle, AMonthEndIsNeverPaidTwice) {
    enum Fault { DamagedMonth, DamagedYear, WagesThrow, LedgerFails };
    for (Fault f : {DamagedMonth, DamagedYear, WagesThrow, LedgerFails}) {
        UIZhangmuManage::ClearDataAll();
        OpenLoan();
        // The wage throws once paid; without anybody at work the instalment's ledger line is what fails.
        LaoliManage::RenWork(901, f == LedgerFails ? 0 : 1);
        StartGameAtDay(29);
        SetStamp(2, "10010101");
        PlayerManage::InitData();
        const int32_t money = PlayerManage::Qian;
        if (f == DamagedMonth) SetStamp(2, "error=negative text length -3");
        if (f == DamagedYear) SetStamp(5, "error=negative text length -3");
        if (f == WagesThrow) PaymentsThrow(true);
        if (f == LedgerFails) LedgerAway(true);
        for (int tick = 0; tick < 3; ++tick) GameManage::IsTimeMonthOfDay();
        if (f == WagesThrow) PaymentsThrow(false);
        if (f == LedgerFails) LedgerAway(false);
        EXPECT_EQ(Wages(),
                  f == WagesThrow || f == LedgerFails ? std::vector<int32_t>{} : std::vector<int32_t>{1})
            << f;
        if (f != LedgerFails) {  // the wage, and the instalment after it, each paid once
            EXPECT_EQ(PlayerManage::GetPlayDb()->qian, money - 40 - (f == WagesThrow ? 0 : 100)) << f;
        }
        EXPECT_EQ(Instalments(), f == WagesThrow ? 0 : 1) << f;
        EXPECT_EQ(std::string(PlayerManage::GetTimesave(2)->timevalue), "10010130") << f;
    }
    EXPECT_TRUE(h.ConsoleContains("month-end settlement failed"));
}

TEST_F(ShellLifecycle, AFailedSettlementStillLetsTheCatchupAndTheLaterMonthsRun) {
    OpenLoan();
    ClosedFor(1000, 89, "10010130");
    SetStamp(4, "20000101");
    PaymentsThrow(true);  // month 2's wage throws once paid, before its instalment
    gm->ReloadData();
    PaymentsThrow(false);
    EXPECT_TRUE(Wages().empty());
    EXPECT_EQ(std::string(PlayerManage::GetTimesave(2)->timevalue), "10010230");  // month 2 counts as settled
    EXPECT_EQ(std::string(PlayerManage::GetTimesave(4)->timevalue), GameManage::GetTodayTure());
    EXPECT_EQ(BasedataManage::TJNum(Tongji::loginnum), 1);
    GameManage::IsTimeMonthOfDay();
    EXPECT_EQ(Wages(), (std::vector<int32_t>{3}));
    EXPECT_EQ(Instalments(), 1);  // month 3's
    EXPECT_EQ(InstalmentLines(), 1);
    EXPECT_EQ(std::string(PlayerManage::GetTimesave(2)->timevalue), "10010330");
}

TEST_F(ShellLifecycle, DamagedStampsDoNotBlockTheLogin) {
    for (int id : {1, 4, 7}) {
        ClosedFor(1000, 10, "10010101");
        SetStamp(id, "error=negative text length -3");
        PlayerManage::InitData();
        gm->isDataload = false;
        EXPECT_NO_THROW(gm->InitGameData()) << id;
        EXPECT_TRUE(gm->isDataload) << id;
        h.AdvanceDevice(10);
        gm->LostFocus();  // the pause stamps the idle period again
        EXPECT_EQ(std::string(PlayerManage::GetTimesave(1)->timevalue), std::to_string(Now())) << id;
    }
}

// A pause of less than 300 s across a day 30 (a game day is 240 s), resumed in the next month.
TEST_F(ShellLifecycle, AShortPauseAcrossDay30StillSettlesThatMonth) {
    for (bool working : {true, false}) {
        ClearLedger();
        UIZhangmuManage::ClearDataAll();
        OpenLoan();
        LaoliManage::RenWork(901, working ? 1 : 0);
        StartGameAtDay(28, 200);
        SetStamp(2, "10010101");
        PlayerManage::InitData();
        gm->InitGameData();
        h.Pause();
        h.Step(0);
        h.AdvanceDevice(290);
        h.Resume();
        h.Step(0);
        // The resume's catch-up settles it while someone works; else the main screen's next day tick
        // (which books no wages then: nobody works).
        EXPECT_EQ(InstalmentLines(), working ? 1 : 0) << working;
        GameManage::IsTimeMonthOfDay();
        EXPECT_EQ(InstalmentLines(), 1) << working;
        EXPECT_EQ(Wages(), working ? std::vector<int32_t>{1} : std::vector<int32_t>{}) << working;
        EXPECT_EQ(std::string(PlayerManage::GetTimesave(2)->timevalue), "10010201") << working;
    }
}

TEST_F(ShellLifecycle, GameDataLoadMarksOnlyASuccessfulLoad) {
    enum Save { Good, NotADatabase, NotYetCopied };
    for (Save s : {Good, NotADatabase, NotYetCopied}) {
        gm->isDataload = false;
        GameDBManager::Instance().Disconnect();
        if (s == NotADatabase) std::ofstream(savePath, std::ios::binary | std::ios::trunc) << "no database";
        if (s == NotYetCopied) std::filesystem::remove(savePath);  // the template copy is still on its way
        gm->GameDataLoad(false);
        EXPECT_EQ(gm->isDataload, s == Good) << s;
    }
}

// A failed commit rolls the settlement back and reloads the caches; the player's values follow the
// reload and the next day tick settles the month again, once.
TEST_F(ShellLifecycle, AMonthEndWhoseCommitFailedIsSettledAtTheNextTick) {
    StartGameAtDay(29);
    SetStamp(2, "10010101");
    PlayerManage::InitData();
    const int32_t money = PlayerManage::Qian;
    GameDBManager& db = GameDBManager::Instance();
    // The month end's COMMIT fails as on a full disk: rolled back, the caches and the player state
    // reloaded, nothing paid, and the month still to settle.
    db.StepFault = [](std::string_view sql) { return sql.find("COMMIT") != std::string_view::npos; };
    GameManage::IsTimeMonthOfDay();
    db.StepFault = nullptr;
    EXPECT_TRUE(Wages().empty());
    EXPECT_EQ(PlayerManage::Qian, money);
    EXPECT_EQ(PlayerManage::GetPlayDb()->qian, money);
    EXPECT_EQ(PlayerManage::MonjsYMD, 10010101);

    GameManage::IsTimeMonthOfDay();
    GameManage::IsTimeMonthOfDay();
    EXPECT_EQ(Wages(), (std::vector<int32_t>{1}));  // paid once: the rolled-back payment left nothing
    EXPECT_EQ(PlayerManage::GetPlayDb()->qian, money - 40);
    EXPECT_EQ(std::string(PlayerManage::GetTimesave(2)->timevalue), "10010130");
}

}  // namespace
}  // namespace shell_test

/*
 * Checks the game's main screen, first its display rules and then its behaviour inside a scene.
 * The rule tests feed fixed values to static functions of UIMainPanel and need no scene objects.
 * The others run on a fixture that copies the panel and the town's buildings out of the main
 * scene. They write save rows or go through the managers, then call the panel or let simulated
 * time pass, and read labels and active flags back. Order matters: a test puts its data in place
 * before the load or day tick that should pick it up, and timers appear only a second after a
 * load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Common/DataBase/GameData/TableRenwu/TableRenwuList.h"
#include "Common/DataBase/GameData/TableUserinfo/TableUserinfoData.h"
#include "ConstSystem/TimerTypeManager.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/GameComponents.h"
#include "GameEngine/GameManage.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "Common/DataBase/GameData/TableGuide/TableGuideData.h"
#include "GameScript/UI/GuidePanel/GuidePanel.h"
#include "Common/DataBase/GameData/TableJiaoyi/TableJiaoyiData.h"
#include "GameScript/UI/JiaoyiPanel/UIJiaoyiManage.h"
#include "GameScript/UI/MainPanel/UIMainPanel.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/RenwuzhuPanel/UIRenwuZhuManage.h"
#include "Common/DataBase/ConfigData/BaseRenwuzhu/BaseRenwuzhuList.h"
#include "GameScript/UserinfoManage.h"
#include "engine/assets/InterfaceAsset.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "tests/support/game/ShellFixture.h"

namespace shell_test {
namespace {

TEST(MainScreenRules, MoneyIsShownInTenThousandsAboveAMillion) {
    // The limit is exclusive: 1000000 keeps its digits and 1000001 is the first value to be
    // shortened. The division by 10000 drops the remainder, so 12345678 gives 1234 and not 1235.
    const std::pair<int32_t, std::string> cases[] = {
        {0, "0"}, {1000000, "1000000"}, {1000001, "100万"}, {12345678, "1234万"}, {2147483647, "214748万"}};
    for (const auto& [money, text] : cases) {
        EXPECT_EQ(UIMainPanel::MoneyText(money), text) << money;
        // The player's own money text must follow the same rule as the panel, so each case runs
        // through both.
        PlayerManage::Qian = money;
        EXPECT_EQ(PlayerManage::Qianstr(), text) << money;
    }
}

TEST(MainScreenRules, CountAnimationStepsByATenthRoundedUpAndMayOvershoot) {
    using Steps = std::array<int64_t, 10>;
    // A difference of 5 gives 0.5 a step, rounded up to 1, so ten steps reach 10 and pass the
    // target of 5.
    EXPECT_EQ(UIMainPanel::AnimSteps(0, 5), (Steps{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Rounding up moves towards positive infinity: -5 / 10 is -0.5 and becomes 0, so a small fall
    // does not move during the steps. A fall of 20 divides evenly into steps of -2 and lands on
    // its target.
    EXPECT_EQ(UIMainPanel::AnimSteps(100, 95), (Steps{100, 100, 100, 100, 100, 100, 100, 100, 100, 100}));
    EXPECT_EQ(UIMainPanel::AnimSteps(100, 80), (Steps{98, 96, 94, 92, 90, 88, 86, 84, 82, 80}));
    // Equal start and end values give a step of 0, so the last entry is still the start value.
    EXPECT_EQ(UIMainPanel::AnimSteps(10000, 10000)[9], 10000);
    // The largest rise overshoots the range of the value itself; the running value does not wrap.
    EXPECT_GT(UIMainPanel::AnimSteps(0, 2147483647)[9], int64_t{2147483647});
}

TEST(MainScreenRules, DialTurnsClockwiseOncePerGameDay) {
    // A game day has 240 units, so 60 is a quarter turn, negative for clockwise. Whole days drop
    // out: 240 * 7 + 120 leaves 120, half a turn.
    EXPECT_FLOAT_EQ(UIMainPanel::DialAngle(60), -90);
    EXPECT_FLOAT_EQ(UIMainPanel::DialAngle(0), 0);
    EXPECT_FLOAT_EQ(UIMainPanel::DialAngle(240 * 7 + 120), -180);
}

TEST(MainScreenRules, PortraitNameFromUserNameElseDeviceId) {
    EXPECT_EQ(UIMainPanel::PlayerName("张三", "abcdef12"), "张三");
    // Without a user name the first four characters of the device id follow the prefix, but only
    // if the id has at least six characters. Five give an empty name even though four would be
    // enough to cut.
    EXPECT_EQ(UIMainPanel::PlayerName("", "abcdef12"), "东家abcd");
    EXPECT_EQ(UIMainPanel::PlayerName("", "abcdef"), "东家abcd");
    EXPECT_EQ(UIMainPanel::PlayerName("", "abcde"), "");
    // Characters, not bytes.
    EXPECT_EQ(UIMainPanel::PlayerName("", "一二三四五六"), "东家一二三四");
    // Five characters take 15 bytes in UTF-8, so a length check on bytes would wrongly accept this
    // id.
    EXPECT_EQ(UIMainPanel::PlayerName("", "一二三四五"), "");
}

TEST(MainScreenRules, TaskStripFillIsFullForATaskThatNeedsNothing) {
    EXPECT_FLOAT_EQ(UIMainPanel::RenwuFill(3, 10), 0.3f);
    // A need of zero or less must give a full strip and never reach the division.
    EXPECT_FLOAT_EQ(UIMainPanel::RenwuFill(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(UIMainPanel::RenwuFill(5, -1), 1.0f);
}

// The main screen as the scene holds it, on a canvas of its own, over a fresh save.
class MainScreen : public ShellFixture {
  protected:
    // A fatal assertion here ends the setup and keeps the test body from running, so the tests use
    // screen and buildings without checking them for null. Each pointer is also asserted before
    // the next step dereferences it.
    void SetUp() override {
        ShellFixture::SetUp();
        h.backend().SetScreenSize(720, 1280);
        RegisterGameComponents();
        timers = engine::GameObject::Create("Timers")->AddComponent<TimerTypeManager>();
        auto* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* scene = engine::LoadPrefab("Scene/MainScene");
        ASSERT_NE(scene, nullptr);
        engine::GameObject* tmpl = scene->Find("Canvas/UIMainPanel");
        ASSERT_NE(tmpl, nullptr);
        // The copy hangs under a node named Canvas because taps address the button by its full
        // path, Canvas/UIMainPanel/..., while Label and Shown take paths relative to the panel.
        screen = engine::Object::Instantiate(tmpl, canvas)->GetComponent<UIMainPanel>();
        ASSERT_NE(screen, nullptr);
        // The town's buildings with their markers, as the scene holds them.
        engine::GameObject* jz = scene->Find("SceneManage/JianzhuMode");
        ASSERT_NE(jz, nullptr);
        buildings = engine::Object::Instantiate(jz)->GetComponent<JianzhuManage>();
        // Code that reaches the buildings through the static instance must meet the same copy that
        // Markers reads.
        ASSERT_EQ(JianzhuManage::Instance.get(), buildings);
        // The flag is static and would carry over from an earlier test, so each one starts from
        // the same value.
        UIRenwuZhuManage::IsFinAll = true;
    }
    void TearDown() override { ShellFixture::TearDown(); }
    std::string Label(const std::string& path) const {
        // The path must exist, since the result of Find is dereferenced at once. Only a node
        // without a Text component gives the placeholder.
        auto* t = screen->gameObject()->Find(path)->GetComponent<engine::Text>();
        return t ? t->text() : "<no label>";
    }
    // Reads the node's own flag, so a node under a hidden parent still counts as shown.
    bool Shown(const std::string& path) const { return screen->gameObject()->Find(path)->activeSelf(); }
    // Plots 1 to n owned, each with an industry of its own kind.
    void Industries(int32_t n) {
        // Old rows go first so that a test can also lower the number, as the day tick test does
        // from 4 to 3.
        for (const auto& row : TableShengchanList::GetAllItems()) row->DeleteData();
        for (int32_t id = 1; id <= n; ++id) {
            auto plot = std::make_shared<TableShengchanData>();
            plot->id = id;
            plot->tdlock = 2;
            plot->type = 100 + id;
            plot->SaveData();
        }
    }
    // The row id and the configured task rwid are separate: several rows may name the same task,
    // and the id decides their order in the strip.
    void AddTask(int32_t id, int32_t rwid, int32_t ing, int32_t state) {
        auto row = std::make_shared<TableRenwuData>();
        row->id = id;
        row->rwid = rwid;
        row->ing = ing;
        row->state = state;
        row->SaveData();
    }

    TimerTypeManager* timers = nullptr;
    UIMainPanel* screen = nullptr;
    JianzhuManage* buildings = nullptr;

    // The town's markers: the caravan, its tip and the market's, the dock's marker with its text.
    std::string Markers() const {
        // An empty reference counts as off, so a marker or tip that is not there reads the same as
        // a hidden one.
        auto on = [](const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); };
        std::string m = on(buildings->maduiObj) ? "madui on" : "madui off";
        if (buildings->tipmd && buildings->tipmd->activeSelf()) m += ", tip 5";
        if (on(buildings->tipjs)) m += ", tip 4";
        // The dock text is added even when the marker is hidden, so an expected "matou hidden "
        // with nothing after it also requires an empty label.
        m += buildings->tipmtCav->activeSelf() ? ", matou " : ", matou hidden ";
        return m + buildings->tipMtLab->text();
    }
};

TEST_F(MainScreen, WakesAsTheInstanceAndBindsEveryChild) {
    EXPECT_EQ(UIMainPanel::Instance.get(), screen);
    for (std::string_view p : UIMainPanel::kBoundPaths)
        EXPECT_NE(screen->gameObject()->Find(p), nullptr) << p;
    // A release build carries no developer button.
    ASSERT_NE(screen->tGgTip.get(), nullptr);
    // The notices button hides its mark (its window comes later: the opener opens nothing yet).
    EXPECT_TRUE(screen->tGgTip->activeSelf());
    ASSERT_TRUE(h.Tap("Canvas/UIMainPanel/topMode/gonggaoBtn")) << h.TapMiss();
    EXPECT_FALSE(screen->tGgTip->activeSelf());
    h.RunFrames(1);
    // One check serves both kinds of build: the button must exist in a developer build and be
    // absent in any other.
    EXPECT_EQ(screen->gameObject()->Find(UIMainPanel::kGmBtnPath) != nullptr, UIMainPanel::kDeveloperBuild);
    engine::Object::Destroy(screen->gameObject());
    h.RunFrames(1);
    EXPECT_FALSE(UIMainPanel::Instance);
}

TEST_F(MainScreen, LoadRegistersTheTimersOneSecondLaterAndFillsTheValues) {
    StartGameAtDay(0, 60);
    // Adding the difference sets the balance to exactly 1234567, whatever the new game started
    // with.
    PlayerManage::QianAdd(1234567 - PlayerManage::Qian);
    h.RunFrames(1);
    screen->LoadStarData();
    EXPECT_FALSE(Shown("topMode/qianfz"));  // no debt
    // 18 frames of 0.05 s end at 0.9 s, just before the registration; three more reach 1.05 s,
    // just after it.
    h.RunFrames(18, 0.05);
    EXPECT_TRUE(timers->Timers().empty());
    h.RunFrames(3,
                0.05);  // the registration: UIUpdate once 0.2 s later, the day tick and the tips without end
    ASSERT_EQ(timers->Timers().size(), 3u);
    // Another 0.25 s takes the one-shot update past its 0.2 s delay. It fills the labels and drops
    // out, which leaves the two endless timers.
    h.RunFrames(5, 0.05);
    EXPECT_EQ(Label("topMode/qian/qianLab"), "123万");
    EXPECT_EQ(Label("topMode/yinzi/yinziLab"), "10");
    EXPECT_EQ(Label("topMode/shengwang/shengwangLab"), "100");
    EXPECT_EQ(timers->Timers().size(), 2u);
    // The stored device id names the player.
    EXPECT_EQ(Label("topMode/touxiang/nameLab"),
              UIMainPanel::PlayerName("", UserinfoManage::GetUserinfoDb()->uuid));
    h.RunFrames(40, 0.05);
    EXPECT_EQ(Label("topMode/shijian/shijianLab"),
              UserinfoManage::NianhaoGet() + " " + GameManage::TimeShichengZh());
    const float angle = screen->gameObject()
                            ->Find("topMode/shijian/timeSlid")
                            ->GetComponent<engine::RectTransform>()
                            ->rotationZ();
    // Adding 360 before the modulo brings a negative angle into 0 to 360. The start at 60 stands
    // at -90 and 3.45 s more turn it by 5.175 degrees, so about 264.8 is expected; one degree of
    // tolerance is two thirds of a second.
    EXPECT_NEAR(std::fmod(angle + 360.0f, 360.0f), 360.0f - 90.0f - 360.0f * 3.45f / 240.0f, 1.0f);
    // A second load replaces the timers instead of adding to them.
    screen->LoadStarData();
    // 1.1 s lies after the new registration at 1 s and before its one-shot fires at 1.2 s. Three
    // timers thus mean the old two were replaced; adding to them would give five.
    h.RunFrames(22, 0.05);
    EXPECT_EQ(timers->Timers().size(), 3u);
}

TEST_F(MainScreen, DebtGroupFollowsTheDebtAtLoadOnly) {
    PlayerManage::QianFzAdd(500);
    screen->LoadStarData();
    EXPECT_TRUE(Shown("topMode/qianfz"));
    PlayerManage::QianFzAdd(-500);
    // 1.3 s covers both the registration and the value update after it. The label drops to 0, yet
    // the group stays visible until another load decides again.
    h.RunFrames(26, 0.05);
    EXPECT_TRUE(Shown("topMode/qianfz"));
    EXPECT_EQ(Label("topMode/qianfz/qianfzLab"), "0");
}

TEST_F(MainScreen, CountAnimationWritesTenStepsThenTheValue) {
    h.RunFrames(1);
    // A rise of 101 gives steps of 11. The first is written during the call itself, before any
    // time passes, so the list starts at 1000011 and its tenth entry is 1000000 + 110. The steps
    // show plain digits even above a million; only the final value is shortened.
    screen->ShowTextAnim(1, 1000000, 1000101);
    std::vector<std::string> seen{Label("topMode/qian/qianLab")};
    for (int i = 0; i < 12; ++i) {
        h.Step(0.1);
        seen.push_back(Label("topMode/qian/qianLab"));
    }
    EXPECT_EQ(seen.front(), "1000011");
    EXPECT_EQ(seen[9], "1000110");  // the tenth step overshoots
    EXPECT_EQ(seen.back(), "100万");
    // An unknown kind changes no label.
    screen->ShowTextAnim(5, 0, 50);
    // A rise from 0 to 50 would write 5 as its first step, so no label may read 5 afterwards.
    screen->ShowTextAnim(0, 0, 50);
    h.Step(0.1);
    for (const char* p : {"topMode/qian/qianLab", "topMode/shengwang/shengwangLab",
                          "topMode/qianfz/qianfzLab", "topMode/yinzi/yinziLab"})
        EXPECT_NE(Label(p), "5") << p;
}

TEST_F(MainScreen, ShowsWhatTheManagersAnnounceUntilItIsClosed) {
    PlayerManage::InitData();
    h.RunFrames(1);
    const int32_t money = PlayerManage::Qian;
    PlayerManage::QianAdd(101);
    UICangkuManage::GoodAdd(1111, 7, false);
    PlayerManage::ShengwangAdd(3);
    for (int i = 0; i < 12; ++i) h.Step(0.1);  // the count animation runs to its end
    EXPECT_EQ(Label("topMode/qian/qianLab"), UIMainPanel::MoneyText(money + 101));
    EXPECT_EQ(Label("topMode/shengwang/shengwangLab"), std::to_string(PlayerManage::Shengwang));
    EXPECT_EQ(Label("downMode/cangkuBtn/numLab"), "7/40");

    // Closed, it hears nothing more: its subscriptions went with it, and the managers carry on.
    const int listening = ChangeNotes::Subscribers<MoneyChanged>();
    engine::Object::Destroy(screen->gameObject());
    h.Step(0);
    EXPECT_EQ(ChangeNotes::Subscribers<MoneyChanged>(), listening - 1);
    EXPECT_EQ(ChangeNotes::Subscribers<StockChanged>(), 0);
    PlayerManage::QianAdd(5);
    UICangkuManage::GoodAdd(1111, 1, false);
    for (int i = 0; i < 12; ++i) h.Step(0.1);  // the count animation runs to its end
    // The stored row holds both additions, 101 while the panel was open and 5 after it was gone.
    EXPECT_EQ(PlayerManage::GetPlayDb()->qian, money + 106);
}

TEST_F(MainScreen, TaskStripMarksLieBesideTheirTextsNotOverThem) {
    auto rect = [&](const std::string& path) {
        return static_cast<engine::RectTransform*>(screen->gameObject()->Find(path)->transform())
            ->WorldRect();
    };
    for (const auto& [text, mark] :
         {std::pair{"downMode/renwuBtn/title", "downMode/renwuBtn/tip"},
          std::pair{"downMode/renwuzhuBtn/rwzhuLab", "downMode/renwuzhuBtn/tip"}}) {
        const engine::Rect a = rect(text), b = rect(mark);
        // The comparisons are strict, so rectangles that merely share an edge count as lying side
        // by side.
        const bool overlap =
            a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
        EXPECT_FALSE(overlap) << text;
    }
}

TEST_F(MainScreen, TaskStripShowsTheFirstOpenTask) {
    AddTask(1, 101, 0, 0);  // the harvest count is never shown
    AddTask(2, 103, 0, 1);  // done
    // Row 99 is saved before row 3 to show that the lowest id wins and not the order of saving.
    // Row 3 has made 3 of 3 sales, which fills the strip and lights the mark.
    AddTask(99, 103, 0, 0);
    AddTask(3, 103, 3, 0);
    AddTask(4, 102, 0, 0);
    screen->RenwuCon();
    EXPECT_EQ(Label("downMode/renwuBtn/title"), "在集市出售货物3次");
    EXPECT_FLOAT_EQ(
        screen->gameObject()->Find("downMode/renwuBtn/ing")->GetComponent<engine::Image>()->fillAmount(),
        1.0f);
    EXPECT_TRUE(Shown("downMode/renwuBtn/tip"));
    // The strip never hides the mark itself; a task missing from the configuration leaves the strip.
    for (const auto& row : TableRenwuList::GetAllItems()) row->DeleteData();
    AddTask(5, 9999, 0, 0);
    screen->RenwuCon();
    EXPECT_EQ(Label("downMode/renwuBtn/title"), "在集市出售货物3次");
    EXPECT_TRUE(Shown("downMode/renwuBtn/tip"));
    screen->TipRenwu(false);
    EXPECT_FALSE(Shown("downMode/renwuBtn/tip"));
}

TEST_F(MainScreen, WarehouseFillWithItsMarkWhenFull) {
    PlayerManage::InitData();
    // The capacity is asserted first because the label texts below contain it.
    ASSERT_EQ(PlayerManage::Cangku, 40);
    UICangkuManage::GoodAdd(1111, 40, false);
    screen->ShowCangkuTip();
    EXPECT_EQ(Label("downMode/cangkuBtn/numLab"), "40/40");
    EXPECT_TRUE(Shown("downMode/cangkuBtn/tip"));
    UICangkuManage::GoodAdd(1111, -1, false);
    screen->ShowCangkuTip();
    EXPECT_EQ(Label("downMode/cangkuBtn/numLab"), "39/40");
    EXPECT_FALSE(Shown("downMode/cangkuBtn/tip"));
}

TEST_F(MainScreen, BottomBarShowsFromTheSecondLoginOrAfterGuideStep10) {
    screen->CheckShowNav();
    EXPECT_FALSE(Shown("downMode"));
    auto step10 = GuidePanel::GetGuideDb(10);
    step10->state = 1;
    step10->SaveData();
    screen->CheckShowNav();
    EXPECT_TRUE(Shown("downMode"));
    // Step 10 is taken back before the logins are added, so each condition is tried without the
    // other.
    step10->state = 0;
    step10->SaveData();
    BasedataManage::TJAdd(Tongji::loginnum, 2);
    screen->CheckShowNav();
    EXPECT_TRUE(Shown("downMode"));
    screen->ShowDownNavObj(false);
    EXPECT_FALSE(Shown("downMode"));
}

TEST_F(MainScreen, MainLineStripFollowsItsManager) {
    // The fixture left IsFinAll true, yet the strip must appear: a value left over from before may
    // not keep it hidden.
    screen->LoadStarData();  // a new game: the first task, not reached
    EXPECT_TRUE(Shown("downMode/renwuzhuBtn"));
    EXPECT_EQ(Label("downMode/renwuzhuBtn/rwzhuLab"), "修建木桥");
    EXPECT_FALSE(Shown("downMode/renwuzhuBtn/tip"));
    for (const auto& task : BaseRenwuzhuList::GetAllItems()) {
        auto row = UIRenwuZhuManage::CreatData(task->id);
        // State 3 marks a task as claimed. Every configured task gets such a row, so the load
        // finds none left to show.
        row->state = 3;
        row->SaveData();
    }
    screen->LoadStarData();
    EXPECT_FALSE(Shown("downMode/renwuzhuBtn"));  // every main-line task claimed
    EXPECT_TRUE(UIRenwuZhuManage::IsFinAll);
}

TEST_F(MainScreen, DayTickDrivesTheCaravanMarketAndDockMarkers) {
    StartGameAtDay(2);  // day 3 of month 1: a market day, not a caravan day
    Industries(4);
    screen->LoadStarData();
    screen->UIUpdateDay({});
    // No tip on the first tick of a market day; the caravan is hidden and its tip armed.
    EXPECT_EQ(Markers(), "madui off, matou 装船啦！");
    PassDays(1);  // day 4: caravan day
    // Dock orders drawn 100 s ago, with a stone bridge (20 %): the ship is back in 380 s.
    auto dock = UIJiaoyiManage::GetJiaoyiDb();
    // 380 s remain of a 480 s voyage after the first 100 s, which reads as 6 minutes 20 seconds.
    dock->startime = std::to_string(Now() - 100);
    dock->limtime = "1800";
    dock->SaveData();
    UIChengjiuManage::IngUpdate(ChengjiuId::gdqiao, 2);
    screen->UIUpdateDay({});
    EXPECT_EQ(Markers(), "madui on, tip 5, matou 6分 20秒");
    h.RunSeconds(3.1);                                 // a tip bubble shows for 3 seconds
    // The label keeps what the last tick wrote, 380 - 2 = 378 s, although 3.1 s have passed. The
    // direct call after it computes anew and gets 377 s.
    EXPECT_EQ(Markers(), "madui on, matou 6分 18秒");  // the 2-second tick ran meanwhile
    screen->UIUpdateDay({});                           // the caravan tip only once
    EXPECT_EQ(Markers(), "madui on, matou 6分 17秒");
    PassDays(1);  // day 5: market day again, armed on day 4
    screen->UIUpdateDay({});
    // A game day lasts 240 s, so 377 - 240 = 137 s are left, or 2 minutes 17 seconds.
    EXPECT_EQ(Markers(), "madui off, tip 4, matou 2分 17秒");
    h.RunSeconds(3.1);
    // Four industries showed the dock marker; with three it must disappear and its countdown text
    // be cleared.
    Industries(3);
    screen->LoadStarData();
    screen->UIUpdateDay({});
    EXPECT_EQ(Markers(), "madui off, matou hidden ");
}

TEST_F(MainScreen, DayTickOnDay30SettlesTheMonthOnce) {
    HireAtWork();
    // Days count from 0 here, so 29 is day 30 of the month.
    StartGameAtDay(29);
    SetStamp(2, "10010101");
    PlayerManage::InitData();
    screen->UIUpdateDay({});
    // The first tick moves stamp 2 from 10010101 to 10010130, year, month and day. The second tick
    // on the same day must add no further wage entry.
    screen->UIUpdateDay({});
    EXPECT_EQ(Wages(), (std::vector<int32_t>{1}));
    EXPECT_EQ(std::string(PlayerManage::GetTimesave(2)->timevalue), "10010130");
}

}  // namespace
}  // namespace shell_test

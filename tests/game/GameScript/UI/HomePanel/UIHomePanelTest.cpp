// The house window, played by taps from the main screen's house button: browsing the levels with their
// needs, the upgrade to the next level whatever level is viewed, the review dialog, the top level, the
// presses that still arrive, and a window opened many times.
#include "GameScript/UI/HomePanel/UIHomePanel.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Common/DataBase/GameData/TablePlay/TablePlayData.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "Common/DataBase/GameDBManager.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/UIManager.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/game/ProgressFixture.h"
#include "tests/support/game/WindowDriver.h"

namespace shell_test {
namespace {

using window_test::Money;
using window_test::SetMoney;
using window_test::SetReputation;

std::string Red(std::string_view s) {
    return "<color=#aa0000>" + std::string(s) + "</color>";
}
std::string Green(std::string_view s) {
    return "<color=#007700>" + std::string(s) + "</color>";
}

class HouseWindow : public ProgressFixture {
  protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        sound = engine::GameObject::Create("Main Camera")->AddComponent<SoundManager>();
    }
    void TearDown() override {
        GameDBManager::Instance().StepFault = nullptr;
        ProgressFixture::TearDown();
    }

    // The house level as saved and loaded.
    static void SetHouse(int32_t level) {
        auto play = PlayerManage::GetPlayDb();
        play->fangzi = level;
        play->SaveData();
        PlayerManage::InitData();
        PlayerManage::GuideIs = false;
    }
    // The main screen's house button.
    void Open() {
        ASSERT_TRUE(
            w.Open([this] { EXPECT_TRUE(h.Tap("Canvas/UIMainPanel/downMode/homeBtn")) << h.TapMiss(); }));
    }
    bool Silhouette() const { return w.Get()->fzIcon->color() == engine::Color::black(); }
    std::string UiSound() const {
        return sound->uiSource->clip() ? sound->uiSource->clip()->name : std::string();
    }

    SoundManager* sound = nullptr;
    window_test::Window<UIHomePanel> w{h};
};

TEST_F(HouseWindow, LevelTwoViewingThreeWithTooLittleMoney) {
    SetHouse(2);
    SetMoney(5000);
    SetReputation(600);
    Open();
    EXPECT_EQ(w.Label("houseLv"), "土坯房 2级");
    EXPECT_EQ(w.Label("allLab"),
              "容纳人数：" + Red("4") + " \n奖励声望：" + Red("20") + "\n挂机时间：" + Red("30分 "));
    EXPECT_EQ(w.Label("desc"), "当前人数：0/4");
    EXPECT_EQ(w.Label("renObj/nongfu"), "雇农：0");
    EXPECT_EQ(w.Label("renObj/yahuan"), "丫鬟：0");
    EXPECT_EQ(w.Label("renObj/guanjia"), "管家：0");
    EXPECT_EQ(w.Label("renObj/huofu"), "");
    EXPECT_EQ(w.Label("lvupBtn/Text"), "现有");
    EXPECT_FALSE(w.Enabled("lvupBtn"));
    EXPECT_FALSE(w.Shown("needLab"));

    w.Tap("lvRBtn");
    EXPECT_EQ(w.Label("houseLv"), "青瓦房 3级");
    EXPECT_EQ(w.Label("allLab"), "容纳人数：" + Red("4") + " " + Green("+1") + "\n奖励声望：" + Red("50") +
                                     "\n挂机时间：" + Red("1小时 "));
    EXPECT_TRUE(w.Shown("needLab"));
    EXPECT_EQ(w.Label("needLab"), "8000/" + Red("5000") + "\n600/500");
    EXPECT_EQ(w.Label("lvupBtn/Text"), "升级");
    EXPECT_FALSE(w.Enabled("lvupBtn"));
    EXPECT_FALSE(Silhouette());

    // The money grows while the window is open: the needs follow it.
    PlayerManage::QianAdd(3000);
    EXPECT_EQ(w.Label("needLab"), "8000/8000\n600/500");
    EXPECT_TRUE(w.Enabled("lvupBtn"));

    w.Tap("lvLBtn");
    w.Tap("lvLBtn");
    EXPECT_EQ(w.Label("houseLv"), "茅草屋 1级");
    EXPECT_EQ(w.Label("lvupBtn/Text"), "旧宅");
    EXPECT_FALSE(w.Enabled("lvupBtn"));
    w.Tap("lvLBtn");  // 1 is the lowest
    EXPECT_EQ(w.Label("houseLv"), "茅草屋 1级");
}

TEST_F(HouseWindow, AViewOfFiveRaisesTheHouseToThreeWithItsReputation) {
    SetHouse(2);
    SetMoney(20000);
    SetReputation(600);
    const size_t ledger = TableZhangmuList::GetAllItems().size();
    Open();
    w.Tap("lvRBtn");
    EXPECT_TRUE(w.Enabled("lvupBtn"));
    w.Tap("lvRBtn");
    w.Tap("lvRBtn");
    EXPECT_EQ(w.Label("houseLv"), "四合院 5级");
    EXPECT_TRUE(Silhouette());
    EXPECT_FALSE(w.Shown("needLab"));
    EXPECT_EQ(w.Label("lvupBtn/Text"), "升级");
    EXPECT_TRUE(w.Enabled("lvupBtn"));  // as the view of 3 left it

    w.Tap("lvupBtn");
    EXPECT_EQ(PlayerManage::Fangzi, 3);
    EXPECT_EQ(PlayerManage::GetPlayDb()->fangzi, 3);
    EXPECT_EQ(Money(), 12000);
    EXPECT_EQ(PlayerManage::ShengwangGet(), 650);  // the level's 50
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::home), 1);
    EXPECT_EQ(UiSound(), "ui_homelv");
    EXPECT_EQ(Dialog(), "请对我们的游戏5星好评，还可免费领取50声望哦！|奖励|前往");
    EXPECT_EQ(TableZhangmuList::GetAllItems().size(), ledger);  // the house writes no ledger line
    EXPECT_EQ(w.Label("houseLv"), "四合院 5级");                // the view stays where it was
    EXPECT_TRUE(Silhouette());
    EXPECT_EQ(w.Label("allLab"), "容纳人数：" + Red("5") + " " + Green("+3") + "\n奖励声望：" + Red("150") +
                                     "\n挂机时间：" + Red("3小时 "));
}

TEST_F(HouseWindow, TheReviewIsOfferedAtThreeAndFiveOnly) {
    SetHouse(1);
    SetReputation(5000);
    SetMoney(200000);
    Open();
    std::string offered;
    for (int32_t to = 2; to <= 6; ++to) {
        w.Tap("lvRBtn");
        w.Tap("lvupBtn");
        ASSERT_EQ(PlayerManage::Fangzi, to);
        if (!Dialog().empty()) {
            offered += std::to_string(to);
            UIAlertPanel::Instance->OnDlgClose();
        }
    }
    EXPECT_EQ(offered, "35");
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::home), 5);
}

TEST_F(HouseWindow, NineIsTheTop) {
    SetHouse(9);
    SetMoney(1000000);
    SetReputation(50000);
    Open();
    EXPECT_EQ(w.Label("houseLv"), "园林府邸 9级");
    w.Tap("lvRBtn");
    EXPECT_EQ(w.Label("houseLv"), "园林府邸 9级");
    EXPECT_EQ(w.Label("lvupBtn/Text"), "现有");
    EXPECT_FALSE(w.Enabled("lvupBtn"));
    w.Get()->OnUpOkBtn();  // a press that still arrives: there is no tenth level
    EXPECT_EQ(PlayerManage::Fangzi, 9);
    EXPECT_EQ(Money(), 1000000);
    w.Tap("lvLBtn");
    EXPECT_EQ(w.Label("houseLv"), "员外府 8级");
    EXPECT_EQ(w.Label("lvupBtn/Text"), "旧宅");
}

TEST_F(HouseWindow, APressThatStillArrivesChecksTheMoneyAndTheReputation) {
    SetHouse(2);
    SetMoney(8000);
    SetReputation(500);
    Open();
    w.Tap("lvRBtn");
    ASSERT_TRUE(w.Enabled("lvupBtn"));
    // A month end takes money while the window stays open, without a redraw.
    SetMoney(7999);
    w.Tap("lvupBtn");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"所需金钱不足"});
    EXPECT_EQ(PlayerManage::Fangzi, 2);
    EXPECT_EQ(Money(), 7999);
    // The money is back, the reputation is not: nothing, without a word.
    SetMoney(8000);
    auto play = PlayerManage::GetPlayDb();
    play->shengwang = "+,499";
    play->SaveData();
    h.Step(1.1);  // the toast is gone
    w.Tap("lvupBtn");
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(PlayerManage::Fangzi, 2);
    EXPECT_EQ(Money(), 8000);
    EXPECT_EQ(Dialog(), "");
}

TEST_F(HouseWindow, ClosingHidesAndAPressActsOnceHoweverOftenItOpened) {
    SetHouse(2);
    SetMoney(100000);
    SetReputation(5000);
    for (int i = 0; i < 3; ++i) {
        Open();
        w.Tap("lvRBtn");
        w.Tap("bg/closeBtn");
        EXPECT_FALSE(w.Shown());
        EXPECT_NE(w.Find(), nullptr);  // hidden, not destroyed
    }
    Open();
    EXPECT_EQ(w.Label("houseLv"), "土坯房 2级");  // refilled at the opening: the current level
    w.Tap("lvRBtn");
    EXPECT_EQ(w.Label("houseLv"), "青瓦房 3级");  // one step per press
    w.Tap("lvupBtn");
    EXPECT_EQ(PlayerManage::Fangzi, 3);
    EXPECT_EQ(Money(), 92000);
    UIAlertPanel::Instance->OnDlgClose();  // the review dialog of level 3
    // Opened again while it is shown (a second way in): still one action per press.
    UIManager::Instance->OnHomePanel();
    h.RunFrames(1);
    w.Tap("lvRBtn");
    w.Tap("lvupBtn");
    EXPECT_EQ(PlayerManage::Fangzi, 4);
    EXPECT_EQ(Money(), 77000);
}

TEST_F(HouseWindow, AnUpgradeThatCannotBeSavedChangesNothing) {
    SetHouse(2);
    SetMoney(8000);
    SetReputation(500);
    Open();
    w.Tap("lvRBtn");
    // As the game manager has it: a rolled-back save reloads the player's values.
    auto reloaded = GameDBManager::OnCachesReloaded;
    GameDBManager::OnCachesReloaded = [] { PlayerManage::OnSaveReloaded(); };
    GameDBManager::Instance().StepFault = [](std::string_view sql) {
        return sql.find("COMMIT") != std::string_view::npos;
    };
    w.Tap("lvupBtn");
    GameDBManager::Instance().StepFault = nullptr;
    EXPECT_EQ(PlayerManage::Fangzi, 2);
    EXPECT_EQ(PlayerManage::GetPlayDb()->fangzi, 2);
    EXPECT_EQ(Money(), 8000);
    EXPECT_EQ(UIChengjiuManage::IngNum(ChengjiuId::home), 0);
    EXPECT_EQ(Dialog(), "");
    EXPECT_NE(UiSound(), "ui_homelv");
    GameDBManager::OnCachesReloaded = reloaded;
    CloseBox();  // the save's failure, told once
    // And the next press goes through.
    w.Tap("lvupBtn");
    EXPECT_EQ(PlayerManage::Fangzi, 3);
    EXPECT_EQ(Money(), 0);
}

}  // namespace
}  // namespace shell_test

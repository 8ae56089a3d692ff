// The reputation is kept as a number while it changes and its stored text ("+,120", "-,5") is written
// when the player row is written: what a later load reads is the last value, committed or not at all.
#include <gtest/gtest.h>

#include <string>

#include "Common/DataBase/GameDBManager.h"
#include "GameEngine/PlayerAction.h"
#include "GameScript/UI/PlayerManage.h"
#include "tests/support/game/ShellFixture.h"

namespace {

class ReputationText : public shell_test::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        PlayerManage::InitData();
    }
    void TearDown() override {
        GameDBManager::Instance().StepFault = nullptr;
        ShellFixture::TearDown();
    }
    // The text as a new load of the save reads it, and the value the game then has.
    std::pair<std::string, int32_t> Stored() {
        EXPECT_TRUE(GameDBManager::Instance().Init_Encrypt());
        std::string text = PlayerManage::GetPlayDb()->shengwang;
        return {text, PlayerManage::ShengwangGet()};
    }
};

}  // namespace

TEST_F(ReputationText, TheStoredTextIsTheLastValueWrittenOnceAndNothingOfARollback) {
    EXPECT_EQ(Stored(), (std::pair<std::string, int32_t>{"+,100", 100}));

    ASSERT_TRUE(PlayerAction::Apply([] {
        for (int i = 0; i < 10; ++i) PlayerManage::ShengwangAdd(5);
        PlayerManage::ShengwangAdd(-200);
        EXPECT_EQ(PlayerManage::ShengwangGet(), -50);
    }));
    EXPECT_EQ(Stored(), (std::pair<std::string, int32_t>{"-,50", -50}));

    PlayerManage::ShengwangAdd(70);  // outside a transaction: written at once
    EXPECT_EQ(Stored(), (std::pair<std::string, int32_t>{"+,20", 20}));

    GameDBManager::Instance().StepFault = [](std::string_view sql) {
        return sql.find("table_play") != std::string_view::npos;
    };
    EXPECT_FALSE(PlayerAction::Apply([] { PlayerManage::ShengwangAdd(1000); }));
    GameDBManager::Instance().StepFault = nullptr;
    EXPECT_EQ(PlayerManage::ShengwangGet(), 20);  // the caches came back from the save
    EXPECT_EQ(Stored(), (std::pair<std::string, int32_t>{"+,20", 20}));
}

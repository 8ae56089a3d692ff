// The coin sound of a money change: once for a transaction however many payments it books, none for a
// rolled-back one, at most once a frame.
#include <gtest/gtest.h>

#include <string>

#include "Common/DataBase/GameDBManager.h"
#include "GameEngine/PlayerAction.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/UI/PlayerManage.h"
#include "engine/core/GameObject.h"
#include "tests/support/game/ShellFixture.h"

namespace {

class CoinSound : public shell_test::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        PlayerManage::InitData();
        sound = engine::GameObject::Create("GameManage")->AddComponent<SoundManager>();
        h.Step(0);
    }
    void TearDown() override {
        GameDBManager::Instance().StepFault = nullptr;
        engine::Object::Destroy(sound->gameObject());
        h.Step(0);
        ShellFixture::TearDown();
    }
    std::string Played() const {
        auto* s = sound->uiSource.get();
        return s && s->clip() ? s->clip()->name : "";
    }
    void Quiet() { sound->uiSource->SetClip(nullptr); }

    SoundManager* sound = nullptr;
};

}  // namespace

TEST_F(CoinSound, OncePerTransactionNoneOnARollbackAndAtMostOnceAFrame) {
    // Many wages in one transaction: the sound comes once, after the commit.
    ASSERT_TRUE(PlayerAction::Apply([&] {
        for (int i = 0; i < 50; ++i) PlayerManage::QianAdd(-1);
        EXPECT_EQ(Played(), "") << "not before the commit";
    }));
    EXPECT_EQ(Played(), "ty_qian");

    // A payment that never reaches the save makes no sound.
    h.Step(0);
    Quiet();
    GameDBManager::Instance().StepFault = [](std::string_view sql) {
        return sql.find("table_play") != std::string_view::npos;
    };
    EXPECT_FALSE(PlayerAction::Apply([] { PlayerManage::QianAdd(-5); }));
    GameDBManager::Instance().StepFault = nullptr;
    EXPECT_EQ(Played(), "");

    // Outside a transaction: the first change of a frame sounds, a second one in that frame does not
    // cut off what played after it; the next frame's does.
    h.Step(0);
    PlayerManage::QianAdd(10);
    EXPECT_EQ(Played(), "ty_qian");
    sound->PlayBtnSound();
    PlayerManage::QianAdd(10);
    EXPECT_EQ(Played(), "ui_btn");
    h.Step(0);
    PlayerManage::QianAdd(10);
    EXPECT_EQ(Played(), "ty_qian");
}

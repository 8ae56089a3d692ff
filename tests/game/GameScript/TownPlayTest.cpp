// A new player's first harvest, played through the running game by taps on named objects: buy plot 2,
// build millet fields on it, produce, wait, harvest, and find the millet in the warehouse window.
#include <gtest/gtest.h>

#include "Common/DataBase/GameDBManager.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "GameScript/SceneScript/Juese/JueseAnim.h"
#include "GameScript/SceneScript/Juese/JueseControl.h"
#include "GameScript/UI/CangkuPanel/UICangkuPanel.h"
#include "GameScript/UserinfoManage.h"
#include "tests/support/game/TownFixture.h"

namespace town_test {
namespace {

using TownPlay = TownFixture;

TEST_F(TownPlay, BuyBuildProduceWaitHarvestAndSeeTheGoods) {
    // "开始" twice on a new save: the first load seeds the new game in its post-load step, the second
    // loads it (the town is built from it); the player skips the guide.
    GameManage::Instance->GameDataLoad(false);
    ASSERT_EQ(GameDBManager::Instance().LastLoadResult, GameDBLoadResult::Loaded);
    ASSERT_TRUE(GameManage::Instance->IsNewGameSeeded());
    ASSERT_EQ(UserinfoManage::NanduGet(), 2);
    GameManage::Instance->GameDataLoad(false);
    GameManage::Instance->InitGameData();
    PlayerManage::GuideIs = false;
    h.RunFrames(2);
    ASSERT_EQ(PlayerManage::Qian, 10000);
    const std::string alert = window_test::kAlert;
    const std::string overlay = kOverlay + "/";

    // Plot 2 is for sale: tap it and buy it.
    ASSERT_TRUE(h.Tap("SceneManage/ShengChan/1_sc_101")) << h.TapMiss();
    EXPECT_EQ(Dialog(), "是否花<color=#cc0000>500</color>铜钱购买此地||确定");
    ASSERT_TRUE(h.Tap(alert + "dlgMode/dlgBtn")) << h.TapMiss();
    EXPECT_EQ(Row(2)->tdlock, 2);
    EXPECT_EQ(PlayerManage::Qian, 9500);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"恭喜您，又购买了一块农田"});

    // Owned and empty: the list of industries; build millet fields.
    ASSERT_TRUE(h.Tap("SceneManage/ShengChan/1_sc_101")) << h.TapMiss();
    ASSERT_TRUE(h.Tap(overlay + "BuildSel/Scroll View/Viewport/Content/102/btn")) << h.TapMiss();
    EXPECT_EQ(Box(), "建造粟田成功!||确定");
    ASSERT_TRUE(h.Tap(alert + "tipsBtnMode/tbbtn")) << h.TapMiss();
    EXPECT_EQ(PlayerManage::Qian, 9200);

    // The new fields: tap them, then produce.
    ASSERT_TRUE(h.Tap("SceneManage/ShengChan/1_sc_102")) << h.TapMiss();
    EXPECT_EQ(h.LabelText(overlay + "bgoodObj/btn01/Text"), "粟");
    ASSERT_TRUE(h.Tap(overlay + "bgoodObj/btn01")) << h.TapMiss();
    EXPECT_EQ(Row(2)->state, 1);
    EXPECT_TRUE(Shown(Plot(2).ingObj));

    // A minute later they are ready; a tap harvests.
    h.RunSeconds(30);
    EXPECT_EQ(Row(2)->state, 1);
    h.RunSeconds(31);
    EXPECT_EQ(Row(2)->state, 2);
    EXPECT_TRUE(Shown(Plot(2).finObj));
    ASSERT_TRUE(h.Tap("SceneManage/ShengChan/1_sc_102")) << h.TapMiss();
    EXPECT_EQ(Row(2)->state, 0);
    EXPECT_EQ(Floats(), std::vector<std::string>{"+1 粟"});

    // The warehouse window shows the millet.
    UIManager::Instance->OnCangkuPanel(cangkuType::def);
    h.RunFrames(1);
    const std::string cell = "CanvasTop/UICangkuPanel/WzMode/Scroll View/Viewport/Content/1111";
    ASSERT_NE(h.Find(cell), nullptr);
    EXPECT_EQ(h.LabelText(cell + "/countLab"), "1");
    EXPECT_EQ(h.LabelText("CanvasTop/UICangkuPanel/numLab"), "仓库容量：1/40");
    ASSERT_TRUE(h.Tap(cell)) << h.TapMiss();
    EXPECT_EQ(h.LabelText("CanvasTop/UICangkuPanel/infoObj/iName"), "粟");
}

// The character dressed by taps: a hat and clothes from the store in the backpack, put on through the
// portrait's window; the figure in the town wears both, and the next load of the save dresses it alike.
TEST_F(TownPlay, PutOnAHatAndClothesAndTheFigureKeepsThemAcrossALoad) {
    GameManage::Instance->GameDataLoad(false);
    GameManage::Instance->GameDataLoad(false);
    GameManage::Instance->InitGameData();
    PlayerManage::GuideIs = false;
    h.RunFrames(2);
    UICangkuManage::GoodAdd(11005, 1, false);
    UICangkuManage::GoodAdd(81004, 1, false);
    auto rowOf = [](int32_t goodid) {
        for (const auto& row : TableCangkuList::GetAllItems())
            if (row->goodid == goodid) return std::to_string(row->id);
        return std::string();
    };
    const std::string w = "Canvas/UIJuesePanel/";
    const std::string bag = w + "cangkuMode/Scroll View/Viewport/Content/ck";
    ASSERT_TRUE(h.Tap("Canvas/UIMainPanel/topMode/touxiang")) << h.TapMiss();
    h.RunFrames(1);
    ASSERT_TRUE(h.Tap(w + "zbMode/zbMaozi/bg")) << h.TapMiss();
    h.RunFrames(1);
    ASSERT_TRUE(h.Tap(bag + rowOf(11005))) << h.TapMiss();
    h.RunFrames(1);
    ASSERT_TRUE(h.Tap(w + "zbMode/zbYifu/bg")) << h.TapMiss();
    h.RunFrames(1);
    ASSERT_TRUE(h.Tap(bag + rowOf(81004))) << h.TapMiss();
    h.RunFrames(1);
    EXPECT_EQ(h.LabelText(w + "zbMode/zbMaozi/nameLab"), "乌纱帽");
    EXPECT_EQ(h.LabelText(w + "zbMode/zbYifu/nameLab"), "绸缎长袍");
    ASSERT_TRUE(h.Tap(w + "bg/closeBtn")) << h.TapMiss();
    h.RunFrames(1);
    EXPECT_FALSE(h.Find("Canvas/UIJuesePanel")->activeSelf());

    JueseControl& fig = *JueseControl::Instance;
    auto worn = [&] {
        engine::SpriteRenderer* hat = fig.Anim()->zbMaozi;
        return (hat->gameObject()->activeSelf() && hat->sprite() ? hat->sprite()->name : std::string("-")) +
               "|" + fig.srBody->GetLabel() + "|" + fig.srWaitao->GetLabel();
    };
    EXPECT_EQ(worn(), "11005|81004|81004");
    // Undressed as a new start finds it, then the save loaded again: dressed the same.
    fig.Anim()->ResetZb(1);
    fig.ChangeYifuType(0);
    ASSERT_EQ(worn(), "-|81001|81001");
    GameManage::Instance->GameDataLoad(false);
    h.RunFrames(1);
    EXPECT_EQ(worn(), "11005|81004|81004");
}

}  // namespace
}  // namespace town_test

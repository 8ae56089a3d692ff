#include <gtest/gtest.h>

#include <string>

#include "Common/DataBase/GameData/TableGuide/TableGuideList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"
#include "GameEngine/SoundManager.h"
#include "tests/support/game/WindowFixture.h"

namespace window_test {
namespace {

class Guide : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        sound = engine::GameObject::Create("Sound")->AddComponent<SoundManager>();
        StartGameAtDay(3);
        ASSERT_TRUE(PlayerManage::GuideIs);  // a new game runs the guide
    }
    GuidePanel& guide() { return *GuidePanel::Instance; }
    bool FrameShown() const { return h.Find(kGuide + "maskbig")->activeInHierarchy(); }
    // The step the frame offers, by its tip, or "" while the frame is hidden.
    std::string Offered() const { return FrameShown() ? h.LabelText(kGuide + "maskbig/tipLab") : ""; }
    // Whether the guide's sound played since the last call.
    bool Locked() {
        bool played = sound->uiSource->isPlaying() && sound->uiSource->clip()->name == "ui_lock";
        sound->uiSource->Stop();
        return played;
    }

    SoundManager* sound = nullptr;
};

TEST_F(Guide, StepsFollowTheirChainAndAClosedMessageBoxIsStepFive) {
    guide().ShowGuide(GuideType::shoucheng);
    EXPECT_EQ(Offered(), "荒草长好了，点击田地收割草料");
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(h.Find(kGuide + "skipBtn")->activeInHierarchy());
    engine::Vector3 at = h.Find(kGuide + "maskbig")->transform()->localPosition();
    EXPECT_EQ(at.x, 0);  // base_guide's width and height of step 2
    EXPECT_EQ(at.y, 150);

    guide().FinshGuide(2, 2);  // the plot is harvested: step 3 follows step 2
    EXPECT_EQ(Offered(), "点击旁边这块荒地，把它买下来");
    guide().FinshGuide(3, 4);  // a plot is bought: step 4's next is 5, which needs 3
    EXPECT_EQ(Offered(), "点击新买的田地，兴建产业");
    UIAlertPanel::Instance->ShowTipsBtn("建造成功", "", "确定");
    EXPECT_TRUE(h.Tap(kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
    EXPECT_TRUE(guide().IsFinsh(5));
    EXPECT_EQ(Offered(), "点击粟田，准备播种");  // step 7's next, 8, needs 5
    guide().FinshGuide(8, 10);
    EXPECT_EQ(Offered(), "点击正在生产的田地，雇一名雇农来照看");
    Locked();
    guide().FinshGuide(10, 0);
    EXPECT_EQ(Offered(), "");
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(h.Find(kGuide + "skipBtn")->activeInHierarchy());
}

TEST_F(Guide, DoneStepsAndStepsWhosePrerequisiteIsOpenShowNothing) {
    guide().ShowGuide(GuideType::chanye);  // needs step 3
    EXPECT_EQ(Offered(), "");
    EXPECT_TRUE(Locked());  // the sound plays all the same
    EXPECT_FALSE(guide().IsFinshGuide(5));
    guide().FinshGuide(3, 0);
    EXPECT_TRUE(guide().IsFinshGuide(5));
    guide().FinshGuide(5, 0);
    EXPECT_FALSE(guide().IsFinshGuide(5));
    guide().ShowGuide(GuideType::chanye);
    EXPECT_EQ(Offered(), "");
    EXPECT_FALSE(Locked());  // a done step is silent

    // A step without a base_guide row offers nothing and creates nothing.
    guide().ShowGuide(11);
    EXPECT_EQ(Offered(), "");
    EXPECT_FALSE(Locked());
    EXPECT_EQ(TableGuideList::GetItemById(11), nullptr);
    EXPECT_EQ(GuidePanel::GetNextId(11), 0);
    EXPECT_EQ(GuidePanel::GetNextId(7), 8);
}

TEST_F(Guide, RowLookupsCreateWhatTheySay) {
    EXPECT_EQ(TableGuideList::GetItemById(0), nullptr);
    EXPECT_TRUE(guide().IsNeedFin(2));  // nedfin 0: row 0 is made all the same
    ASSERT_NE(TableGuideList::GetItemById(0), nullptr);
    EXPECT_FALSE(GuidePanel::IsFinishId(6));
    EXPECT_EQ(TableGuideList::GetItemById(6), nullptr);
    EXPECT_FALSE(guide().IsFinsh(6));
    ASSERT_NE(TableGuideList::GetItemById(6), nullptr);
    EXPECT_EQ(GuidePanel::GetGuideDb(6)->state, 0);
}

TEST_F(Guide, SkipEndsTheWholeGuideAndResetOffersEveryStepAgain) {
    guide().ShowGuide(GuideType::shoucheng);
    EXPECT_TRUE(h.Tap(kGuide + "skipBtn")) << h.TapMiss();
    EXPECT_FALSE(PlayerManage::GuideIs);
    EXPECT_EQ(Toasts(h), std::vector<std::string>{"完成新手引导"});
    EXPECT_EQ(Offered(), "");
    EXPECT_TRUE(GuidePanel::IsFinishId(999));

    guide().FinshGuide(2, 0);
    GuidePanel::ReGuideData();
    EXPECT_TRUE(TableGuideList::GetAllItems().empty());
    EXPECT_EQ(PlayerManage::GuideCreat()->state, 0);  // the whole-guide row comes back not done
    guide().ShowGuide(GuideType::shoucheng);
    EXPECT_EQ(Offered(), "荒草长好了，点击田地收割草料");
}

// The frame and its tip show where to tap; the tap itself goes to what lies under them.
TEST_F(Guide, TheFrameTakesNoTaps) {
    auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    cam->orthographicSize = 6.4f;  // 100 screen pixels to the unit
    cam->transform()->SetLocalPosition({0, 0, -10});
    engine::GameObject* plot = engine::GameObject::Create("Plot");
    plot->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
    plot->transform()->SetLocalPosition({0.6f, 0.4f, 0});  // under step 2's frame at (60, 40)
    guide().ShowGuide(GuideType::shoucheng);
    h.RunFrames(1);
    EXPECT_TRUE(h.Tap("Plot")) << h.TapMiss();
    plot->transform()->SetLocalPosition({0.6f, -1.38f, 0});  // under its tip
    EXPECT_TRUE(h.Tap("Plot")) << h.TapMiss();
}

}  // namespace
}  // namespace window_test

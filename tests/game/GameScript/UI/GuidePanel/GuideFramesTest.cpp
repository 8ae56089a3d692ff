// The guide's frames in the running town: each step's frame lies over the thing its tip asks the
// player to tap, at the start camera (and with the plot overlay or the labour window open for their
// steps), and a new player who taps where each frame points goes from the grass to the first millet.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Common/DataBase/ConfigData/BaseGuide/BaseGuideList.h"
#include "Common/DataBase/GameData/TableGuide/TableGuideList.h"
#include "GameScript/SceneScript/Shengchan/ShengchanWakuang.h"
#include "GameScript/UI/GuidePanel/GuidePanel.h"
#include "GameScript/UI/LaoliPanel/LaoliManage.h"
#include "GameScript/UI/LaoliPanel/UILaoliPanel.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/game/TownFixture.h"

namespace town_test {
namespace {

const std::string kFrame = window_test::kGuide + "maskbig";
const std::string kPlots = "SceneManage/ShengChan/";
const std::string kOverlayGroup = "Canvas/UIShengchanPanel/bgoodObj/";
const std::string kLabour = "Canvas/UILaoliPanel/";

class GuideFrames : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        ASSERT_TRUE(GuidePanel::Instance);
        ShengchanManage::CreatShengchanData();
        PlayerManage::InitData();
        ASSERT_TRUE(PlayerManage::GuideIs);  // a new game runs the guide
        Reload();
    }
    bool FrameShown() const {
        engine::GameObject* f = h.Find(kFrame);
        return f && f->activeInHierarchy();
    }
    std::string Tip() const { return FrameShown() ? h.LabelText(kFrame + "/tipLab") : ""; }
    engine::Rect FrameRect() const {
        engine::EventSystem::LayoutPass();
        return static_cast<engine::RectTransform*>(h.Find(kFrame)->transform())->WorldRect();
    }
    engine::Vector2 FrameMiddle() const {
        engine::Rect r = FrameRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // The middle of an interface element's rectangle or of a scene object's collider, on screen.
    engine::Vector2 Middle(const std::string& path) const {
        engine::GameObject* go = h.Find(path);
        if (!go) return {-1, -1};
        engine::EventSystem::LayoutPass();
        if (auto* rt = dynamic_cast<engine::RectTransform*>(go->transform())) {
            engine::Rect r = rt->WorldRect();
            return {r.x + r.width / 2, r.y + r.height / 2};
        }
        auto* col = go->GetComponent<engine::Collider2D>();
        if (!col) return {-1, -1};
        engine::Rect b = col->WorldBounds();
        engine::Vector3 s =
            engine::Camera::main()->WorldToScreenPoint({b.x + b.width / 2, b.y + b.height / 2, 0});
        return {s.x, s.y};
    }
    // "" when the frame covers the object at path: its middle lies inside the frame and a tap at the
    // frame's middle reaches it; otherwise what is wrong.
    std::string Covers(const std::string& path) const {
        if (!FrameShown()) return "no frame";
        engine::GameObject* target = h.Find(path);
        if (!target || !target->activeInHierarchy()) return path + " is not shown";
        const engine::Rect f = FrameRect();
        const engine::Vector2 m = Middle(path);
        std::string why;
        if (m.x < f.x || m.x > f.x + f.width || m.y < f.y || m.y > f.y + f.height)
            why += "its middle (" + std::to_string(m.x - 360) + ", " + std::to_string(m.y - 640) +
                   ") lies outside the frame at (" + std::to_string(f.x + f.width / 2 - 360) + ", " +
                   std::to_string(f.y + f.height / 2 - 640) + "); ";
        engine::GameObject* taker = h.TakerAt(FrameMiddle());
        if (!taker || !taker->IsChildOf(target))
            why += "a tap on the frame reaches " + testsupport::TestHarness::PathText(taker);
        return why;
    }
    // Every step done but this one, so that it shows whatever its prerequisite.
    static void OnlyOpen(int32_t step) {
        for (const auto& base : BaseGuideList::GetAllItems()) {
            auto row = GuidePanel::GetGuideDb(base->id);
            row->state = base->id == step ? 0 : 1;
            row->SaveData();
        }
    }
};

TEST_F(GuideFrames, EachStepsFrameCoversWhatItsTipAsksToTap) {
    struct Step {
        int32_t step;
        std::function<void()> setup;
        std::string target;
    };
    auto* alert = UIAlertPanel::Instance.get();
    const Step steps[] = {
        {1, [&] {}, "SceneManage/ShenChan_Kuang"},
        {2,
         [&] {
             SetPlot(1, 101, 2);
             Reload();
         },
         kPlots + "0_sc_101"},
        {3, [&] {}, kPlots + "1_sc_101"},
        {4, [&] { alert->ShowDlg("是否花500铜钱购买此地", AlertDlgType::TiandiAdd, "", "确定"); },
         window_test::kAlert + "dlgMode/dlgBtn"},
        {5,
         [&] {
             alert->OnDlgClose();
             SetPlot(2, 0);
             Reload();
         },
         kPlots + "1_sc_101"},
        {6,
         [&] {
             UIShengchanPanel::Instance->OnBuildSel(2);
             h.RunFrames(1);
         },
         "Canvas/UIShengchanPanel/BuildSel/Scroll View/Viewport/Content/102/btn"},
        {7,
         [&] {
             UIShengchanPanel::Instance->OnBsCloseBtn();
             alert->ShowTipsBtn("建造粟田成功!", "", "确定");
         },
         window_test::kAlert + "tipsBtnMode/tbbtn"},
        {8,
         [&] {
             alert->OnTbBtn();
             SetPlot(2, 102);
             Reload();
         },
         kPlots + "1_sc_102"},
        {9, [&] { TapWorld(Plot(2).transform()->position()); }, kOverlayGroup + "btn01"},
        {10,
         [&] {
             UIShengchanPanel::Instance->OnbgCloseBtn();
             SetPlot(2, 102, 1);
             Reload();
         },
         kPlots + "1_sc_102"},
        {12, [&] { TapWorld(Plot(2).transform()->position()); }, kOverlayGroup + "renBtn"},
        {13,
         [&] {
             UIShengchanPanel::Instance->OnRenBtn();
             h.RunFrames(1);
         },
         kLabour + "Scroll View/Viewport/Content/item_901/zhaoBtn"},
        {14, [&] { UILaoliPanel::Instance->OnItemZhaoBtn(901); }, kLabour + "qiyueMode/qyBtn"},
        {15, [&] { UILaoliPanel::Instance->OnQyBtn(); }, kLabour + "qiyueMode/qyClose"},
        {16, [&] { UILaoliPanel::Instance->OnQyClose(); }, kLabour + "tabObj/tab_hav"},
        {17,
         [&] {
             UILaoliPanel::Instance->OnTabhav(true);
             h.RunFrames(1);
         },
         kLabour + "Scroll View/Viewport/Content/item_901/workBtn"},
    };
    for (const Step& s : steps) {
        s.setup();
        OnlyOpen(s.step);
        GuidePanel::Instance->ShowGuide(s.step);
        h.RunFrames(1);
        EXPECT_EQ(Covers(s.target), "") << "step " << s.step << " \"" << Tip() << "\": " << s.target;
    }
}

TEST_F(GuideFrames, ANewPlayerTappingWhereEachFramePointsReachesTheFirstMilletHarvest) {
    // The first frame points at the mine: a burst of taps there pays and hands over to the grass.
    ASSERT_EQ(Tip(), std::string(BaseGuideList::GetItemById(1)->desc));
    ShengchanWakuang& mine = *ShengchanWakuang::Instance;
    for (int tap = 0; tap < 6; ++tap) {
        for (int f = 0; f < 60 && !(mine.isOn && mine.isClick); ++f) h.RunFrames(1);
        h.TapAt(FrameMiddle());
        h.RunFrames(1);
    }
    for (int f = 0; f < 600 && GuidePanel::Instance->ShownStep() == 1; ++f) h.RunFrames(1);
    // The grass on plot 1 grows by itself; its frame is up when it is ready.
    for (int i = 0; i < 600 && Plot(1).isState != 2; ++i) Seconds(1);
    const int32_t chain[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17};
    for (int32_t step : chain) {
        ASSERT_EQ(Tip(), std::string(BaseGuideList::GetItemById(step)->desc)) << "before step " << step;
        h.TapAt(FrameMiddle());
        h.RunFrames(1);
        if (step == 2) {
            EXPECT_EQ(UICangkuManage::GoodNum(1100), 1);  // the grass harvested
        }
    }
    // The hired hand works the millet and the guide is over.
    EXPECT_FALSE(PlayerManage::GuideIs);
    EXPECT_FALSE(FrameShown());
    EXPECT_EQ(Row(2)->tdlock, 2);
    EXPECT_EQ(Row(2)->type, 102);
    EXPECT_EQ(Row(2)->state, 1);
    EXPECT_EQ(LaoliManage::WorkPos(901), 2);
    EXPECT_EQ(Row(3)->tdlock, 0);  // nothing else bought
    EXPECT_EQ(PlayerManage::Tiandi, 2);
    for (int i = 0; i < 120 && UICangkuManage::GoodNum(1111) == 0; ++i) Seconds(1);
    EXPECT_EQ(UICangkuManage::GoodNum(1111), 1);  // the first millet
}

}  // namespace
}  // namespace town_test

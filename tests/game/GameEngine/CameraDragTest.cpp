#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "GameEngine/GameManage.h"
#include "GameScript/SceneScript/Shengchan/JianzhuItem.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "tests/support/game/ShellFixture.h"
#include "tests/support/Harness.h"

namespace {

class CameraDrag : public shell_test::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        h.backend().SetScreenSize(720, 1280);  // window pixels are the canvas's
        gm = engine::GameObject::Create("Main Camera")->AddComponent<GameManage>();
        gm->transform()->SetLocalPosition({0, 0, -10});
        PlayerManage::GuideIs = false;
        // The town's buildings with one slot, whose tap is wired when the slots are drawn.
        engine::GameObject* town = engine::GameObject::Create("JianzhuMode");
        engine::GameObject* slots = engine::GameObject::Create("OtherMode", town);
        slot = engine::GameObject::Create("801", slots)->AddComponent<JianzhuItem>();
        slot->jianzhuId = 801;
        town->AddComponent<JianzhuManage>();
    }

    void Pointer(engine::PointerEvent::Kind kind, engine::Vector2 at) {
        h.engine().PushEvent(engine::PointerEvent{kind, at, 0});
        h.Step(1.0 / 60);
    }
    // A press at `from`, `frames` moves by `step` each, and the release.
    void Drag(engine::Vector2 from, engine::Vector2 step, int frames) {
        Pointer(engine::PointerEvent::Kind::Down, from);
        engine::Vector2 at = from;
        for (int i = 0; i < frames; ++i) {
            at = at + step;
            Pointer(engine::PointerEvent::Kind::Move, at);
        }
        Pointer(engine::PointerEvent::Kind::Up, at);
    }
    engine::Vector3 Pos() const { return gm->transform()->localPosition(); }

    GameManage* gm = nullptr;
    JianzhuItem* slot = nullptr;
};

TEST_F(CameraDrag, MovesAgainstTheFingerAndStaysInBounds) {
    ASSERT_FALSE(slot->eventjz);
    Drag({300, 600}, {-60, 0}, 3);  // 3 frames of 60 px at 1/60 s: 3 * 60 / 60 * 0.2 = 0.6 units right
    EXPECT_NEAR(Pos().x, 0.6f, 1e-4);
    EXPECT_TRUE(slot->eventjz);  // the slots and their overlays are drawn again when the touch ends

    const engine::Vector2 steps[] = {{-600, 0}, {600, 0}, {0, 600}, {0, -600}, {-600, -600}};
    for (engine::Vector2 step : steps) {
        Drag({300, 600}, step, 30);
        EXPECT_GE(Pos().x, gm->CamMovePosMin.x);
        EXPECT_LE(Pos().x, gm->CamMovePosMax.x);
        EXPECT_EQ(Pos().y, 0);
        EXPECT_EQ(Pos().z, -10);
    }
    Drag({300, 600}, {-600, 0}, 30);
    EXPECT_EQ(Pos().x, gm->CamMovePosMax.x);
    Drag({300, 600}, {600, 0}, 60);
    EXPECT_EQ(Pos().x, gm->CamMovePosMin.x);
}

TEST_F(CameraDrag, TheSameDragInCanvasPixelsMovesAlikeInEveryWindowSize) {
    // Three frames of 60 canvas pixels each: 0.6 units whatever the window's size.
    const std::pair<float, float> windows[] = {{720, 1280}, {405, 720}, {1080, 1920}, {600, 1280}};
    for (auto [w, hgt] : windows) {
        h.backend().SetScreenSize(static_cast<int>(w), static_cast<int>(hgt));
        gm->transform()->SetLocalPosition({0, 0, -10});
        const float fit = std::min(w / 720, hgt / 1280);
        Drag({w / 2, hgt / 2}, {-60 * fit, 0}, 3);
        EXPECT_NEAR(Pos().x, 0.6f, 1e-4) << w << "x" << hgt;
    }
}

TEST_F(CameraDrag, NoMoveForADragThatBeganOnTheInterface) {
    h.backend().SetScreenSize(720, 1280);
    auto* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    h.Step(1.0 / 60);  // the canvas takes the screen's size
    auto* bar = engine::GameObject::Create<engine::RectTransform>("Bar", canvas);
    bar->AddComponent<engine::Image>();
    auto* rect = bar->GetComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetSizeDelta({0, 200});  // a strip along the bottom of the screen
    h.Step(1.0 / 60);
    Drag({300, 100}, {-60, 60}, 10);  // from the strip up into the town
    EXPECT_EQ(Pos().x, 0);
    Drag({300, 600}, {-60, 0}, 3);  // the same drag from the town moves it
    EXPECT_GT(Pos().x, 0);
}

TEST_F(CameraDrag, NoMoveWhileTheGuideRunsOrForATap) {
    PlayerManage::GuideIs = true;
    Drag({300, 600}, {-60, 0}, 5);
    EXPECT_EQ(Pos().x, 0);
    PlayerManage::GuideIs = false;
    Drag({300, 600}, {0.2f, 0}, 2);  // moved less than 1: a tap
    EXPECT_EQ(Pos().x, 0);
}

}  // namespace

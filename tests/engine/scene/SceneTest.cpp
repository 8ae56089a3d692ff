#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    std::string dieOn;  // destroys its object on entering an area of this tag
    void OnTriggerEnter2D(const std::string& tag) override {
        log->push_back(name() + "+" + tag);
        if (tag == dieOn) Object::Destroy(gameObject());
    }
    void OnTriggerExit2D(const std::string& tag) override { log->push_back(name() + "-" + tag); }
    void OnMouseDown() override { log->push_back(name() + " down"); }
    void OnMouseUp() override { log->push_back(name() + " up"); }
};

class SceneFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        h.backend().SetScreenSize(720, 1280);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->AddComponent<Camera>()->orthographicSize = 6.4f;  // 100 pixels per unit
    }
    GameObject* Area(const char* name, const char* tag, Vector3 pos, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        go->transform()->SetPosition(pos);
        go->AddComponent<BoxCollider2D>()->isTrigger = trigger;
        go->AddComponent<Recorder>()->log = &log;
        return go;
    }
    testsupport::TestHarness h;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(SceneFixture, CameraMapsWorldAndScreen) {
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    Vector3 s = cam->WorldToScreenPoint({1, 2, 0});
    EXPECT_FLOAT_EQ(s.x, 460);
    EXPECT_FLOAT_EQ(s.y, 840);
    cam->transform()->SetPosition({3, 0, -10});
    Vector3 w = cam->ScreenToWorldPoint({360, 640, 0});
    EXPECT_FLOAT_EQ(w.x, 3);
    EXPECT_FLOAT_EQ(w.y, 0);
}

TEST_F(SceneFixture, TriggerEnterAndExitAlsoWhenASideGoes) {
    Area("plot", "tiandi", {0, 0, 0}, true);
    GameObject* boar = Area("boar", "monster", {5, 0, 0}, false);
    GameObject* boar2 = Area("boar2", "monster", {-5, 0, 0}, false);
    h.RunFrames(1);
    EXPECT_TRUE(log.empty());
    boar->transform()->SetPosition({0.5f, 0, 0});
    boar2->transform()->SetPosition({-0.5f, 0, 0});
    h.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"plot+monster", "boar+tiandi", "plot+monster", "boar2+tiandi"}));
    log.clear();
    h.RunFrames(1);
    EXPECT_TRUE(log.empty());  // staying inside sends nothing
    Object::Destroy(boar);
    boar2->SetActive(false);
    h.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"plot-monster", "boar-tiandi", "plot-monster", "boar2-tiandi"}));
}

// A boar that reaches the path's end removes itself from its enter handler, over a plot: the plot
// still learns that a "monster" left.
TEST_F(SceneFixture, ExitKeepsTheTagOfASideDestroyedInItsEnterHandler) {
    Area("plot", "tiandi", {0, 0, 0}, true);
    Area("end", "del", {0.9f, 0, 0}, true);
    GameObject* boar = Area("boar", "monster", {5, 0, 0}, false);
    boar->GetComponent<Recorder>()->dieOn = "del";
    h.RunFrames(1);
    boar->transform()->SetPosition({0.5f, 0, 0});
    h.RunFrames(2);
    EXPECT_NE(std::find(log.begin(), log.end(), "plot-monster"), log.end()) << ::testing::PrintToString(log);
    EXPECT_NE(std::find(log.begin(), log.end(), "end-monster"), log.end()) << ::testing::PrintToString(log);
}

TEST_F(SceneFixture, ReleaseGoesToThePressedObject) {
    Area("mine", "Untagged", {0, 0, 0}, true);
    Area("house", "Untagged", {2, 0, 0}, false);
    h.RunFrames(1);
    h.engine().PushEvent(PointerEvent{PointerEvent::Kind::Down, {360, 640}, 0});
    h.engine().PushEvent(PointerEvent{PointerEvent::Kind::Move, {560, 640}, 0});
    h.engine().PushEvent(PointerEvent{PointerEvent::Kind::Up, {560, 640}, 0});
    h.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"mine down", "mine up"}));
}

// A box over the scene takes the presses that begin on it, and a press that begins in the frame the
// box's button closed it (a quick second tap queued behind the first) is not the scene's either.
TEST_F(SceneFixture, PressesOnABoxOrInTheFrameItClosedNeverReachTheScene) {
    Area("plot", "Untagged", {0, 0, 0}, false);
    GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* box = GameObject::Create<RectTransform>("box");
    box->transform()->SetParent(canvas->transform(), false);
    static_cast<RectTransform*>(box->transform())->SetSizeDelta({300, 200});
    box->AddComponent<Image>();
    int clicks = 0;
    box->AddComponent<Button>()->onClick.AddListener([&] {
        ++clicks;
        box->SetActive(false);
    });
    h.RunFrames(1);
    auto push = [this](PointerEvent::Kind k) { h.engine().PushEvent(PointerEvent{k, {360, 640}, 0}); };

    push(PointerEvent::Kind::Down);  // on the box, over the plot
    h.RunFrames(1);
    push(PointerEvent::Kind::Up);
    push(PointerEvent::Kind::Down);  // the second tap of a quick double tap, in the same frame
    h.RunFrames(1);
    push(PointerEvent::Kind::Up);
    h.RunFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);

    push(PointerEvent::Kind::Down);  // a later tap: the box is gone, the plot is tapped
    h.RunFrames(1);
    push(PointerEvent::Kind::Up);
    h.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"plot down", "plot up"}));
}

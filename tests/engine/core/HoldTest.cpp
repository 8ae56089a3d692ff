// An engine that holds everything but a few objects: what lies under them runs and takes taps, the rest
// stands still (no hooks, no routines, no taps) while the clocks, destroys and app events go on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

class Ticker : public Component {
  public:
    int updates = 0, resumed = 0;
    std::vector<bool> pauses;
    bool quit = false;
    void Start() override { StartCoroutine(Every()); }
    void Update() override { ++updates; }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { quit = true; }

  private:
    Routine Every() {
        for (;;) {
            co_await WaitForSeconds(0.5f);
            ++resumed;
        }
    }
};

class Hold : public ::testing::Test {
  protected:
    void SetUp() override {
        h.backend().SetScreenSize(720, 1280);
        GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        h.RunFrames(1);  // the canvas fits the screen before elements are placed on it
        town = GameObject::Create("Town");
        kept = Button("Kept", canvas, 200);
        held = Button("Held", canvas, 600);
        // A held cover over part of the kept button: a press on it goes nowhere.
        cover = Button("Cover", canvas, 200, 100);
        townTicker = town->AddComponent<Ticker>();
        keptTicker = kept->AddComponent<Ticker>();
        h.RunFrames(2);
    }
    GameObject* Button(const char* name, GameObject* parent, float y, float width = 300) {
        GameObject* go = GameObject::Create<RectTransform>(name, parent);
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetSizeDelta({width, 100});
        rt->SetPosition({360, y, 0});
        go->AddComponent<Image>();
        go->AddComponent<engine::Button>()->onClick.AddListener([this, name] { clicks.push_back(name); });
        return go;
    }

    testsupport::TestHarness h;
    GameObject *town = nullptr, *kept = nullptr, *held = nullptr, *cover = nullptr;
    Ticker *townTicker = nullptr, *keptTicker = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(Hold, OnlyTheKeptObjectsRunAndTakeTaps) {
    auto* field = GameObject::Create<RectTransform>("Field", held->parent())->AddComponent<InputField>();
    field->ActivateInputField();
    h.engine().HoldAllBut({kept});
    EXPECT_TRUE(h.engine().Runs(kept));
    EXPECT_FALSE(h.engine().Runs(town));
    const int townUpdates = townTicker->updates, keptUpdates = keptTicker->updates;
    const float before = Time::time();
    h.RunSeconds(2);
    EXPECT_GE(Time::time() - before, 2.0f);  // the clocks go on
    EXPECT_EQ(townTicker->updates, townUpdates);
    EXPECT_EQ(townTicker->resumed, 0);
    EXPECT_GT(keptTicker->updates, keptUpdates);
    EXPECT_GE(keptTicker->resumed, 3);
    // Something made under a kept object after the hold runs too.
    auto* late = GameObject::Create("Late", kept)->AddComponent<Ticker>();
    h.RunFrames(2);
    EXPECT_GT(late->updates, 0);

    h.Pause();
    h.RunFrames(1);
    h.Resume();
    h.RunFrames(1);
    EXPECT_TRUE(townTicker->pauses.empty());
    EXPECT_EQ(keptTicker->pauses, (std::vector<bool>{true, false}));

    h.engine().PushEvent(TextInputEvent{"abc"});  // into the held field focused before the hold
    h.RunFrames(1);
    EXPECT_EQ(field->text(), "");
    h.TapAt({250, 200});  // the kept button beside the cover
    h.TapAt({360, 600});  // held
    h.TapAt({360, 200});  // the held cover over the kept button
    EXPECT_EQ(clicks, (std::vector<std::string>{"Kept"}));

    h.Quit();
    h.RunFrames(1);
    EXPECT_FALSE(townTicker->quit);
    EXPECT_TRUE(keptTicker->quit);
}

}  // namespace

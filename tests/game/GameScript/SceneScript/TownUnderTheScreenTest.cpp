// The town under the main screen's fixed parts (the top bar, the strips and buttons of the bottom bar,
// the icon columns at the sides): what of the screen covers the town takes the taps on it, and no
// building slot, fixed building or sign is stuck under them: moving the camera within its bounds
// brings the middle of each into the clear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScript/SceneScript/Shengchan/BuildClick.h"
#include "GameScript/SceneScript/Shengchan/JianzhuItem.h"
#include "GameScript/UI/MainPanel/UIMainPanel.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/game/TownFixture.h"

namespace town_test {
namespace {

using engine::GameObject;
using engine::Rect;

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class TownUnderTheScreen : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        NewTown();
        // Everything the main screen can show over the town.
        UIMainPanel::Instance->ShowDownNavObj(true);
        UIMainPanel::Instance->HideRenwuzhu(true);
        h.RunFrames(1);
        engine::EventSystem::LayoutPass();
        CollectCover(h.Find("Canvas/UIMainPanel"));
        ASSERT_GT(cover.size(), 10u);
        for (const char* mode : {"OtherMode", "TreeMode", "LoadMode"}) {
            GameObject* m = h.Find("SceneManage/JianzhuMode/" + std::string(mode));
            for (int i = 0; i < m->childCount(); ++i) things.push_back(m->GetChild(i));
        }
        GameObject* jz = h.Find("SceneManage/JianzhuMode");
        for (int i = 0; i < jz->childCount(); ++i)
            if (jz->GetChild(i)->GetComponent<BuildClick>()) things.push_back(jz->GetChild(i));
        ASSERT_GT(things.size(), 50u);
    }
    void CollectCover(GameObject* go) {
        if (!go->activeInHierarchy()) return;
        for (engine::Graphic* g : go->GetComponents<engine::Graphic>())
            if (g->enabled()) cover.push_back(go);
        for (int i = 0; i < go->childCount(); ++i) CollectCover(go->GetChild(i));
    }
    static Rect ScreenRect(const Rect& world) {
        engine::Camera* cam = engine::Camera::main();
        engine::Vector3 a = cam->WorldToScreenPoint({world.x, world.y, 0});
        engine::Vector3 b = cam->WorldToScreenPoint({world.x + world.width, world.y + world.height, 0});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    // The middle half of a rectangle: where a player taps a thing, and what of a sign must be seen.
    static Rect Middle(const Rect& r) {
        return {r.x + r.width / 4, r.y + r.height / 4, r.width / 2, r.height / 2};
    }
    // Where a slot or building is tapped and seen: its collider, and a fixed building's sign.
    static std::vector<std::pair<std::string, Rect>> Parts(GameObject* go) {
        std::vector<std::pair<std::string, Rect>> out;
        if (auto* col = go->GetComponent<engine::Collider2D>())
            out.emplace_back(go->name(), Middle(col->WorldBounds()));
        if (GameObject* sign = go->Find("sign"))
            if (auto* sr = sign->GetComponent<engine::SpriteRenderer>())
                out.emplace_back(go->name() + "/sign", Middle(sr->WorldBounds()));
        return out;
    }
    void LookAt(float x) { engine::Camera::main()->transform()->SetPosition({x, 0, -10}); }
    std::vector<float> CameraStops() const {
        std::vector<float> xs;
        const GameManage& gm = *GameManage::Instance;
        for (float x = gm.CamMovePosMin.x; x < gm.CamMovePosMax.x; x += 0.05f) xs.push_back(x);
        xs.push_back(gm.CamMovePosMax.x);
        return xs;
    }

    std::vector<GameObject*> cover;
    std::vector<GameObject*> things;
};

TEST_F(TownUnderTheScreen, WhatCoversTheTownTakesTheTapsOnIt) {
    std::vector<std::string> through;
    for (GameObject* go : cover) {
        const Rect r = static_cast<engine::RectTransform*>(go->transform())->WorldRect();
        for (float fx : {0.1f, 0.5f, 0.9f})
            for (float fy : {0.1f, 0.5f, 0.9f}) {
                const engine::Vector2 p{r.x + r.width * fx, r.y + r.height * fy};
                if (p.x < 0 || p.x >= 720 || p.y < 0 || p.y >= 1280) continue;
                if (engine::EventSystem::RaycastAll(p).empty())
                    through.push_back(testsupport::TestHarness::PathText(go));
            }
    }
    std::sort(through.begin(), through.end());
    through.erase(std::unique(through.begin(), through.end()), through.end());
    EXPECT_TRUE(through.empty()) << ::testing::PrintToString(through);
}

TEST_F(TownUnderTheScreen, EverySlotAndBuildingComesOutFromUnderTheScreenSomewhere) {
    std::vector<std::string> stuck;
    const Rect screen{0, 0, 720, 1280};
    for (GameObject* go : things)
        for (const auto& [name, world] : Parts(go)) {
            bool clear = false;
            for (float x : CameraStops()) {
                LookAt(x);
                const Rect s = ScreenRect(world);
                if (s.x < 0 || s.y < 0 || s.x + s.width > screen.width || s.y + s.height > screen.height)
                    continue;
                bool covered = false;
                for (GameObject* c : cover)
                    if (Overlap(s, static_cast<engine::RectTransform*>(c->transform())->WorldRect())) {
                        covered = true;
                        break;
                    }
                if (!covered) {
                    clear = true;
                    break;
                }
            }
            if (!clear) stuck.push_back(name);
        }
    EXPECT_TRUE(stuck.empty()) << ::testing::PrintToString(stuck);
}

}  // namespace
}  // namespace town_test

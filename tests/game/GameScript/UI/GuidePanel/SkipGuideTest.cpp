// "跳过引导" in the running town: when the guide ends, skipped or finished, the main screen's bottom
// bar shows at once; and the skip button lies where it covers neither the day dial nor the close
// button of any full-size window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameScript/UI/GuidePanel/GuidePanel.h"
#include "GameScript/UI/MainPanel/UIMainPanel.h"
#include "GameScript/UI/UIWindow.h"
#include "engine/assets/InterfaceAsset.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/game/TownFixture.h"

namespace town_test {
namespace {

const std::string kSkip = window_test::kGuide + "skipBtn";
const std::string kBar = "Canvas/UIMainPanel/downMode";

class SkipGuide : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        ShengchanManage::CreatShengchanData();
        PlayerManage::InitData();
        ASSERT_TRUE(PlayerManage::GuideIs);  // a new game runs the guide
        Reload();
    }
    bool Shown(const std::string& path) const {
        engine::GameObject* go = h.Find(path);
        return go && go->activeInHierarchy();
    }
    static engine::Rect RectOf(engine::GameObject* go) {
        return static_cast<engine::RectTransform*>(go->transform())->WorldRect();
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    // The buttons under go whose name says they close something, with their paths.
    static void CloseButtons(engine::GameObject* go, const std::string& path,
                             std::vector<std::pair<std::string, engine::GameObject*>>& out) {
        for (int i = 0; i < go->childCount(); ++i) {
            engine::GameObject* c = go->GetChild(i);
            const std::string p = path + "/" + c->name();
            std::string lower = c->name();
            for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (lower.find("close") != std::string::npos && c->GetComponent<engine::Button>())
                out.emplace_back(p, c);
            CloseButtons(c, p, out);
        }
    }
};

TEST_F(SkipGuide, TheBottomBarShowsAsSoonAsTheGuideEnds) {
    const std::pair<const char*, std::function<void()>> ends[] = {
        {"skipped", [&] { ASSERT_TRUE(h.Tap(kSkip)) << h.TapMiss(); }},
        {"finished",
         [&] {
             GuidePanel::Instance->FinshGuide(static_cast<int32_t>(GuideType::laoli), 0);
             PlayerManage::GuideFinshAll();
         }},
    };
    for (const auto& [how, end] : ends) {
        PlayerManage::GuideIs = true;
        GuidePanel::Instance->ShowGuide(GuideType::shoucheng);
        UIMainPanel::Instance->ShowDownNavObj(false);  // a first login hands over without it
        ASSERT_TRUE(Shown(kSkip)) << how;
        end();
        h.RunFrames(1);
        EXPECT_FALSE(PlayerManage::GuideIs) << how;
        EXPECT_TRUE(Shown(kBar)) << how;
        GuidePanel::ReGuideData();
    }
}

TEST_F(SkipGuide, TheSkipButtonCoversNeitherTheDayDialNorAWindowsCloseButton) {
    GuidePanel::Instance->ShowGuide(GuideType::shoucheng);
    ASSERT_TRUE(Shown(kSkip));
    engine::EventSystem::LayoutPass();
    const engine::Rect skip = RectOf(h.Find(kSkip));
    std::vector<std::string> covered;
    // The day dial with its date line, and the plot overlay's boxes.
    for (const char* p :
         {"Canvas/UIMainPanel/topMode/shijian/dial", "Canvas/UIMainPanel/topMode/shijian/shijianLab",
          "Canvas/UIShengchanPanel/BuildSel/bg/closeBtn", "Canvas/UIShengchanPanel/LvupMode/bg/buCloseBtn"}) {
        ASSERT_NE(h.Find(p), nullptr) << p;
        if (Overlap(skip, RectOf(h.Find(p)))) covered.push_back(p);
    }
    // Every window as it lies full size on the canvas (held inactive: nothing of it runs).
    engine::GameObject* holder = engine::GameObject::Create<engine::RectTransform>("Probe", h.Find("Canvas"));
    auto* rt = static_cast<engine::RectTransform*>(holder->transform());
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    holder->SetActive(false);
    int windows = 0;
    for (const UIWindow::Entry& e : UIWindow::All()) {
        if (e.window == &GuidePanel::Window) continue;
        engine::GameObject* prefab = engine::LoadPrefab(e.window->AssetPath());
        ASSERT_NE(prefab, nullptr) << e.type;
        engine::GameObject* w = engine::Object::Instantiate(prefab, holder);
        ++windows;
        std::vector<std::pair<std::string, engine::GameObject*>> closes;
        CloseButtons(w, e.type, closes);
        EXPECT_FALSE(closes.empty()) << e.type;
        for (const auto& [path, go] : closes)
            if (Overlap(skip, RectOf(go))) covered.push_back(path);
    }
    EXPECT_GT(windows, 3);
    EXPECT_TRUE(covered.empty()) << ::testing::PrintToString(covered);
}

}  // namespace
}  // namespace town_test

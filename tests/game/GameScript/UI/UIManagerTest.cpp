#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ConstSystem/UITools.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/assets/InterfaceAsset.h"
#include "engine/assets/MediaAssets.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "GameEngine/GameComponents.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/SceneScript/Shengchan/ShengchanManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "GameScript/UI/UIManager.h"
#include "tests/support/Harness.h"
#include "tests/support/game/ShellFixture.h"

using namespace engine;

namespace {

// Panels of the two closing kinds: one destroys itself, one hides.
struct ClosingPanel : Component {
    ENGINE_CLONE(ClosingPanel)
    ClosingPanel() = default;
    ClosingPanel(const ClosingPanel&) = default;
    void Close() { Object::Destroy(gameObject()); }
};
struct HidingPanel : Component {
    ENGINE_CLONE(HidingPanel)
    HidingPanel() = default;
    HidingPanel(const HidingPanel&) = default;
    void Close() { gameObject()->SetActive(false); }
};

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::string PanelAsset(const std::string& name, const std::string& component) {
    return R"({"name": ")" + name + R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
               "components": [{"type": "Image"})" +
           (component.empty() ? "" : R"(, {"type": ")" + component + R"("})") + R"(]})";
}

class Panels : public ::testing::Test {
  protected:
    void SetUp() override {
        ComponentRegistry::Register<ClosingPanel>("ClosingPanel");
        ComponentRegistry::Register<HidingPanel>("HidingPanel");
        RegisterGameComponents();
        auto root = h.dataDir() / "assets";
        Write(root / "Sound/ui/clips.json", R"({"ui_btn": {"notes": [[880, 20]]}})");
        for (const char* n :
             {"UIJishiPanel", "AlertPanel", "UIGuidePanel", "UILoginPanel", "UIMailPanel", "UICangkuPanel"})
            Write(root / "GUI" / (std::string(n) + ".json"), PanelAsset(n, "ClosingPanel"));
        Write(root / "GUI/UIHomePanel.json", PanelAsset("UIHomePanel", "HidingPanel"));
        Write(root / "GUI/UIBare.json", PanelAsset("UIBare", ""));
        Write(root / "AtlasUI/ItemIcon/sprites.json", R"({"nullpic": {"glyph": "?", "size": [32, 32]}})");
        Resources::SetAssetFolder(root.string());
        h.backend().SetScreenSize(720, 1280);
        GameObject* cam = GameObject::Create("Main Camera");
        sound = cam->AddComponent<SoundManager>();
        GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* top = GameObject::Create<RectTransform>("CanvasTop");
        top->AddComponent<Canvas>()->sortingOrder = 1;
        ui = canvas->AddComponent<UIManager>();
        h.RunFrames(1);
    }
    void TearDown() override { Resources::SetAssetFolder(""); }

    // Whether the click sound started since the last call.
    bool Clicked() {
        bool played = sound->uiSource->isPlaying();
        sound->uiSource->Stop();
        return played;
    }

    testsupport::TestHarness h;
    SoundManager* sound = nullptr;
    UIManager* ui = nullptr;
};

}  // namespace

TEST_F(Panels, ADestroyedPanelIsCreatedAgainWithTheClickAHiddenOneIsOnlyShown) {
    Ref<ClosingPanel> jishi;
    Ref<HidingPanel> home;
    ASSERT_TRUE(ui->OpenSlot(jishi, "UIJishiPanel", "canvas", 0));
    EXPECT_TRUE(Clicked());
    EXPECT_EQ(jishi->gameObject()->name(), "UIJishiPanel");
    EXPECT_EQ(jishi->gameObject()->parent(), ui->gameObject());
    jishi->Close();
    h.RunFrames(1);
    EXPECT_FALSE(jishi);  // the slot reads empty
    ASSERT_TRUE(ui->OpenSlot(jishi, "UIJishiPanel", "canvas", 0));
    EXPECT_TRUE(Clicked());

    ASSERT_TRUE(ui->OpenSlot(home, "UIHomePanel", "canvas", 0));
    EXPECT_TRUE(Clicked());
    home->Close();
    h.RunFrames(1);
    HidingPanel* again = ui->OpenSlot(home, "UIHomePanel", "canvas", 0);
    again->gameObject()->SetActive(true);  // what its entry operation does
    EXPECT_EQ(again, home.get());
    EXPECT_FALSE(Clicked());
}

TEST_F(Panels, TopCanvasLayersKeepTheirOrder) {
    Ref<ClosingPanel> alert, guide, login, mail, cangku;
    ui->OpenSlot(alert, "AlertPanel", "top", 1);
    ui->OpenSlot(guide, "UIGuidePanel", "top", 2);
    ui->OpenSlot(login, "UILoginPanel", "top", 3);
    ui->OpenSlot(mail, "UIMailPanel", "top", 4);
    ui->OpenSlot(cangku, "UICangkuPanel", "top", 0);
    GameObject* top = ui->canvasTop.get();
    std::vector<std::string> order;
    for (int i = 0; i < top->childCount(); ++i) order.push_back(top->GetChild(i)->name());
    EXPECT_EQ(order, (std::vector<std::string>{"UICangkuPanel", "AlertPanel", "UIGuidePanel", "UILoginPanel",
                                               "UIMailPanel"}));
    // a panel fills its canvas
    auto* rt = static_cast<RectTransform*>(mail->transform());
    EXPECT_EQ(rt->WorldRect(), (Rect{0, 0, 720, 1280}));
}

TEST_F(Panels, MissingAssetOrPanelComponentGivesNothing) {
    Ref<ClosingPanel> none, bare;
    EXPECT_EQ(ui->OpenSlot(none, "UINoSuchPanel", "canvas", 0), nullptr);
    EXPECT_TRUE(h.ConsoleContains("GUI/UINoSuchPanel"));
    EXPECT_EQ(ui->OpenSlot(bare, "UIBare", "canvas", 0), nullptr);
    EXPECT_TRUE(h.ConsoleContains(
        "Panel component \"(anonymous namespace)::ClosingPanel\" is missing on \"UIBare\"."));
    EXPECT_FALSE(Clicked());
    h.RunFrames(1);
    EXPECT_EQ(UITools::GetChildObject("UIBare", ui->gameObject()), nullptr);  // the orphan copy is gone
    EXPECT_EQ(ui->OpenSlot(none, "../UIJishiPanel", "canvas", 0), nullptr);   // refused name
}

using Gates = shell_test::ShellFixture;

TEST_F(Gates, GatesOfTheDockAndTheMerchantTrips) {
    std::vector<std::string> boxes;
    UIAlertPanel alert;
    UIAlertPanel::Instance = &alert;
    UIAlertPanel::ShowTipsBtnStub = [&](const std::string& t, const std::string& title,
                                        const std::string& b) { boxes.push_back(t + "|" + title + "|" + b); };
    // Industries on plots, grass included; a kind on two plots counts once.
    auto plot = [](int32_t id, int32_t type) {
        auto row = std::make_shared<TableShengchanData>();
        row->id = id;
        row->tdlock = 2;
        row->type = type;
        row->SaveData();
    };
    plot(1, 101);
    plot(2, 102);
    plot(3, 102);
    plot(4, 103);
    EXPECT_FALSE(UIManager::JiaoyiGate());
    plot(5, 104);
    EXPECT_TRUE(UIManager::JiaoyiGate());
    PlayerManage::Shengwang = 499;
    EXPECT_FALSE(UIManager::JingshangGate());
    PlayerManage::Shengwang = 500;
    EXPECT_TRUE(UIManager::JingshangGate());
    EXPECT_EQ(boxes,
              (std::vector<std::string>{"当前商品种类太过单一，无法满足订货商的需求。||确定",
                                        "请提高你的声望到500时，再来外出经商做生意！|经商提示|知道了"}));
    UIAlertPanel::Instance = nullptr;
    UIAlertPanel::ShowTipsBtnStub = nullptr;
    PlayerManage::Shengwang = 0;
}

TEST_F(Panels, PointerOverInterfaceTapOrDrag) {
    Vector3 press{100, 100, 0};
    EXPECT_EQ(UIManager::IsPointerOverUIObject({100.9f, 100, 0}, press), 1);
    EXPECT_EQ(UIManager::IsPointerOverUIObject({101.0f, 100, 0}, press), 2);
    Ref<ClosingPanel> alert;
    ui->OpenSlot(alert, "AlertPanel", "top", 1);  // covers the screen on the top canvas
    h.RunFrames(1);
    EXPECT_EQ(UIManager::IsPointerOverUIObject({100.9f, 100, 0}, press), 0);
    alert->gameObject()->SetActive(false);
    Ref<ClosingPanel> jishi;
    ui->OpenSlot(jishi, "UIJishiPanel", "canvas", 0);  // the main canvas counts as well
    EXPECT_EQ(UIManager::IsPointerOverUIObject({300, 900, 0}, press), 0);
}

TEST_F(Panels, SoundsUnderPreferencesDisabledSourcesAndThePause) {
    PlayerPrefs::SetInt("sz_music", 0);
    PlayerPrefs::SetFloat("sz_val", 0.6f);
    sound->SoundUpdate();
    EXPECT_FLOAT_EQ(sound->uiSource->volume(), 0.6f);
    sound->SceneBackSound();                             // clip set, nothing heard: the music source is off
    EXPECT_EQ(sound->backMusicSource->clip(), nullptr);  // "sc/bg_music" is not in these assets
    Write(h.dataDir() / "assets/Sound/sc/clips.json", R"({"bg_music": {"notes": [[440, 50]]}})");
    ClearMediaCaches();
    sound->resources.clear();
    sound->SceneBackSound();
    ASSERT_NE(sound->backMusicSource->clip(), nullptr);
    EXPECT_TRUE(sound->backMusicSource->loop());
    EXPECT_FLOAT_EQ(sound->backMusicSource->volume(), 0.3f);
    EXPECT_FALSE(sound->backMusicSource->isPlaying());
    PlayerPrefs::SetInt("sz_music", 1);
    sound->SoundUpdate();
    EXPECT_TRUE(sound->backMusicSource->isPlaying());  // switched on again: the music comes back
    EXPECT_FLOAT_EQ(sound->backMusicSource->volume(), 0.6f);

    sound->PlayBtnSound();
    EXPECT_FLOAT_EQ(sound->uiSource->volume(), 1);  // effects at full volume
    EXPECT_TRUE(Clicked());
    AudioListener::SetPause(true);
    sound->PlayBtnSound();
    EXPECT_FALSE(Clicked());
    AudioListener::SetPause(false);
    PlayerPrefs::SetInt("sz_sound", 0);
    sound->SoundUpdate();
    sound->PlayUISound("ui_btn");
    EXPECT_FALSE(Clicked());
    // a missing clip is remembered as missing
    sound->PlaySceneSound("sc_nothing");
    ASSERT_TRUE(sound->resources.count("sc/sc_nothing"));
    EXPECT_EQ(sound->resources["sc/sc_nothing"], nullptr);
}

TEST_F(Panels, IconsFallBackToThePlaceholderAndSceneIconsToAClearCopy) {
    auto icon = UITools::IconLoad(IconPath::ItemIcon, "9999");
    auto placeholder = LoadSprite("AtlasUI/ItemIcon/nullpic");
    EXPECT_EQ(icon, placeholder);
    EXPECT_TRUE(h.ConsoleContains("Not Find Pic:9999"));
    auto scene = UITools::SceneIconLoad(IconPath::zhuangbei, "21007");
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene, placeholder);
    EXPECT_EQ(scene->tint.a, 0);
    EXPECT_EQ(placeholder->tint.a, 1);
    EXPECT_EQ(UITools::IconLoad(IconPath::ItemIcon, "../x"), placeholder);  // refused, then the placeholder
}

// In the packaged scene the panel manager wakes before "CanvasTop" has joined the scene.
TEST(MainScene, ThePanelManagerFindsTheTopCanvas) {
    testsupport::TestHarness h;
    RegisterGameComponents();
    ASSERT_TRUE(LoadScene("Scene/MainScene"));
    ASSERT_TRUE(UIManager::Instance);
    EXPECT_EQ(UIManager::Instance->canvasTop.get(), GameObject::FindObject("CanvasTop"));
    EXPECT_TRUE(UIManager::Instance->canvasTop);
}

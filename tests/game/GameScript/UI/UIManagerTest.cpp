/*
 * Checks how UIManager creates, reuses, orders and refuses windows, along with the sound, pointer
 * and icon helpers around it. The Panels fixture writes small JSON assets into the harness's data
 * folder, registers a component type for the windows that need one, and builds two canvases before
 * it adds the UIManager. Open then goes from a window's static declaration to its asset, to the
 * component on the copy, and to a place on one of the canvases. The MainScene tests skip the
 * fixture and load the packaged scene instead, to check the same wiring there.
 */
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
#include "GameScript/UI/GuidePanel/GuidePanel.h"
#include "GameScript/UI/LoginPanel/UILoginPanel.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "GameScript/UI/UIManager.h"
#include "GameScript/UI/UIWindow.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// Test windows, each of its own type with its own declaration (not among the game's windows).
template <int N>
struct Win : Component {
    // The number N exists to make distinct types, since a window is opened by its type and its
    // declaration is a static member of that type.
    ENGINE_CLONE(Win)
    Win() = default;
    // Declaring a copy constructor suppresses the implicit default one, which is why the default
    // constructor is spelled out as well.
    Win(const Win&) = default;
    // Declared without a general definition: each Win<N> gets its own in a specialisation below,
    // and using one that has none fails at link time.
    static const UIWindow Window;
    void Close() { Window.Close(gameObject()); }
};
using Jishi = Win<0>;
using Home = Win<1>;
using Alert = Win<2>;
using Guide = Win<3>;
using Login = Win<4>;
using Mail = Win<5>;
using Cangku = Win<6>;
using NoAsset = Win<7>;
using Bare = Win<8>;
using Refused = Win<9>;
template <>
const UIWindow Jishi::Window{.asset = "UIJishiPanel"};
// With Hides, Close leaves the object inactive but alive, so the next Open hands back the same
// instance. Jishi, without it, is destroyed and built again.
template <>
const UIWindow Home::Window{.asset = "UIHomePanel", .close = UIClose::Hides};
template <>
const UIWindow Alert::Window{.asset = "AlertPanel", .layer = UILayer::Top, .sibling = 1};
template <>
const UIWindow Guide::Window{.asset = "UIGuidePanel", .layer = UILayer::Top, .sibling = 2};
template <>
const UIWindow Login::Window{.asset = "UILoginPanel", .layer = UILayer::Top, .sibling = 3};
template <>
const UIWindow Mail::Window{.asset = "UIMailPanel", .layer = UILayer::Top, .sibling = 4};
template <>
const UIWindow Cangku::Window{.asset = "UICangkuPanel", .layer = UILayer::Top, .sibling = 0};
template <>
const UIWindow NoAsset::Window{.asset = "UINoSuchPanel"};
template <>
const UIWindow Bare::Window{.asset = "UIBare"};
// The name climbs out of the asset folder, so Open has to turn it down.
template <>
const UIWindow Refused::Window{.asset = "../UIJishiPanel"};

// An output stream does not create missing folders, so they are made first. The temporary stream
// closes at the end of its statement, which puts the text on disk before anything loads it.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Anchors from 0 to 1 with size 0 stretch the panel over its whole canvas; the WorldRect and
// pointer checks rely on that. An empty component name gives a panel with just an Image.
std::string PanelAsset(const std::string& name, const std::string& component) {
    return R"({"name": ")" + name + R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
               "components": [{"type": "Image"})" +
           (component.empty() ? "" : R"(, {"type": ")" + component + R"("})") + R"(]})";
}

class Panels : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameComponents();
        auto root = h.dataDir() / "assets";
        Write(root / "Sound/ui/clips.json", R"({"ui_btn": {"notes": [[880, 20]]}})");
        Asset<Jishi>(root, 0);
        Asset<Home>(root, 1);
        Asset<Alert>(root, 2);
        Asset<Guide>(root, 3);
        Asset<Login>(root, 4);
        Asset<Mail>(root, 5);
        Asset<Cangku>(root, 6);
        // Written directly and not through Asset<Bare>, so the asset loads but lacks its panel
        // component. NoAsset and Refused get no file at all.
        Write(root / "GUI/UIBare.json", PanelAsset("UIBare", ""));
        Write(root / "AtlasUI/ItemIcon/sprites.json", R"({"nullpic": {"glyph": "?", "size": [32, 32]}})");
        Resources::SetAssetFolder(root.string());
        h.backend().SetScreenSize(720, 1280);
        GameObject* cam = GameObject::Create("Main Camera");
        sound = cam->AddComponent<SoundManager>();
        GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* top = GameObject::Create<RectTransform>("CanvasTop");
        // The higher sorting order places this canvas above the main one, whose order is left at
        // its default.
        top->AddComponent<Canvas>()->sortingOrder = 1;
        ui = canvas->AddComponent<UIManager>();
        h.RunFrames(1);
    }
    // The asset folder is set through a static call and would outlast the fixture, so it is reset
    // before a MainScene test loads the packaged assets.
    void TearDown() override { Resources::SetAssetFolder(""); }

    template <class T>
    static void Asset(const std::filesystem::path& root, int n) {
        // The registered name must equal the type written into the JSON, for example Win0 for
        // Jishi, or the loaded asset would not carry the component that Open looks for.
        std::string type = "Win" + std::to_string(n);
        ComponentRegistry::Register<T>(type);
        std::string name(T::Window.asset);
        Write(root / "GUI" / (name + ".json"), PanelAsset(name, type));
    }

    // Whether the click sound started since the last call.
    bool Clicked() {
        bool played = sound->uiSource->isPlaying();
        // Stopping the source makes each reading count once; otherwise the click of the first Open
        // would still be heard after the second, silent one.
        sound->uiSource->Stop();
        return played;
    }

    testsupport::TestHarness h;
    SoundManager* sound = nullptr;
    UIManager* ui = nullptr;
};

}  // namespace

TEST_F(Panels, ADestroyedPanelIsCreatedAgainWithTheClickAHiddenOneIsOnlyShown) {
    // Held as a Ref because it reads as empty once the panel is destroyed, which a raw pointer
    // could not show.
    Ref<Jishi> jishi = ui->Open<Jishi>();
    ASSERT_TRUE(jishi);
    EXPECT_TRUE(Clicked());
    EXPECT_EQ(jishi->gameObject()->name(), "UIJishiPanel");
    EXPECT_EQ(jishi->gameObject()->parent(), ui->gameObject());
    EXPECT_EQ(ui->Open<Jishi>(), jishi.get());
    EXPECT_FALSE(Clicked());
    jishi->Close();
    h.RunFrames(1);
    EXPECT_FALSE(jishi);  // the slot reads empty
    ASSERT_TRUE(ui->Open<Jishi>());
    EXPECT_TRUE(Clicked());

    Ref<Home> home = ui->Open<Home>();
    ASSERT_TRUE(home);
    EXPECT_TRUE(Clicked());
    home->Close();
    h.RunFrames(1);
    EXPECT_FALSE(home->gameObject()->activeSelf());
    Home* again = ui->Open<Home>();
    again->gameObject()->SetActive(true);  // what its entry operation does
    EXPECT_EQ(again, home.get());
    EXPECT_FALSE(Clicked());
}

TEST_F(Panels, TopCanvasLayersKeepTheirOrder) {
    // Opened in an order that differs from the expected one. Cangku comes last but has sibling 0
    // and ends at the bottom, while Alert and Guide end above Login and Mail despite their smaller
    // sibling numbers.
    ui->Open<Alert>();
    ui->Open<Guide>();
    ui->Open<Login>();
    Mail* mail = ui->Open<Mail>();
    ui->Open<Cangku>();
    GameObject* top = ui->canvasTop.get();
    std::vector<std::string> order;
    for (int i = 0; i < top->childCount(); ++i) order.push_back(top->GetChild(i)->name());
    // The alert layer and the guide stay above every other window, so their boxes are seen and tapped.
    EXPECT_EQ(order, (std::vector<std::string>{"UICangkuPanel", "UILoginPanel", "UIMailPanel", "AlertPanel",
                                               "UIGuidePanel"}));
    // a panel fills its canvas
    auto* rt = static_cast<RectTransform*>(mail->transform());
    EXPECT_EQ(rt->WorldRect(), (Rect{0, 0, 720, 1280}));
}

TEST_F(Panels, MissingAssetOrPanelComponentGivesNothing) {
    EXPECT_EQ(ui->Open<NoAsset>(), nullptr);
    EXPECT_TRUE(h.ConsoleContains("GUI/UINoSuchPanel"));
    EXPECT_EQ(ui->Open<Bare>(), nullptr);
    // The message contains the C++ type name, so renaming Win or giving Bare another number
    // changes the expected text.
    EXPECT_TRUE(
        h.ConsoleContains("Panel component \"(anonymous namespace)::Win<8>\" is missing on \"UIBare\"."));
    EXPECT_FALSE(Clicked());
    h.RunFrames(1);
    EXPECT_EQ(UITools::GetChildObject("UIBare", ui->gameObject()), nullptr);  // the orphan copy is gone
    EXPECT_EQ(ui->Open<Refused>(), nullptr);                                  // refused name
}

TEST_F(Panels, PointerOverInterfaceTapOrDrag) {
    Vector3 press{100, 100, 0};
    // The result is 0 over the interface, 1 for a tap and 2 for a drag. A move of 0.9 is still a
    // tap, and one of exactly 1.0 is already a drag.
    EXPECT_EQ(UIManager::IsPointerOverUIObject({100.9f, 100, 0}, press), 1);
    EXPECT_EQ(UIManager::IsPointerOverUIObject({101.0f, 100, 0}, press), 2);
    Alert* alert = ui->Open<Alert>();  // covers the screen on the top canvas
    h.RunFrames(1);
    EXPECT_EQ(UIManager::IsPointerOverUIObject({100.9f, 100, 0}, press), 0);
    alert->gameObject()->SetActive(false);
    ui->Open<Jishi>();  // the main canvas counts as well
    // This far from the press it would be a drag, but the interface is tested first and gives 0.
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
    // The failed lookup above is remembered, so both the media caches and the sound manager's own
    // map must be emptied before the newly written clip can be found.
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
    // The 0.3 set by SceneBackSound lasts until SoundUpdate applies the stored sz_val of 0.6.
    EXPECT_FLOAT_EQ(sound->backMusicSource->volume(), 0.6f);

    sound->PlayBtnSound();
    EXPECT_FLOAT_EQ(sound->uiSource->volume(), 1);  // effects at full volume
    EXPECT_TRUE(Clicked());
    AudioListener::SetPause(true);
    sound->PlayBtnSound();
    EXPECT_FALSE(Clicked());
    // The pause is lifted first, so that the silence checked next comes from sz_sound alone.
    AudioListener::SetPause(false);
    PlayerPrefs::SetInt("sz_sound", 0);
    sound->SoundUpdate();
    sound->PlayUISound("ui_btn");
    EXPECT_FALSE(Clicked());
    // a missing clip is remembered as missing
    sound->PlaySceneSound("sc_nothing");
    // Checked with count first, because operator[] would itself insert a null entry and let the
    // next check pass without any lookup having been remembered.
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
    // The placeholder is shared by the icons that fall back to it, so the alpha of 0 must go to a
    // copy; set on the original, it would make them all invisible.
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
    // The comparison above would also hold if both sides were null; this rules that out.
    EXPECT_TRUE(UIManager::Instance->canvasTop);
}

// The game manager's start opens the alert layer, the guide above it and the login screen below both.
TEST(MainScene, TheGameStartOpensTheAlertLayerTheGuideAndTheLoginScreen) {
    testsupport::TestHarness h;
    RegisterGameComponents();
    ASSERT_TRUE(LoadScene("Scene/MainScene"));
    h.RunFrames(2);
    GameObject* top = GameObject::FindObject("CanvasTop");
    // Stops the test here on a wrong count, since the lines below dereference children 0 to 2.
    ASSERT_EQ(top->childCount(), 3);
    EXPECT_EQ(top->GetChild(0)->name(), "UILoginPanel");
    EXPECT_EQ(top->GetChild(1)->name(), "AlertPanel");
    EXPECT_EQ(top->GetChild(2)->name(), "UIGuidePanel");
    EXPECT_EQ(UILoginPanel::Instance.get(), top->GetChild(0)->GetComponent<UILoginPanel>());
    EXPECT_EQ(UIAlertPanel::Instance.get(), top->GetChild(1)->GetComponent<UIAlertPanel>());
    EXPECT_EQ(GuidePanel::Instance.get(), top->GetChild(2)->GetComponent<GuidePanel>());
}

// Every packaged asset under assets/: it parses, and interface and scene trees load without a
// problem (sibling names unique, component types known, sprites, sounds and child paths found, every
// button's call aimed at an object that takes its method).
// The child paths that windows bind are checked by the test over every declared window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/InterfaceAsset.h"
#include "engine/assets/MediaAssets.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "GameEngine/GameComponents.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;

namespace {

// The industries of the land plots (base_tiandi ids): each has its plot model, icon and tap sound.
const int kIndustries[] = {101, 102, 103, 104, 105, 106, 107, 108, 109,
                           121, 122, 123, 124, 125, 126, 127, 128};

// Ten fixed paths and the plots td_0 to td_51, 62 in all, each counted from the scene's root.
// Spellings such as ShengChan and ShenChan_Kuang differ on purpose of matching the scene's object
// names, so changing one here alone breaks the lookup.
std::vector<std::string> TownPaths() {
    std::vector<std::string> p = {"Main Camera",
                                  "Canvas",
                                  "CanvasTop",
                                  "SceneManage",
                                  "SceneManage/shuili",
                                  "SceneManage/ShengChan",
                                  "SceneManage/JianzhuMode",
                                  "SceneManage/ShenChan_Kuang",
                                  "SceneManage/JueseMode",
                                  "SceneManage/JueseModePh"};
    for (int i = 0; i < 52; ++i) p.push_back("SceneManage/ShengChan/pos/td_" + std::to_string(i));
    return p;
}

// Paths inside one plot model, counted from its root; the last one is two levels deep.
const std::vector<std::string> kPlotPaths = {"lock",   "needbuy", "fin",           "ing",
                                             "renpos", "Fx",      "Canvas/timeLab"};

// Turns a file into the path the loaders take, relative to assets and without its extension:
// assets/GUI/Main.json becomes GUI/Main. The generic form keeps forward slashes on every platform.
// The source directory macro has to be a string literal, as it is joined to "/assets" at compile
// time.
std::string AssetPath(const fs::path& file) {
    std::string rel = fs::relative(file, RIVERTOWN_SOURCE_DIR "/assets").generic_string();
    return rel.substr(0, rel.size() - file.extension().string().size());
}

}  // namespace

// Walks the whole asset folder and picks a check by file name and content: sprite lists, clip
// lists, and object trees. Other JSON files only have to parse.
TEST(Assets, EveryAssetLoadsCleanly) {
    testsupport::TestHarness h;
    // CheckAsset reports component types it does not know, so the game's own must be registered
    // before any tree is checked.
    RegisterGameComponents();
    int trees = 0;
    for (const auto& entry : fs::recursive_directory_iterator(RIVERTOWN_SOURCE_DIR "/assets")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions turned off a bad file comes back as a discarded value, so the failure
        // below can name the file.
        auto j = nlohmann::json::parse(in, nullptr, false);
        std::string path = AssetPath(entry.path());
        ASSERT_FALSE(j.is_discarded()) << path << " does not parse";
        // Sprites and clips are addressed by folder and key, so a key "101" in
        // AtlasUI/Jianzhu/sprites.json is loaded as AtlasUI/Jianzhu/101.
        std::string folder = path.substr(0, path.rfind('/'));
        std::string file = entry.path().filename().string();
        if (file == "sprites.json") {
            for (auto& [name, spec] : j.items())
                EXPECT_NE(engine::LoadSprite(folder + "/" + name), nullptr) << folder << "/" << name;
        } else if (file == "clips.json") {
            for (auto& [name, spec] : j.items())
                EXPECT_NE(engine::LoadClip(folder + "/" + name), nullptr) << folder << "/" << name;
        } else if (j.is_object() && j.contains("name")) {
            // An object with a "name" key at its top is taken for a tree, whichever folder it is
            // in.
            ++trees;
            engine::AssetReport report = engine::CheckAsset(path);
            // An expectation rather than an assertion, so one run lists the problems of all the
            // trees.
            EXPECT_TRUE(report.problems.empty()) << path << ": " << ::testing::PrintToString(report.problems);
        }
    }
    // Guards against a walk that found no tree and so passed without checking one.
    EXPECT_GT(trees, 0);
}

// The objects of the town's scene that the game finds by name (windows: UIWindowTest).
TEST(Assets, TheSceneHasTheObjectsTheGameFindsByName) {
    testsupport::TestHarness h;
    RegisterGameComponents();
    engine::GameObject* scene = engine::LoadPrefab("Scene/MainScene");
    // This has to stop the test, since the lookups below go through the pointer.
    ASSERT_NE(scene, nullptr);
    for (const std::string& p : TownPaths()) EXPECT_NE(scene->Find(p), nullptr) << p;
    // The locked plot has a model of its own, and with the 17 industries that makes 18 models,
    // each searched for the same seven paths.
    std::vector<std::string> models = {"sc_lock"};
    for (int id : kIndustries) models.push_back("sc_" + std::to_string(id));
    for (const std::string& m : models) {
        engine::GameObject* plot = engine::LoadPrefab("Scene/Shengchan/" + m);
        ASSERT_NE(plot, nullptr) << m;
        for (const std::string& p : kPlotPaths) EXPECT_NE(plot->Find(p), nullptr) << m << ": " << p;
    }
}

TEST(Assets, TheGameSoundsExist) {
    testsupport::TestHarness h;
    for (const char* name : {"sc/bg_music", "ui/ui_btn", "ui/ui_lock", "ui/ui_homelv", "ui/ui_renwufin",
                             "ui/ui_chengjiu", "ui/ui_sw", "ui/ty_qian", "sc/sc_zhongzhi", "sc/sc_fin_cao",
                             "sc/sc_wakuang", "sc/sc_drop_attack", "sc/jz_matou", "sc/jz_jishi"}) {
        // The names above are relative to Sound, so "ui/ui_btn" is loaded as Sound/ui/ui_btn.
        auto clip = engine::LoadClip(std::string("Sound/") + name);
        ASSERT_NE(clip, nullptr) << name;
        // A clip can load and still hold no sound, so its length is checked as well.
        EXPECT_GT(clip->length(), 0) << name;
    }
    // A plot's tap sound and its industry's icon.
    for (int id : kIndustries) {
        // Both names are built from the id: industry 101 needs Sound/sc/sc_101 and
        // AtlasUI/Jianzhu/101.
        auto clip = engine::LoadClip("Sound/sc/sc_" + std::to_string(id));
        ASSERT_NE(clip, nullptr) << id;
        EXPECT_GT(clip->length(), 0) << id;
        EXPECT_NE(engine::LoadSprite("AtlasUI/Jianzhu/" + std::to_string(id)), nullptr) << id;
    }
}

// Every labourer kind (base_laoli ids) has the figure a worked plot shows and the labour window's portrait.
TEST(Assets, EveryLabourerHasHisFigureAndPortrait) {
    testsupport::TestHarness h;
    RegisterGameComponents();
    for (int id = 901; id <= 955; ++id) {
        // The ids form two blocks, 901 to 910 and 951 to 955; those between are skipped, which
        // leaves 15.
        if (id > 910 && id < 951) continue;
        EXPECT_NE(engine::LoadPrefab("Scene/ren/" + std::to_string(id)), nullptr) << id;
        const bool hand = id <= 910;
        // Portrait numbers start again at 1 in each block and are padded to two digits: 901 gives
        // nongfu_01, 910 gives nongfu_10 and 951 gives jiaofu_01.
        const int n = hand ? id - 900 : id - 950;
        const std::string portrait =
            std::string(hand ? "nongfu_" : "jiaofu_") + (n < 10 ? "0" : "") + std::to_string(n);
        EXPECT_NE(engine::LoadSprite("AtlasUI/Juese/" + portrait), nullptr) << portrait;
    }
}

// The character's figures: both dress every clothes id in the four body categories, and every slot
// good and the beards' back parts have their scene sprite (the goods rows: JueseControlTest).
TEST(Assets, TheFiguresFindEverySpriteTheyName) {
    testsupport::TestHarness h;
    RegisterGameComponents();
    ASSERT_NE(engine::LoadPrefab("Scene/JueseModePh"), nullptr);
    engine::SpriteLibrary lib;
    // Sprites are looked up by category and label in this library, so nothing below can be checked
    // if it fails to load.
    ASSERT_TRUE(lib.LoadLibrary("Scene/Juese/JueseLib"));
    // Six clothes ids in four categories make 24 sprites, each reported separately when missing.
    for (int id = 81001; id <= 81006; ++id)
        for (const char* category : {"body", "waitao", "handl", "handr"})
            EXPECT_NE(lib.GetSprite(category, std::to_string(id)), nullptr) << category << " " << id;
    for (const char* back : {"21007a", "21012a"})
        EXPECT_NE(engine::LoadSprite(std::string("Scene/zhuangbei/") + back), nullptr) << back;
}

// Puts many different mistakes into one tree and expects each to be reported, so the checker must
// carry on after a problem instead of stopping at the first.
TEST(Assets, BrokenTreesAreReported) {
    testsupport::TestHarness h;
    RegisterGameComponents();
    auto root = h.dataDir() / "assets";
    fs::create_directories(root / "GUI");
    // The two buttons fail differently: b calls a method nobody registered, while c names a
    // registered-looking method on an object, b, that exists but has no component to take it.
    std::ofstream(root / "GUI/Broken.json") << R"({"name": "Broken", "rect": {},
        "components": [{"type": "NoSuchWidget"}, {"type": "Image", "sprite": "AtlasUI/none", "colour": "#fff"}],
        "children": [{"name": "a"}, {"name": "a", "components": [{"type": "ScrollRect", "content": "x/y"}]},
                     {"name": "b", "components": [{"type": "Button", "onClick": [{"target": "", "method": "UIX.Nope"}]}]},
                     {"name": "c", "components": [{"type": "Button", "onClick": [{"target": "b", "method": "UIMainPanel.OnMailBtn"}]}]}]})";
    engine::Resources::SetAssetFolder(root.string());
    auto problems = engine::CheckAsset("GUI/Broken").problems;
    // The problems are already held in a local, so the static folder is reset before any check can
    // fail.
    engine::Resources::SetAssetFolder("");
    // Joined into one text, so the search depends neither on the order of the problems nor on
    // their full wording.
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    for (const char* want :
         {"two children named \"a\"", "unknown component type \"NoSuchWidget\"", "no sprite \"AtlasUI/none\"",
          "no property \"colour\"", "no child \"x/y\"", "\"UIX.Nope\" is not registered",
          "onClick target \"b\" of \"c\" has no receiver of \"UIMainPanel.OnMailBtn\""})
        EXPECT_NE(all.find(want), std::string::npos) << want << " in " << all;
}

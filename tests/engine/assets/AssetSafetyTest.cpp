// Hostile or broken asset files: wrong-typed values, deep nesting, throwing components, and names that
// lead outside the asset folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/InterfaceAsset.h"
#include "engine/assets/MediaAssets.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "tests/support/Harness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A component of the kind later layers write: it trusts a value's type.
class Trusting : public Component, public SerializedComponent {
  public:
    // For a value that isn't a number, get throws out of LoadProperties, and the loader has to
    // turn that into a failed load. The property must be present, as Raw's result is used
    // unchecked.
    void LoadProperties(const Props& p) override { count = p.Raw("count")->get<int>(); }
    int count = 0;
};

class Waiter : public Component {
  public:
    // The request is taken by value, so the coroutine's frame holds a share of it and it stays
    // alive while the routine is suspended.
    Routine Wait(std::shared_ptr<PrefabRequest> req) {
        co_await req;
        resumed = true;
        sawPrefab = req->prefab() != nullptr;
    }
    bool resumed = false;
    // Starts as true, so that false proves the routine went on and found no prefab.
    bool sawPrefab = true;
};

// Gives each test an asset folder and, beside it, a folder that assets must not reach. Both lie in
// the harness's data folder, and tests write their own files into them before loading.
class AssetSafety : public ::testing::Test {
  protected:
    void SetUp() override {
        root = h.dataDir() / "assets";
        outside = h.dataDir() / "outside";
        fs::create_directories(root);
        fs::create_directories(outside);
        Resources::SetAssetFolder(root.string());
        // Asset files name components by text, so the type has to be registered before a test
        // loads one.
        ComponentRegistry::Register<Trusting>("Trusting");
    }
    // The media caches and the asset folder are shared by the whole program. Without this a later
    // test could get a sprite or clip from this one's files.
    void TearDown() override {
        ClearMediaCaches();
        Resources::SetAssetFolder("");
    }
    void Write(const fs::path& p, const std::string& text) {
        // Tests can name files in folders that don't exist yet.
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // Joins all problems into one text, so a test can search for the one it expects without
    // relying on its position.
    std::string Problems(std::string_view asset) {
        std::string all;
        for (const std::string& p : CheckAsset(asset).problems) all += p + "\n";
        return all;
    }
    // The first bytes of a PNG, enough for the headless backend: w x h.
    static std::string Png(int w, int hgt) {
        // The length is given because the text holds zero bytes, at which it would otherwise end:
        // 8 bytes of signature, 4 of chunk length and 4 of chunk name.
        std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        // Width, then height, highest byte first: 32 becomes 0, 0, 0, 32.
        for (int v : {w, hgt})
            for (int shift : {24, 16, 8, 0}) s += static_cast<char>((v >> shift) & 0xff);
        return s;
    }
    testsupport::TestHarness h;
    fs::path root, outside;
};

TEST_F(AssetSafety, WrongTypedValuesAreReportedWithAssetAndNodePathAndKeepTheirDefaults) {
    // Each left text is pasted into the node "Kid" as one more property, and the right one is the
    // start of the message it must cause. Wrong types are covered at the levels of node, rect,
    // transform, child list, component list and single component property.
    const std::pair<const char*, const char*> cases[] = {
        {R"("tag": 5)", "tag is not a text"},
        {R"("active": "yes")", "active is not true or false"},
        {R"("rect": [1, 2])", "rect is not an object"},
        {R"("rect": {"rotation": "left"})", "rotation is not a number"},
        {R"("rect": {"pos": "here"})", "pos is not [x, y]"},
        {R"("transform": {"pos": ["a", 1]})", "pos is not [x, y] or [x, y, z]"},
        {R"("transform": {"rotation": [1]})", "rotation is not a number"},
        {R"("transform": 3)", "transform is not an object"},
        {R"("children": {"name": "x"})", "children is not a list"},
        {R"("children": [5, {"name": 6}])", "a child without a name"},
        {R"("components": [{"type": 7}])", "a component without a type name"},
        {R"("components": ["Image"])", "a component without a type name"},
        {R"("components": {"type": "Image"})", "components is not a list"},
        {R"("components": [{"type": "Image", "color": 5}])", "color is not a colour"},
        {R"("components": [{"type": "Text", "fontSize": "big"}])", "fontSize is not an integer"},
        {R"("components": [{"type": "Image", "enabled": 1}])", "enabled is not true or false"},
        {R"("components": [{"type": "Button", "onClick": [{"target": 1, "method": "x"}]}])",
         "onClick holds a call that is not"},
        {R"("components": [{"type": "Button", "onClick": ["UIX.Close"]}])",
         "onClick holds a call that is not"},
        {R"("components": [{"type": "VerticalLayoutGroup", "padding": ["a", 0, 0, 0]}])",
         "padding is not [left, right, top, bottom]"},
    };
    int n = 0;
    for (auto [value, want] : cases) {
        // A name of its own per case, so that no case can be answered with an asset loaded before.
        std::string asset = "GUI/Bad" + std::to_string(n++);
        Write(root / (asset + ".json"),
              std::string(R"({"name": "Root", "rect": {}, "children": [{"name": "Mid", "children": [)") +
                  R"({"name": "Kid", )" + value + "}]}]}");
        std::string all;
        EXPECT_NO_THROW(all = Problems(asset)) << value;
        // The path names every node from the root down, so the message leads to the right place in
        // a large asset.
        std::string where = "asset \"" + asset + "\", node \"Root/Mid/Kid\": ";
        EXPECT_NE(all.find(where + want), std::string::npos) << value << "\n" << all;
        // Checking reports the problem, but loading still has to build the whole tree around it.
        GameObject* prefab = nullptr;
        EXPECT_NO_THROW(prefab = LoadPrefab(asset)) << value;
        ASSERT_NE(prefab, nullptr) << value;  // shown with the default in place of the bad value
        // Find starts below the root, so "Root" isn't part of the path.
        EXPECT_NE(prefab->Find("Mid/Kid"), nullptr) << value;
    }
    EXPECT_TRUE(h.ConsoleContains("> asset \"GUI/Bad0\", node \"Root/Mid/Kid\": tag is not a text"));
    // A root that isn't a node leaves nothing to build, so this load is refused, unlike the wrong
    // values above. There is no node to name, hence the empty path.
    Write(root / "GUI/NotANode.json", R"([{"name": "Root"}])");
    EXPECT_EQ(LoadPrefab("GUI/NotANode"), nullptr);
    EXPECT_TRUE(h.ConsoleContains("asset \"GUI/NotANode\", node \"\": the root is not a node with a name"));
}

TEST_F(AssetSafety, AFailedAsyncLoadCompletesWithFailureAndTheRoutineGoesOn) {
    Write(
        root / "GUI/Throws.json",
        R"({"name": "Throws", "rect": {}, "children": [{"name": "Kid", "components": [{"type": "Trusting", "count": "x"}]}]})");
    Write(root / "GUI/Fine.json",
          R"({"name": "Fine", "rect": {}, "components": [{"type": "Trusting", "count": 3}]})");
    // The routine waits on the request that fails. If a failure didn't complete the request, the
    // routine would stay suspended for good.
    auto* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
    auto failing = LoadPrefabAsync("GUI/Throws");
    waiter->StartCoroutine(waiter->Wait(failing));
    // Requested after the failing one and before any frame runs, to show that one failure doesn't
    // stop the loads behind it.
    auto fine = LoadPrefabAsync("GUI/Fine");
    h.RunFrames(2);
    ASSERT_TRUE(failing->isDone());
    EXPECT_FALSE(failing->ok());
    EXPECT_EQ(failing->prefab(), nullptr);
    EXPECT_TRUE(waiter->resumed);
    EXPECT_FALSE(waiter->sawPrefab);
    // What the component threw is reported under its type name and the path of its node.
    EXPECT_TRUE(h.ConsoleContains("asset \"GUI/Throws\", node \"Throws/Kid\": Trusting: "));
    ASSERT_TRUE(fine->ok());
    EXPECT_EQ(fine->prefab()->GetComponent<Trusting>()->count, 3);
    // The synchronous form and a scene load refuse it the same way, without throwing.
    EXPECT_EQ(LoadPrefab("GUI/Throws"), nullptr);
    EXPECT_FALSE(LoadScene("GUI/Throws"));
}

TEST_F(AssetSafety, NestingBeyondTheLimitIsRefused) {
    // Builds a chain of nodes that each hold the next: nested(2) is a node "n" with one child "n",
    // whose list is empty.
    auto nested = [](int levels) {
        std::string s;
        for (int i = 0; i < levels; ++i) s += R"({"name": "n", "rect": {}, "children": [)";
        for (int i = 0; i < levels; ++i) s += "]}";
        return s;
    };
    // Exactly at the limit and one beyond it, so a limit that is off by one shows on either side.
    // The third is far deeper, to prove that the refusal comes before recursion can use up the
    // stack.
    Write(root / "GUI/Deepest.json", nested(kMaxAssetDepth));
    Write(root / "GUI/TooDeep.json", nested(kMaxAssetDepth + 1));
    Write(root / "GUI/Hostile.json", nested(10000));
    GameObject* ok = LoadPrefab("GUI/Deepest");
    ASSERT_NE(ok, nullptr);
    std::string path = "n";
    // The path leaves out the root, so it has one name fewer than there are levels: for 64 levels,
    // 63 times "n". Finding it shows that the deepest node was built and nothing was cut off.
    for (int i = 2; i < kMaxAssetDepth; ++i) path += "/n";
    EXPECT_NE(ok->Find(path), nullptr);
    // What follows must come from the next load.
    h.ClearConsole();
    EXPECT_EQ(LoadPrefab("GUI/TooDeep"), nullptr);
    EXPECT_TRUE(h.ConsoleContains("asset \"GUI/TooDeep\", node \"n/n/n"));
    // The figure is written out, so this text has to change together with kMaxAssetDepth.
    EXPECT_TRUE(h.ConsoleContains("nesting deeper than 64 levels"));
    EXPECT_EQ(LoadPrefab("GUI/Hostile"), nullptr);
    // The asynchronous form must finish with a failure too, not stay pending.
    auto async = LoadPrefabAsync("GUI/Hostile");
    h.RunFrames(1);
    EXPECT_TRUE(async->isDone());
    EXPECT_FALSE(async->ok());
}

TEST_F(AssetSafety, NamesReadFromAssetsStayInsideTheAssetFolder) {
    // The files outside have the same kind of content as those that load from inside. A null
    // result therefore means the path was refused, not that the file was missing or unreadable.
    Write(outside / "secret.png", Png(8, 8));
    // The length is needed because of the zero bytes in the text.
    const std::string wav("RIFF\0\0\0\0WAVE", 12);
    Write(outside / "secret.wav", wav);
    Write(root / "Sound/ok.wav", wav);
    fs::create_directories(root / "Text");
    Write(outside / "secret.txt", "secret");
    Write(outside / "dir/icon.png", Png(8, 8));
    Write(root / "AtlasUI/S/sheet.png", Png(32, 16));
    // Links as such are allowed: what counts is where they end. The others below point outside,
    // one of them as a whole folder.
    fs::create_symlink(root / "AtlasUI/S/sheet.png", root / "AtlasUI/S/alias.png");  // a link that stays
    fs::create_symlink(outside / "secret.png", root / "AtlasUI/S/leak.png");
    fs::create_symlink(outside / "dir", root / "AtlasUI/Linked");
    fs::create_symlink(outside / "secret.wav", root / "Sound/leak.wav");
    fs::create_symlink(outside / "secret.txt", root / "Text/leak.txt");
    // One sheet name per way out: an absolute path, steps upwards and a link. From AtlasUI/S,
    // three steps up reach the data folder, so "up" names a file that exists. "badName" stays
    // inside and is refused for its space.
    Write(root / "AtlasUI/S/sprites.json", R"({
        "ok": {"sheet": "sheet.png", "rect": [0, 0, 8, 8]},
        "viaAlias": {"sheet": "alias.png"},
        "absolute": {"sheet": ")" + (outside / "secret.png").string() +
                                               R"("},
        "up": {"sheet": "../../../outside/secret.png"},
        "viaLink": {"sheet": "leak.png"},
        "badName": {"sheet": "sh eet.png"}})");

    ASSERT_NE(LoadSprite("AtlasUI/S/ok"), nullptr);
    ASSERT_NE(LoadSprite("AtlasUI/S/viaAlias"), nullptr);
    // The width of 32 comes from sheet.png, so the link was followed to the real file.
    EXPECT_EQ(LoadSprite("AtlasUI/S/viaAlias")->texture->width, 32);
    // Has no entry in sprites.json: the image file itself is found by its name.
    ASSERT_NE(LoadSprite("AtlasUI/S/sheet"), nullptr);
    // The last two have no entry either, so the check must also hold for names that lead straight
    // to a file.
    for (const char* refused : {"AtlasUI/S/absolute", "AtlasUI/S/up", "AtlasUI/S/viaLink",
                                "AtlasUI/S/badName", "AtlasUI/S/leak", "AtlasUI/Linked/icon"}) {
        // Cleared for each name, so that an earlier refusal can't satisfy the check.
        h.ClearConsole();
        EXPECT_EQ(LoadSprite(refused), nullptr) << refused;
        EXPECT_TRUE(h.ConsoleContains("refused asset path")) << refused;
    }
    EXPECT_NE(LoadClip("Sound/ok"), nullptr);
    EXPECT_EQ(LoadClip("Sound/leak"), nullptr);
    EXPECT_EQ(Resources::LoadText("Text/leak"), std::nullopt);
    h.ClearConsole();
    // Asked for by its full file name this time, and the message has to give the reason.
    EXPECT_EQ(Resources::LoadText("Text/leak.txt"), std::nullopt);
    EXPECT_TRUE(h.ConsoleContains("\"Text/leak.txt\": it leads outside the asset folder"));

    // A refused fetch still completes. The caller learns of it from the error text, and no bytes
    // are handed out.
    auto fetch = Resources::FetchAsync("Text/leak.txt");
    h.RunFrames(1);
    ASSERT_TRUE(fetch->isDone());
    EXPECT_NE(fetch->error().find("refused"), std::string::npos);
    EXPECT_EQ(fetch->bytes(), "");
}

TEST(ReadWholeFile, ReadsEveryByteOrNothing) {
    testsupport::TestHarness h;
    std::string bytes;
    // 7 shares no factor with 256, so the bytes run through all 256 values, zero and line ends
    // among them. The size is meant to exceed what a single small read would bring.
    for (int i = 0; i < 300000; ++i) bytes += static_cast<char>(i * 7 % 256);
    auto file = h.dataDir() / "blob.bin";
    std::ofstream(file, std::ios::binary) << bytes;
    EXPECT_EQ(Resources::ReadWholeFile(file), bytes);
    std::ofstream(h.dataDir() / "empty.bin", std::ios::binary).flush();
    // An empty file is a success with no bytes, and must stay distinct from nullopt, which stands
    // for a file that couldn't be read.
    EXPECT_EQ(Resources::ReadWholeFile(h.dataDir() / "empty.bin"), "");
    EXPECT_EQ(Resources::ReadWholeFile(h.dataDir() / "none.bin"), std::nullopt);
    EXPECT_EQ(Resources::ReadWholeFile(h.dataDir()), std::nullopt);  // a folder
}

}  // namespace

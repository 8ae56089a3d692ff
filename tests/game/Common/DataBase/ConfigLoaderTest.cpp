/*
 * Runs the configuration loader end to end: a small SQLite file is encrypted into a container, the
 * loader's coroutine is driven frame by frame, and the file, the connection and the goods lookup
 * it leaves are checked. SetUp builds a good container and keeps its bytes, so a test can damage
 * or remove the packaged copy and later put the good one back. The manager and the goods map
 * outlive a test, so both are cleared before and after it. The container has to be in place before
 * Load, and a lookup works only after a load that succeeded.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "Common/DataBase/ConfigDBManager.h"
#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "GameEngine/Utils/DESFileClass.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "tests/support/game/SaveDbFixture.h"
#include "tests/support/game/ContainerFixture.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;
using namespace container_test;

namespace {

// The good container is made with this text, and the damaged-container test also checks that it
// does not turn up in the console.
constexpr const char* kPassword = "80416257";
constexpr const char* kGoods = R"(
CREATE TABLE base_goods ("id" INTEGER PRIMARY KEY, "itemname" TEXT, "type" INTEGER, "pricetype" INTEGER,
                         "price" INTEGER, "desc" TEXT, "value" INTEGER);
INSERT INTO base_goods VALUES (1100, '草料', 1, 0, 2, '晒干的青草', 0);
)";

// The loader against a packaged folder of the test's own, on the harness's persistent folder.
class ConfigLoader : public ::testing::Test {
  protected:
    void SetUp() override {
        Reset();
        pkg = h.dataDir() / "pkg";
        fs::create_directories(pkg / "ConfigData");
        // The load call takes no path, so the asset folder is what leads the loader to the
        // container under pkg.
        engine::Resources::SetAssetFolder(pkg.string());
        dbFile = (h.dataDir() / "source.db3").string();
        savedb_test::MakeDb(dbFile, kGoods);
        DESFileClass::EncryptFile(dbFile, Packaged(), kPassword);
        good = ReadAll(Packaged());
    }
    void TearDown() override {
        engine::Resources::SetAssetFolder("");
        Reset();
    }
    // Disconnecting alone is not enough: IsInited would still tell of the earlier load, and a
    // goods map left filled would answer lookups without needing a connection.
    static void Reset() {
        ConfigDBManager::Instance().Disconnect();
        ConfigDBManager::Instance().IsInited = false;
        BaseGoodsList::_dataDic.reset();
    }
    std::string Packaged() const { return (pkg / "ConfigData" / "config.dat").string(); }

    // Starts the loader as the login screen does and runs frames until it has ended.
    void Load() {
        auto* owner = engine::GameObject::Create("Loader")->AddComponent<engine::Component>();
        engine::Coroutine run = owner->StartCoroutine(ConfigDBManager::Instance().LoadDataAysnc());
        // The bound turns a routine that does not end into a failed assertion instead of a hang.
        // With the 1 ms sleep after each unfinished frame, the 2000 frames give it at least about
        // two seconds.
        for (int i = 0; i < 2000 && run.isRunning(); ++i) {
            h.RunFrames(1);
            if (run.isRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(run.isRunning());
    }

    testsupport::TestHarness h;
    fs::path pkg;
    std::string dbFile;
    Bytes good;
};

TEST_F(ConfigLoader, OpensThePackagedDatabaseAndReplacesALeftover) {
    const std::string target = ConfigDBManager::GetSavePath();
    EXPECT_EQ(target, h.dataDir().string() + "/DataSaveFile/ConfigData/config.db3");
    fs::create_directories(fs::path(target).parent_path());
    // If the loader wrote over these 1,048,576 bytes without dropping the old tail, the byte
    // comparison with source.db3 below would fail.
    WriteAll(target, Bytes(1 << 20, 0xAB));  // longer than the new database

    EXPECT_THROW(BaseGoodsList::GetItemById(1100), DataBaseError);  // before the open
    // The failed lookup must not leave an empty map behind, or later lookups would take it for a
    // loaded table.
    EXPECT_FALSE(BaseGoodsList::_dataDic.has_value());
    Load();
    EXPECT_TRUE(ConfigDBManager::Instance().IsInited);
    EXPECT_TRUE(ConfigDBManager::Instance().IsConnected());
    EXPECT_EQ(ReadAll(target), ReadAll(dbFile));
    // The container is also copied, still encrypted, beside the opened database, and the temporary
    // name is gone once the load has ended.
    EXPECT_EQ(ReadAll(h.dataDir() / "DataSaveFile/ConfigData/config.dat"), good);
    EXPECT_FALSE(fs::exists(target + ".tmp"));
    EXPECT_EQ(BaseGoodsList::GetItemById(1100)->itemname, "草料");
}

TEST_F(ConfigLoader, MissingContainerOpensNothingButEnds) {
    fs::remove(Packaged());
    Load();
    // Here IsInited is true without a connection, so it tells that the routine got through, not
    // that there is data to read.
    EXPECT_TRUE(ConfigDBManager::Instance().IsInited);
    EXPECT_FALSE(ConfigDBManager::Instance().IsConnected());
    EXPECT_THROW(BaseGoodsList::GetAllItems(), DataBaseError);
}

TEST_F(ConfigLoader, DamagedContainersOpenNothingAndTheNextStartRebuilds) {
    const Bytes data = ReadAll(dbFile);
    Bytes flipped = good;
    // One bit of the middle byte changes and the length stays the same, so the damage does not
    // show in the file size.
    flipped[flipped.size() / 2] ^= 0x40;
    DESFileClass::EncryptFile(dbFile, (h.dataDir() / "other.dat").string(), "12345678");
    struct Case {
        const char* what;
        Bytes container;
    } cases[] = {
        {"wrong password", ReadAll(h.dataDir() / "other.dat")},
        {"wrong tag",
         Seal(PlainStream(data, static_cast<int64_t>(data.size()), DESFileClass::FC_TAG + 1), kPassword)},
        {"length beyond the stream",
         Seal(PlainStream(data, static_cast<int64_t>(data.size()) * 4, DESFileClass::FC_TAG), kPassword)},
        {"cut short", Bytes(good.begin(), good.end() - 7)},
        {"flipped cipher byte", flipped},
        {"empty file", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(Packaged(), c.container);
        // Without this, a message from an earlier case could satisfy the log check below.
        h.ClearConsole();
        Load();
        EXPECT_FALSE(ConfigDBManager::Instance().IsInited);
        EXPECT_FALSE(ConfigDBManager::Instance().IsConnected());
        // Neither the database nor its temporary file may remain, so that the next start has no
        // half-made file to open.
        EXPECT_FALSE(fs::exists(ConfigDBManager::GetSavePath()));
        EXPECT_FALSE(fs::exists(ConfigDBManager::GetSavePath() + ".tmp"));
        EXPECT_TRUE(h.ConsoleContains("LoadDataAysnc"));  // the routine's error is logged with its name
        EXPECT_THROW(BaseGoodsList::GetItemById(1100), DataBaseError);
        EXPECT_FALSE(h.ConsoleContains(kPassword));

        // The next start finds the good container again.
        WriteAll(Packaged(), good);
        h.Restart();
        Load();
        EXPECT_TRUE(ConfigDBManager::Instance().IsConnected());
        EXPECT_EQ(BaseGoodsList::GetItemById(1100)->price, 2);
        // Drops the map the good load has just filled. Otherwise the next damaged case would find
        // item 1100 in it and the expected exception would not come.
        Reset();
    }
}

}  // namespace

/*
 * Runs the save database's start-up on real files in the test's data directory and checks what it
 * leaves on disk, in LastLoadResult and in the record caches. Start launches GameDBLoad as a
 * coroutine on a component, and Finish runs frames while the result is still Loading. The manager
 * is a singleton, so its connection and callbacks outlive a test unless the fixture resets them.
 * The tests differ mainly in what they put in place before Start: a template, a version file, a
 * save, or something broken under one of those names.
 */
#include "Common/DataBase/GameDBManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Common/DataBase/GameData/TablePlay/TablePlayList.h"
#include "tests/support/game/SaveDbFixture.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;

namespace {

using savedb_test::ReadText;

// Adds nothing of its own: it gives StartCoroutine a component to run on.
class Loader : public engine::Component {};

class GameDBLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The singleton may still be connected from an earlier test, and that connection has to go
        // before the data path changes.
        db.Disconnect();
        engine::Application::SetPersistentDataPath(h.dataDir().string());
        // The lambda holds this, so TearDown clears it before the fixture is destroyed.
        db.OnLoaded = [this] { ++loaded; };
        owner = engine::GameObject::Create("GameManage")->AddComponent<Loader>();
        savePath = h.dataDir().string() + "/DataSaveFile/GameData/gamedb1001.db3";
        versionPath = h.dataDir().string() + "/StreamingAssets/GameData/AppInfo.tmp";
    }
    void TearDown() override {
        db.Disconnect();
        db.OnLoaded = nullptr;
        engine::Resources::SetAssetFolder("");
        engine::Application::SetPersistentDataPath("");
    }
    // Runs the load up to its first wait. When a save file is already there the load ends inside
    // this call, and those tests check the result without Finish.
    void Start() { owner->StartCoroutine(db.GameDBLoad(false)); }
    // Frames until the load is over (a first start waits for the template, read off the main thread).
    void Finish() {
        // The ten seconds only stop a hung load from blocking the run. Reaching them reports
        // nothing here; the result stays Loading and the caller's check on LastLoadResult fails.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (db.LastLoadResult == GameDBLoadResult::Loading && std::chrono::steady_clock::now() < until) {
            h.RunFrames(1);
            // Gives the thread that reads the template time to work between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // A packaged folder whose template was built from sql.
    void UseTemplate(const std::string& sql) {
        fs::path assets = h.dataDir() / "assets";
        fs::create_directories(assets / "GameData");
        // With empty sql the folder exists but holds no template, which is how a test makes the
        // template missing.
        if (!sql.empty()) savedb_test::MakeDb((assets / "GameData/gamedb_v101.db3").string(), sql);
        engine::Resources::SetAssetFolder(assets.string());
    }

    testsupport::TestHarness h;
    GameDBManager& db = GameDBManager::Instance();
    Loader* owner = nullptr;
    int loaded = 0;
    std::string savePath, versionPath;
};

TEST_F(GameDBLoadTest, FirstStartCopiesTheTemplateWritesTheVersionAndLoads) {
    Start();
    EXPECT_EQ(db.LastLoadResult, GameDBLoadResult::Loading);  // waiting for the packaged template
    EXPECT_EQ(loaded, 0);
    Finish();
    ASSERT_EQ(db.LastLoadResult, GameDBLoadResult::Loaded) << db.LastLoadError;
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(db.IsInited);
    // The header is 15 characters and a zero byte. The explicit length 16 keeps that zero, where a
    // plain literal would stop at 15 and never equal the 16 bytes read.
    EXPECT_EQ(ReadText(savePath).substr(0, 16), std::string("SQLite format 3\0", 16));
    EXPECT_EQ(ReadText(versionPath), "version=101");
    EXPECT_FALSE(fs::exists(savePath + ".tmp"));
    EXPECT_EQ(savedb_test::Rows("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(savedb_test::Rows("PRAGMA synchronous"), "2");  // FULL
}

TEST_F(GameDBLoadTest, LaterStartAndResumeLoadWithinTheCallAndReplaceTheRecords) {
    Start();
    Finish();
    auto play = std::make_shared<TablePlayData>();
    play->id = 1;
    play->qian = 500;
    // Outside a transaction the row is committed when this returns, so it survives the disconnect
    // and can be looked for after the next start.
    play->SaveData();
    db.Disconnect();

    // A later start: no fetch (the packaged folder is empty now); a version file that a kill at the
    // first start kept from being written is written now, one that exists is kept.
    UseTemplate("");
    fs::remove(versionPath);
    loaded = 0;
    Start();
    // Finish is left out on purpose: the load must be over when Start returns.
    EXPECT_EQ(db.LastLoadResult, GameDBLoadResult::Loaded);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(ReadText(versionPath), "version=101");
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // next Start reads it.
    std::ofstream(versionPath) << "version=125";
    auto before = TablePlayList::GetItemById(1);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->qian, 500);

    // A resume on the open connection.
    Start();
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(ReadText(versionPath), "version=125");
    // before still owns the old record, so its address cannot have been reused. A different
    // pointer therefore proves that the cache was rebuilt, while the value stays 500.
    EXPECT_NE(TablePlayList::GetItemById(1), before);
    EXPECT_EQ(TablePlayList::GetItemById(1)->qian, 500);
}

TEST_F(GameDBLoadTest, AnExistingVersionFileAndSaveFolderAreKept) {
    // An ofstream does not create folders, so both parents are made first.
    fs::create_directories(fs::path(versionPath).parent_path());
    fs::create_directories(fs::path(savePath).parent_path());
    std::ofstream(versionPath) << "version=125";
    Start();
    Finish();
    EXPECT_EQ(db.LastLoadResult, GameDBLoadResult::Loaded);
    EXPECT_TRUE(fs::exists(savePath));
    EXPECT_EQ(ReadText(versionPath), "version=125");
    // Passing true replaces a file that exists, taking version=125 back to version=101, where the
    // load above left it alone.
    db.WriteFirstVersionFile(true);
    EXPECT_EQ(ReadText(versionPath), "version=101");
}

TEST_F(GameDBLoadTest, AVersionFileThatDoesNotReadIsWrittenAgainAndAFolderIsLeft) {
    Start();
    Finish();
    ASSERT_EQ(db.LastLoadResult, GameDBLoadResult::Loaded);
    struct Case {
        const char* content;  // nullptr: a folder
        const char* after;
        const char* logged;
    };
    // A number followed by a line ending counts as readable and the file keeps its bytes. Text
    // without a valid version is replaced by version=101.
    const Case cases[] = {
        {"version=125", "version=125", nullptr},
        {"version=125\r\n", "version=125\r\n", nullptr},
        {"\x89PNG garbage", "version=101", "> 版本文件内容无效，重新写入："},
        {"version=abc", "version=101", "> 版本文件内容无效，重新写入："},
        {"", "version=101", "> 版本文件内容无效，重新写入："},
        {nullptr, nullptr, "> 版本文件的位置上是一个文件夹，无法写入版本："},
    };
    for (const Case& c : cases) {
        // remove_all is needed because a path may hold a folder with something in it.
        fs::remove_all(versionPath);
        if (c.content) {
            std::ofstream(versionPath, std::ios::binary) << c.content;
        } else {
            fs::create_directories(fs::path(versionPath) / "inside");
        }
        // Otherwise a message from the case before could satisfy this one.
        h.ClearConsole();
        Start();  // a later start on the open save
        EXPECT_EQ(db.LastLoadResult, GameDBLoadResult::Loaded) << c.after;
        if (c.after) {
            EXPECT_EQ(ReadText(versionPath), c.after);
        } else {
            EXPECT_TRUE(fs::is_directory(versionPath));
        }
        // A case that expects no message looks for the beginning shared by all the messages above,
        // so either kind of report would fail it.
        EXPECT_EQ(h.ConsoleContains(c.logged ? c.logged : "> 版本文件"), c.logged != nullptr)
            << (c.content ? c.content : "folder");
    }
}

TEST_F(GameDBLoadTest, ADeletedSavesLeftOverLogIsNotReplayedOntoTheNewCopy) {
    Start();
    Finish();
    auto play = std::make_shared<TablePlayData>();
    play->id = 1;
    play->qian = 500;
    play->SaveData();
    // What a killed run leaves beside the save: its write-ahead log, still holding the row.
    fs::copy_file(savePath + "-wal", h.dataDir() / "stale-wal");
    fs::copy_file(savePath + "-shm", h.dataDir() / "stale-shm");
    // Closing the last connection normally moves the log into the save and deletes it. That is why
    // the log files were copied first and are put back after the save is removed.
    db.Disconnect();
    fs::remove(savePath);  // the player throws the save away
    fs::copy_file(h.dataDir() / "stale-wal", savePath + "-wal");
    fs::copy_file(h.dataDir() / "stale-shm", savePath + "-shm");

    Start();
    Finish();
    ASSERT_EQ(db.LastLoadResult, GameDBLoadResult::Loaded) << db.LastLoadError;
    EXPECT_EQ(savedb_test::Rows("PRAGMA integrity_check"), "ok");
    // Row 1 existed only in the old save and its log, so finding it here would mean the log had
    // been applied to the new copy.
    EXPECT_FALSE(TablePlayList::GetItemById(1));
}

TEST_F(GameDBLoadTest, MissingTemplateWritesNothingAndFails) {
    UseTemplate("");
    Start();
    Finish();
    EXPECT_EQ(db.LastLoadResult, GameDBLoadResult::Failed);
    // IsInited is set after a failed load too, so success has to be read from LastLoadResult.
    EXPECT_TRUE(db.IsInited);
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(fs::exists(savePath));
    EXPECT_FALSE(db.IsConnected());
    // The cause, not what followed from it (no connection for the load).
    EXPECT_NE(db.LastLoadError.find("save template"), std::string::npos) << db.LastLoadError;

    // The next start tries the copy again.
    engine::Resources::SetAssetFolder("");
    Start();
    Finish();
    EXPECT_EQ(db.LastLoadResult, GameDBLoadResult::Loaded);
    EXPECT_EQ(loaded, 1);
}

TEST_F(GameDBLoadTest, ATemplateWithoutATableFailsEveryLoadAndReplacesNoCache) {
    std::string sql = savedb_test::TemplateSql();
    size_t at = sql.find("CREATE TABLE table_laoli");
    // Cuts the statement out up to and including its semicolon. With at = 10 and the semicolon at
    // 50 the length is 50 + 1 - 10 = 41, which removes 10 to 50.
    sql.erase(at, sql.find(";", at) + 1 - at);
    UseTemplate(sql);
    Start();
    Finish();
    EXPECT_EQ(db.LastLoadResult, GameDBLoadResult::Failed);
    EXPECT_EQ(loaded, 0);
    EXPECT_NE(db.LastLoadError.find("table_laoli"), std::string::npos) << db.LastLoadError;
    EXPECT_TRUE(h.ConsoleContains("table_laoli"));
    Start();  // and so is every later load
    EXPECT_EQ(db.LastLoadResult, GameDBLoadResult::Failed);
    EXPECT_EQ(loaded, 0);
}

TEST_F(GameDBLoadTest, ASaveThatIsNotADatabaseIsReportedAndLeftAsItIs) {
    fs::create_directories(fs::path(savePath).parent_path());
    // SQLite opens a zero-length file as a new, empty database, so the empty case fails only if
    // the manager itself refuses it. The last case is the header without its closing zero byte.
    for (const std::string& bytes :
         {std::string(), std::string("this is not a database, but it is long enough to look like one......."),
          std::string("SQLite format 3")}) {
        std::ofstream(savePath, std::ios::binary | std::ios::trunc) << bytes;
        for (int start = 0; start < 2; ++start) {  // and so at every start
            Start();
            EXPECT_EQ(db.LastLoadResult, GameDBLoadResult::Failed);
            EXPECT_NE(db.LastLoadError.find("damaged"), std::string::npos) << db.LastLoadError;
            EXPECT_FALSE(db.IsConnected());
            EXPECT_EQ(loaded, 0);
            EXPECT_EQ(ReadText(savePath), bytes);
            // A log beside the file would show that work on it had begun before it was refused.
            EXPECT_FALSE(fs::exists(savePath + "-wal"));
        }
    }
}

// The folder in the way has an entry of its own, so it cannot be replaced like an empty one. The
// save then fails, and only a version file written earlier can be there.
TEST_F(GameDBLoadTest, TheVersionFileIsWrittenBeforeTheSave) {
    // The save cannot be written (its temporary name is taken by a folder): the version file is there.
    fs::create_directories(engine::TempPathFor(savePath) / "x");
    Start();
    Finish();
    EXPECT_EQ(db.LastLoadResult, GameDBLoadResult::Failed);
    EXPECT_FALSE(fs::exists(savePath));
    EXPECT_EQ(ReadText(versionPath), "version=101");
}

TEST_F(GameDBLoadTest, SchemaVersionSteps) {
    Start();
    Finish();
    std::vector<std::string> shown;
    // The callback refers to a local vector, so it is cleared at the end of the test.
    db.OnVersionText = [&](const std::string& t) { shown.push_back(t); };
    db.ExecuteNoQueryCMD("DROP TABLE table_renwuzhu");
    // Setting the version back makes the upgrade steps run again, and the dropped table must come
    // back with them.
    db.DBVersion = 101;
    db.UpgradeDBTables();
    EXPECT_EQ(db.DBVersion, 125);
    EXPECT_EQ(ReadText(versionPath), "version=125");
    EXPECT_EQ(savedb_test::Rows("select name from sqlite_master where name = 'table_renwuzhu'"),
              "table_renwuzhu");
    EXPECT_EQ(shown, (std::vector<std::string>{"更新中...", "1.25"}));
    db.UpgradeDBTables();  // up to date: nothing
    EXPECT_EQ(shown.size(), 2u);
    // A step whose table exists logs its error and records nothing.
    db.Updb109a_DB_Correct();
    EXPECT_TRUE(h.ConsoleContains("> 数据表新增 table_basedata:"));
    EXPECT_EQ(db.DBVersion, 125);
    db.OnVersionText = nullptr;
}

}  // namespace

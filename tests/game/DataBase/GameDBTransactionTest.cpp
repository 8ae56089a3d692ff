/*
 * Checks that saves made inside a GameDBTransaction are held back, written once and then committed
 * or rolled back together. The fixture's StepFault hook sees each statement that runs without a
 * result, records its beginning in steps and can make it fail through fail. Committed reads the
 * file over a second connection, while SavedMoney reloads the caches from it, so memory and disk
 * are checked apart. The first test follows a transaction that succeeds, the second repeats one
 * scenario with the failure at different points.
 */
#include "GameEngine/GameDBTransaction.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TablePlay/TablePlayList.h"
#include "Common/DataBase/GameData/TableTimesave/TableTimesaveList.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "logger/Logger.h"
#include "tests/support/game/SaveDbFixture.h"

namespace {

using savedb_test::Rows;

// What another connection sees of the save: only committed rows.
std::string Committed(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // Joins the first column of the rows, so ids 1 and 2 give "1|2". No rows give an empty
            // string, and a statement that does not prepare gives the error text, which then shows
            // in the failed comparison.
            if (!out.empty()) out += "|";
            const unsigned char* t = sqlite3_column_text(stmt, 0);
            out += t ? reinterpret_cast<const char*>(t) : "NULL";
        }
    } else {
        out = sqlite3_errmsg(db);
    }
    // The statement has to go first: sqlite3_close refuses to close a connection that still has
    // one. Finalizing null does nothing.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

// Keeps error messages and drops the rest. It writes into the fixture's vector, so TearDown takes
// it out of the logger before that vector is gone.
class Errors : public IRecord {
  public:
    explicit Errors(std::vector<std::string>& out) : mOut(out) {}
    void Log(std::string_view) override {}
    void LogWarn(std::string_view) override {}
    void LogError(std::string_view m) override { mOut.emplace_back(m); }

  private:
    std::vector<std::string>& mOut;
};

class Transactions : public savedb_test::SaveDb {
  protected:
    void SetUp() override {
        SaveDb::SetUp();
        // Every statement run without a result, by its first words ("replace into \"table_play\"").
        db.StepFault = [this](std::string_view sql) {
            // A statement without a parenthesis, such as BEGIN, is kept whole because substr then
            // gets npos as its length.
            steps.emplace_back(sql.substr(0, sql.find('(')));
            // The statement is recorded before it can fail, so steps also holds the failing one.
            // The first test on fail is needed because calling an empty std::function throws.
            return fail && fail(sql);
        };
        Logger::SetRecord(std::make_unique<Errors>(errors));
    }
    void TearDown() override {
        db.StepFault = nullptr;
        GameDBManager::OnCachesReloaded = nullptr;
        Logger::SetRecord(nullptr);
        SaveDb::TearDown();
    }
    // Changes the cached record when there is one, so repeated calls save the same object again.
    std::shared_ptr<TablePlayData> Play(int32_t qian) {
        auto play = TablePlayList::GetItemById(1);
        if (!play) {
            play = std::make_shared<TablePlayData>();
            play->id = 1;
        }
        play->qian = qian;
        play->SaveData();
        return play;
    }
    void Line(int32_t id, const std::string& text) {
        auto line = std::make_shared<TableZhangmuData>();
        line->id = id;
        line->cont = text;
        line->SaveData();
    }
    // Makes a new object on each call, even for an id that already has a row.
    std::shared_ptr<TableCangkuData> Stock(int32_t id, int32_t count) {
        auto row = std::make_shared<TableCangkuData>();
        row->id = id;
        row->count = count;
        row->SaveData();
        return row;
    }
    int32_t SavedMoney() {
        // Loads the caches again, so the value below comes from the save and not from the record a
        // test changed. A missing row gives -1.
        EXPECT_TRUE(db.Init_Encrypt()) << db.LastLoadError;
        auto play = TablePlayList::GetItemById(1);
        return play ? play->qian : -1;
    }

    GameDBManager& db = GameDBManager::Instance();
    std::vector<std::string> steps;
    std::function<bool(std::string_view)> fail;
    std::vector<std::string> errors;
};

TEST_F(Transactions, SavesWaitForTheNextStatementOrTheCommitAndAreWrittenOnce) {
    // Outside a transaction a save is committed when it returns.
    Play(5);
    EXPECT_EQ(Committed(savePath, "select count(*) from table_play"), "1");
    steps.clear();
    {
        GameDBTransaction tx;
        // 31 saves of one record, of which only the last value needs writing.
        for (int32_t q = 10; q <= 40; ++q) Play(q);
        auto a = Stock(1, 3);
        auto b = Stock(2, 4);
        EXPECT_EQ(steps, std::vector<std::string>{"BEGIN"});
        // A delete writes what waits first, in the order first saved; the deleted row is not written.
        b->DeleteData();
        // Two stock rows were saved but only one replace for their table appears: row 2 was about
        // to be deleted and was skipped.
        EXPECT_EQ(steps, (std::vector<std::string>{"BEGIN", "replace into \"table_play\"",
                                                   "replace into \"table_cangku\"",
                                                   "delete from \"table_cangku\" where \"id\" = ? "}));
        // A query sees the saves made before it.
        a->count = 9;
        a->SaveData();
        EXPECT_EQ(Rows("select count(*) from table_cangku"), "1");
        // The four statements above and the replace for row 1 that the query forced out. The query
        // returns rows, so it is not counted itself.
        EXPECT_EQ(steps.size(), 5u);
        // Another record object of the same row saved after it takes its place; saving the first
        // again puts it back, as the statements one by one would have.
        auto first = TablePlayList::GetItemById(1);
        auto other = std::make_shared<TablePlayData>();
        other->id = 1;
        other->qian = 77;
        other->SaveData();
        first->qian = 78;
        first->SaveData();
        {
            GameDBTransaction inner;  // joins the outer one and commits with it
            Line(1, "工钱");
            EXPECT_TRUE(inner.Commit());
        }
        // The inner Commit returned true, yet another connection sees nothing until the outer one
        // commits.
        EXPECT_EQ(Committed(savePath, "select count(*) from table_zhangmu"), "0");
        EXPECT_EQ(Committed(savePath, "select count(*) from table_cangku"), "0");
        EXPECT_TRUE(tx.Commit());
        EXPECT_FALSE(tx.Failed());
    }
    EXPECT_EQ(Committed(savePath, "select id from table_cangku"), "1");
    EXPECT_EQ(Committed(savePath, "select count(*) from table_zhangmu"), "1");
    EXPECT_EQ(SavedMoney(), 78);
    EXPECT_EQ(TableCangkuList::GetItemById(1)->count, 9);
    EXPECT_FALSE(TableCangkuList::GetItemById(2));
    EXPECT_EQ(Rows("PRAGMA integrity_check"), "ok");
}

TEST_F(Transactions, AFailedWriteRollsTheWholeTransactionBackAndReloadsTheCaches) {
    struct Case {
        const char* what;
        std::function<bool(std::string_view)> fail;
        bool deleteInside = false;  // the failure comes from the writes a delete runs first
        bool fullDisk = false;      // a real SQLITE_FULL: the save may not grow
    };
    auto nth = [](std::string_view prefix, int n) {
        return [prefix, n, seen = 0](std::string_view sql) mutable {
            return sql.starts_with(prefix) && ++seen == n;
        };
    };
    const Case cases[] = {
        {"the first write of the flush", nth("replace", 1)},
        {"a later write of the flush", nth("replace", 3)},
        {"the COMMIT", nth("COMMIT", 1)},
        {"a flush before a delete", nth("replace", 2), true},
        {"a full disk", nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        // Each case needs a new save. The log files go as well, since they belong to the removed
        // file.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(savePath + suffix);
        SetUp();
        Play(1000);
        Stock(1, 5);
        int reloads = 0;
        GameDBManager::OnCachesReloaded = [&] { ++reloads; };
        if (c.fullDisk) {
            // Capping the save at its present size leaves no room for 400 lines of 900 characters,
            // so SQLite itself reports the error.
            const std::string pages = Rows("PRAGMA page_count");
            Rows("PRAGMA max_page_count = " + pages);
        }
        // Set only after the starting rows are saved, so those do not count towards nth. The
        // assignment copies the function, with its counter still at 0.
        fail = c.fail;
        // Declared outside the scope so that the old record stays alive and the pointer comparison
        // after the reload means something.
        std::shared_ptr<TablePlayData> held;
        bool ok = true;
        {
            GameDBTransaction tx;
            held = Play(400);  // the money change inside the transaction
            for (int32_t id = 1; id <= (c.fullDisk ? 400 : 4); ++id) Line(id, std::string(900, 'x'));
            if (c.deleteInside) {
                EXPECT_THROW(TableCangkuList::GetItemById(1)->DeleteData(), DataBaseWriteError);
                EXPECT_TRUE(tx.Failed());
                Play(300);  // what the scope still does is rolled back with it
                Stock(3, 1);
            }
            ok = tx.Commit();
            EXPECT_TRUE(tx.Failed());
        }
        EXPECT_FALSE(ok);
        fail = nullptr;
        // One reload per failed transaction, even when the scope went on saving after the failure.
        EXPECT_EQ(reloads, 1);
        EXPECT_FALSE(errors.empty());
        // The caches were reloaded from the save, which is as before the transaction.
        EXPECT_NE(TablePlayList::GetItemById(1), held);
        EXPECT_EQ(TablePlayList::GetItemById(1)->qian, 1000);
        EXPECT_TRUE(TableZhangmuList::GetAllItems().empty());
        EXPECT_TRUE(TableCangkuList::GetItemById(1));
        EXPECT_FALSE(TableCangkuList::GetItemById(3));
        EXPECT_EQ(Committed(savePath, "select count(*) from table_zhangmu"), "0");
        // The check above read the reloaded cache; this one loads the file once more.
        EXPECT_EQ(SavedMoney(), 1000);
        EXPECT_EQ(Rows("PRAGMA integrity_check"), "ok");
        // The save goes on working.
        if (c.fullDisk) Rows("PRAGMA max_page_count = 1073741823");
        Play(900);
        EXPECT_EQ(SavedMoney(), 900);
        // The failure belongs to the transaction that ended and does not stick to the connection.
        EXPECT_FALSE(db.TransactionFailed());
    }
}

}  // namespace

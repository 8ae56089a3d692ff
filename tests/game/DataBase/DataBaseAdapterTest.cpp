/*
 * Checks the shared SQLite adapter through a small subclass that forwards to its open, query and
 * execute calls. SelectAll turns rows into records in two modes: 0 wants every column by name, 1
 * reads only the key and md5. Prepared statements are kept by their SQL text and lent to readers,
 * so a reader has to be closed or destroyed before its statement can serve again. The tests
 * therefore look at the number of statements on the connection as well as at values and
 * exceptions.
 */
#include "Common/DataBase/DataBaseAdapter.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/support/game/SaveDbFixture.h"

namespace {

using savedb_test::MakeDb;
using savedb_test::TempDir;

class TestAdapter : public DataBaseAdapter {
  public:
    void InitConn(const std::string& database) override {
        // Without the create flag SQLite refuses a missing file instead of making an empty one.
        OpenConnection(database, SQLITE_OPEN_READWRITE, {"PRAGMA journal_mode=WAL"});
    }
    DataReader ExecuteCMD(std::string_view sql, const std::vector<SqlValue>& params = {}) override {
        return Query(sql, params);
    }
    void ExecuteNoQueryCMD(std::string_view sql, const std::vector<SqlValue>& params = {}) override {
        Execute(sql, params);
    }
    // Prepared statements on the connection, and those of them still running.
    int Statements(bool busyOnly) const {
        int n = 0;
        // Passing null starts the walk at the connection's first statement. A statement is busy
        // once it has been stepped and has neither finished nor been reset. With busyOnly false
        // the left side is true, so each statement counts.
        for (sqlite3_stmt* s = sqlite3_next_stmt(_dbConn, nullptr); s; s = sqlite3_next_stmt(_dbConn, s))
            n += !busyOnly || sqlite3_stmt_busy(s);
        return n;
    }
};

// A config-like record read in plain mode: every column by name.
class Goods : public ColumnRecord {
  public:
    Column<int32_t> id{this, "id", 0x0F0F0F0Fu};
    Column<std::string> itemname{this, "itemname"};
    Column<int32_t> price{this, "price", 0x12345678u};
};

// Covers the narrow integers, float and raw bytes, which Goods does not have.
class Odd : public ColumnRecord {
  public:
    Column<int32_t> ID{this, "ID", 0x1u};
    Column<uint8_t> b{this, "b", 0x5Au};
    Column<int16_t> s{this, "s", 0xA5A5u};
    Column<float> f{this, "f"};
    Column<std::string> raw{this, "raw"};
};

class Adapter : public ::testing::Test {
  protected:
    // InitConn keeps a connection that is already open, so a test that calls this twice has to
    // disconnect in between.
    void Make(const std::string& sql) {
        path = (dir.path / "t.db3").string();
        MakeDb(path, sql);
        db.InitConn(path);
    }
    // Members are destroyed in reverse order, so the adapter goes before the folder that holds its
    // file.
    TempDir dir;
    std::string path;
    TestAdapter db;
};

TEST_F(Adapter, PlainModeMapsByNameInAnyCaseWithNullAndBlankIntegersAsZero) {
    Make(
        "CREATE TABLE base_goods (ID int, ITEMNAME text, Price int);"
        "INSERT INTO base_goods VALUES (3, '稻米', NULL), (1, NULL, '  '), (2, 'it''s', ' 42 ');");
    auto dic = db.SelectAll<Goods>("base_goods", "id", 0);
    ASSERT_EQ(dic.size(), 3u);
    // The map keeps the order of the rows, not of the keys. id is no primary key in this table, so
    // the scan returns 3, 1, 2 as they were inserted.
    std::vector<int32_t> order;
    for (const auto& [k, r] : dic) order.push_back(k);
    EXPECT_EQ(order, (std::vector<int32_t>{3, 1, 2}));  // the order the rows came in
    EXPECT_EQ(dic.Find(3)->itemname, "稻米");
    EXPECT_EQ(dic.Find(3)->price, 0);
    EXPECT_EQ(dic.Find(1)->itemname, "");
    EXPECT_EQ(dic.Find(1)->price, 0);
    EXPECT_EQ(dic.Find(2)->itemname, "it's");
    EXPECT_EQ(dic.Find(2)->price, 42);
    // SelectAll has given its statement back; one still running would keep its read transaction
    // open.
    EXPECT_EQ(db.Statements(true), 0);
}

TEST_F(Adapter, EmptyTableAndScrambledModeNeedOnlyKeyAndMd5) {
    Make("CREATE TABLE t (id int, md5 text); CREATE TABLE e (id int, itemname text, price int);");
    EXPECT_TRUE(db.SelectAll<Goods>("e", "id", 0).empty());
    // Scrambled mode reads the key and md5 only, so absent data columns do not matter.
    class Row : public ColumnRecord {
      public:
        Column<int32_t> id{this, "id", 7};
        Column<int32_t> missing{this, "missing", 9};
        Column<std::string> md5{this, "md5"};
    };
    db.ExecuteNoQueryCMD("insert into t values (?, ?)", {int64_t{5}, std::string("00AB")});
    // The record's column "missing" is not in the table. Mode 1 does not ask for it, while mode 0
    // below fails on the same table.
    auto dic = db.SelectAll<Row>("t", "id", 1);
    ASSERT_EQ(dic.size(), 1u);
    EXPECT_EQ(dic.Find(5)->md5, "00AB");
    EXPECT_THROW(db.SelectAll<Row>("t", "id", 0), DataBaseError);  // plain mode wants every column
}

TEST_F(Adapter, BadKeysAndDuplicatesFailTheTableAndFinalizeTheStatement) {
    struct Case {
        const char* rows;
        const char* why;
    };
    for (const Case& c : {Case{"(NULL, 'a', 1)", "NULL key"}, Case{"('', 'a', 1)", "empty key"},
                          Case{"('x1', 'a', 1)", "key not a number"}, Case{"(1, 'a', 'many')", "bad integer"},
                          Case{"(1, 'a', 1), (1, 'b', 2)", "duplicate key"},
                          Case{"(99999999999, 'a', 1)", "key out of range"}}) {
        // The order matters: with the connection still open, Make would keep the old one and the
        // new rows would not be seen. On the first pass there is nothing to close or remove, which
        // both calls accept.
        db.Disconnect();
        std::filesystem::remove(dir.path / "t.db3");
        // The columns have no declared type, so '' and 'x1' stay texts in the table and it is up
        // to the reader to refuse them. 99999999999 is a valid SQLite integer but does not fit the
        // 32-bit key.
        Make(std::string("CREATE TABLE g (id, itemname, price); INSERT INTO g VALUES ") + c.rows + ";");
        EXPECT_THROW(db.SelectAll<Goods>("g", "id", 0), std::exception) << c.why;
        // A row that fails midway must not leave the statement running, whichever check refused
        // it.
        EXPECT_EQ(db.Statements(true), 0) << c.why;
    }
    EXPECT_THROW(db.SelectAll<Goods>("no_such_table", "id", 0), DataBaseError);
}

TEST_F(Adapter, StatementsArePreparedOncePerTextAndLentToOneReaderAtATime) {
    Make("CREATE TABLE a (id int PRIMARY KEY, md5 text);");
    for (int i = 1; i <= 5; ++i)
        db.ExecuteNoQueryCMD("insert into a values (?, ?)", {int64_t{i}, std::string(i, 'x')});
    // Five inserts with the same text share one statement and differ only in the bound values.
    // Opening the connection has left no statement of its own.
    EXPECT_EQ(db.Statements(false), 1);
    EXPECT_EQ(db.Statements(true), 0);
    // A second reader of the same text while the first is open gets a statement of its own.
    DataReader outer = db.ExecuteCMD("select md5 from a where id >= ? order by id", {int64_t{4}});
    ASSERT_TRUE(outer.Read());
    {
        DataReader inner = db.ExecuteCMD("select md5 from a where id >= ? order by id", {int64_t{2}});
        ASSERT_TRUE(inner.Read());
        EXPECT_EQ(inner.GetString(0), "xx");
    }
    // The outer reader still stands on row 4: the inner run had its own statement, so neither its
    // values nor its end moved this one.
    EXPECT_EQ(outer.GetString(0), "xxxx");
    ASSERT_TRUE(outer.Read());
    EXPECT_EQ(outer.GetString(0), "xxxxx");
    outer.Close();
    // Given back reset and unbound: a new run starts from the top with the new value.
    DataReader again = db.ExecuteCMD("select md5 from a where id >= ? order by id", {int64_t{5}});
    ASSERT_TRUE(again.Read());
    EXPECT_EQ(again.GetString(0), "xxxxx");
    again.Close();
    // One insert and one select are left. The extra select made for the inner reader was not kept
    // once its reader was gone.
    EXPECT_EQ(db.Statements(false), 2);
    EXPECT_EQ(db.Statements(true), 0);
    // A failed write leaves its statement ready for the next use.
    EXPECT_THROW(db.ExecuteNoQueryCMD("insert into a values (?, ?)", {int64_t{1}, std::string("dup")}),
                 DataBaseWriteError);
    db.ExecuteNoQueryCMD("insert into a values (?, ?)", {int64_t{6}, std::string("six")});
    EXPECT_EQ(db.Statements(true), 0);
}

TEST_F(Adapter, OtherTypesBlobsAndRecordsWithoutTheKey) {
    Make(
        "CREATE TABLE o (id int, b int, s int, f text, raw blob);"
        "INSERT INTO o VALUES (1, 200, -300, '12500f', x'41420043');");
    auto dic = db.SelectAll<Odd>("o", "ID", 0);
    ASSERT_EQ(dic.size(), 1u);
    const Odd& o = *dic.Find(1);
    EXPECT_EQ(o.b, 200);
    EXPECT_EQ(o.s, -300);
    // A float column is stored as text in ten-thousandths with a closing f, so 12500f is 12500 /
    // 10000 = 1.25.
    EXPECT_FLOAT_EQ(o.f, 1.25f);
    // The blob holds a zero byte in the middle, so its stored length has to be used: reading up to
    // the zero would give just "AB". The 4 keeps the expected string whole for the same reason.
    EXPECT_EQ(o.raw.Get(), std::string("AB\0C", 4));
    // No integer column of that name: the row is keyed 0.
    auto byName = db.SelectAll<Odd>("o", "nothing", 0);
    // A single row makes this work. A second one would also get key 0 and fail as a duplicate.
    EXPECT_TRUE(byName.Contains(0));
}

TEST_F(Adapter, ConnectionRules) {
    TestAdapter fresh;
    EXPECT_FALSE(fresh.IsConnected());
    EXPECT_THROW(fresh.ExecuteCMD("select 1"), DataBaseError);
    EXPECT_THROW(fresh.ExecuteNoQueryCMD("select 1"), DataBaseError);
    // A failed open keeps nothing, so a later call can succeed.
    EXPECT_THROW(fresh.InitConn((dir.path / "missing" / "x.db3").string()), DataBaseError);
    EXPECT_FALSE(fresh.IsConnected());
    Make("CREATE TABLE a (id int); INSERT INTO a VALUES (1);");
    fresh.InitConn(path);
    EXPECT_TRUE(fresh.IsConnected());
    // A second open with another file keeps the first.
    std::string other = (dir.path / "other.db3").string();
    MakeDb(other, "CREATE TABLE b (id int);");
    fresh.InitConn(other);
    // Only the first file has table a, so the count proves that the second open was ignored. The
    // reader is a temporary and ends with this statement, before the disconnect below.
    EXPECT_EQ(fresh.ExecuteCMD("select count(*) from a").Read(), true);
    fresh.Disconnect();
    EXPECT_FALSE(fresh.IsConnected());
    fresh.InitConn(other);
    // After the disconnect the other file really is open, and it has only table b. The missing
    // table is reported by ExecuteCMD itself, before any row is read.
    EXPECT_THROW(fresh.ExecuteCMD("select * from a"), DataBaseError);
}

TEST_F(Adapter, NamesAreCheckedAndValuesBound) {
    Make("CREATE TABLE a (id int PRIMARY KEY, md5 text);");
    // SQL can bind values but not table or column names, so names are checked and quoted instead.
    // A separator, a space, an empty name, a leading digit, a quote and a non-ASCII letter are
    // each refused.
    for (const char* bad : {"a; drop table a", "a b", "", "1a", "a\"", "表"})
        EXPECT_THROW(DataBaseAdapter::QuoteName(bad), DataBaseError) << bad;
    EXPECT_EQ(DataBaseAdapter::QuoteName("table_basedata"), "\"table_basedata\"");
    // A text with quotes and SQL in it is stored as it is.
    const std::string evil = "x'); drop table a; --";
    db.ExecuteNoQueryCMD("insert into a values (?, ?)", {int64_t{1}, evil});
    DataReader r = db.ExecuteCMD("select md5 from a where id = ?", {int64_t{1}});
    ASSERT_TRUE(r.Read());
    // Column names are found whatever their case, and an unknown name throws instead of giving an
    // index.
    EXPECT_EQ(r.GetString(r.GetOrdinal("MD5")), evil);
    EXPECT_THROW(r.GetOrdinal("nope"), DataBaseError);
    EXPECT_FALSE(r.Read());
    EXPECT_FALSE(r.Read());  // stays at the end instead of running the query again
    // One call takes one statement, so text after the first is refused and not silently dropped.
    EXPECT_THROW(db.ExecuteNoQueryCMD("select 1; select 2"), DataBaseError);
    EXPECT_THROW(db.ExecuteNoQueryCMD("select ?"), DataBaseError);  // a parameter left unbound
}

}  // namespace

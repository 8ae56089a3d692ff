// The 18 tables as a whole: the template against the records, and the plain-text conversions.
#include <gtest/gtest.h>

#include "Common/DataBase/GameData/TableBasedata/TableBasedataList.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableChengjiu/TableChengjiuList.h"
#include "Common/DataBase/GameData/TableDaikuan/TableDaikuanList.h"
#include "Common/DataBase/GameData/TableGuide/TableGuideList.h"
#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuList.h"
#include "Common/DataBase/GameData/TableJiaoyi/TableJiaoyiList.h"
#include "Common/DataBase/GameData/TableJingshang/TableJingshangList.h"
#include "Common/DataBase/GameData/TableJuese/TableJueseList.h"
#include "Common/DataBase/GameData/TableLaoli/TableLaoliList.h"
#include "Common/DataBase/GameData/TablePlay/TablePlayList.h"
#include "Common/DataBase/GameData/TableQdmonth/TableQdmonthList.h"
#include "Common/DataBase/GameData/TableRenwu/TableRenwuList.h"
#include "Common/DataBase/GameData/TableRenwuzhu/TableRenwuzhuList.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "Common/DataBase/GameData/TableTimesave/TableTimesaveList.h"
#include "Common/DataBase/GameData/TableUserinfo/TableUserinfoList.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "tests/support/game/SaveDbFixture.h"

namespace {

using savedb_test::Rows;
using savedb_test::SaveDb;

// Every data column gets a value of its own: integers of both signs, texts with Chinese and emoji.
template <class T>
std::shared_ptr<T> Filled(int32_t key) {
    auto r = std::make_shared<T>();
    const auto& cols = r->Columns();
    // The first column is the key and takes the caller's number, so a test can fetch the record
    // again by that key.
    cols.front()->template As<int32_t>() = key;
    // The bounds leave out the first column, set above, and the last one, the md5 text, which
    // SaveData fills. Odd positions turn negative and even ones positive: with key 42, column 1
    // gets -1000045 and column 2 gets 2000048. Since the value depends on the position, two
    // integer columns swapped on the way through the file would show up in a comparison.
    for (size_t i = 1; i + 1 < cols.size(); ++i) {
        if (cols[i]->Type() == ColumnType::Int32)
            cols[i]->template As<int32_t>() = (i % 2 ? -1 : 1) * (1000003 * static_cast<int32_t>(i) + key);
        else
            cols[i]->template As<std::string>() = "列" + std::to_string(i) + "😀'";
    }
    return r;
}

// Takes one record type through the template check, a save and a reload. A failed ASSERT leaves
// only this function, so the test still goes on to the next table.
template <class T>
void CheckTable() {
    SCOPED_TRACE(T::_tableName);
    const std::string table = T::_tableName;
    // The template's columns are the record's, in order, in the agreed column forms.
    std::string want;
    T probe;
    for (const ColumnBase* c : probe.Columns()) {
        if (!want.empty()) want += "|";
        // The key is the one column expected to be NOT NULL, hence the 1 after its type. A key
        // "id" followed by an integer "lv" gives "id INT(11) 1|lv INT(11) 0".
        want += std::string(c->Name()) + (c->Type() != ColumnType::Int32 ? " TEXT 0"
                                          : c == probe.Columns().front() ? " INT(11) 1"
                                                                         : " INT(11) 0");
    }
    // upper() makes the check ignore the case of the template's type names, while the column names
    // must match exactly.
    EXPECT_EQ(Rows("select name || ' ' || upper(type) || ' ' || \"notnull\" from pragma_table_info('" +
                   table + "')"),
              want);
    EXPECT_EQ(Rows("select name from pragma_table_info('" + table + "') where pk = 1"),
              probe.GetPrimeryKeyName());

    auto row = Filled<T>(42);
    row->SaveData();
    std::string plain;
    for (const ColumnBase* c : probe.Columns())
        if (c != probe.Columns().front() && c != probe.Columns().back())
            plain += (plain.empty() ? "" : ",") + std::string(c->Name());
    // coalesce returns the first value that is not NULL, so 'NULL' comes out only when each plain
    // column is NULL. There is no where clause, so the table must hold this one row and no other.
    EXPECT_EQ(Rows("select coalesce(" + plain + ", 'NULL') || ' ' || (length(md5) > 4) from " + table),
              "NULL 1");
    ASSERT_TRUE(GameDBManager::Instance().Init_Encrypt()) << GameDBManager::Instance().LastLoadError;
    auto back = TableDataList<T>::GetItemById(42);
    ASSERT_TRUE(back);
    // ToString includes the md5 text, so the load must keep that text as well as decode the fields
    // from it.
    EXPECT_EQ(back->ToString(), row->ToString());
}

TEST_F(SaveDb, EveryTableMatchesTheTemplateAndRoundTrips) {
    CheckTable<TableBasedataData>();
    CheckTable<TableCangkuData>();
    CheckTable<TableChengjiuData>();
    CheckTable<TableDaikuanData>();
    CheckTable<TableGuideData>();
    CheckTable<TableJianzhuData>();
    CheckTable<TableJiaoyiData>();
    CheckTable<TableJingshangData>();
    CheckTable<TableJueseData>();
    CheckTable<TableLaoliData>();
    CheckTable<TablePlayData>();
    CheckTable<TableQdmonthData>();
    CheckTable<TableRenwuData>();
    CheckTable<TableRenwuzhuData>();
    CheckTable<TableShengchanData>();
    CheckTable<TableTimesaveData>();
    CheckTable<TableUserinfoData>();
    CheckTable<TableZhangmuData>();
}

// The conversions that nothing on the start-up path runs: plain columns to scrambled rows and back,
// and the schema step that rebuilds the building table.
TEST_F(SaveDb, PlainRowsAreScrambledAndBackAndTheBuildingTableIsRebuilt) {
    auto& db = GameDBManager::Instance();
    // The doubled quote is SQL's way of writing one quote. The md5 column, last in the list,
    // starts as NULL, so the values below can come only from the plain columns.
    db.ExecuteNoQueryCMD(
        "insert into table_userinfo values (1, 77, 'it''s 水', 'u', '1', '2', 3, 0, 0, 0, -1, 9, NULL)");
    ASSERT_TRUE(db.Init_NoEncrypt());
    EXPECT_EQ(
        Rows("select coalesce(userid, username, 'NULL') || ' ' || (length(md5) > 4) from table_userinfo"),
        "NULL 1");
    ASSERT_TRUE(db.Init_Encrypt());
    auto u = TableUserinfoList::GetItemById(1);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->username, "it's 水");
    EXPECT_EQ(u->play, -1);
    EXPECT_EQ(u->qu, 9);

    // This writes out the records that Init_Encrypt has just cached, so that load has to come
    // first.
    TableUserinfoList::SaveAllAfterDecrypt();
    // In SQL a NULL operand makes the whole || result NULL, so this text also proves that all four
    // columns are filled.
    EXPECT_EQ(Rows("select userid || ' ' || username || ' ' || play || ' ' || qu from table_userinfo"),
              "77 it's 水 -1 9");

    auto b = Filled<TableJianzhuData>(808);
    b->SaveData();
    db.Updb107_DB_Correct();
    EXPECT_EQ(Rows("select count(*) from sqlite_master where name = 'tmp_table_jianzhu'"), "0");
    // The reload makes the comparison below read the rebuilt table instead of the record cached by
    // the save.
    ASSERT_TRUE(db.Init_Encrypt());
    ASSERT_TRUE(TableJianzhuList::GetItemById(808));
    EXPECT_EQ(TableJianzhuList::GetItemById(808)->ToString(), b->ToString());
}

}  // namespace

/*
 * Checks how a record becomes a row and a row becomes a record again, down to single bytes, and
 * how the caches behave in between. Most tests fill a record, call SaveData, which writes the key
 * and the md5 text and files the record in its table's cache, then call Init_Encrypt to rebuild
 * the caches from the file and look the record up by key. Rows that SaveData would not produce are
 * put in with plain SQL. The save and the caches are shared through GameDBManager and static
 * lists, so what a lookup returns depends on the last load or save before it. The dictionary
 * behind the caches is also tested alone, without a database.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <set>

#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableJiaoyi/TableJiaoyiList.h"
#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuList.h"
#include "Common/DataBase/GameData/TableTimesave/TableTimesaveList.h"
#include "Common/DataBase/GameData/TableBasedata/TableBasedataList.h"
#include "tests/support/game/SaveDbFixture.h"
#include "logger/Logger.h"

namespace {

using savedb_test::Rows;
using savedb_test::SaveDb;

// Keeps the order of the list, so comparing the result checks the order of the cache as well as
// its contents.
std::vector<int32_t> Keys(const std::vector<std::shared_ptr<TableCangkuData>>& items) {
    std::vector<int32_t> out;
    for (const auto& r : items) out.push_back(r->id);
    return out;
}

// Collects warnings and drops other messages. It holds a reference to the caller's vector, so it
// must be taken out of the Logger before that vector goes out of scope.
class Warnings : public IRecord {
  public:
    explicit Warnings(std::vector<std::string>& out) : mOut(out) {}
    void Log(std::string_view) override {}
    void LogError(std::string_view) override {}
    void LogWarn(std::string_view m) override { mOut.emplace_back(m); }

  private:
    std::vector<std::string>& mOut;
};

TEST(RowFormat, TextsCountUtf16UnitsAndHexRules) {
    std::vector<uint8_t> w;
    TableData_BaseClass::WriteString(w, "a水😀");  // 1 + 1 + 2 units, 1 + 3 + 4 bytes
    // Four bytes hold the count, lowest byte first, and eight hold the UTF-8 text. The count says
    // 4 units although 8 bytes follow, so a reader must count units while decoding and can't use
    // the number as a byte length.
    ASSERT_EQ(w.size(), 4u + 8u);
    EXPECT_EQ((std::vector<uint8_t>(w.begin(), w.begin() + 4)), (std::vector<uint8_t>{4, 0, 0, 0}));
    TableData_BaseClass::RowReader r{w};
    EXPECT_EQ(TableData_BaseClass::ReadString(r), "a水😀");
    // A malformed byte is written as U+FFFD, one unit.
    std::vector<uint8_t> m;
    // The literal is split because a hex escape takes in all hex digits that follow: "\xFFb" would
    // be read as one escape with the value 0xFFB.
    TableData_BaseClass::WriteString(m,
                                     "a\xFF"
                                     "b");
    EXPECT_EQ(m, (std::vector<uint8_t>{3, 0, 0, 0, 'a', 0xEF, 0xBF, 0xBD, 'b'}));

    // A count beyond the bytes gives what could be read; a negative one an "error=" text, and reading goes
    // on.
    std::vector<uint8_t> bad = {9, 0, 0, 0, 'h', 'i'};
    TableData_BaseClass::RowReader short_{bad};
    EXPECT_EQ(TableData_BaseClass::ReadString(short_), "hi");
    // The first four bytes are -1. The failed read consumes just those, so the next one starts at
    // the count of 1 and finds "z".
    std::vector<uint8_t> neg = {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 'z'};
    TableData_BaseClass::RowReader n{neg};
    bool failed = false;
    EXPECT_EQ(TableData_BaseClass::ReadString(n, &failed).rfind("error=", 0), 0u);
    EXPECT_TRUE(failed);
    EXPECT_EQ(TableData_BaseClass::ReadString(n), "z");

    EXPECT_EQ(TableData_BaseClass::hex_byte[0], "00");
    EXPECT_EQ(TableData_BaseClass::hex_byte[0xAF], "AF");
    // The first character is the high half: 15 * 16 + 9 = 249, or 0xF9. A character outside 0-9
    // and A-F counts as 0 in its own half only, which is why "G1" below still gives 1.
    EXPECT_EQ(TableData_BaseClass::HexCodeToByte(u'F', u'9'), 0xF9);
    EXPECT_EQ(TableData_BaseClass::HexCodeToByte(u'a', u'f'), 0);  // lower case reads as 0
    EXPECT_EQ(TableData_BaseClass::HexCodeToByte(u'G', u'1'), 1);
}

TEST_F(SaveDb, EveryColumnTypeRoundTripsThroughTheRowText) {
    auto row = std::make_shared<TableJiaoyiData>();
    row->id = 1;
    row->item1 = "101,5,200";
    row->state1 = INT32_MIN;
    row->item2 = "稻米😀 and 'quotes'";
    row->state2 = -1;
    row->item3 = "";
    row->state3 = INT32_MAX;
    row->startime = "1700000000";
    row->limtime = "𠀀";
    row->SaveData();
    EXPECT_FALSE(row->IsDirty());
    // The row holds its key and md5 only.
    EXPECT_EQ(Rows("select coalesce(item1, state1, item2, startime, 'NULL') from table_jiaoyi"), "NULL");
    EXPECT_EQ(Rows("select length(md5) > 4 from table_jiaoyi"), "1");

    ASSERT_TRUE(GameDBManager::Instance().Init_Encrypt());
    auto back = TableJiaoyiList::GetItemById(1);
    ASSERT_TRUE(back);
    EXPECT_NE(back, row);  // a load makes new records
    EXPECT_FALSE(back->IsDirty());
    EXPECT_EQ(back->ToString(), row->ToString());
    EXPECT_EQ(back->state1, INT32_MIN);
    EXPECT_EQ(back->item2, "稻米😀 and 'quotes'");
    // The 14 characters are the bracket, the bare key, a comma and the quoted text of 11. Quoting
    // keeps the commas inside item1 from being taken for column separators.
    EXPECT_EQ(back->ToInsertString().substr(0, 14), "(1,'101,5,200'");
}

TEST_F(SaveDb, DirtyRuleAndFreshSalts) {
    auto row = std::make_shared<TableCangkuData>();
    // A new record counts as changed before any field is set; otherwise a record made up of
    // defaults would not be written.
    EXPECT_TRUE(row->IsDirty());
    row->SaveData();  // written even though nothing was set
    EXPECT_EQ(Rows("select id from table_cangku"), "0");
    std::string first = row->md5;
    row->goodid = 0;
    row->count = 0;
    // Assigning the value a field already has does not mark the record as changed.
    EXPECT_FALSE(row->IsDirty());

    std::set<std::string> texts{first};
    for (int i = 0; i < 8; ++i) {
        // Going to 1 and back leaves the field as it was but marks the record as changed, so
        // SaveData encodes it again.
        row->count = 1;
        row->count = 0;
        row->SaveData();
        texts.insert(row->md5);
    }
    // Up to nine texts are collected and three different ones are enough, so a salt that happens
    // to repeat does not fail the test.
    EXPECT_GT(texts.size(), 2u);  // same fields, new salt
    for (const std::string& t : texts) {
        TableCangkuData copy;
        copy.md5 = t;
        // A value other than the expected 0, so the check below passes only if decoding really
        // overwrites the field.
        copy.count = 5;
        copy.DecodeFromEncryptField();
        EXPECT_EQ(copy.count, 0);
    }
}

TEST_F(SaveDb, ReplacingARowNullsItsPlainColumns) {
    GameDBManager::Instance().ExecuteNoQueryCMD("insert into table_cangku values (3, 7, 8, 1, '')");
    ASSERT_TRUE(GameDBManager::Instance().Init_Encrypt());
    auto row = TableCangkuList::GetItemById(3);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->goodid, 0);  // scrambled mode reads md5 only
    // The change makes the record dirty, so SaveData writes. It replaces the whole row, and the 7,
    // 8 and 1 inserted above become NULL.
    row->goodid = 9;
    row->SaveData();
    EXPECT_EQ(Rows("select coalesce(goodid, count, islock, 'NULL') from table_cangku"), "NULL");
}

TEST_F(SaveDb, CacheOrderAfterAddsResavesAndDeletes) {
    for (int k : {5, 2, 9}) {
        auto r = std::make_shared<TableCangkuData>();
        r->id = k;
        r->goodid = k * 10;
        r->SaveData();
    }
    ASSERT_TRUE(GameDBManager::Instance().Init_Encrypt());
    // The order after a load is taken as found and not assumed to be 5, 2, 9; the expectations
    // below are built from it.
    auto load = Keys(TableCangkuList::GetAllItems());
    ASSERT_EQ(load.size(), 3u);

    auto added = std::make_shared<TableCangkuData>();
    added->id = 1;
    added->SaveData();
    auto again = TableCangkuList::GetItemById(load[0]);
    again->count = 4;
    again->SaveData();  // keeps its place
    TableCangkuList::GetItemById(load[1])->DeleteData();
    auto items = TableCangkuList::GetAllItems();
    // The deleted record leaves no gap, the saved one stays first and the new key comes last.
    EXPECT_EQ(Keys(items), (std::vector<int32_t>{load[0], load[2], 1}));
    items.clear();  // the list is a copy
    EXPECT_EQ(TableCangkuList::GetAllItems().size(), 3u);
    EXPECT_EQ(Rows("select count(*) from table_cangku"), "3");

    // Loading again shows that the new count and the deletion reached the file and not only the
    // cache.
    ASSERT_TRUE(GameDBManager::Instance().Init_Encrypt());
    EXPECT_EQ(TableCangkuList::GetItemById(load[0])->count, 4);
    EXPECT_FALSE(TableCangkuList::GetItemById(load[1]));
}

TEST_F(SaveDb, OldRowsDecodeMissingTrailingColumnsAsZeroAndEmpty) {
    // A building row from before `lv` and `num` existed: jzid and jztime only.
    auto row = std::make_shared<TableJianzhuData>();
    row->id = 808;
    // Integers are stored lowest byte first: 0x15 + 0x03 * 256 = 21 + 768 = 789.
    std::vector<uint8_t> bytes = {0x15, 0x03, 0, 0};  // jzid 789
    TableData_BaseClass::WriteString(bytes, "0");
    // The row is built by hand because SaveData would write all the columns. Here the bytes end
    // after the second one.
    GameDBManager::Instance().ExecuteNoQueryCMD("insert into table_jianzhu(id, md5) values (808, ?)",
                                                {TableData_BaseClass::Encrypt(*row, bytes)});
    ASSERT_TRUE(GameDBManager::Instance().Init_Encrypt());
    auto back = TableJianzhuList::GetItemById(808);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->jzid, 789);
    EXPECT_EQ(back->jztime, "0");
    EXPECT_EQ(back->lv, 0);
    EXPECT_EQ(back->num, 0);
}

TEST_F(SaveDb, BasedataIsKeyedByIdInAnyCase) {
    // The connection is closed before the file is removed and opened again only once the new one
    // is in place.
    GameDBManager::Instance().Disconnect();
    std::filesystem::remove(savePath);
    std::string sql = savedb_test::TemplateSql();
    // Each replacement swaps text of a fixed length, 4 and 16 characters. If the template no
    // longer holds the searched text, find returns npos and replace throws, so the test can't go
    // on with an unchanged template.
    sql.replace(sql.find("  ID int(11) NOT NULL"), 4, "  id");
    sql.replace(sql.find("PRIMARY KEY (ID)"), 16, "PRIMARY KEY (id)");
    savedb_test::MakeDb(savePath, sql);
    GameDBManager::Instance().InitConn(savePath);
    auto row = std::make_shared<TableBasedataData>();
    row->ID = 9995;
    row->intval = 12;
    row->strval = "20261227";
    row->SaveData();
    ASSERT_TRUE(GameDBManager::Instance().Init_Encrypt());
    ASSERT_TRUE(TableBasedataList::GetItemById(9995));
    EXPECT_EQ(TableBasedataList::GetItemById(9995)->strval, "20261227");
}

// Damaged md5 texts of a warehouse row (three integers, so 12 decoded bytes are needed), read beside a
// sound row that the load decodes together with it.
TEST_F(SaveDb, DamagedRowsLoadOrFailAsTheFormatSays) {
    auto good = std::make_shared<TableCangkuData>();
    good->id = 4;
    good->goodid = 1001;
    good->count = 3;
    good->SaveData();
    auto neighbour = std::make_shared<TableCangkuData>();
    neighbour->id = 5;
    neighbour->goodid = 1002;
    neighbour->count = 7;
    neighbour->SaveData();
    const std::string valid = good->md5;  // 4 + 24 characters
    std::string lower = valid;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // As many characters as the valid text, but 84 bytes: the case shows that length is measured
    // in characters.
    std::string cjk;
    for (int i = 0; i < 28; ++i) cjk += "水";

    struct Case {
        std::string md5;
        bool loads;
        const char* why;
    };
    // The cases turn on the length in characters, since digits that can't be read count as 0.
    // Cutting the valid text to 16 leaves 12 digits, or 6 bytes, and still loads; cutting it to 14
    // leaves 5 bytes and fails.
    const Case cases[] = {
        {"", true, "empty: constructor defaults"},
        {"A", false, "1 character"},
        {"AB", false, "2 characters"},
        {"ABC", false, "3 characters"},
        {valid + "0", false, "odd length"},
        {lower, true, "lower case digits read as 0"},
        {valid.substr(0, 16), true, "truncated, zero padding covers the integers"},
        {valid.substr(0, 14), false, "truncated past the padding"},
        {"zz~~!!@@##$$%%^^&&**(())__++", true, "random ASCII"},
        {cjk, true, "28 non-ASCII characters"},
        {"水水水", false, "3 characters in 9 bytes"},
        {std::string(28, '\xFF'), true, "28 bytes that are not UTF-8"},
        {std::string(29, '\xFF'), false, "29 bytes that are not UTF-8"},
        {std::string(28, '\0'), true, "28 NUL bytes"},
    };

    // Caches loaded before the damaged table must keep their contents when it fails.
    auto stamp = std::make_shared<TableTimesaveData>();
    stamp->id = 1;
    stamp->timevalue = "1700000000";
    stamp->SaveData();
    ASSERT_TRUE(GameDBManager::Instance().Init_Encrypt());
    // Holding these pointers keeps the old records alive, so a new record can't get the same
    // address and the pointer comparisons below are reliable.
    auto cachedStamp = TableTimesaveList::GetItemById(1);
    auto cachedGood = TableCangkuList::GetItemById(4);

    for (const Case& c : cases) {
        // The text is changed by SQL, behind the back of the cached record, so only a load can
        // notice it.
        GameDBManager::Instance().ExecuteNoQueryCMD("update table_cangku set md5 = ? where id = 4", {c.md5});
        bool ok = GameDBManager::Instance().Init_Encrypt();
        EXPECT_EQ(ok, c.loads) << c.why;
        if (ok) {
            EXPECT_NE(TableCangkuList::GetItemById(4), cachedGood) << c.why;
            if (c.md5.empty()) {
                EXPECT_EQ(TableCangkuList::GetItemById(4)->goodid, 0);
            }
            EXPECT_EQ(TableCangkuList::GetItemById(5)->count, 7) << c.why;
        } else {
            // The error must name the damaged row's table and key, not those of its sound
            // neighbour.
            EXPECT_NE(GameDBManager::Instance().LastLoadError.find("table_cangku key 4:"), std::string::npos)
                << c.why << ": " << GameDBManager::Instance().LastLoadError;
            // Nothing replaced: neither the tables before it in the order nor the ones after.
            EXPECT_EQ(TableCangkuList::GetItemById(4), cachedGood) << c.why;
            EXPECT_EQ(TableTimesaveList::GetItemById(1), cachedStamp) << c.why;
        }
        // Puts the sound text back and loads it, so the next case starts from a good cache. That
        // load makes new records, so both held pointers must be taken again.
        GameDBManager::Instance().ExecuteNoQueryCMD("update table_cangku set md5 = ? where id = 4", {valid});
        ASSERT_TRUE(GameDBManager::Instance().Init_Encrypt());
        cachedGood = TableCangkuList::GetItemById(4);
        cachedStamp = TableTimesaveList::GetItemById(1);
        EXPECT_EQ(cachedGood->goodid, 1001);
    }
}

// Rows are decoded while the table is read: a row whose md5 text fails still names only its own key,
// and a later row that cannot be read at all (a key that is no number) is the one reported.
TEST_F(SaveDb, ARowThatCannotBeReadIsReportedBeforeOneThatFailsToDecode) {
    auto& db = GameDBManager::Instance();
    db.ExecuteNoQueryCMD("insert into table_cangku(id, md5) values (4, 'A')");
    ASSERT_FALSE(db.Init_Encrypt());
    EXPECT_EQ(db.LastLoadError.rfind("table_cangku key 4: ", 0), 0u) << db.LastLoadError;
    // SQLite keeps text that is no number as text even in an integer column, so this key can be
    // stored. Row 4 is still damaged at the next load, yet the error is about this row.
    db.ExecuteNoQueryCMD("insert into table_cangku(id, md5) values ('x', '')");
    ASSERT_FALSE(db.Init_Encrypt());
    EXPECT_EQ(db.LastLoadError.rfind("table_cangku: column id", 0), 0u) << db.LastLoadError;
}

TEST_F(SaveDb, UndecodableTextLoadsAsErrorTextWithAWarning) {
    auto row = std::make_shared<TableTimesaveData>();
    row->id = 7;
    std::vector<uint8_t> bytes = {0xFE, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0};  // text count -2, then state 2
    GameDBManager::Instance().ExecuteNoQueryCMD("insert into table_timesave(id, md5) values (7, ?)",
                                                {TableData_BaseClass::Encrypt(*row, bytes)});
    std::vector<std::string> warnings;
    Logger::SetRecord(std::make_unique<Warnings>(warnings));
    bool ok = GameDBManager::Instance().Init_Encrypt();
    // The recorder is removed before the first assertion. If the assertion came first and failed,
    // the test would return and leave the Logger with a reference to a destroyed vector.
    Logger::SetRecord(nullptr);
    ASSERT_TRUE(ok);
    auto back = TableTimesaveList::GetItemById(7);
    EXPECT_EQ(std::string(back->timevalue).rfind("error=", 0), 0u);
    // The bad count takes up only its own four bytes, so the integer after it is still read from
    // the right place.
    EXPECT_EQ(back->state, 2);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("table_timesave"), std::string::npos);
    EXPECT_NE(warnings[0].find("7"), std::string::npos);
}

}  // namespace

// The largest key and the last record are separate things: the first goes by value, the second by
// the order of adding. Both must be right again after the record they pointed to is removed.
TEST(RecordDictionaryKeys, MaxKeyAndLastFollowAddsAndRemoves) {
    RecordDictionary<int> d;
    EXPECT_FALSE(d.MaxKey().has_value());
    EXPECT_EQ(d.Last(), nullptr);
    d.Add(5, std::make_shared<int>(50));
    d.Add(9, std::make_shared<int>(90));
    d.Add(2, std::make_shared<int>(20));
    EXPECT_EQ(d.MaxKey(), 9);
    EXPECT_EQ(*d.Last(), 20);
    d.Set(9, std::make_shared<int>(91));  // replaced in place: still the largest, not the last
    EXPECT_EQ(*d.Last(), 20);
    d.Remove(9);
    EXPECT_EQ(d.MaxKey(), 5);
    d.Remove(2);
    EXPECT_EQ(*d.Last(), 50);
    d.clear();
    EXPECT_FALSE(d.MaxKey().has_value());
}

// The flat dictionary against a plain ordered list, through adds, replacements, removals and re-adds of
// keys that collide (multiples of a power of two, the ends of the range) and enough removals to squeeze.
TEST(RecordDictionaryKeys, OrderAndLookupsMatchAnOrderedList) {
    struct Case {
        const char* name;
        std::vector<int32_t> keys;
    };
    // The first two key lists are filled below by index, so the order of these entries matters.
    std::vector<Case> cases = {{"dense", {}}, {"strided", {}}, {"extremes", {INT_MIN, INT_MAX, -1, 0, 1}}};
    for (int32_t k = 1; k <= 300; ++k) cases[0].keys.push_back(k);
    // The keys run from -300000 to 515104 in steps of 4096, so they all share the same low 12
    // bits.
    for (int32_t k = 0; k < 200; ++k) cases[1].keys.push_back(k * 4096 - 300000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordDictionary<int> d;
        std::vector<std::pair<int32_t, int>> model;
        // Searches the model from the start on each call. The iterator it returns is good only
        // until the model changes, so each step asks anew.
        auto at = [&](int32_t key) {
            return std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == key; });
        };
        uint32_t seed = 12345;
        // A generator with a fixed seed gives the same steps on each run, so a failing step can be
        // repeated. The shift drops the low 8 bits, which repeat after short periods in this kind
        // of generator.
        auto next = [&] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
        for (int step = 0; step < 4000; ++step) {
            const int32_t key = c.keys[next() % c.keys.size()];
            const int value = step;
            switch (next() % 3) {
                case 0:  // add, or the error of a key present
                    if (at(key) == model.end()) {
                        d.Add(key, std::make_shared<int>(value));
                        model.emplace_back(key, value);
                    } else {
                        // The refused add must also leave the dictionary as it was; the comparison
                        // after the switch checks that.
                        EXPECT_THROW(d.Add(key, std::make_shared<int>(value)), std::invalid_argument);
                    }
                    break;
                case 1:  // replace in place or add at the end
                    d.Set(key, std::make_shared<int>(value));
                    if (auto it = at(key); it != model.end())
                        it->second = value;
                    else
                        model.emplace_back(key, value);
                    break;
                default:
                    EXPECT_EQ(d.Remove(key), at(key) != model.end());
                    if (auto it = at(key); it != model.end()) model.erase(it);
            }
            // The whole content is compared after each step, order included, so a fault is
            // reported at the step that caused it.
            std::vector<std::pair<int32_t, int>> seen;
            for (const auto& [k, v] : d) seen.emplace_back(k, *v);
            ASSERT_EQ(seen, model) << "step " << step;
            ASSERT_EQ(d.size(), model.size());
            // Drawn separately from the key just used, so lookups also cover absent keys and ones
            // touched long before.
            const int32_t probe = c.keys[next() % c.keys.size()];
            auto found = d.Find(probe);
            ASSERT_EQ(found != nullptr, at(probe) != model.end());
            if (found) {
                EXPECT_EQ(*found, at(probe)->second);
            }
            // An empty dictionary gives a null pointer, which becomes nullopt here so that it can
            // be compared with the empty model.
            ASSERT_EQ(d.Last() ? std::optional<int>(*d.Last()) : std::nullopt,
                      model.empty() ? std::nullopt : std::optional<int>(model.back().second));
            // An optional is used because INT_MIN is itself a key in the "extremes" case and could
            // not stand for "no key".
            std::optional<int32_t> max;
            for (const auto& e : model)
                if (!max || e.first > *max) max = e.first;
            ASSERT_EQ(d.MaxKey(), max);
        }
    }
}

// What a caller holds outlives the cache it came from: a reload files new records and drops the old.
TEST_F(SaveDb, ARecordHeldAcrossAReloadStaysValid) {
    auto r = std::make_shared<TableCangkuData>();
    r->id = 3;
    r->goodid = 30;
    r->SaveData();
    ASSERT_TRUE(GameDBManager::Instance().Init_Encrypt());
    auto held = TableCangkuList::GetItemById(3);
    ASSERT_TRUE(GameDBManager::Instance().Init_Encrypt());
    EXPECT_EQ(held->goodid, 30);
    // The old record is still held, so a different pointer proves that the load made a new one.
    EXPECT_NE(TableCangkuList::GetItemById(3), held);
    // The cache refuses a null record, so a null result from a lookup can only mean that the key
    // is absent.
    EXPECT_THROW(TableCangkuList::_dataDic.Set(4, nullptr), std::invalid_argument);
}

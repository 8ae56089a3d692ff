/*
 * Checks configuration records and their table lookups without the loader, on databases made from
 * SQL and opened directly. The record part covers fresh values, the masking of texts in memory and
 * the printed form. The lookup part covers when a table is read, what a failed read leaves and
 * what outlives a disconnect. A list fills its _dataDic on the first successful lookup and answers
 * from it afterwards, so the order of opening, first lookup and disconnecting decides the results.
 */
#include <gtest/gtest.h>

#include "Common/DataBase/ConfigDBManager.h"
#include "Common/DataBase/ConfigData/BaseChengjiu/BaseChengjiuList.h"
#include "Common/DataBase/ConfigData/BaseComp/BaseCompList.h"
#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/ConfigData/BaseGuide/BaseGuideList.h"
#include "Common/DataBase/ConfigData/BaseJianzhu/BaseJianzhuList.h"
#include "Common/DataBase/ConfigData/BaseJingshang/BaseJingshangList.h"
#include "Common/DataBase/ConfigData/BaseLaoli/BaseLaoliList.h"
#include "Common/DataBase/ConfigData/BaseRenwu/BaseRenwuList.h"
#include "Common/DataBase/ConfigData/BaseRenwuzhu/BaseRenwuzhuList.h"
#include "Common/DataBase/ConfigData/BaseTiandi/BaseTiandiList.h"
#include "tests/support/game/SaveDbFixture.h"

namespace {

using savedb_test::MakeDb;
using savedb_test::TempDir;

TEST(ConfigRecords, FreshRecordsAndMaskedTexts) {
    BaseGoodsData g;
    EXPECT_EQ(g.id, 0);
    EXPECT_EQ(g.price, 0);
    EXPECT_EQ(g.value, 0);
    EXPECT_EQ(g.itemname, "");

    // Masking has to give back the exact bytes, whatever they are. The last entry is not valid
    // UTF-8: a lone ff, a c3 followed by a bracket, and a three-byte sequence cut after two bytes.
    const std::string texts[] = {"",
                                 "a",
                                 "abc",
                                 "abcd",
                                 "abcde",
                                 "草料",
                                 "宾州所产黄豆，可磨豆腐。",
                                 "🌾x",
                                 std::string("\xff\xc3(\xe6\x9c", 5)};
    for (const std::string& t : texts) {
        g.desc = t;
        EXPECT_EQ(g.desc.Get(), t);
        // Both sides are true only for the empty text: "a" must come out changed, while "" has
        // nothing to mask.
        EXPECT_EQ(g.MaskText(t) == t, t.empty()) << t;  // not held as it is
    }
    EXPECT_TRUE(g.MaskText("").empty());
    std::u16string u = u"风车水车";
    EXPECT_EQ(BaseData_BaseClass::DecryptMemoryString(BaseData_BaseClass::EncryptMemoryString(u)), u);
    // The masked form keeps the length, so these four UTF-16 units give four again.
    EXPECT_EQ(BaseData_BaseClass::EncryptMemoryString(u).size(), u.size());

    g.id = 5;
    g.itemname = "草料";
    g.type = 1;
    g.price = -2;
    g.desc = "干草";
    // pricetype and value were not set above and print as 0, so the text lists each field, not
    // just the assigned ones. Masked columns print their plain values.
    EXPECT_EQ(g.ToString(), "id = 5,itemname = 草料,type = 1,pricetype = 0,price = -2,desc = 干草,value = 0");
}

// A configuration database in a temporary folder; the manager's connection and the lookups' maps are
// reset around each test, since both live for the run.
class ConfigLookups : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // A map left over from one test would answer the next without reading that test's database.
    // IsInited is left alone, as these tests open the connection themselves.
    static void Reset() {
        ConfigDBManager::Instance().Disconnect();
        BaseGoodsList::_dataDic.reset();
        BaseCompList::_dataDic.reset();
        BaseGuideList::_dataDic.reset();
        BaseChengjiuList::_dataDic.reset();
        BaseJianzhuList::_dataDic.reset();
        BaseJingshangList::_dataDic.reset();
        BaseLaoliList::_dataDic.reset();
        BaseRenwuList::_dataDic.reset();
        BaseRenwuzhuList::_dataDic.reset();
        BaseTiandiList::_dataDic.reset();
    }
    // Only writes the file. The caller opens it, which lets a test look something up while there
    // is still no connection.
    std::string Db(const std::string& sql) {
        std::string path = (dir.path / "config.db3").string();
        MakeDb(path, sql);
        return path;
    }
    TempDir dir;
};

// The key column is "ID" here, so the lookups have to match names without regard to case. As an
// INTEGER PRIMARY KEY it is also the rowid, so a scan gives 1100 before 1131 although 1131 was
// inserted first. base_comp declares no key, so SQLite accepts id 1 twice and the clash shows only
// when the map is built.
constexpr const char* kGoods = R"(
CREATE TABLE base_goods ("ID" INTEGER PRIMARY KEY, "itemname" TEXT, "type" INTEGER, "pricetype" INTEGER,
                         "price" INTEGER, "desc" TEXT, "value" INTEGER);
INSERT INTO base_goods VALUES (1131, '大米', 1, 0, 12, '江南稻米', 0);
INSERT INTO base_goods VALUES (1100, '草料', 1, 0, 2, NULL, NULL);
CREATE TABLE base_guide ("id" INTEGER, "nedfin" INTEGER, "next" INTEGER, "width" INTEGER, "height" INTEGER,
                         "desc" TEXT);
CREATE TABLE base_comp ("id" INTEGER, "itemname" TEXT, "item1" TEXT, "item2" TEXT, "item3" TEXT, "desc" TEXT);
INSERT INTO base_comp VALUES (1, 'a', '', '', '', '');
INSERT INTO base_comp VALUES (2, 'b', '', '', '', '');
INSERT INTO base_comp VALUES (1, 'c', '', '', '', '');
)";

TEST_F(ConfigLookups, LookupBeforeOpenFailsThenLoadsOnce) {
    const std::string path = Db(kGoods);
    EXPECT_THROW(BaseGoodsList::GetItemById(1100), DataBaseError);
    EXPECT_FALSE(BaseGoodsList::_dataDic.has_value());

    ConfigDBManager::Instance().InitConn(path);
    auto straw = BaseGoodsList::GetItemById(1100);
    ASSERT_NE(straw, nullptr);
    EXPECT_EQ(straw->itemname, "草料");
    EXPECT_EQ(straw->price, 2);
    EXPECT_EQ(straw->value, 0);  // NULL integer
    EXPECT_EQ(straw->desc, "");  // NULL text
    // The same pointer comes back, so callers share the record in the map and do not get a fresh
    // copy for each lookup.
    EXPECT_EQ(BaseGoodsList::GetItemById(1100), straw);
    // An unknown id in a loaded table gives null. Only a table that can't be read throws.
    EXPECT_EQ(BaseGoodsList::GetItemById(9999), nullptr);

    auto all = BaseGoodsList::GetAllItems();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], straw);  // rowid order
    all.clear();               // the list is the caller's
    EXPECT_EQ(BaseGoodsList::GetAllItems().size(), 2u);

    // Loaded tables never read the database again; an empty table loads into an empty map.
    EXPECT_TRUE(BaseGuideList::GetAllItems().empty());
    ConfigDBManager::Instance().Disconnect();
    // 1131 was not looked up by id before the disconnect, but the first lookup had loaded the
    // whole table.
    EXPECT_EQ(BaseGoodsList::GetItemById(1131)->itemname, "大米");
    EXPECT_EQ(BaseGuideList::GetItemById(1), nullptr);
}

TEST_F(ConfigLookups, DuplicateIdFailsEveryTimeAndLeavesNoMap) {
    ConfigDBManager::Instance().InitConn(Db(kGoods));
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Id 2 occurs once, yet its lookup fails because the clash on id 1 stops the whole table.
        // The second pass shows that the first failure left nothing that could pass for a loaded
        // map.
        EXPECT_THROW(BaseCompList::GetItemById(2), DataBaseError);
        EXPECT_FALSE(BaseCompList::_dataDic.has_value());
    }
}

TEST_F(ConfigLookups, DatabaseIsReadOnlyAndInitLoadKeepsTheConnection) {
    ConfigDBManager::Instance().InitConn(Db(kGoods));
    EXPECT_THROW(ConfigDBManager::Instance().ExecuteNoQueryCMD("DELETE FROM base_goods"), DataBaseError);
    // The failure inside does not reach the caller: tables read before the stop stay loaded, and
    // the connection stays open for later lookups.
    ConfigDBManager::Instance().InitLoad();  // stops at the missing land-plot table, logged
    EXPECT_TRUE(BaseGoodsList::_dataDic.has_value());
    EXPECT_TRUE(ConfigDBManager::Instance().IsConnected());
    // The goods were read after the refused DELETE, so two rows also show that it removed nothing.
    EXPECT_EQ(BaseGoodsList::GetAllItems().size(), 2u);
}

}  // namespace

/*
 * Checks the manager of the single user record, id 1: its creation on first use, its setters and
 * counters, the reset, the digests and the ranking name. Most tests change the record through the
 * manager or directly with SaveData, then read it back through a rebuilt cache, so a change that
 * stayed in memory would be noticed. The digest tests compare against fixed MD5 values or against
 * a joined string hashed by the same helper.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Common/DataBase/GameData/TableUserinfo/TableUserinfoData.h"
#include "Common/DataBase/GameData/TableUserinfo/TableUserinfoList.h"
#include "GameEngine/GameManage.h"
#include "GameScript/ServerSettings.h"
#include "GameScript/UserinfoManage.h"
#include "engine/app/Application.h"
#include "logger/Console.h"
#include "tests/support/game/SaveDbFixture.h"

namespace {

// The server settings are shared by the whole process, so they are emptied after each test.
// Otherwise the salts set by the recharge test would carry over into later ones.
class UserinfoManageTest : public savedb_test::SaveDb {
  protected:
    void TearDown() override {
        ServerSettings::Apply({});
        SaveDb::TearDown();
    }
    // The record as stored, read back through a fresh cache.
    std::shared_ptr<TableUserinfoData> Stored() {
        // Rebuilding the cache makes the next lookup come from the database. A record pointer
        // obtained earlier is then no longer the cached one, so tests fetch the record again after
        // calling this.
        TableUserinfoList::InitDictionary();
        return TableUserinfoList::GetItemById(1);
    }
};

TEST_F(UserinfoManageTest, AMissingRecordIsCreatedAndSavedAtOnce) {
    ASSERT_EQ(TableUserinfoList::GetItemById(1), nullptr);
    // The clock is read on both sides of the creation, so the stored time can be checked as a
    // range without a fixed clock.
    int64_t before = GameManage::GetTimeNow();
    auto db = UserinfoManage::GetUserinfoDb();
    int64_t after = GameManage::GetTimeNow();
    ASSERT_NE(db, nullptr);
    // This pointer comparison has to come before Stored(), which replaces the cache.
    EXPECT_EQ(UserinfoManage::GetUserinfoDb(), db);  // the cached record, not a second one

    auto stored = Stored();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(int32_t{stored->id}, 1);
    EXPECT_EQ(int32_t{stored->userid}, 0);
    EXPECT_EQ(int32_t{stored->qu}, 0);
    EXPECT_EQ(int32_t{stored->nandu}, 0);
    EXPECT_EQ(int32_t{stored->play}, 0);
    EXPECT_EQ(std::string(stored->username), "");
    EXPECT_EQ(std::string(stored->uuid), "");
    // Times are stored as decimal text. std::stoll throws on empty text, so a time that was never
    // set would fail here too.
    int64_t t = std::stoll(std::string(stored->regiter_time));
    EXPECT_GE(t, before);
    EXPECT_LE(t, after);
    EXPECT_EQ(std::string(stored->guaji_time), std::string(stored->regiter_time));
}

// Difficulties 1 to 3 have an era name and other values give an empty one. The number itself is
// stored unchanged, even 4 or -1. No SaveData call is needed, since NanduSet saves by itself.
TEST_F(UserinfoManageTest, DifficultyAndEraNames) {
    const std::vector<std::pair<int32_t, std::string>> cases = {{0, ""},     {1, "建隆"}, {2, "熙宁"},
                                                                {3, "大观"}, {4, ""},     {-1, ""}};
    for (const auto& [nandu, name] : cases) {
        UserinfoManage::NanduSet(nandu);
        EXPECT_EQ(int32_t{Stored()->nandu}, nandu);
        EXPECT_EQ(UserinfoManage::NanduGet(), nandu);
        EXPECT_EQ(UserinfoManage::NianhaoGet(), name) << nandu;
    }
}

// Two calls giving 2 show that the counter adds up and doesn't just set a flag. PlayNo stores the
// number it is given, and IsPlay returns that number, not a yes or no.
TEST_F(UserinfoManageTest, CountersAndTheAccountFlagAreSaved) {
    UserinfoManage::AdsOtherAdd();
    UserinfoManage::AdsOtherAdd();
    UserinfoManage::AdsSpeedAdd();
    UserinfoManage::AdsMatouAdd();
    UserinfoManage::PlayNo(2);
    auto s = Stored();
    EXPECT_EQ(int32_t{s->adsother}, 2);
    EXPECT_EQ(int32_t{s->adsspeed}, 1);
    EXPECT_EQ(int32_t{s->adsmatou}, 1);
    EXPECT_EQ(int32_t{s->play}, 2);
    EXPECT_EQ(UserinfoManage::IsPlay(), 2);
}

// A reset returns the difficulty to 0 and renews guaji_time, but keeps the user id, zone, name and
// stored uuid.
TEST_F(UserinfoManageTest, ClearDataKeepsTheIdentity) {
    auto db = UserinfoManage::GetUserinfoDb();
    db->userid = 4711;
    db->qu = 1017;
    db->username = "王掌柜";
    db->uuid = "abcdef";
    db->nandu = 2;
    // A value far in the past, so that a time at or after the moment of the reset proves it was
    // written anew.
    db->guaji_time = "1";
    db->SaveData();

    int64_t before = GameManage::GetTimeNow();
    std::vector<std::string> lines;
    // SetSink returns the previous sink. The lambda refers to the local vector, so the old sink
    // goes back right after the reset, before the vector is gone.
    auto old = Console::SetSink([&](Console::Level, std::string_view l) { lines.emplace_back(l); });
    UserinfoManage::ClearData();
    Console::SetSink(old);
    ASSERT_EQ(lines.size(), 1u);
    // Only the end of the line is compared, because the text before it varies with the time.
    EXPECT_TRUE(lines[0].ends_with(">重置游戏：UserinfoData ClearData")) << lines[0];
    auto s = Stored();
    EXPECT_EQ(int32_t{s->nandu}, 0);
    EXPECT_GE(std::stoll(std::string(s->guaji_time)), before);
    EXPECT_EQ(int32_t{s->userid}, 4711);
    EXPECT_EQ(int32_t{s->qu}, 1017);
    EXPECT_EQ(std::string(s->username), "王掌柜");
    EXPECT_EQ(std::string(s->uuid), "abcdef");
    EXPECT_EQ(UserinfoManage::UseridGet(), 4711);
    EXPECT_EQ(UserinfoManage::UserquGet(), 1017);
    EXPECT_EQ(UserinfoManage::UsernameGet(), "王掌柜");
}

// The record holds a different id on purpose: Uuid() must give the device's own id even when
// another one is stored.
TEST_F(UserinfoManageTest, TheDeviceIdIsReadLiveNotFromTheRecord) {
    auto db = UserinfoManage::GetUserinfoDb();
    db->uuid = "stored-id";
    db->SaveData();
    EXPECT_EQ(UserinfoManage::Uuid(), engine::SystemInfo::deviceUniqueIdentifier());
    EXPECT_NE(UserinfoManage::Uuid(), "stored-id");
}

// Needs no database, as the digest depends on its input alone. The cases include empty input and
// multi-byte text, which is hashed by its UTF-8 bytes.
TEST(Md5CheckTest, StandardDigestsInLowerCase) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"新东家", "029f682a1705d1db2d42c0aa1c6ca67b"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(UserinfoManage::Md5Check(in), out) << in;
}

// The parts are joined without separators, so their order and exact text decide the digest.
TEST_F(UserinfoManageTest, RechargeDigestsJoinTheirPartsWithTheSalts) {
    auto db = UserinfoManage::GetUserinfoDb();
    db->userid = 12345;
    db->SaveData();
    // The first salt goes into each of the three digests, the second into MdState and the third
    // into MdLq.
    ServerSettings::Apply({"", "abcdefghij", "klmnopqrs", "tuvwxyz012", ""});
    // md5("12345" "abcdefghij" "9801" "1700000000")
    EXPECT_EQ(UserinfoManage::MdUp(9801, 1700000000), "16a10d7d6c980aef92c73c10ac9dd32b");
    // md5("12345" "abcdefghij" "9801" "klmnopqrs" "3" "1" "1700000000")
    EXPECT_EQ(UserinfoManage::MdState(9801, 3, 1, 1700000000), "26e90e388f9a724a19210a3082f12664");
    // This digest ends with the device id, which differs between machines, so the expected value
    // is computed here and not written out.
    EXPECT_EQ(UserinfoManage::MdLq(9801, 1700000000),
              UserinfoManage::Md5Check("12345abcdefghij9801tuvwxyz0121700000000" +
                                       engine::SystemInfo::deviceUniqueIdentifier()));
}

// A user name wins if there is one. Otherwise the name is a fixed prefix plus the start of the
// stored uuid, counted in characters and not bytes: from five Chinese characters the first four
// are kept, which is twelve bytes. Shorter ids are used whole.
TEST_F(UserinfoManageTest, RankingNameFallsBackToUpToFourCharactersOfTheStoredId) {
    struct Case {
        std::string username;
        std::string uuid;
        std::string name;
    };
    const std::vector<Case> cases = {
        {"王掌柜", "abcdef", "王掌柜"},
        {"", "abcdef12", "新东家abcd"},
        {"", "ab", "新东家ab"},
        {"", "", "新东家"},
        {"", "中文字符串", "新东家中文字符"},
        {"", "a\xe4\xb8", "新东家a\xe4\xb8"},  // a cut-off character does not overrun
    };
    for (const auto& c : cases) {
        auto db = UserinfoManage::GetUserinfoDb();
        db->username = c.username;
        db->uuid = c.uuid;
        db->SaveData();
        EXPECT_EQ(UserinfoManage::PaihangName(), c.name) << c.uuid;
    }
}

}  // namespace

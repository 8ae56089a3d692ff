// What a year's offline catch-up of a full town leaves in the save, row by row, against what an earlier
// build left (tests/data/catchup_year.txt): work on the catch-up's speed must not change what it books.
// Every table is pinned in full but the ledger, whose 9,000 lines are pinned by their count, a hash of
// them all and their first and last lines. After a deliberate change of what the catch-up does, or of
// the configuration rows it reads, write the file anew from the build that is right:
//   RIVERTOWN_CATCHUP_WRITE=$PWD/tests/data/catchup_year.txt build/release/tests/test_game
//     --gtest_filter='CatchupResult.*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "Common/DataBase/GameData/TableBasedata/TableBasedataList.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableChengjiu/TableChengjiuList.h"
#include "Common/DataBase/GameData/TableGuide/TableGuideList.h"
#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuList.h"
#include "Common/DataBase/GameData/TableJiaoyi/TableJiaoyiList.h"
#include "Common/DataBase/GameData/TableJingshang/TableJingshangList.h"
#include "Common/DataBase/GameData/TableJuese/TableJueseList.h"
#include "Common/DataBase/GameData/TableQdmonth/TableQdmonthList.h"
#include "Common/DataBase/GameData/TableRenwu/TableRenwuList.h"
#include "Common/DataBase/GameData/TableRenwuzhu/TableRenwuzhuList.h"
#include "Common/DataBase/GameData/TableUserinfo/TableUserinfoList.h"
#include "engine/core/Random.h"
#include "tests/support/game/FullTown.h"
#include "tests/support/game/ShellFixture.h"

namespace shell_test {
namespace {

constexpr double kStart = 1800000000;  // a fixed clock: the ledger's dates and the stamps follow it
constexpr size_t kLedgerEnds = 12;     // ledger lines written out at each end

// A record's columns as "name = value,...", without the md5 text (scrambled with a random salt).
template <class Record>
std::string Row(const Record& r) {
    std::string text = r.ToString();
    return text.substr(0, text.rfind(",md5 = "));
}

uint64_t Fnv(uint64_t h, const std::string& s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return (h ^ '\n') * 1099511628211ull;
}

// Every table of the save as the load reads it, in the load's order.
std::string Dump() {
    std::ostringstream out;
    auto table = []<class L>(std::ostringstream& o) {
        const auto rows = L::GetAllItems();
        using Record = std::remove_cvref_t<decltype(*L::_dataDic.Last())>;
        o << "[" << Record::_tableName << "] " << rows.size() << " rows\n";
        for (const auto& r : rows) o << Row(*r) << "\n";
    };
    auto ledger = [](std::ostringstream& o) {
        const auto rows = TableZhangmuList::GetAllItems();
        uint64_t hash = 14695981039346656037ull;
        for (const auto& r : rows) hash = Fnv(hash, Row(*r));
        o << "[table_zhangmu] " << rows.size() << " rows, hash " << std::hex << hash << std::dec << "\n";
        for (size_t i = 0; i < rows.size(); ++i)
            if (i < kLedgerEnds || i + kLedgerEnds >= rows.size()) o << Row(*rows[i]) << "\n";
    };
    table.operator()<TableShengchanList>(out);
    table.operator()<TableCangkuList>(out);
    table.operator()<TablePlayList>(out);
    table.operator()<TableJiaoyiList>(out);
    table.operator()<TableLaoliList>(out);
    table.operator()<TableUserinfoList>(out);
    ledger(out);
    table.operator()<TableJianzhuList>(out);
    table.operator()<TableDaikuanList>(out);
    table.operator()<TableTimesaveList>(out);
    table.operator()<TableRenwuList>(out);
    table.operator()<TableGuideList>(out);
    table.operator()<TableChengjiuList>(out);
    table.operator()<TableQdmonthList>(out);
    table.operator()<TableJingshangList>(out);
    table.operator()<TableJueseList>(out);
    table.operator()<TableBasedataList>(out);
    table.operator()<TableRenwuzhuList>(out);
    return out.str();
}

class CatchupResult : public ShellFixture {
  protected:
    // The save closed and opened again, as at a start.
    void Reopen() {
        auto& db = GameDBManager::Instance();
        db.Disconnect();
        db.InitConn(savePath);
        ASSERT_TRUE(db.Init_Encrypt());
        PlayerManage::InitData();
    }
};

TEST_F(CatchupResult, AYearAwayFromAFullTownBooksWhatItAlwaysBooked) {
    h.SetDeviceClock(kStart);
    engine::Random::InitState(1228);  // the daily tasks and the month's sign-in rewards are drawn
    fulltown::MakeCanvases();
    fulltown::Fill(Now());
    auto* gm = engine::GameObject::Create("Main Camera")->AddComponent<GameManage>();
    Reopen();
    h.AdvanceDevice(365 * 86400.0);
    Reopen();
    gm->ReloadData();
    Reopen();  // what reached the file, not what the caches hold
    const std::string got = Dump();

    const std::string pinned = std::string(RIVERTOWN_SOURCE_DIR) + "/tests/data/catchup_year.txt";
    if (const char* write = std::getenv("RIVERTOWN_CATCHUP_WRITE")) {
        std::ofstream(write, std::ios::binary) << got;
        GTEST_SKIP() << "written to " << write;
    }
    std::ifstream in(pinned, std::ios::binary);
    ASSERT_TRUE(in) << pinned;
    std::stringstream want;
    want << in.rdbuf();
    if (got == want.str()) return;
    // The first differing line names the table and the row; the whole dump is kept for a diff.
    const std::string kept = (std::filesystem::temp_directory_path() / "catchup_year.got.txt").string();
    std::ofstream(kept, std::ios::binary) << got;
    std::istringstream a(want.str()), b(got);
    std::string wa, gb;
    int line = 1;
    while (std::getline(a, wa) && std::getline(b, gb) && wa == gb) ++line;
    ADD_FAILURE() << "line " << line << " differs\n  pinned: " << wa << "\n  now:    " << gb
                  << "\nthis run's rows: " << kept;
}

}  // namespace
}  // namespace shell_test

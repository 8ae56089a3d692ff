// Every tap that changes the save, played in the running town with the save's write failing at each
// statement of its transaction in turn: the save stays exactly as it was (all rows compared), nothing is
// shown as done, only the save-failure box, and the same window takes the tap again and succeeds.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <set>
#include <variant>
#include <string>
#include <vector>

#include "Common/DataBase/GameData/TableBasedata/TableBasedataData.h"
#include "Common/DataBase/GameData/TableDaikuan/TableDaikuanList.h"
#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuList.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuPanel.h"
#include "GameScript/UI/LaoliPanel/UILaoliPanel.h"
#include "tests/support/game/TownFixture.h"

namespace town_test {
namespace {

namespace fs = std::filesystem;

// Each prefix ends in a slash, so a child's path is appended to it directly.
const std::string kLabour = "Canvas/UILaoliPanel/";
const std::string kStore = "CanvasTop/UICangkuPanel/";
const std::string kLedger = "Canvas/UIZhangmuPanel/";
const std::string kBuildMenu = "Canvas/UIJianzhuPanel/Scroll View/Viewport/Content/";
const std::string kIndustries = "Canvas/UIShengchanPanel/BuildSel/Scroll View/Viewport/Content/";

// Every row of every table as another connection sees it: what a restart would find.
std::string CommittedRows(const std::string& path) {
    sqlite3* db = nullptr;
    // A connection of its own sees nothing the game's connection has left uncommitted, so a
    // half-done transaction cannot pass for a saved one. It is read-only, so the check itself
    // cannot change the save.
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    auto rows = [db](const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* stmt = nullptr;
        // A statement that cannot be prepared puts its error text into the listing, where it shows
        // up, in place of looking like an empty table. No statement exists in that case, so there
        // is nothing to finalize.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            return std::vector<std::string>{sqlite3_errmsg(db)};
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const unsigned char* t = sqlite3_column_text(stmt, c);
                if (c) row += '|';
                // SQLite returns a null pointer for a NULL column, and appending that to a string
                // would be undefined behaviour.
                row += t ? reinterpret_cast<const char*>(t) : "NULL";
            }
            out.push_back(row);
        }
        sqlite3_finalize(stmt);
        return out;
    };
    std::string all;
    for (const std::string& table : rows("select name from sqlite_master where type = 'table' order by name"))
        for (const std::string& row : rows("select * from \"" + table + "\" order by 1")) {
            // Each row becomes one line, table name, colon, then the columns parted by bars, such
            // as "t:1|5". The table name keeps equal rows of different tables apart, and the
            // trailing newline is what Changed splits on.
            all += table;
            all += ':';
            all += row;
            all += '\n';
        }
    // The statements are all finalized by now; sqlite3_close refuses to close a connection that
    // still has one open.
    sqlite3_close(db);
    return all;
}

// The lines that differ between two row listings, each marked with the side it is on.
std::string Changed(const std::string& before, const std::string& after) {
    // Lines go into a set, so the order of rows does not matter and identical lines count once. A
    // changed value appears on both sides: "t:1|5" becoming "t:1|6" gives "- t:1|5" and "+ t:1|6".
    // Equal listings give an empty string.
    auto lines = [](const std::string& text) {
        std::set<std::string> out;
        for (size_t at = 0, end; at < text.size(); at = end + 1) {
            end = text.find('\n', at);
            out.insert(text.substr(at, end - at));
        }
        return out;
    };
    const std::set<std::string> a = lines(before), b = lines(after);
    std::string out;
    for (const std::string& l : a)
        if (!b.count(l)) out += "- " + l + "\n";
    for (const std::string& l : b)
        if (!a.count(l)) out += "+ " + l + "\n";
    return out;
}

// Holds two copies of the save: base is the fresh town shared by the cases, kept is that town
// after one case's arrange step. The fault hook on the database is steered by counting, statements
// and failAt, which the test sets around a tap.
class ActionFaults : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        NewTown();
        SetPlot(1, 0);  // no grass growing by itself between the taps
        kept = (h.dataDir() / "kept.db3").string();
        base = (h.dataDir() / "base.db3").string();
        Keep(base);
        db().StepFault = [this](std::string_view sql) {
            // BEGIN is named separately because bStart need not be set yet when it runs.
            // Statements outside a transaction are neither counted nor failed, so a plain read
            // during the tap does not shift the numbering.
            if (!counting || !(db().bStart || sql == "BEGIN")) return false;
            // The count is raised before it is compared, so it starts at 1 and a failAt of 0 never
            // matches. With failAt 2, BEGIN passes as 1 and the first write fails as 2; what
            // follows has a higher number and runs, including any rollback.
            return ++statements == failAt;
        };
    }
    void TearDown() override {
        // The hook captures this fixture but sits on a singleton that outlives it, so it has to go
        // before the fixture does.
        db().StepFault = nullptr;
        TownFixture::TearDown();
    }
    static GameDBManager& db() { return GameDBManager::Instance(); }
    static int Failures() {
        // A passing EXPECT records no part result, so in this test the number grows just when a
        // check fails. The test compares it with an earlier value to see whether a case has gone
        // wrong.
        return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    }

    // A copy of the save as it is now (the connection closed over it, so the log is in the file).
    void Keep(const std::string& to) {
        db().Disconnect();
        fs::copy_file(savePath, to, fs::copy_options::overwrite_existing);
        // This reopens the connection without loading the tables again. Both uses of Keep are
        // followed by a Restore before the next tap, and that does the loading.
        db().InitConn(savePath);
    }
    // The save put back as kept, loaded as a restart would, with no window open.
    void Restore(const std::string& from) {
        // Windows close while the old data is still loaded and connected, so none of them is left
        // holding rows of the save that is about to be replaced.
        CloseWindows();
        db().Disconnect();
        // A write-ahead log left beside the new file could be replayed into it and bring back
        // pages of the previous run.
        for (const char* suffix : {"-wal", "-shm"}) fs::remove(savePath + suffix);
        fs::copy_file(from, savePath, fs::copy_options::overwrite_existing);
        db().InitConn(savePath);
        // A failed ASSERT in a helper returns from the helper alone: the failure is recorded, but
        // the calling test goes on.
        ASSERT_TRUE(db().Init_Encrypt());
        LoadPlayer();
        Reload();
    }
    void CloseWindows() {
        // An Instance may be null when its window was not opened in this case, hence the checks;
        // windows without such a pointer here are looked up by path and destroyed.
        if (UILaoliPanel::Instance) UILaoliPanel::Instance->OnCloseBtn();
        if (UICangkuPanel::Instance) UICangkuPanel::Instance->OnCloseBtn();
        for (const char* window : {"Canvas/UIJishiPanel", "Canvas/UIZhangmuPanel", "Canvas/UIJianzhuPanel"})
            if (engine::GameObject* go = h.Find(window)) engine::Object::Destroy(go);
        if (UIShengchanPanel::Instance) {
            UIShengchanPanel::Instance->OnBsCloseBtn();
            UIShengchanPanel::Instance->bgoodShow(false, false, false, false);
        }
        UIAlertPanel::Instance->OnTbBtn();
        UIAlertPanel::Instance->OnDlgClose();
        // A frame passes so that the closing and destroying take effect before the next lead looks
        // for its windows.
        h.RunFrames(1);
    }
    // What the game shows: the message box, toasts, floating tips and sounds since the last Quiet().
    std::string Shown() {
        // Appended piece by piece: g++ 12 misreads "..." + std::string as overlapping.
        std::string out;
        // Every part gets its kind and brackets, and the box is listed even when empty. A failure
        // with nothing else shown therefore reads as one "box[...]" and any toast, tip or sound
        // adds text that breaks the exact comparison.
        auto add = [&out](const char* kind, const std::string& what) {
            out += kind;
            out += '[';
            out += what;
            out += ']';
        };
        add("box", Box());
        for (const std::string& t : Toasts()) add(" toast", t);
        for (const std::string& f : Floats()) add(" float", f);
        if (auto* s = SoundManager::Instance.get()) {
            // A clip set on a source stands for a sound played, which is why Quiet sets the clips
            // to null.
            for (auto* src : {s->uiSource.get(), s->normalSource.get()})
                if (src && src->clip()) add(" sound", src->clip()->name);
        }
        return out;
    }
    // Clears what was shown so far: toasts, floating tips and sounds.
    void Quiet() {
        engine::GameObject* layer = h.Find("CanvasTop/AlertPanel");
        // Active copies of tipsModel are destroyed; an inactive one is left in place.
        for (int i = 0; i < layer->childCount(); ++i)
            if (layer->GetChild(i)->name() == "tipsModel" && layer->GetChild(i)->activeSelf())
                engine::Object::Destroy(layer->GetChild(i));
        h.RunFrames(1);
        ClearFloats();
        if (auto* s = SoundManager::Instance.get())
            for (auto* src : {s->uiSource.get(), s->normalSource.get()})
                if (src) src->SetClip(nullptr);
    }
    void TapOn(const std::string& path) { ASSERT_TRUE(h.Tap(path)) << h.TapMiss(); }
    // A debt lives in two places, the labourer's own row and the player's total. Both are raised
    // together, so paying 300 can bring both back to 0, which the debt cases check.
    static void Owe(int32_t renid, int32_t fuzhai) {
        auto row = LaoliManage::GetDbFromRenId(renid);
        row->fuzhai = fuzhai;
        row->SaveData();
        PlayerManage::QianFzAdd(fuzhai);
    }

    // The test runs arrange once and keeps the result, then repeats lead and act from that copy
    // for each failing statement. For this to work, done must be false before act and after a
    // failed one, and true after a successful one.
    struct Case {
        const char* name;
        // What leads to the tap again after a failure ("lead" for all of it): only what the failure
        // itself closed, for the window stays as it was.
        std::variant<bool, std::function<void()>> again;
        std::function<void()> arrange;  // the save before the tap
        std::function<void()> lead;     // the taps that lead to it; they write nothing
        std::function<void()> act;      // the tap that writes
        std::function<bool()> done;     // its effect, as the save holds it
    };
    std::vector<Case> Cases();

    std::string base, kept;
    bool counting = false;
    int statements = 0;
    int failAt = 0;
};

std::vector<ActionFaults::Case> ActionFaults::Cases() {
    // The case functions outlive this method, so they capture these helpers by copy; a reference
    // would dangle once the list is returned. Reputation is 100 unless a case gives its own.
    auto money = [this](int32_t qian, int32_t rep = 100) { SetMoney(qian, rep); };
    auto openStore = [this] {
        UIManager::Instance->OnCangkuPanel(cangkuType::def);
        h.RunFrames(1);
    };
    auto openLabour = [this](int32_t place) {
        UIManager::Instance->OnLaoliPanel(place);
        h.RunFrames(1);
    };
    auto openLedger = [this](const std::string& tab) {
        UIManager::Instance->OnZhangmuPanel();
        h.RunFrames(1);
        TapOn(kLedger + "tabObj/" + tab);
    };
    return {
        {"more warehouse room", true, [=, this] { money(10000); },
         [=, this] {
             openStore();
             TapOn(kStore + "numLab/numAdd");
         },
         [=, this] { TapOn(kStore + "addMode/addBtn"); },
         [] { return PlayerManage::GetPlayDb()->cangku == 45; }},
        {"more backpack room", true,
         [=, this] {
             money(10000);
             PlayerManage::YinziAdd(10);
         },
         [=, this] {
             openStore();
             TapOn(kStore + "tabObj/tab_zb");
         },
         [=, this] { TapOn(kStore + "numLab/beibaoAdd"); },
         [] { return PlayerManage::GetBasedataData(PlayerManage::BKEY_beibao)->intval == 6; }},
        {"a good deleted", true,
         [=, this] {
             money(10000);
             Stock(1111, 5);
         },
         [=, this] {
             openStore();
             TapOn(kStore + "WzMode/Scroll View/Viewport/Content/1111");
             // The first press of the delete button brings up a box, which the next line answers;
             // the deletion itself is the second press, in act. The retry needs just that press,
             // with no new confirmation.
             TapOn(kStore + "infoObj/iDeleBtn");
             TapOn(window_test::kAlert + "tipsBtnMode/tbbtn");
         },
         [=, this] { TapOn(kStore + "infoObj/iDeleBtn"); },
         [] { return UICangkuManage::GoodNum(1111) == 0; }},
        {"a plot bought", false, [=, this] { money(10000); }, [=, this] { TapPlot(2); },
         [=, this] { TapOn(window_test::kAlert + "dlgMode/dlgBtn"); },
         [this] { return Row(2)->tdlock == 2; }},
        {"an industry built", false,
         [=, this] {
             SetPlot(3, 0);
             money(10000);
         },
         [=, this] { TapPlot(3); }, [=, this] { TapOn(kIndustries + "102/btn"); },
         [this] { return Row(3)->type == 102; }},
        {"an industry changed with its refund", false,
         [=, this] {
             // The change takes 300 and refunds 300, so the balance ends at 10000 as it began. The
             // money alone would not tell success from failure, so done looks at the plot's type
             // too.
             SetPlot(2, 106);
             money(10000);
         },
         [=, this] {
             TapPlot(2);
             TapOn(std::string(kOverlay) + "/bgoodObj/buildBtn");
         },
         [=, this] { TapOn(kIndustries + "102/btn"); },
         [this] { return Row(2)->type == 102 && PlayerManage::GetPlayDb()->qian == 10000 - 300 + 300; }},
        {"an industry levelled up",
         std::function<void()>([this] { TapOn(std::string(kOverlay) + "/bgoodObj/levelBtn"); }),
         [=, this] {
             SetPlot(2, 125);
             // A level asks for reputation as well as money, so this case sets 2000 in place of
             // the usual 100. Its retry presses the level button again, because the failure closes
             // the level dialog but not the plot's menu.
             money(20000, 2000);
         },
         [=, this] {
             TapPlot(2);
             TapOn(std::string(kOverlay) + "/bgoodObj/levelBtn");
         },
         [=, this] { TapOn(std::string(kOverlay) + "/LvupMode/info/upBtn"); },
         [this] { return Row(2)->level == 1; }},
        {"production started with its inputs", false,
         [=, this] {
             SetPlot(2, 121);
             // Starting takes 2 of the 3 in stock. Requiring both the running state and the 1 left
             // over catches a start that forgot its inputs.
             Stock(1111, 3);
         },
         [=, this] { TapPlot(2); }, [=, this] { TapOn(std::string(kOverlay) + "/bgoodObj/btn01"); },
         [this] { return Row(2)->state == 1 && UICangkuManage::GoodNum(1111) == 1; }},
        {"a harvest", true, [=, this] { SetPlot(2, 102, 2); }, [] {}, [=, this] { TapPlot(2); },
         [this] { return Row(2)->state == 0 && UICangkuManage::GoodNum(1111) == 1; }},
        {"a labourer hired", true, [=, this] { money(10000); },
         [=, this] {
             openLabour(1);
             TapOn(kLabour + "Scroll View/Viewport/Content/item_901/zhaoBtn");
         },
         [=, this] { TapOn(kLabour + "qiyueMode/qyBtn"); }, [] { return LaoliManage::IsZhao(901); }},
        {"a labourer's wages paid", true,
         [=, this] {
             // The labourer has to be added first, since Owe looks up his row by id to write the
             // debt into it. The 1000 then covers the 300 owed.
             LaoliManage::RenAdd(905);
             Owe(905, 300);
             money(1000);
         },
         [=, this] { openLabour(0); },
         [=, this] { TapOn(kLabour + "Scroll View/Viewport/Content/item_905/workBtn"); },
         [] { return LaoliManage::WorkFuzhai(905) == 0 && PlayerManage::GetPlayDb()->qianfz == 0; }},
        {"a labourer paid off and dismissed", true,
         [=, this] {
             // Dismissal has to settle the 300 as well, so done wants him gone and the player's
             // total debt at 0.
             LaoliManage::RenAdd(905);
             Owe(905, 300);
             money(1000);
         },
         [=, this] { openLabour(0); },
         [=, this] { TapOn(kLabour + "Scroll View/Viewport/Content/item_905/jieguBtn"); },
         [] { return !LaoliManage::IsZhao(905) && PlayerManage::GetPlayDb()->qianfz == 0; }},
        {"wages settled from the work dialog", false,
         [=, this] {
             LaoliManage::RenAdd(905);
             Owe(905, 300);
             money(1000);
         },
         [=, this] {
             openLabour(0);
             // The work dialog is opened by a direct call. A failure closes it, so the retry goes
             // through the whole lead again.
             UILaoliPanel::Instance->OnItemWork(905);
             h.RunFrames(1);
         },
         [=, this] { TapOn(kLabour + "TYDlgPanel/DlgMode/okBtn"); },
         [] { return LaoliManage::WorkFuzhai(905) == 0; }},
        {"a market sale", true,
         [=, this] {
             StartGameAtDay(0);  // a market day
             // One sale takes 5 of the 12, which leaves the 7 that done expects.
             Stock(1311, 12);
             money(1000);
         },
         [=, this] {
             UIManager::Instance->OnJishiPanel();
             h.RunFrames(1);
         },
         [=, this] { TapOn("Canvas/UIJishiPanel/Scroll View/Viewport/Content/item1311/gobtn"); },
         [] { return UICangkuManage::GoodNum(1311) == 7; }},
        {"a willow built", false, [=, this] { money(10000); },
         [=, this] {
             engine::GameObject* slot = h.Find("SceneManage/JianzhuMode/TreeMode/301");
             // The camera is moved level with the slot so that the tap can reach it on the screen.
             engine::Camera::main()->transform()->SetPosition({slot->transform()->position().x, 0, -10});
             TapOn("SceneManage/JianzhuMode/TreeMode/301");
         },
         [=, this] { TapOn(kBuildMenu + "3001/btn"); },
         [] { return TableJianzhuList::GetItemById(301)->jzid == 3001; }},
        {"all debts paid", true,
         [=, this] {
             // The debt is the same as in the wage cases, but here it is paid from the ledger,
             // which must clear the player's total and the labourer's row alike.
             LaoliManage::RenAdd(905);
             Owe(905, 300);
             money(1000);
         },
         [=, this] { openLedger("tab_fuzhai"); }, [=, this] { TapOn(kLedger + "fuzhaiMode/fzHuanBtn"); },
         [] { return PlayerManage::GetPlayDb()->qianfz == 0 && LaoliManage::WorkFuzhai(905) == 0; }},
        {"a loan taken", std::function<void()>([this] { TapOn(kLedger + "daikuanMode/dkBtn"); }),
         [=, this] { money(1000); },
         [=, this] {
             openLedger("tab_dai");
             // This press opens the loan prompt whose button takes the loan. The failure closes
             // the prompt and leaves the ledger on its tab, so the retry repeats this press alone.
             TapOn(kLedger + "daikuanMode/dkBtn");
         },
         [=, this] { TapOn(kLedger + "dkTipObj/tipBtn"); },
         [] { return !TableDaikuanList::GetAllItems().empty(); }},
        {"a reward box's goods", true, [] {},
         [] {
             // The box is raised when no goods are waiting in godls. The list reads good,count;
             // for each entry, here 3 of 1111 and 2 of 1121, and done wants both so that half a
             // reward does not pass.
             if (UIAlertPanel::Instance->godls.empty())
                 UIAlertPanel::Instance->ShowIconDlg("奖励", "1111,3;1121,2;", "奖励", "收下");
         },
         [=, this] { TapOn(window_test::kAlert + "iconMode/iBtn"); },
         [] { return UICangkuManage::GoodNum(1111) == 3 && UICangkuManage::GoodNum(1121) == 2; }},
    };
}

// Each case runs once cleanly to learn how many statements its transaction has, then once per
// statement with that one failing. A tap of three statements is thus played four times from the
// same save, plus a retry after each failure.
TEST_F(ActionFaults, AWriteFailingAtAnyStatementLeavesTheSaveAsBeforeShowsOnlyTheFailureAndARetrySucceeds) {
    std::string failureBox = "box[";
    failureBox += UIAlertPanel::SaveFailedText;
    failureBox += "||确定]";
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Going back to the fresh town keeps one case's purchases and debts out of the next.
        Restore(base);
        c.arrange();
        Keep(kept);
        // A clean tap first, to count its statements.
        Restore(kept);
        c.lead();
        // Counting is on just around the tap, so statements run by lead or by done do not enter
        // the total.
        counting = true;
        statements = 0;
        failAt = 0;
        c.act();
        counting = false;
        const int total = statements;
        // Without a tap that works, a later unchanged save would prove nothing, so the test stops
        // here.
        ASSERT_TRUE(c.done()) << "the tap itself did not work";
        ASSERT_GE(total, 3) << "BEGIN, a write and COMMIT";

        // Taken anew for each case, so that a failure in an earlier one does not cut this one
        // short.
        const int failuresBefore = Failures();
        for (int at = 1; at <= total; ++at) {
            SCOPED_TRACE("statement " + std::to_string(at) + " of " + std::to_string(total));
            Restore(kept);
            c.lead();
            // The taps in lead may leave sounds or toasts of their own; they are cleared so that
            // Shown reports what the failing tap produced.
            Quiet();
            const std::string before = CommittedRows(savePath);
            counting = true;
            statements = 0;
            failAt = at;
            c.act();
            // Switched off before the retry, whose statements would otherwise be counted as well.
            counting = false;
            EXPECT_EQ(Changed(before, CommittedRows(savePath)), "");
            // The line above compares the file; this asks the game's own managers, and so catches
            // data in memory that ran ahead of a write that did not go through.
            EXPECT_FALSE(c.done());
            EXPECT_EQ(Shown(), failureBox);
            // The window took no harm: the same tap again goes through.
            TapOn(window_test::kAlert + "tipsBtnMode/tbbtn");
            // Three ways back to the tap: a function runs its own steps, false repeats the whole
            // lead, and true needs nothing because the window is still ready.
            if (auto* steps = std::get_if<std::function<void()>>(&c.again))
                (*steps)();
            else if (!std::get<bool>(c.again))
                c.lead();
            c.act();
            EXPECT_TRUE(c.done()) << "the retry did not work";
            // The effect seen by done could be in memory alone; a difference in the committed rows
            // shows that the retry reached the file.
            EXPECT_NE(CommittedRows(savePath), before);
            // This leaves the statement loop, and the next case still runs.
            if (Failures() > failuresBefore) break;  // one statement tells enough of a case
        }
    }
}

}  // namespace
}  // namespace town_test

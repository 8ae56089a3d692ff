// Relations between the configuration tables, their texts, and the game's flows replayed over the rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "ConfigData.h"

namespace {

using namespace configdata;

// Fixed values of the game's code that the data must fit.
constexpr int64_t kStartMoney = 10000;
constexpr int64_t kStartReputation = 100;
constexpr int64_t kSecondPlotPrice = 500;  // the next plot for a player owning one
constexpr int64_t kTripWindowReputation = 500;
constexpr int64_t kMonthSeconds = 7200;
constexpr int64_t kNightSeconds = 8 * 3600;  // four game months

// Looks at the "good" column alone; whether the industry needs inputs or reputation does not
// matter here.
bool Produced(const Table& industries, int64_t goods) {
    for (size_t r = 0; r < industries.rows.size(); ++r)
        if (industries.Int(r, "good") == goods) return true;
    return false;
}

// The input goods and its number for an industry that takes exactly one: "5005,2" gives (5005, 2).
// "0", several pairs or text that does not parse give nullopt, and the callers skip such rows.
std::optional<std::pair<int64_t, int64_t>> Input(const Table& industries, size_t r) {
    std::vector<std::pair<int64_t, int64_t>> in;
    if (industries.Text(r, "goodneed") == "0" || !ParsePairs(industries.Text(r, "goodneed"), false, in) ||
        in.size() != 1)
        return std::nullopt;
    return in[0];
}

// Faults are gathered over all the loops and checked once at the end, so a single run lists every
// missing goods instead of stopping at the first.
TEST(ConfigRelations, EveryNamedGoodsExists) {
    const Database& db = Config();
    const Table& g = db["base_goods"];
    Faults f;
    // Goods the code grants or names by id: boar drop, first-recharge pack, trip hint, sign-in equipment.
    const std::pair<int64_t, const char*> fixed[] = {
        {2101, "the boar's drop"}, {1131, "first pack"}, {5202, "first pack"},      {71005, "first pack"},
        {81002, "first pack"},     {5005, "trip hint"},  {31001, "sign-in"},        {31002, "sign-in"},
        {31008, "sign-in"},        {41001, "sign-in"},   {41008, "sign-in"},        {51001, "sign-in"},
        {61001, "sign-in"},        {71001, "sign-in"},   {81001, "default clothes"}};
    for (auto [id, why] : fixed) f.Check(g.Has(id), "G4", g.name, id, "id", std::string("missing: ") + why);
    // Goods of the daily production tasks, the cities, the industries and the main line.
    const Table& t = db["base_tiandi"];
    for (size_t r = 0; r < t.rows.size(); ++r)
        if (auto in = Input(t, r))
            f.Check(g.Has(in->first), "G4", t.name, t.Id(r), "goodneed", "unknown input");
    const Table& rw = db["base_renwu"];
    // Rows with ids above 200 name the goods to produce in "jlgood". IsDecimal comes first in the
    // condition, so stoll never sees text it would throw on.
    for (size_t r = 0; r < rw.rows.size(); ++r)
        if (rw.Id(r) > 200)
            f.Check(IsDecimal(rw.Text(r, "jlgood")) && Produced(t, std::stoll(rw.Text(r, "jlgood"))),
                    "R1/T-soft", rw.name, rw.Id(r), "jlgood",
                    "no industry makes it, so the task never enters the pool");
    EXPECT_TRUE(f.Empty()) << f.Report();
}

// Checks each city row by itself, its order against the row before, and then two needs from other
// tables: soybeans for the industries that use them and the goods of main-line task 1110.
TEST(ConfigRelations, TradeCities) {
    const Database& db = Config();
    const Table& c = db["base_jingshang"];
    const Table& g = db["base_goods"];
    const Table& t = db["base_tiandi"];
    Faults f;
    // Must stop the test when the city is missing: IntOf below would turn Find's -1 into a huge
    // row index.
    ASSERT_TRUE(c.Has(101)) << "C2: city 101 is always open";
    f.Check(c.IntOf(101, "openqian") == 0 && c.IntOf(101, "nedsw") <= kTripWindowReputation, "C-soft", c.name,
            101, "nedsw", "the first city is open from the window's own gate");
    std::set<int64_t> sold;
    for (size_t r = 0; r < c.rows.size(); ++r) {
        const int64_t id = c.Id(r);
        f.Check(id >= 101 && id <= 799, "C1", c.name, id, "id",
                "shares table_timesave with stamps and video counters");
        f.Check(!c.Text(r, "diming").empty(), "C9", c.name, id, "diming", "empty");
        // 360 is three days and passes, 300 does not. The lower bound is needed because 0 also
        // divides evenly.
        f.Check(c.Int(r, "nedtime") >= 120 && c.Int(r, "nedtime") % 120 == 0, "C3/D6", c.name, id, "nedtime",
                "a trip lasts whole shown days (120 s each)");
        f.Check(c.Int(r, "nedren") == 1, "C-soft", c.name, id, "nedren", "a trip takes one porter");
        // Compares with the previous row, so the first has nothing to meet. Equal reputations are
        // accepted.
        if (r > 0)
            f.Check(c.Int(r, "nedsw") >= c.Int(r - 1, "nedsw"), "C-soft", c.name, id, "nedsw",
                    "cities open in map order");
        std::vector<std::pair<int64_t, int64_t>> need, have;
        // After a parse failure the pairs read before it stay in the list, so the loops below
        // still check them.
        if (!ParsePairs(c.Text(r, "nedgood"), false, need))
            f.Add("C4", c.name, id, "nedgood", "not \"id,pct;id,pct\": " + c.Text(r, "nedgood"));
        if (!ParsePairs(c.Text(r, "havgood"), false, have))
            f.Add("C4", c.name, id, "havgood", "not \"id,pct;id,pct\": " + c.Text(r, "havgood"));
        for (auto [goods, pct] : need) {
            // Only local goods can be offered; one nobody makes could never be sold there.
            f.Check(goods <= 5000 && g.Has(goods) && Produced(t, goods), "C4/G3", c.name, id, "nedgood",
                    std::to_string(goods) + " is no produced local goods");
            f.Check(pct >= 1, "C5", c.name, id, "nedgood", "percent below 1");
        }
        // The unit value uses whole-number division: price 10 at 5 percent is 50 / 100 = 0 and
        // fails, at 10 percent it is 1 and passes. Has is tested before IntOf, so an unknown goods
        // becomes a fault and not a bad row index.
        for (auto [goods, pct] : have) {
            f.Check(goods > 5000 && goods <= 9989 && g.Has(goods), "C4/G3", c.name, id, "havgood",
                    std::to_string(goods) + " is no known foreign goods");
            // A unit value of 0 never enables the trip.
            f.Check(pct >= 1 && g.Has(goods) && pct * g.IntOf(goods, "price") / 100 >= 1, "C5", c.name, id,
                    "havgood", "unit value of " + std::to_string(goods) + " is 0");
            // Collects what cities needing at most 1000 reputation sell; the check of task 1110
            // below reads this set.
            if (c.Int(r, "nedsw") <= 1000) sold.insert(goods);
        }
    }
    // The industry hint sends the player to 宾州 for soybeans.
    for (size_t r = 0; r < t.rows.size(); ++r)
        if (auto in = Input(t, r); in && in->first == 5005) {
            bool ok = false;
            // One matching city is enough. The comma in the searched text keeps a longer id such
            // as 50051 from matching.
            for (size_t k = 0; k < c.rows.size(); ++k)
                ok |=
                    c.Text(k, "diming") == "宾州" && c.Text(k, "havgood").find("5005,") != std::string::npos;
            // Id 0 stands in the report because the fault belongs to no single row.
            f.Check(ok, "C7", c.name, 0, "havgood", "宾州 must sell 5005");
        }
    // Main line 1110 asks for ginseng; an early city must sell it.
    const Table& m = db["base_renwuzhu"];
    // A missing task 1110 is passed over here; the MainLine test reports it.
    if (m.Has(1110))
        f.Check(sold.count(m.IntOf(1110, "con")) == 1, "C8", c.name, 0, "havgood",
                "main-line 1110's goods sold nowhere early");
    EXPECT_TRUE(f.Empty()) << f.Report();
}

// Checks the main line in three passes: the ten known tasks against what the other tables make
// reachable, then every row's id, link, reward and markup, and last a replay of claiming the tasks
// in order. The first two passes collect faults, while the replay uses direct expectations.
TEST(ConfigRelations, MainLine) {
    const Database& db = Config();
    const Table& m = db["base_renwuzhu"];
    const Table& g = db["base_goods"];
    const Table& t = db["base_tiandi"];
    const Table& l = db["base_laoli"];
    const Table& j = db["base_jianzhu"];
    Faults f;
    // The next line reads row 0, so an empty table must end the test here.
    ASSERT_FALSE(m.rows.empty());
    EXPECT_EQ(m.Id(0), 1101) << "M1";
    int fieldHands = 0;
    for (size_t r = 0; r < l.rows.size(); ++r) fieldHands += l.Int(r, "type") == 1;
    // With house 1001 missing this is 0, which makes the upper limit of task 1103 zero, below its
    // lower limit of 1, so the task is reported as out of reach.
    const int64_t firstHouseRen = j.Has(1001) ? j.IntOf(1001, "ren") : 0;

    // What each task's condition reads: a produced goods, a store pendant, a bought goods, or a count.
    enum class Con { none, producedGoods, pendant, foreignGoods, dikes };
    // Both limits are inclusive. `goods` is compared for the producedGoods and foreignGoods kinds
    // alone.
    struct Need {
        int64_t id;
        Con con;
        int64_t goods;  // the goods the task's name stands for, 0 when free
        int64_t numMin, numMax;
    };
    // The limits for 1103 come from the data: with 5 field hands and room for 3 in the first
    // house, at most 3 can be asked for.
    const Need needs[] = {
        {1101, Con::none, 0, 1, 3},  // bridge levels
        {1102, Con::producedGoods, 1121, 1, 400},
        {1103, Con::none, 0, 1, std::min<int64_t>(fieldHands, firstHouseRen)},
        {1104, Con::none, 0, 1, 1},
        {1105, Con::producedGoods, 1131, 1, 400},
        {1106, Con::producedGoods, 1151, 1, 400},
        {1107, Con::dikes, 0, 1, 19},
        {1108, Con::none, 0, 1, 1},
        {1109, Con::pendant, 0, 1, 1},
        {1110, Con::foreignGoods, 5202, 1, 400},
    };
    for (const Need& n : needs) {
        // Skipping a missing task keeps IntOf below from reading with the index -1.
        if (!m.Has(n.id)) {
            f.Add("M3", m.name, n.id, "id", "main-line task missing");
            continue;
        }
        const int64_t con = m.IntOf(n.id, "con"), num = m.IntOf(n.id, "num");
        f.Check(num >= n.numMin && num <= n.numMax, "M3", m.name, n.id, "num",
                "out of reach: " + std::to_string(num));
        switch (n.con) {
            case Con::none:
                f.Check(con == 0, "M3", m.name, n.id, "con", "unused, keep 0");
                break;
            case Con::producedGoods:
                f.Check(con == n.goods && Produced(t, con), "M3", m.name, n.id, "con",
                        "must be a produced goods");
                break;
            case Con::foreignGoods:
                f.Check(con == n.goods && g.Has(con), "M3", m.name, n.id, "con", "unknown goods");
                break;
            case Con::dikes:
                f.Check(con == 310, "M3/D11", m.name, n.id, "con", "the dike family is 310");
                break;
            case Con::pendant:
                // Whole-number division keeps the leading digit of a five-digit id: 71005 / 10000
                // is 7, so 70000 to 79999 pass this part. The goods must also exist before its
                // type is read.
                f.Check(con / 10000 == 7 && g.Has(con) && g.IntOf(con, "type") == 107, "M3", m.name, n.id,
                        "con", "a jade pendant the store sells");
                break;
        }
    }
    // Clothes to put on for 1108 must be buyable early, with money.
    bool clothes = false;
    // One row is enough: type 108, price type 0 and a price of at most 5000, half the starting
    // money.
    for (size_t r = 0; r < g.rows.size(); ++r)
        clothes |=
            g.Int(r, "type") == 108 && g.Int(r, "pricetype") == 0 && g.Int(r, "price") <= kStartMoney / 2;
    f.Check(clothes, "M-soft", g.name, 0, "type", "no cheap store clothes for main line 1108");

    for (size_t r = 0; r < m.rows.size(); ++r) {
        const int64_t id = m.Id(r);
        // The expected id follows from the position, row 3 being 1104, so a gap, a duplicate or a
        // wrong order shows up.
        f.Check(id == 1101 + static_cast<int64_t>(r), "M1", m.name, id, "id", "ids run 1101 upward");
        f.Check(m.Int(r, "nedrw") == (r == 0 ? 0 : m.Id(r - 1)), "M2", m.name, id, "nedrw",
                "the chain is id - 1");
        f.Check(!m.Text(r, "tit").empty(), "M5", m.name, id, "tit", "empty");
        std::vector<std::pair<int64_t, int64_t>> jl;
        if (!ParsePairs(m.Text(r, "jl"), true, jl))
            f.Add("M4", m.name, id, "jl", "not \"id,count;\": " + m.Text(r, "jl"));
        // 9996, 9997 and 9998 are accepted without a row in the goods table; every other reward
        // needs one. A count of 0 is a fault for all of them.
        for (auto [goods, count] : jl)
            f.Check(count >= 1 && (goods == 9996 || goods == 9997 || goods == 9998 || g.Has(goods)), "M4",
                    m.name, id, "jl", "pays nothing or an unknown goods " + std::to_string(goods));
        // Markup: "[r" red, "[g" green (a bare "[" red), "]" closes; one kind per text, no nesting.
        const std::string& d = m.Text(r, "desc");
        // "a[gb]c" opens, sets green and closes, so it passes. "[ra][gb]" sets both colours and
        // fails, a "]" with nothing open clears ok, and a "[" left at the end keeps open true.
        bool open = false, red = false, green = false, ok = true;
        for (size_t k = 0; k < d.size(); ++k) {
            if (d[k] == '[') {
                ok &= !open;
                open = true;
                if (k + 1 < d.size() && d[k + 1] == 'g')
                    green = true;
                else
                    red = true;
            } else if (d[k] == ']') {
                ok &= open;
                open = false;
            }
        }
        f.Check(ok && !open && !(red && green), "M6", m.name, id, "desc", "unbalanced or mixed colour marks");
    }

    // Claiming in table order opens each task right after the one it names, and nothing after the last.
    std::map<int64_t, int> state;  // 3 claimed
    // Lists the tasks open in the current state. `last` ends the unbroken run of claimed rows from
    // the top; with none claimed the first row is the answer. Otherwise a row is open when the
    // task it names is claimed and not beyond `last`, and it is not claimed itself. After 1101 and
    // 1102, `last` is 1102 and 1103 is listed, while 1102 is left out as claimed. Ids not yet in
    // the map read as 0, unclaimed.
    auto open = [&]() {
        std::vector<int64_t> list;
        int64_t last = 0;
        for (size_t r = 0; r < m.rows.size() && state[m.Id(r)] == 3; ++r) last = m.Id(r);
        if (last == 0) return std::vector<int64_t>{m.Id(0)};
        for (size_t r = 0; r < m.rows.size(); ++r)
            if (m.Int(r, "nedrw") <= last && state[m.Int(r, "nedrw")] == 3 && state[m.Id(r)] <= 2)
                list.push_back(m.Id(r));
        return list;
    };
    for (size_t r = 0; r < m.rows.size(); ++r) {
        // Compared before the claim, so each step proves that exactly this row is open, neither an
        // earlier one nor two at once.
        EXPECT_EQ(open(), std::vector<int64_t>{m.Id(r)}) << "M2: after claiming up to row " << r;
        state[m.Id(r)] = 3;
    }
    EXPECT_TRUE(open().empty()) << "M2: a task stays open after the last claim";
    EXPECT_TRUE(f.Empty()) << f.Report();
}

// A text's "{…}" may only be "{0}"; rich-text colour tags must pair up; a line break is a real line feed.
TEST(ConfigRelations, Texts) {
    const Database& db = Config();
    Faults f;
    for (const auto& [name, table] : db.tables) {
        for (size_t r = 0; r < table.rows.size(); ++r) {
            for (size_t k = 0; k < table.columns.size(); ++k) {
                const std::string& s = table.rows[r][k].t;
                const std::string& col = table.columns[k].name;
                // Goes by the declared column type, compared exactly; columns declared otherwise
                // are not examined.
                if (table.columns[k].type != "TEXT") continue;
                // Id is evaluated even when the check passes, so a table with rows and a TEXT
                // column must have an "id" column, or Index throws.
                f.Check(s.find("\\n") == std::string::npos, "F3", name, table.Id(r), col, "a literal \\n");
                int depth = 0;
                bool ok = true;
                // Visits every "<". An opening tag is "<color=#", six characters and ">", which
                // puts ">" 14 places after the "<", and more text must follow it. In
                // "<color=#ff0000>x</color>" depth goes to 1 and back to 0. Any other "<" is a
                // fault, and a closing tag ahead of its opening one fails even if the counts match
                // in the end.
                for (size_t p = s.find('<'); p != std::string::npos; p = s.find('<', p + 1)) {
                    if (s.compare(p, 8, "<color=#") == 0 && p + 15 < s.size() && s[p + 14] == '>')
                        ++depth;
                    else if (s.compare(p, 8, "</color>") == 0)
                        ok &= --depth >= 0;
                    else
                        ok = false;
                }
                f.Check(ok && depth == 0, "R0.8", name, table.Id(r), col, "unbalanced colour tags");
                // The brace check applies to these two columns; other texts may hold braces.
                const bool format =
                    (name == "base_jianzhu" && col == "desc") || (name == "base_chengjiu" && col == "title");
                std::string rest = s;
                // Removes every "{0}" and then looks for leftover braces: "+{0}%" becomes "+%" and
                // passes, while "{1}" stays and fails.
                for (size_t p; (p = rest.find("{0}")) != std::string::npos;) rest.erase(p, 3);
                if (format)
                    f.Check(rest.find_first_of("{}") == std::string::npos, "R0.7", name, table.Id(r), col,
                            "a format takes one argument: only {0}");
            }
        }
    }
    const Table& c = db["base_chengjiu"];
    for (size_t r = 0; r < c.rows.size(); ++r)
        f.Check(c.Text(r, "title").find("{0}") != std::string::npos, "A6", c.name, c.Id(r), "title",
                "target not shown");
    // A building's effect is shown through {0}; one without effect must not show a bare 0.
    const Table& j = db["base_jianzhu"];
    // Compares two yes/no answers, so both mistakes are caught: a "{0}" with no effect behind it,
    // and an effect the text never shows.
    for (size_t r = 0; r < j.rows.size(); ++r)
        f.Check((j.Text(r, "desc").find("{0}") != std::string::npos) == (j.Int(r, "other") > 0), "J5", j.name,
                j.Id(r), "desc", "shows {0} exactly when the building has an effect");
    // The guide's industry step names the industry it highlights: the first row after grass.
    const Table& t = db["base_tiandi"];
    const Table& guide = db["base_guide"];
    // Guards the read of row 1 and of step 6. A missing row skips this comparison, and GuideBudget
    // asserts that row 1 exists.
    if (t.rows.size() > 1 && guide.Has(6))
        f.Check(guide.TextOf(6, "desc").find(t.Text(1, "itemname")) != std::string::npos, "T7", guide.name, 6,
                "desc", "names another industry than the highlighted row");
    EXPECT_TRUE(f.Empty()) << f.Report();
}

// The new-player guide replayed with its show and finish calls, in both natural orders.
TEST(ConfigFlows, GuideLeadsToTheLastStep) {
    const Table& g = Config()["base_guide"];
    ASSERT_TRUE(g.Has(10));
    // The replay's whole state: the finished steps and the one on screen, 0 for none.
    std::set<int64_t> done;
    int64_t shown = 0;
    // A step whose "nedfin" is 0 has no condition; otherwise the step named there must be
    // finished.
    auto nedfinMet = [&](int64_t s) {
        return g.IntOf(s, "nedfin") == 0 || done.count(g.IntOf(s, "nedfin")) == 1;
    };
    // A refused request changes nothing: the step already on screen stays.
    auto show = [&](int64_t s) {
        if (g.Has(s) && done.count(s) == 0 && nedfinMet(s)) shown = s;
    };
    // Takes the current step off the screen, marks `s` finished, then shows the step after `k`,
    // not `k` itself. "buy it" finishes 3 with successor 4, so it is the "next" of 4, expected to
    // be 5, that appears. `s` is marked before the conditions are read, because `k` or its next
    // step may wait for exactly `s`.
    auto finish = [&](int64_t s, int64_t k) {
        shown = 0;
        done.insert(s);
        if (k != 0 && g.Has(k) && g.IntOf(k, "next") != 0 && nedfinMet(k)) show(g.IntOf(k, "next"));
    };
    // One call of the game and the step that must be on screen after it. An event is either a show
    // or a finish; `finish` and `successor` count when `show` is 0.
    struct Event {
        const char* what;
        int64_t show, finish, successor;  // show 0: a finishing call
        int64_t expectShown;
    };
    // Shared by both openings. It starts with a request for step 4, so it does not matter whether
    // step 3 or nothing is on screen before it.
    const std::vector<Event> tail = {
        {"tap plot 2", 4, 0, 0, 4},
        {"buy it", 0, 3, 4, 5},
        {"tap the bought plot", 6, 0, 0, 6},
        {"build", 7, 0, 0, 7},
        {"close the box", 0, 5, 7, 8},
        {"tap the idle plot", 9, 0, 0, 9},
        {"produce", 0, 8, 10, 10},
        {"tap producing plot", 12, 0, 0, 12},
        {"hire list", 13, 0, 0, 13},
        {"contract", 14, 0, 0, 14},
        {"hire", 15, 0, 0, 15},
        {"close contract", 16, 0, 0, 16},
        {"owned list", 17, 0, 0, 17},
    };
    const std::vector<Event> mineFirst = {
        {"load", 1, 0, 0, 1}, {"mine", 0, 1, 1, 2}, {"grass ripe", 2, 0, 0, 2}, {"harvest", 0, 2, 2, 3}};
    // Here step 2 is finished before step 1, so finishing 1 finds its next step already done and
    // leaves the screen empty, hence the final 0.
    const std::vector<Event> harvestFirst = {
        {"load", 1, 0, 0, 1}, {"grass ripe", 2, 0, 0, 2}, {"harvest", 0, 2, 2, 3}, {"mine", 0, 1, 1, 0}};
    for (const auto* start : {&mineFirst, &harvestFirst}) {
        // Both must be reset, or the second order would find its steps already done from the
        // first.
        done.clear();
        shown = 0;
        std::vector<Event> events = *start;
        events.insert(events.end(), tail.begin(), tail.end());
        for (const Event& e : events) {
            if (e.show != 0)
                show(e.show);
            else
                finish(e.finish, e.successor);
            EXPECT_EQ(shown, e.expectShown)
                << (start == &mineFirst ? "mine first: " : "harvest first: ") << e.what;
        }
        // Successor 0 skips the follow-up, so nothing new is shown.
        finish(10, 0);  // the hand starts work: the guide ends
        EXPECT_EQ(done.count(10), 1u);
    }
}

// The guide's purchases fit the starting money and leave enough for the first wages and tax.
TEST(ConfigFlows, GuideBudget) {
    const Database& db = Config();
    const Table& t = db["base_tiandi"];
    const Table& l = db["base_laoli"];
    const Table& j = db["base_jianzhu"];
    // Row 1 is read throughout this test, so there must be at least two rows.
    ASSERT_GT(t.rows.size(), 1u);
    // The guide highlights the first industry after grass and the first field hand in the hire list.
    EXPECT_EQ(t.Text(1, "goodneed"), "0") << "T7: the guide industry must produce without inputs";
    EXPECT_LE(t.Int(1, "shengwang"), kStartReputation) << "T7";
    long hand = -1;
    // Stops at the first row of type 1; `hand` stays -1 when there is none, and the assertion
    // below ends the test before the value is used as an index.
    for (size_t r = 0; r < l.rows.size() && hand < 0; ++r)
        if (l.Int(r, "type") == 1) hand = static_cast<long>(r);
    ASSERT_GE(hand, 0) << "L6: no field hand";
    // 10000 less 500 for the plot leaves 9500, so the industry and the hire may cost 6500 together
    // before the rest falls under the 3000 required below.
    const int64_t left =
        kStartMoney - kSecondPlotPrice - t.Int(1, "cost") - l.Int(static_cast<size_t>(hand), "cost");
    EXPECT_GE(left, 3000) << "E7: money left after the guide";
    EXPECT_GE(j.IntOf(1001, "ren"), 1) << "J1: the guide's hire needs room in the house";
}

// The list walk of the achievement window and the claim's step to the next tier.
TEST(ConfigFlows, AchievementWalkAndClaims) {
    const Table& c = Config()["base_chengjiu"];
    std::vector<int64_t> listed;
    // A row is listed when its kind is one more than the number listed so far. Kinds 1, 1, 2, 3
    // list 1, pass over the second 1, then list 2 and 3. A kind that turns up too early is passed
    // over, and the walk waits until it comes again.
    for (size_t r = 0; r < c.rows.size(); ++r) {
        const int64_t kind = c.Int(r, "type");
        if (kind == static_cast<int64_t>(listed.size()) + 1) listed.push_back(kind);
    }
    std::vector<int64_t> kinds(27);
    for (int64_t k = 0; k < 27; ++k) kinds[k] = k + 1;
    EXPECT_EQ(listed, kinds) << "the window lists kinds 1-27 in one walk";
    for (size_t r = 0; r + 1 < c.rows.size(); ++r) {
        // Neighbouring rows of the same kind are its successive tiers and must have ids one apart.
        // Where the kind changes, any id may follow.
        if (c.Int(r, "type") == c.Int(r + 1, "type")) {
            EXPECT_EQ(c.Id(r + 1), c.Id(r) + 1) << "a claim moves tier " << c.Id(r) << " to id + 1";
        }
    }
}

// With every industry on some plot, every production task can be drawn; the dock finds three goods among
// any four industries because each industry makes its own.
TEST(ConfigFlows, DailyPool) {
    const Database& db = Config();
    const Table& rw = db["base_renwu"];
    const Table& t = db["base_tiandi"];
    std::vector<int64_t> fixed, pool;
    // Sorts the tasks into those always given and those drawn. Some rows belong to neither: 108
    // matches no branch, nor does a task above 200 whose goods no industry makes. IsDecimal again
    // guards stoll.
    for (size_t r = 0; r < rw.rows.size(); ++r) {
        const int64_t id = rw.Id(r);
        if (id < 107 || id == 110 || id == 111)
            fixed.push_back(id);
        else if (id == 107 || (id > 200 && IsDecimal(rw.Text(r, "jlgood")) &&
                               Produced(t, std::stoll(rw.Text(r, "jlgood")))))
            pool.push_back(id);
    }
    // Both lists are compared with exact contents and order, so adding, removing or moving a task
    // in the data means changing them here. The expected pool has no 211.
    EXPECT_EQ(fixed, (std::vector<int64_t>{101, 102, 103, 104, 105, 106, 110, 111}));
    EXPECT_EQ(pool, (std::vector<int64_t>{107, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 212, 213,
                                          214, 215}));
}

// The division drops the fraction toward zero, so the delay moves in steps of 10 for each full
// 100: 0 gives 20, -250 gives 20 + 2 * 10 = 40, and 100 gives 10. Lower values mean a longer wait.
int64_t Delay(int64_t xiaolv) {
    return 20 + (xiaolv / -100) * 10;
}

// Balance report: per house level, the staff the house holds working the best plain industry the house's
// reputation opens, online for a game month and away for a night. Wide bounds only.
TEST(ConfigFlows, BalanceReport) {
    const Database& db = Config();
    const Table& t = db["base_tiandi"];
    const Table& g = db["base_goods"];
    const Table& l = db["base_laoli"];
    const Table& j = db["base_jianzhu"];
    std::vector<size_t> hands;
    for (size_t r = 0; r < l.rows.size(); ++r)
        if (l.Int(r, "type") == 1) hands.push_back(r);
    std::printf("level  hands  industry      month income  wages+tax  night away (%llds) net\n",
                static_cast<long long>(kNightSeconds));
    for (int64_t lv = 1; lv <= 9; ++lv) {
        const int64_t id = 1000 + lv;
        ASSERT_TRUE(j.Has(id));
        const int64_t rep = j.IntOf(id, "nedsw"), guaji = j.IntOf(id, "guaji");
        // The smaller of the house's room and the hands that exist, so hands[h] below stays in
        // range. The house is filled with hands in table order, not with the best ones.
        const size_t staff = std::min<size_t>(static_cast<size_t>(j.IntOf(id, "ren")), hands.size());
        int64_t income = 0, costs = 0, night = 0;
        std::string used;
        for (size_t h = 0; h < staff; ++h) {
            const size_t hr = hands[h];
            const int64_t d = Delay(l.Int(hr, "xiaolv"));
            long best = -1;
            int64_t bestValue = 0;
            // Starts at 1, so the first industry row never competes.
            for (size_t r = 1; r < t.rows.size(); ++r) {
                if (t.Text(r, "goodneed") != "0" || t.Int(r, "shengwang") > rep) continue;
                // Whole runs in a month times the price. With "gotime" 110 and a delay of 20, a
                // run takes 110 + 10 = 120 seconds, so 7200 / 120 = 60 runs; at price 3 that is
                // 180. The division comes first, so an unfinished run earns nothing.
                const int64_t v =
                    kMonthSeconds / (t.Int(r, "gotime") + d / 2) * g.IntOf(t.Int(r, "good"), "price");
                // Strictly greater, so the earlier row wins a tie and an industry worth 0 is never
                // chosen.
                if (v > bestValue) {
                    best = static_cast<long>(r);
                    bestValue = v;
                }
            }
            // Ends the test when no industry fits, before -1 becomes an index.
            ASSERT_GE(best, 0);
            const size_t br = static_cast<size_t>(best);
            const int64_t price = g.IntOf(t.Int(br, "good"), "price"), wage = l.Int(hr, "gongqian");
            income += bestValue;
            costs += wage + t.Int(br, "shui");
            // Earning stops after "guaji" seconds, but wage and tax are taken for all four months
            // of the night. Away, a run waits twice the delay instead of half. With "guaji" 14400,
            // "gotime" 110, delay 20 and price 3, that is 14400 / 150 = 96 runs worth 288; wage
            // and tax of 25 cost 100, leaving 188.
            night += std::min(kNightSeconds, guaji) / (t.Int(br, "gotime") + 2 * d) * price -
                     kNightSeconds / kMonthSeconds * (wage + t.Int(br, "shui"));
            // Overwritten for each hand, so the printed line names the industry of the last one.
            used = t.Text(br, "itemname");
        }
        std::printf("%5lld  %5zu  %-12s  %12lld  %9lld  %lld\n", static_cast<long long>(lv), staff,
                    used.c_str(), static_cast<long long>(income), static_cast<long long>(costs),
                    static_cast<long long>(night));
        // Exactly twice the costs still fails, as does a house with no staff, where both sides are
        // 0. The night figure is printed but has no limit.
        EXPECT_GT(income, 2 * costs) << "E1: staff must earn clearly more than they cost, level " << lv;
    }
}

}  // namespace

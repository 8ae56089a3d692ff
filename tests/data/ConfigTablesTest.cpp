// Each configuration table against what the game's code needs of its rows.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>

#include "ConfigData.h"

namespace {

using namespace configdata;

// Both bounds are open, so equipment runs from 10001 to 99999 and the reserved 10000 falls on
// neither side. 71005 is equipment, the goods 5202 is not.
bool IsEquipment(int64_t id) {
    return id > 10000 && id < 100000;
}
// Whole-number division keeps the leading digit of a five-digit id: 81002 gives slot 8. A goods id
// below 10000 would give 0, so the callers test IsEquipment first.
int64_t Slot(int64_t id) {
    return id / 10000;
}
// Style ids are therefore 20001-29999 and 90001-99999, and the Goods test expects types 102 and
// 109 for them.
bool IsStyleSlot(int64_t slot) {
    return slot == 2 || slot == 9;
}
// Sold only with the first-recharge pack: kept out of the store tabs so a second piece cannot be bought.
bool IsPackOnly(int64_t id) {
    // The two pieces lie in slots 7 and 8. Without this exemption the Goods test would demand
    // types 107 and 108, which are store tabs.
    return id == 71005 || id == 81002;
}

// Columns are compared by position as well as by name, so a reordered table fails even when all
// its columns are present.
TEST(ConfigTables, LoadWithTheirColumnsInOrder) {
    struct Schema {
        const char* table;
        std::vector<std::pair<const char*, const char*>> columns;
    };
    // "i" stands for INTEGER and any other mark for TEXT. The first column of each entry must be
    // the primary key, and the table name plus ".sql" is the file name expected for it. A new
    // table or column has to be entered here too.
    const Schema schemas[] = {
        {"base_chengjiu",
         {{"id", "i"},
          {"typename", "t"},
          {"type", "i"},
          {"count", "i"},
          {"jlgood", "t"},
          {"jlnum", "i"},
          {"title", "t"}}},
        {"base_comp",
         {{"id", "i"}, {"itemname", "t"}, {"item1", "t"}, {"item2", "t"}, {"item3", "t"}, {"desc", "t"}}},
        {"base_goods",
         {{"id", "i"},
          {"itemname", "t"},
          {"type", "i"},
          {"pricetype", "i"},
          {"price", "i"},
          {"desc", "t"},
          {"value", "i"}}},
        {"base_guide",
         {{"id", "i"}, {"nedfin", "i"}, {"next", "i"}, {"width", "i"}, {"height", "i"}, {"desc", "t"}}},
        {"base_jianzhu",
         {{"id", "i"},
          {"itemname", "t"},
          {"cost", "i"},
          {"nedsw", "i"},
          {"butime", "i"},
          {"jlsw", "i"},
          {"daysw", "i"},
          {"ren", "i"},
          {"guaji", "i"},
          {"other", "i"},
          {"desc", "t"}}},
        {"base_jingshang",
         {{"id", "i"},
          {"diming", "t"},
          {"nedsw", "i"},
          {"openqian", "i"},
          {"nedtime", "i"},
          {"lucheng", "i"},
          {"nedren", "i"},
          {"nedqian", "i"},
          {"nedgood", "t"},
          {"havgood", "t"},
          {"desc", "t"}}},
        {"base_laoli",
         {{"id", "i"},
          {"mingzi", "t"},
          {"type", "i"},
          {"cost", "i"},
          {"gongqian", "i"},
          {"xiaolv", "i"},
          {"desc", "t"},
          {"mode", "t"}}},
        {"base_renwu", {{"id", "i"}, {"nednum", "i"}, {"jlgood", "t"}, {"jlnum", "i"}, {"title", "t"}}},
        {"base_renwuzhu",
         {{"id", "i"},
          {"nedrw", "i"},
          {"type", "t"},
          {"con", "i"},
          {"num", "i"},
          {"jl", "t"},
          {"tit", "t"},
          {"desc", "t"}}},
        {"base_tiandi",
         {{"id", "i"},
          {"itemname", "t"},
          {"cost", "i"},
          {"shengwang", "i"},
          {"good", "i"},
          {"goodneed", "t"},
          {"gotime", "i"},
          {"gotime2", "i"},
          {"gotime3", "i"},
          {"shui", "i"},
          {"other", "t"}}},
    };
    // Load errors are added as non-fatal failures, so the checks below still run and one run shows
    // both kinds of trouble.
    const Database& db = Config();
    for (const auto& e : db.loadErrors) ADD_FAILURE() << e;
    Faults f;
    std::vector<std::string> expectedFiles;
    for (const Schema& s : schemas) expectedFiles.push_back(std::string(s.table) + ".sql");
    // Vector equality depends on order, so the expected names are sorted to match the sorted list
    // in db.files. A missing file and a surplus one both break the equality.
    std::sort(expectedFiles.begin(), expectedFiles.end());
    EXPECT_EQ(db.files, expectedFiles);
    // Matching file names do not prove matching tables, since one file could create two tables or
    // none. The count covers that.
    EXPECT_EQ(db.tables.size(), std::size(schemas));

    for (const Schema& s : schemas) {
        const Table& t = db[s.table];
        f.Check(t.columns.size() == s.columns.size(), "R0.1", s.table, 0, "", "column count differs");
        // The shorter of the two lists bounds the walk, so a missing or extra column cannot cause
        // a read past the end; the size check above has already recorded it. One column missing in
        // the middle shifts the later ones, so a single slip may report several columns.
        for (size_t k = 0; k < std::min(t.columns.size(), s.columns.size()); ++k) {
            const Column& c = t.columns[k];
            // The mark is wrapped in a string because comparing two character pointers would
            // compare addresses, not text.
            const bool isInt = std::string(s.columns[k].second) == "i";
            f.Check(c.name == s.columns[k].first, "R0.1", s.table, 0, c.name,
                    "expected " + std::string(s.columns[k].first));
            f.Check(c.type == (isInt ? "INTEGER" : "TEXT"), "R0.1", s.table, 0, c.name, "declared " + c.type);
            // The equality works both ways: column 0 must be the key, and a later column must not
            // be part of it.
            f.Check(c.pk == (k == 0), "R0.6", s.table, 0, c.name, "only id is the primary key");
            // SQLite column types are only affinities: a column declared INTEGER can still hold a
            // text such as "abc". The stored type of each cell is therefore checked apart from the
            // declaration, and NULL, which has a type of its own, fails for both kinds.
            for (size_t r = 0; r < t.rows.size(); ++r)
                f.Check(t.rows[r][k].type == (isInt ? SQLITE_INTEGER : SQLITE_TEXT), "R0.3", s.table, t.Id(r),
                        c.name, isInt ? "not a plain integer" : "not a text (NULL?)");
        }
        // The game reads "Select * from t" in the order returned; the windows expect ascending ids.
        for (size_t r = 1; r < t.rows.size(); ++r)
            f.Check(t.Id(r) > t.Id(r - 1), "F0", s.table, t.Id(r), "id", "table order is not ascending id");
    }
    // Faults are gathered and judged once here, so a run lists all the bad rows it met instead of
    // stopping at the first.
    EXPECT_TRUE(f.Empty()) << f.Report();
}

// The id alone decides whether a row is treated as equipment or as goods, and each side has its
// own rules for type, price and bonus. The fixed names and the bonus sums need the whole table and
// follow the row walk.
TEST(ConfigTables, Goods) {
    const Table& g = Config()["base_goods"];
    Faults f;
    for (size_t r = 0; r < g.rows.size(); ++r) {
        const int64_t id = g.Id(r), type = g.Int(r, "type"), price = g.Int(r, "price");
        const int64_t pricetype = g.Int(r, "pricetype");
        // The reserved gap holds 9996-9998, which the packaged test accepts as main line rewards
        // without a goods row. A goods placed there would share its id with such a reward code.
        f.Check((id >= 1 && id <= 9989) || (IsEquipment(id) && Slot(id) >= 1 && Slot(id) <= 9), "G1/G2",
                g.name, id, "id", "outside the goods, equipment and style ranges (9990-10000 reserved)");
        f.Check(!g.Text(r, "itemname").empty(), "G10", g.name, id, "itemname", "empty");
        f.Check(g.Int(r, "value") >= 0, "G9", g.name, id, "value", "negative");
        if (IsEquipment(id)) {
            const int64_t slot = Slot(id);
            // The order of the branches matters: a pack-only piece must be caught before the last
            // branch, which would ask for its slot's store type.
            if (IsStyleSlot(slot))
                f.Check(type == 100 + slot, "G5", g.name, id, "type", "a style is typed 100 + its slot");
            else if (IsPackOnly(id))
                f.Check(type < 101 || type > 108, "G5/D20", g.name, id, "type",
                        "a pack-only piece must stay out of the store");
            else
                f.Check(type == 100 + slot, "G5", g.name, id, "type",
                        "the store tab of slot " + std::to_string(slot));
            f.Check(pricetype == 0 || pricetype == 1, "G7", g.name, id, "pricetype",
                    "neither money nor silver");
            // This holds for pack-only pieces as well, although they are kept out of the store.
            f.Check(price >= 1, "G7", g.name, id, "price", "a store or style row must cost something");
        } else {
            // Types 101-108 are what puts a row into a store tab, so goods may take any type
            // outside them, such as 100 or 109.
            f.Check(type < 101 || type > 108, "G6", g.name, id, "type", "goods would be listed in the store");
            f.Check(g.Int(r, "value") == 0 && pricetype == 0, "G9", g.name, id, "value",
                    "goods carry no bonus");
            // Below 2 the caravan's unit rounds to 0; at 2 five units sell at a loss after the market fee.
            f.Check(price >= (id == 1100 ? 2 : 3), "G8", g.name, id, "price",
                    "too low: " + std::to_string(price));
        }
    }
    // Names the game's own texts fix (first-recharge message, trip hint, stall of the main line).
    const std::pair<int64_t, const char*> named[] = {
        {1131, "大米"}, {5202, "人参"}, {71005, "金镶白玉佩"}, {81002, "紫边白袍"}, {5005, "大豆"}};
    // Has comes first so that TextOf is asked only for a row that exists; a missing row and a
    // wrong name give the same message.
    for (auto [id, name] : named)
        f.Check(g.Has(id) && g.TextOf(id, "itemname") == name, "G4", g.name, id, "itemname",
                std::string("must be ") + name);
    // Bonus sums per outlet at full gear stay modest: market (clothes, pendant), dock (ring, necklace, belt),
    // caravan (hat, weapon).
    std::map<int64_t, int64_t> best;
    // Only the best piece of each slot counts towards full gear. A slot not seen yet starts at 0
    // in the map, so an empty slot adds nothing to its outlet.
    for (size_t r = 0; r < g.rows.size(); ++r)
        if (IsEquipment(g.Id(r))) best[Slot(g.Id(r))] = std::max(best[Slot(g.Id(r))], g.Int(r, "value"));
    // The seven slots here each serve one outlet; the style slots 2 and 9 belong to none, so their
    // values are not limited by these sums. With best values of 12 in slot 8 and 9 in slot 7, the
    // market would reach 21 of the allowed 30.
    const std::pair<const char*, std::vector<int64_t>> outlets[] = {
        {"market", {8, 7}}, {"dock", {5, 6, 3}}, {"caravan", {1, 4}}};
    for (const auto& [outlet, slots] : outlets) {
        int64_t sum = 0;
        for (int64_t s : slots) sum += best[s];
        f.Check(sum <= 30, "G-soft", g.name, 0, "value",
                std::string(outlet) + " bonus at full gear " + std::to_string(sum));
    }
    EXPECT_TRUE(f.Empty()) << f.Report();
}

// Each industry row is checked together with the goods it makes and consumes, so a price change in
// base_goods can fail this test as well.
TEST(ConfigTables, Industries) {
    const Database& db = Config();
    const Table& t = db["base_tiandi"];
    const Table& g = db["base_goods"];
    Faults f;
    // This is fatal, unlike the other checks, because the next lines read row 101 and the first
    // row directly.
    ASSERT_TRUE(t.Has(101)) << "T1: grass 101 is every new plot's industry";
    f.Check(t.TextOf(101, "goodneed") == "0" && t.IntOf(101, "cost") == 0 && t.IntOf(101, "shengwang") == 0,
            "T1", t.name, 101, "goodneed", "grass regrows by itself and is free");
    // The loops below rely on this: they leave out row 0 by index, not by id, when they compare
    // costs and count early industries.
    f.Check(t.Id(0) == 101, "T1/R0.6", t.name, t.Id(0), "id", "grass heads the industry list");
    std::map<int64_t, int64_t> makers;
    for (size_t r = 0; r < t.rows.size(); ++r) {
        const int64_t id = t.Id(r), good = t.Int(r, "good");
        const std::string& need = t.Text(r, "goodneed");
        // Ids up to 119 may go with or without an input. Above 120 the later check ties the two
        // together: 126 must have none and the others must have one.
        f.Check(id >= 101 && id <= 999 && id != 120, "T2", t.name, id, "id",
                "industries are 101-999, never 120");
        f.Check(good >= 1 && good <= 5000 && g.Has(good), "T4/G3/G4", t.name, id, "good",
                "a known local goods");
        // Counted even when the goods is unknown, so a duplicate is still found among rows that
        // fail the check above.
        ++makers[good];
        std::vector<std::pair<int64_t, int64_t>> in;
        if (need != "0") {
            // The size test stands before the reads of in[0], which would be invalid on an empty
            // list. "1131,2" gives one pair, goods 1131 and count 2; "1131,2;1121,1" gives two and
            // is refused.
            const bool ok = ParsePairs(need, false, in) && in.size() == 1 && in[0].second >= 1 &&
                            in[0].first <= 9999 && g.Has(in[0].first);
            // The worth is compared below only if this passed, because it needs the parsed pair.
            // It doubles one side and triples the other to test a factor of 1.5 without fractions:
            // two inputs at price 10 cost 20, so the output needs a price of 30, as 2 * 30 >= 3 *
            // 2 * 10.
            f.Check(ok, "T3", t.name, id, "goodneed", "not \"0\" nor one known \"goods,count\": " + need);
            // A workshop's output is worth more than what it consumes.
            if (ok && g.Has(good))
                f.Check(2 * g.IntOf(good, "price") >= 3 * in[0].second * g.IntOf(in[0].first, "price"),
                        "T-soft", t.name, id, "goodneed", "output worth less than 1.5 x its input");
        }
        // Above 120 (but 126) the produce button shows the input's count.
        if (id > 120)
            f.Check((id == 126) == (need == "0"), "T2", t.name, id, "goodneed", "input band mismatch");
        // Testing the last time against 1 is enough, since the chain puts the other two at or
        // above it. Equal times pass: 60, 50, 50 is accepted, 60, 50, 55 is not.
        const int64_t t1 = t.Int(r, "gotime"), t2 = t.Int(r, "gotime2"), t3 = t.Int(r, "gotime3");
        f.Check(t3 >= 1 && t1 >= t2 && t2 >= t3, "T5", t.name, id, "gotime",
                "times must be >= 1 and fall with level");
        f.Check(t.Int(r, "cost") >= 0 && t.Int(r, "shengwang") >= 0 && t.Int(r, "shui") >= 0 &&
                    t.Int(r, "shui") <= 30,
                "T6", t.name, id, "cost", "negative cost, reputation or tax");
        f.Check(t.Text(r, "other").empty(), "T9", t.name, id, "other", "unused, keep empty");
        // The comparison starts at row 2, so the first industry after grass is not measured
        // against it and may be free too.
        if (r > 1)
            f.Check(t.Int(r, "cost") > t.Int(r - 1, "cost"), "T-soft", t.name, id, "cost",
                    "list order is rising cost");
    }
    // Judged after the walk, so a goods made by three industries is reported once. The id is 0
    // because no single row is to blame.
    for (auto [good, n] : makers)
        f.Check(n == 1, "T4", t.name, 0, "good", std::to_string(good) + " made by several");
    // The dock opens with four industries and grass; three more without inputs must be open at the start.
    int early = 0;
    // Each true condition adds 1. Row 0 is grass, which is free of inputs as well and would
    // otherwise count as one of the three.
    for (size_t r = 1; r < t.rows.size(); ++r)
        early += t.Text(r, "goodneed") == "0" && t.Int(r, "shengwang") <= 100;
    f.Check(early >= 3, "T-soft", t.name, 0, "shengwang", "fewer than three early industries without inputs");
    EXPECT_TRUE(f.Empty()) << f.Report();
}

// The table is checked from both ends: the families look for rows that must exist, and the last
// loop looks for rows that no family or tree range accounts for.
TEST(ConfigTables, Buildings) {
    const Table& j = Config()["base_jianzhu"];
    Faults f;
    // Families the build menu offers per slot, the house window and the landmark window read.
    struct Family {
        // Also compared with "house" further down to exempt that family from the house-only
        // columns, so renaming the entry changes what is checked.
        const char* name;
        // Listed in level order, because each id is compared with the one before it.
        std::vector<int64_t> ids;
        // Both bounds are inclusive; 0, 0 means the column must stay 0.
        int64_t otherMin, otherMax;  // the effect percent's bounds (tree: damage)
        bool daily;                  // grants reputation each real day
    };
    // A building added to the table needs its id here, unless it is a tree in 3001-3099; otherwise
    // the last loop reports it.
    const Family families[] = {
        {"house", {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009}, 0, 0, false},
        {"bridge", {2002, 2003, 2004}, 1, 99, true},
        {"pavilion", {2012, 2013, 2014}, 1, 100, true},
        {"archway", {2022, 2023}, 1, 33, true},  // three slots sum below 100
        {"stele", {2032, 2033}, 0, 0, true},
        {"hall", {2042, 2043}, 1, 100, true},
        {"money tree", {2051, 2052}, 0, 0, false},
        {"pagoda", {2061, 2062, 2063, 2064}, 0, 100, false},
        {"waterwheel", {2072, 2073}, 0, 0, true},
        {"well", {2082, 2083}, 0, 0, true},
        {"dike", {3101, 3102, 3103}, 0, 0, false},
    };
    std::set<int64_t> known;
    for (const Family& fam : families) {
        for (size_t k = 0; k < fam.ids.size(); ++k) {
            const int64_t id = fam.ids[k];
            known.insert(id);
            // The skip keeps IntOf from being asked for an absent row. The next level then drops
            // its comparison as well, since its predecessor is missing.
            if (!j.Has(id)) {
                f.Add("J1/J2/J4", j.name, id, "id", std::string(fam.name) + " row missing");
                continue;
            }
            const int64_t other = j.IntOf(id, "other");
            f.Check(other >= fam.otherMin && other <= fam.otherMax, "J3", j.name, id, "other",
                    "effect out of bounds: " + std::to_string(other));
            // Tested in both directions: a daily family must grant some reputation, and another
            // family must not.
            f.Check((j.IntOf(id, "daysw") > 0) == fam.daily, "J6/J8", j.name, id, "daysw",
                    fam.daily ? "a landmark grants daily reputation" : "no daily reputation here");
            if (fam.name != std::string("house"))
                f.Check(j.IntOf(id, "ren") == 0 && j.IntOf(id, "guaji") == 0, "J8", j.name, id, "ren",
                        "house-only column");
            // Cost has to rise strictly with each level, while the reputation needed may stay the
            // same. The comparison never crosses from one family to the next.
            if (k > 0 && j.Has(fam.ids[k - 1])) {
                f.Check(j.IntOf(id, "cost") > j.IntOf(fam.ids[k - 1], "cost"), "J-soft", j.name, id, "cost",
                        "a higher level must cost more");
                f.Check(j.IntOf(id, "nedsw") >= j.IntOf(fam.ids[k - 1], "nedsw"), "J-soft", j.name, id,
                        "nedsw", "a higher level needs no less reputation");
            }
        }
    }
    // House levels: capacity, offline cap; the house upgrade grants no build time or effect.
    for (int64_t id = 1001; id <= 1009 && j.Has(id); ++id) {
        f.Check(j.IntOf(id, "other") == 0 && j.IntOf(id, "butime") == 0, "J8", j.name, id, "other",
                "house-unused column");
        // Equal values are allowed: a capacity of 2 followed by 2 passes, 3 followed by 2 does
        // not.
        if (id > 1001 && j.Has(id - 1))
            f.Check(j.IntOf(id, "ren") >= j.IntOf(id - 1, "ren") &&
                        j.IntOf(id, "guaji") >= j.IntOf(id - 1, "guaji"),
                    "J-soft", j.name, id, "ren", "capacity or offline cap falls with level");
    }
    // The offline cap is pinned to exactly 1200 at level 1. As the loop above forbids a fall, the
    // higher levels cannot be below it.
    if (j.Has(1001))
        f.Check(j.IntOf(1001, "ren") >= 1 && j.IntOf(1001, "guaji") == 1200, "J1", j.name, 1001, "ren",
                "level 1 must allow the guide's hire and the default offline cap 1200");
    for (int64_t id : {2051, 2052, 2061, 2062, 2063, 2064})
        if (j.Has(id)) f.Check(j.IntOf(id, "jlsw") == 0, "J6", j.name, id, "jlsw", "paid from two windows");
    // These are the first rows of the money tree and the pagoda. The zero effect asked for here is
    // why the pagoda family's lower bound is 0.
    for (int64_t id : {2051, 2061})
        if (j.Has(id))
            f.Check(j.IntOf(id, "cost") == 0 && j.IntOf(id, "other") == 0, "J6", j.name, id, "cost",
                    "the default row is free and inert");
    // The main line's first task asks for the bridge early.
    if (j.Has(2002))
        f.Check(j.IntOf(2002, "cost") <= 5000 && j.IntOf(2002, "nedsw") <= 300, "M-soft", j.name, 2002,
                "cost", "the first bridge must be within early reach");
    // Nothing else: other ids in a slot's range would be offered but advance and give nothing.
    int trees = 0;
    for (size_t r = 0; r < j.rows.size(); ++r) {
        const int64_t id = j.Id(r);
        // Trees have a range instead of a fixed list, so more can be planted in the table without
        // touching the test. The dikes from 3101 lie outside it and are found through the
        // families.
        if (id >= 3001 && id <= 3099) {
            ++trees;
            // A tree strikes a boar (health 100) only with a defence above 0.
            f.Check(j.Int(r, "other") >= 1 && j.Int(r, "other") <= 100, "J-soft", j.name, id, "other",
                    "tree defence");
            f.Check(j.Int(r, "daysw") == 0 && j.Int(r, "ren") == 0 && j.Int(r, "guaji") == 0, "J8", j.name,
                    id, "daysw", "unused for trees");
        } else {
            f.Check(known.count(id) == 1, "J2/D3", j.name, id, "id", "no family reads this id");
        }
        f.Check(j.Int(r, "cost") >= 0 && j.Int(r, "nedsw") >= 0 && j.Int(r, "jlsw") >= 0 &&
                    j.Int(r, "butime") >= 0 && j.Int(r, "butime") <= 3600,
                "J-soft", j.name, id, "cost", "negative value or build time above an hour");
        f.Check(!j.Text(r, "itemname").empty(), "J-soft", j.name, id, "itemname", "empty");
    }
    f.Check(trees >= 1, "J2", j.name, 0, "id", "no tree to plant");
    EXPECT_TRUE(f.Empty()) << f.Report();
}

// The type decides which rules a row gets, and the id range must then agree with it.
TEST(ConfigTables, Labourers) {
    const Table& l = Config()["base_laoli"];
    Faults f;
    int hands = 0, porters = 0;
    for (size_t r = 0; r < l.rows.size(); ++r) {
        const int64_t id = l.Id(r), type = l.Int(r, "type"), xl = l.Int(r, "xiaolv");
        // Field hands and porters are told apart by id in three places (901-949, from 950, above 910).
        if (type == 1) {
            ++hands;
            // The ranges leave a gap so that all three id tests agree. An id such as 930 would be
            // a field hand by the first rule but a porter by the one that asks for ids above 910.
            f.Check(id >= 901 && id <= 910, "L2", l.name, id, "id", "field hands are 901-910");
            f.Check(xl >= 0 && xl <= 299, "L3", l.name, id, "xiaolv",
                    "the restart delay turns negative from 300");
        } else if (type == 3) {
            ++porters;
            f.Check(id >= 951 && id <= 999, "L2", l.name, id, "id", "porters are 951-999");
            f.Check(xl >= 1, "L4", l.name, id, "xiaolv", "a porter must carry something");
        } else {
            f.Add("L1", l.name, id, "type", "neither field hand (1) nor porter (3)");
        }
        // A wage of 20 needs a hire price of at least 100. The second half matters because a
        // negative wage would make the first easy to meet; together they also keep the price from
        // being negative.
        f.Check(l.Int(r, "cost") >= 5 * l.Int(r, "gongqian") && l.Int(r, "gongqian") >= 0, "L5", l.name, id,
                "gongqian", "wage negative or above a fifth of the hire price");
        f.Check(!l.Text(r, "mingzi").empty() && !l.Text(r, "mode").empty(), "L8/L7", l.name, id, "mingzi",
                "empty");
    }
    f.Check(hands >= 1 && porters >= 1, "L6", l.name, 0, "type", "needs a field hand and a porter");
    // The warehouse strip shows at most five porters before its add cell hides.
    f.Check(porters <= 5, "L-soft", l.name, 0, "type", "more porters than the warehouse strip shows");
    EXPECT_TRUE(f.Empty()) << f.Report();
}

TEST(ConfigTables, DailyTasks) {
    const Table& t = Config()["base_renwu"];
    const Table& g = Config()["base_goods"];
    Faults f;
    // A player's harvest of the goods advances its production task (no goods advances 211).
    const std::pair<int64_t, int64_t> production[] = {
        {201, 1111}, {202, 1121}, {203, 1131}, {204, 1141}, {205, 1151}, {206, 1161}, {207, 1211},
        {208, 1221}, {209, 1231}, {210, 1241}, {212, 1311}, {213, 1321}, {214, 1112}, {215, 1312}};
    // 108 and 109 may be present but are not required below. 211 is left out, so a row with that
    // id is reported; the production ids are added by the loop that follows.
    std::set<int64_t> allowed = {101, 102, 103, 104, 105, 106, 107, 110, 111, 108, 109};
    for (auto [task, goods] : production) {
        allowed.insert(task);
        if (!t.Has(task)) {
            f.Add("R2", t.name, task, "id", "production task missing");
            continue;
        }
        // The reward is stored as text, so the id is turned into its plain decimal form and must
        // match exactly.
        f.Check(t.TextOf(task, "jlgood") == std::to_string(goods), "R2", t.name, task, "jlgood",
                "must be goods " + std::to_string(goods) + ", the goods whose harvest advances it");
    }
    for (int64_t id : {101, 102, 103, 104, 105, 106, 107, 110, 111})
        f.Check(t.Has(id), "R1", t.name, id, "id", "fixed task missing");
    for (size_t r = 0; r < t.rows.size(); ++r) {
        const int64_t id = t.Id(r);
        const std::string& jl = t.Text(r, "jlgood");
        f.Check(allowed.count(id) == 1, "R1", t.name, id, "id", "no hook advances this task");
        // IsDecimal guards the conversion, because std::stoll throws on a text without a leading
        // number.
        f.Check(jl == "qian" || jl == "sw" || jl == "yz" || (IsDecimal(jl) && g.Has(std::stoll(jl))), "R3",
                t.name, id, "jlgood", "unknown reward: " + jl);
        f.Check(t.Int(r, "nednum") >= 1 && t.Int(r, "jlnum") >= 1, "R4/R5", t.name, id, "nednum",
                "must be >= 1");
        f.Check(!t.Text(r, "title").empty(), "R6", t.name, id, "title", "empty");
    }
    EXPECT_TRUE(f.Empty()) << f.Report();
}

TEST(ConfigTables, Achievements) {
    const Table& c = Config()["base_chengjiu"];
    Faults f;
    // Largest progress a kind can reach; a tier above it can never be claimed.
    const std::map<int64_t, int64_t> maxProgress = {{8, 8},  {9, 51}, {12, 400}, {19, 3},  {20, 3}, {21, 2},
                                                    {22, 2}, {23, 2}, {24, 19},  {25, 16}, {27, 2}};
    // Holds the tiers met so far for each kind. It is raised before the id is checked, so the
    // first tier counts as 1.
    std::map<int64_t, int> tiers;
    for (size_t r = 0; r < c.rows.size(); ++r) {
        const int64_t id = c.Id(r), kind = c.Int(r, "type"), count = c.Int(r, "count");
        const std::string& jl = c.Text(r, "jlgood");
        f.Check(kind >= 1 && kind <= 27, "A1", c.name, id, "type",
                "kind outside 1-27 (28 would never clear)");
        ++tiers[kind];
        // Kind 3 must run 301, 302, 303. With 302 left out, the row 303 is the second tier, is
        // expected to be 302, and fails.
        f.Check(id == kind * 100 + tiers[kind], "A3", c.name, id, "id",
                "tier ids run kind * 100 + 1, + 2, ...");
        if (r > 0) {
            const int64_t prevKind = c.Int(r - 1, "type");
            // Only the row directly before is looked at, which is enough for the whole table: if
            // no step goes down, the rows of one kind stand together.
            f.Check(kind >= prevKind, "A3", c.name, id, "type", "kinds must ascend in table order");
            if (kind == prevKind)
                f.Check(count > c.Int(r - 1, "count"), "A4", c.name, id, "count",
                        "targets must rise within a kind");
        }
        f.Check(count >= 1, "A4", c.name, id, "count", "the window divides by it");
        // A kind that is not in the map has no known limit and is skipped. Kind 19 is limited to
        // 3, so a target of 3 passes and 4 fails.
        auto m = maxProgress.find(kind);
        if (m != maxProgress.end())
            f.Check(count <= m->second, "A7", c.name, id, "count",
                    "unreachable: at most " + std::to_string(m->second));
        // Unlike the daily tasks, achievements accept no goods id as a reward.
        f.Check((jl == "qian" || jl == "sw" || jl == "yz") && c.Int(r, "jlnum") >= 1, "A5", c.name, id,
                "jlgood", "reward pays nothing");
        f.Check(!c.Text(r, "typename").empty(), "A6", c.name, id, "typename", "empty");
    }
    // The list is built in one upward walk that waits for the next kind. If kind 5 had no tiers,
    // the walk would stay at 4 and leave out 6-27 too.
    for (int64_t kind = 1; kind <= 27; ++kind)
        f.Check(tiers.count(kind) == 1, "A2", c.name, kind * 100, "type",
                "kind without tiers ends the list early");
    EXPECT_TRUE(f.Empty()) << f.Report();
}

TEST(ConfigTables, Guide) {
    const Table& g = Config()["base_guide"];
    Faults f;
    // Only the next of steps 1, 2, 4, 7 and 10 is read (the second argument of the finishing calls).
    const std::map<int64_t, int64_t> next = {{1, 2}, {2, 3}, {4, 5}, {7, 8}, {10, 10}};
    const std::vector<int64_t> steps = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17};
    // The whole id list is compared, so a missing step, an extra one such as 11 and a wrong order
    // all fail. It is not fatal, and the rows are still checked one by one.
    EXPECT_EQ(g.Ids(), steps) << "Gd1/Gd2: steps 1-10 and 12-17";
    for (size_t r = 0; r < g.rows.size(); ++r) {
        const int64_t id = g.Id(r), nedfin = g.Int(r, "nedfin");
        auto n = next.find(id);
        // Steps outside the map must hold 0: step 4 needs 5, step 3 needs 0. Step 10 names itself.
        f.Check(g.Int(r, "next") == (n == next.end() ? 0 : n->second), "Gd3", g.name, id, "next",
                "breaks the chain");
        // 0 means the step waits for nothing. A step that waited for itself could never start, so
        // its own id is refused although it is a known one.
        f.Check(nedfin == 0 || (g.Has(nedfin) && nedfin != id), "Gd4", g.name, id, "nedfin", "unknown step");
        f.Check(!g.Text(r, "desc").empty(), "Gd6", g.name, id, "desc", "empty");
        // The guide canvas is the 720 x 1280 screen, positions local to its centre.
        f.Check(std::abs(g.Int(r, "width")) <= 360 && std::abs(g.Int(r, "height")) <= 640, "Gd5", g.name, id,
                "width", "highlight off the screen");
    }
    EXPECT_TRUE(f.Empty()) << f.Report();
}

}  // namespace

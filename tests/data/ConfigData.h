// The configuration tables as authored in data/config/*.sql, loaded into an in-memory SQLite database and
// read back row by row in the order "Select * from <table>" returns them (the order the game walks).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace configdata {

struct Cell {
    int type = 0;  // SQLITE_INTEGER, SQLITE_TEXT, SQLITE_NULL, ...
    int64_t i = 0;
    std::string t;
};

struct Column {
    std::string name, type;
    bool pk = false;
};

class Table {
  public:
    std::string name;
    std::vector<Column> columns;
    std::vector<std::vector<Cell>> rows;

    int Index(const std::string& column) const;
    int64_t Int(size_t row, const std::string& column) const { return rows[row][Index(column)].i; }
    const std::string& Text(size_t row, const std::string& column) const {
        return rows[row][Index(column)].t;
    }
    int64_t Id(size_t row) const { return Int(row, "id"); }
    // Row index of an id, or -1.
    long Find(int64_t id) const;
    bool Has(int64_t id) const { return Find(id) >= 0; }
    int64_t IntOf(int64_t id, const std::string& column) const {
        return Int(static_cast<size_t>(Find(id)), column);
    }
    const std::string& TextOf(int64_t id, const std::string& column) const {
        return Text(static_cast<size_t>(Find(id)), column);
    }
    std::vector<int64_t> Ids() const;

  private:
    mutable std::map<int64_t, long> byId_;
};

struct Database {
    std::vector<std::string> files;       // file names found in data/config
    std::vector<std::string> loadErrors;  // "file: message"
    std::map<std::string, Table> tables;
    const Table& operator[](const std::string& name) const;
};

// Loaded once per test program.
const Database& Config();

// Every fault found by a rule; reported together, each naming rule, table, id and column.
class Faults {
  public:
    void Add(const std::string& rule, const std::string& table, int64_t id, const std::string& column,
             const std::string& what);
    void Check(bool ok, const std::string& rule, const std::string& table, int64_t id,
               const std::string& column, const std::string& what) {
        if (!ok) Add(rule, table, id, column, what);
    }
    bool Empty() const { return list_.empty(); }
    std::string Report() const;

  private:
    std::vector<std::string> list_;
};

// "id,n;id,n" (a GoodsPercentList: no empty item) or "id,n;id,n;" (a GoodsCountList: every item ends with
// ";"). Returns false when the text is not of that form; pairs are filled with what parsed.
bool ParsePairs(const std::string& text, bool trailingSemicolon,
                std::vector<std::pair<int64_t, int64_t>>& pairs);
// A plain decimal number without sign, blanks or leading zeros.
bool IsDecimal(const std::string& text);

}  // namespace configdata

/*
 * Runs the SQL files into an in-memory database, copies every table into plain rows and closes the
 * database again, so tests read ordinary vectors and maps. Config does this on its first call and
 * hands out the same constant result afterwards. SQL errors are collected in loadErrors, while a
 * query that cannot be prepared throws. The parsing helpers and the Faults list support rules that
 * check many rows before reporting.
 */
#include "ConfigData.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace configdata {

// Throws on an unknown column, so a misspelled name stops the test instead of reading some
// default.
int Table::Index(const std::string& column) const {
    for (size_t k = 0; k < columns.size(); ++k)
        if (columns[k].name == column) return static_cast<int>(k);
    throw std::out_of_range(name + " has no column " + column);
}

// The index is built on the first lookup and kept, so rows must not change after that. With
// duplicate ids emplace keeps the first row.
long Table::Find(int64_t id) const {
    if (byId_.empty())
        for (size_t r = 0; r < rows.size(); ++r) byId_.emplace(Id(r), static_cast<long>(r));
    auto it = byId_.find(id);
    return it == byId_.end() ? -1 : it->second;
}

std::vector<int64_t> Table::Ids() const {
    std::vector<int64_t> ids;
    for (size_t r = 0; r < rows.size(); ++r) ids.push_back(Id(r));
    return ids;
}

// An unknown table name gives one shared empty table: loops over its rows do nothing and Has
// answers false.
const Table& Database::operator[](const std::string& name) const {
    static const Table missing;
    auto it = tables.find(name);
    return it == tables.end() ? missing : it->second;
}

namespace {

using Db = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Stmt = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Stmt Prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sql + ": " + sqlite3_errmsg(db));
    return Stmt(st, &sqlite3_finalize);
}

std::string ColumnText(sqlite3_stmt* st, int k) {
    // The text is fetched before its byte count, since the fetch may convert the value. SQL NULL
    // becomes an empty string; the cell's type still tells the two apart.
    const unsigned char* p = sqlite3_column_text(st, k);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(st, k)))
             : std::string();
}

Database Load() {
    Database out;
    sqlite3* raw = nullptr;
    sqlite3_open(":memory:", &raw);
    // Declared before the statements, so it is destroyed after them; SQLite refuses to close a
    // connection that still has unfinalized statements.
    Db db(raw, &sqlite3_close);

    const std::filesystem::path dir = std::filesystem::path(RIVERTOWN_SOURCE_DIR) / "data" / "config";
    std::vector<std::filesystem::path> paths;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".sql") paths.push_back(e.path());
    // Directory order is unspecified; sorting makes the order in which the scripts run the same on
    // every machine.
    std::sort(paths.begin(), paths.end());
    for (const auto& p : paths) {
        out.files.push_back(p.filename().string());
        std::ifstream in(p, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        char* err = nullptr;
        // A failing script is recorded and the next one still runs. Statements ahead of the
        // failing one keep their effect.
        if (sqlite3_exec(db.get(), text.str().c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            out.loadErrors.push_back(p.filename().string() + ": " + (err ? err : "?"));
            sqlite3_free(err);
        }
    }

    auto names = Prepare(db.get(), "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    while (sqlite3_step(names.get()) == SQLITE_ROW) {
        Table t;
        t.name = ColumnText(names.get(), 0);
        // In each table_info row, field 1 is the column's name, 2 its declared type and 5 its
        // place in the primary key, 0 when it has none.
        auto info = Prepare(db.get(), "PRAGMA table_info(\"" + t.name + "\")");
        while (sqlite3_step(info.get()) == SQLITE_ROW)
            t.columns.push_back({ColumnText(info.get(), 1), ColumnText(info.get(), 2),
                                 sqlite3_column_int(info.get(), 5) != 0});
        // The game's own query; its order is the table order every window walks.
        auto all = Prepare(db.get(), "Select * from " + t.name);
        while (sqlite3_step(all.get()) == SQLITE_ROW) {
            std::vector<Cell> row;
            // Braces evaluate left to right, so the type is read before the text fetch can convert
            // the value.
            for (int k = 0; k < sqlite3_column_count(all.get()); ++k)
                row.push_back({sqlite3_column_type(all.get(), k), sqlite3_column_int64(all.get(), k),
                               ColumnText(all.get(), k)});
            t.rows.push_back(std::move(row));
        }
        out.tables.emplace(t.name, std::move(t));
    }
    return out;
}

}  // namespace

const Database& Config() {
    static const Database db = Load();
    return db;
}

// For example "M4 base_renwuzhu id 1101 .jl: empty"; an empty column name leaves out the " .jl"
// part.
void Faults::Add(const std::string& rule, const std::string& table, int64_t id, const std::string& column,
                 const std::string& what) {
    list_.push_back(rule + " " + table + " id " + std::to_string(id) + (column.empty() ? "" : " ." + column) +
                    ": " + what);
}

std::string Faults::Report() const {
    std::string s = std::to_string(list_.size()) + " data fault(s):\n";
    for (const auto& f : list_) s += "  " + f + "\n";
    return s;
}

// The limit of 9 digits keeps a later stoll from overflowing. "0" passes; "007", "-1" and "" do
// not.
bool IsDecimal(const std::string& text) {
    if (text.empty() || text.size() > 9 || (text.size() > 1 && text[0] == '0')) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "101,5;102,7" without the trailing form gives (101,5) and (102,7). With it, "101,5;" first loses
// its last ";" and then parses the same way. An empty item has no comma and fails, so "1,2;;"
// returns false with (1,2) left in pairs; "1,2,3" fails because "2,3" is no decimal.
bool ParsePairs(const std::string& text, bool trailingSemicolon,
                std::vector<std::pair<int64_t, int64_t>>& pairs) {
    pairs.clear();
    if (text.empty()) return false;
    std::string body = text;
    if (trailingSemicolon) {
        if (body.back() != ';') return false;
        body.pop_back();
    }
    size_t start = 0;
    while (true) {
        size_t end = body.find(';', start);
        std::string item = body.substr(start, end == std::string::npos ? std::string::npos : end - start);
        size_t comma = item.find(',');
        if (comma == std::string::npos) return false;
        std::string a = item.substr(0, comma), b = item.substr(comma + 1);
        if (!IsDecimal(a) || !IsDecimal(b)) return false;
        pairs.emplace_back(std::stoll(a), std::stoll(b));
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

}  // namespace configdata

#pragma once
// The one place where SQL text is formed. Values always go in as bound parameters; table and column
// names come from the records' own constants and are checked to be plain identifiers.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "Common/DataBase/RecordColumns.h"
#include "Common/DataBase/RecordDictionary.h"

struct sqlite3;
struct sqlite3_stmt;
class TableData_BaseClass;

class DataBaseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A statement that changes the database failed while it ran (disk full, I/O error, a constraint).
class DataBaseWriteError : public DataBaseError {
  public:
    using DataBaseError::DataBaseError;
};

// A prepared statement the adapter keeps for its text, lent to one user at a time.
struct CachedStatement {
    explicit CachedStatement(sqlite3_stmt* s) : stmt(s) {}
    ~CachedStatement();
    CachedStatement(const CachedStatement&) = delete;
    CachedStatement& operator=(const CachedStatement&) = delete;
    sqlite3_stmt* stmt;
    bool lent = false;
};

// A value bound to a statement parameter.
using SqlValue = std::variant<std::nullptr_t, int64_t, double, std::string>;

// The open result of a query. Owns its statement and, when it goes away on any path, finalizes it
// or, for a statement borrowed from the adapter's cache, resets it and gives it back.
// Columns are found by name without regard to letter case.
class DataReader {
  public:
    DataReader(sqlite3* db, sqlite3_stmt* stmt) : mDb(db), mStmt(stmt) {}
    DataReader(sqlite3* db, std::shared_ptr<CachedStatement> borrowed)
        : mDb(db), mStmt(borrowed->stmt), mBorrowed(std::move(borrowed)) {}
    DataReader(DataReader&& other) noexcept;
    DataReader& operator=(DataReader&& other) noexcept;
    DataReader(const DataReader&) = delete;
    DataReader& operator=(const DataReader&) = delete;
    ~DataReader() { Close(); }

    // Moves to the next row; false when there is none. A database error throws.
    bool Read();
    void Close();
    bool IsClosed() const { return mStmt == nullptr; }

    int FieldCount() const;
    std::string GetName(int ordinal) const;
    // Position of the column named `name` in any letter case; a missing column throws.
    int GetOrdinal(std::string_view name) const;
    bool IsDBNull(int ordinal) const;
    bool IsBlob(int ordinal) const;
    // The value as text: NULL gives "", a blob its bytes.
    std::string GetString(int ordinal) const;
    // The same without a copy; valid until the reader moves on.
    std::string_view GetText(int ordinal) const;
    int64_t GetInt64(int ordinal) const;
    // Whether the value is stored as an integer (its text is then its decimal digits).
    bool IsInteger(int ordinal) const;

  private:
    friend class DataBaseAdapter;
    void CheckRow(int ordinal) const;
    sqlite3* mDb;
    sqlite3_stmt* mStmt;
    std::shared_ptr<CachedStatement> mBorrowed;
    bool mHasRow = false;
    bool mDone = false;  // stepping a finished statement would run it again
};

class DataBaseAdapter {
  public:
    DataBaseAdapter() = default;
    DataBaseAdapter(const DataBaseAdapter&) = delete;
    DataBaseAdapter& operator=(const DataBaseAdapter&) = delete;
    virtual ~DataBaseAdapter();

    // Opens the database once; later calls keep the first connection. A failed open keeps none.
    virtual void InitConn(const std::string& database) = 0;
    virtual DataReader ExecuteCMD(std::string_view strSql, const std::vector<SqlValue>& params = {}) = 0;
    virtual void ExecuteNoQueryCMD(std::string_view strSql, const std::vector<SqlValue>& params = {}) = 0;

    // Reads a whole table into new records, keyed by the integer column `keyName`, in row order.
    // With `IsEncrypt` non-zero only the key and "md5" are read. `onRow(key, record)` runs on each
    // record as soon as it is filed, while it is still in the cache of the processor.
    template <class T, class OnRow = void (*)(int32_t, T&)>
    RecordDictionary<T> SelectAll(
        std::string_view tableName, std::string_view keyName, int IsEncrypt,
        OnRow&& onRow = [](int32_t, T&) {});

    // Writes the record's row as key and md5 text (replacing any row with the key).
    void InsertData(const TableData_BaseClass& data, std::string_view tableName);
    void DeleteData(std::string_view tableName, std::string_view keyName, int32_t key);
    // Writes the record's row with every column in plain values.
    void InsertData_NoEncrypt(const TableData_BaseClass& data, std::string_view tableName);

    void Disconnect();
    bool IsConnected() const { return _dbConn != nullptr; }

    // A table or column name as it goes into SQL; anything but a plain identifier throws.
    static std::string QuoteName(std::string_view name);
    // The rows of a table for SelectAll: with `keyAndMd5`, only those two columns, so that SQLite does
    // not decode the others (a table without them is read whole, and fails as before when it has rows).
    DataReader SelectColumns(std::string_view tableName, std::string_view keyName, bool keyAndMd5);

    // Prepared statements are kept per statement text until the connection closes (off: each one is
    // prepared anew, as before; for the benchmark).
    bool CacheStatements = true;
    // Test seam: asked before each statement run without a result is stepped; true makes the step
    // fail as a full disk would.
    std::function<bool(std::string_view sql)> StepFault;

  protected:
    // The bodies the managers' overrides share. `setup` runs on the new connection before it is kept.
    void OpenConnection(const std::string& path, int flags, const std::vector<std::string>& setup);
    DataReader Query(std::string_view sql, const std::vector<SqlValue>& params);
    // A failure while a statement that writes runs throws DataBaseWriteError.
    void Execute(std::string_view sql, const std::vector<SqlValue>& params);
    // Runs before the connection is closed.
    virtual void BeforeDisconnect() {}

    sqlite3* _dbConn = nullptr;

  private:
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Enough for every statement the game runs; texts beyond it are prepared each time.
    static constexpr size_t kMaxCachedStatements = 128;

    // A statement for the text, checked and prepared on first use, with the values bound.
    DataReader Prepare(std::string_view sql, const std::vector<SqlValue>& params);
    static sqlite3_stmt* PrepareChecked(sqlite3* db, std::string_view sql);
    DataReader Bind(DataReader reader, std::string_view sql, const std::vector<SqlValue>& params);
    void CloseConnection();

    std::unordered_map<std::string, std::shared_ptr<CachedStatement>, TextHash, std::equal_to<>> mStatements;
    struct InsertText {
        std::string keyName;
        std::string sql;
    };
    std::unordered_map<std::string, InsertText, TextHash, std::equal_to<>> mInsertTexts;  // by table
    // Sets one column from the row by the mapper's conversion rules.
    static void MapColumn(const DataReader& reader, int ordinal, ColumnBase& column, bool isKey,
                          int32_t& key);
};

template <class T, class OnRow>
RecordDictionary<T> DataBaseAdapter::SelectAll(std::string_view tableName, std::string_view keyName,
                                               int IsEncrypt, OnRow&& onRow) {
    RecordDictionary<T> dic;
    DataReader reader = SelectColumns(tableName, keyName, IsEncrypt != 0);
    std::vector<int> ordinals;  // per column of the record; -1 when skipped
    std::vector<bool> keys;     // per column: the integer key
    while (reader.Read()) {
        auto record = std::make_shared<T>();
        const auto& columns = record->Columns();
        if (ordinals.empty()) {
            for (const ColumnBase* c : columns) {
                bool skip = IsEncrypt != 0 && c->Name() != keyName && c->Name() != "md5";
                ordinals.push_back(skip ? -1 : reader.GetOrdinal(c->Name()));
                keys.push_back(c->Name() == keyName && c->Type() == ColumnType::Int32);
            }
        }
        int32_t key = 0;
        for (size_t i = 0; i < columns.size(); ++i) {
            if (ordinals[i] < 0) continue;
            MapColumn(reader, ordinals[i], *columns[i], keys[i], key);
        }
        T& filed = *record;
        dic.Add(key, std::move(record));
        onRow(key, filed);
    }
    return dic;
}

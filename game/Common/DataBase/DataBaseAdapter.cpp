/*
 * Wraps a SQLite connection so that statements are prepared, bound, stepped and given back in one
 * way. Both Query and Execute go through Prepare, which takes a statement from the cache or makes
 * a new one, and Bind, which hands it on inside a DataReader; the reader's Close then returns or
 * finalizes it, also when an exception is thrown. Rows travel the other way: SelectColumns opens
 * them and MapColumn turns each value into a record's typed column. Failures surface as
 * DataBaseError, with the subclass DataBaseWriteError for a writing statement that fails while it
 * runs.
 */
#include "Common/DataBase/DataBaseAdapter.h"

#include <sqlite3.h>

#include <charconv>
#include <limits>
#include <string>

#include "Common/DataBase/GameData/TableData_BaseClass.h"
#include "GameEngine/Utils/MathUtils.h"
#include "logger/Logger.h"
#include "engine/core/Parse.h"

namespace {

// SQLite keeps only the latest error of a connection, so this has to be called before another call
// on the same handle replaces the message. The handle may be null.
std::string ErrorText(sqlite3* db, std::string_view what) {
    return std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no connection");
}

// Folds only the ASCII letters, independent of the locale; other bytes must match exactly. "ID"
// equals "id", and names of different length never match.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    constexpr std::string_view ws = " \t\r\n\v\f";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    // For " 12 " the first kept index is 1 and the last is 2, so the length is 2 - 1 + 1 = 2.
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

std::string Failed(std::string_view sql) {
    std::string out = "statement \"";
    out.append(sql).append("\" failed");
    return out;
}

// A decimal integer of type T, with surrounding blanks and a sign allowed; anything else throws.
template <typename T>
T ParseInteger(std::string_view text, std::string_view column) {
    if (auto v = engine::TryParseInt<T>(text)) return *v;
    throw DataBaseError("column " + std::string(column) + ": \"" + std::string(text) +
                        "\" is not a valid integer");
}

// The integer in a column, read as its text would be read. A value stored as an integer (every key) is
// taken as it is, without making its text; only one out of range makes it, for the error.
template <typename T>
T ColumnInteger(const DataReader& reader, int ordinal, std::string_view column, bool emptyIsZero) {
    // The storage type is asked before the text is fetched, because sqlite3_column_text may
    // convert the value and its type is undefined after that.
    if (reader.IsInteger(ordinal)) {
        const int64_t v = reader.GetInt64(ordinal);
        // The range is that of the target type: 300 fits an int16_t column, but for uint8_t it
        // falls through to the parser, which throws with the column name.
        if (v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max())
            return static_cast<T>(v);
        return ParseInteger<T>(std::to_string(v), column);
    }
    const std::string_view text = reader.GetText(ordinal);
    // NULL also arrives here as empty text, so with emptyIsZero set both NULL and blanks give 0;
    // without it they are left to the parser.
    if (emptyIsZero && Trim(text).empty()) return 0;
    return ParseInteger<T>(text, column);
}

}  // namespace

// ---- DataReader ----

DataReader::DataReader(DataReader&& other) noexcept
    : mDb(other.mDb),
      mStmt(other.mStmt),
      mBorrowed(std::move(other.mBorrowed)),
      mHasRow(other.mHasRow),
      mDone(other.mDone) {
    // The moved-from reader must not own the statement any more, or both destructors would
    // finalize it. Its mBorrowed is already empty, so its Close finds nothing to do.
    other.mStmt = nullptr;
    other.mHasRow = false;
}

DataReader& DataReader::operator=(DataReader&& other) noexcept {
    if (this != &other) {
        // The statement held so far is given back first; overwriting the pointers without this
        // would leak it or leave its cache entry lent for good.
        Close();
        mDb = other.mDb;
        mStmt = other.mStmt;
        mBorrowed = std::move(other.mBorrowed);
        mHasRow = other.mHasRow;
        mDone = other.mDone;
        other.mStmt = nullptr;
        other.mHasRow = false;
    }
    return *this;
}

// Steps the statement once per call. After the last row mDone makes further calls return false
// without touching SQLite, and a failed step clears mHasRow so that no getter reads a stale row.
bool DataReader::Read() {
    if (!mStmt) throw DataBaseError("the reader is closed");
    if (mDone) return false;
    int rc = sqlite3_step(mStmt);
    if (rc == SQLITE_ROW) return mHasRow = true;
    mHasRow = false;
    if (rc == SQLITE_DONE) {
        mDone = true;
        return false;
    }
    throw DataBaseError(ErrorText(mDb, "query failed"));
}

// May be called more than once: both members are empty after the first call. The db handle is left
// alone, since the reader does not own it.
void DataReader::Close() {
    if (mBorrowed) {
        // Reset at once: a statement left part-way keeps its read open and holds off checkpoints.
        sqlite3_reset(mStmt);
        // A reset keeps the bound values, so they are cleared separately to free their copies
        // before the next user binds its own.
        sqlite3_clear_bindings(mStmt);
        // Only now may Prepare lend the statement again. If the adapter has dropped its cache
        // meanwhile, the reset below releases the last reference and finalizes the statement.
        mBorrowed->lent = false;
        mBorrowed.reset();
    } else if (mStmt) {
        sqlite3_finalize(mStmt);
    }
    mStmt = nullptr;
    mHasRow = false;
}

int DataReader::FieldCount() const {
    return mStmt ? sqlite3_column_count(mStmt) : 0;
}

std::string DataReader::GetName(int ordinal) const {
    if (ordinal < 0 || ordinal >= FieldCount()) throw DataBaseError("column index out of range");
    const char* n = sqlite3_column_name(mStmt, ordinal);
    return n ? n : "";
}

// Searches from the left, so of two columns with the same name the first wins. The search is
// linear, which is why SelectAll looks the positions up once, on the first row. A closed reader
// has no fields and ends in the throw.
int DataReader::GetOrdinal(std::string_view name) const {
    int n = FieldCount();
    for (int i = 0; i < n; ++i) {
        const char* c = sqlite3_column_name(mStmt, i);
        if (c && SameLetters(c, name)) return i;
    }
    throw DataBaseError("no such column: " + std::string(name));
}

// Guards the value getters: SQLite leaves column reads undefined without a current row or with a
// bad index, so both are turned into errors here.
void DataReader::CheckRow(int ordinal) const {
    if (!mHasRow) throw DataBaseError("no current row");
    if (ordinal < 0 || ordinal >= FieldCount()) throw DataBaseError("column index out of range");
}

bool DataReader::IsDBNull(int ordinal) const {
    CheckRow(ordinal);
    return sqlite3_column_type(mStmt, ordinal) == SQLITE_NULL;
}

bool DataReader::IsBlob(int ordinal) const {
    CheckRow(ordinal);
    return sqlite3_column_type(mStmt, ordinal) == SQLITE_BLOB;
}

// Returns an owned copy, which may outlive the row, unlike GetText. A blob is copied byte for
// byte, embedded zero bytes included.
std::string DataReader::GetString(int ordinal) const {
    CheckRow(ordinal);
    switch (sqlite3_column_type(mStmt, ordinal)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_BLOB: {
            const void* p = sqlite3_column_blob(mStmt, ordinal);
            // The size is asked after the pointer: fetching the value can convert it, and only
            // then does the byte count belong to what the pointer shows.
            int n = sqlite3_column_bytes(mStmt, ordinal);
            return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
        }
        default: {
            const unsigned char* p = sqlite3_column_text(mStmt, ordinal);
            int n = sqlite3_column_bytes(mStmt, ordinal);
            return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
        }
    }
}

// The view points into memory owned by SQLite. Stepping, resetting or finalizing the statement
// ends its life, so callers that keep the value must copy it.
std::string_view DataReader::GetText(int ordinal) const {
    CheckRow(ordinal);
    if (sqlite3_column_type(mStmt, ordinal) == SQLITE_BLOB) {
        const void* p = sqlite3_column_blob(mStmt, ordinal);
        const int n = sqlite3_column_bytes(mStmt, ordinal);
        return p ? std::string_view(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string_view();
    }
    // NULL gives no text; any other value is read as text.
    const unsigned char* p = sqlite3_column_text(mStmt, ordinal);
    const int n = sqlite3_column_bytes(mStmt, ordinal);
    return p ? std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(n))
             : std::string_view();
}

bool DataReader::IsInteger(int ordinal) const {
    CheckRow(ordinal);
    return sqlite3_column_type(mStmt, ordinal) == SQLITE_INTEGER;
}

int64_t DataReader::GetInt64(int ordinal) const {
    CheckRow(ordinal);
    return sqlite3_column_int64(mStmt, ordinal);
}

// ---- DataBaseAdapter ----

CachedStatement::~CachedStatement() {
    // Runs when the last of the cache and a borrowing reader lets go, so a statement in use is not
    // finalized under its reader.
    sqlite3_finalize(stmt);
}

DataBaseAdapter::~DataBaseAdapter() {
    // Goes straight to CloseConnection, not Disconnect: during this destructor a derived class's
    // BeforeDisconnect can no longer be reached.
    CloseConnection();
}

// Names cannot be bound as parameters, so they are limited to ASCII letters, digits and
// underscores, not starting with a digit. table_juese comes back in double quotes; an empty name,
// "1a" or "a b" throws.
std::string DataBaseAdapter::QuoteName(std::string_view name) {
    bool ok = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
    for (char c : name)
        ok = ok && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
    if (!ok) throw DataBaseError("not a table or column name: \"" + std::string(name) + "\"");
    std::string out(1, '"');
    out.append(name).push_back('"');
    return out;
}

void DataBaseAdapter::OpenConnection(const std::string& path, int flags,
                                     const std::vector<std::string>& setup) {
    if (_dbConn) return;
    sqlite3* db = nullptr;
    // SQLite usually hands out a handle even when the open fails. It carries the error text and
    // still has to be closed, which the catch block does.
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    try {
        if (rc != SQLITE_OK) throw DataBaseError(ErrorText(db, "cannot open database \"" + path + "\""));
        sqlite3_extended_result_codes(db, 1);
        for (const std::string& sql : setup) {
            char* err = nullptr;
            // The setup statements run in the order given, and the first failure gives up the
            // whole connection.
            if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
                std::string msg =
                    "cannot set up database \"" + path + "\" (" + sql + "): " + (err ? err : "");
                sqlite3_free(err);
                throw DataBaseError(msg);
            }
        }
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    // Set last, so that after a failed open or setup IsConnected stays false and a later call can
    // try again.
    _dbConn = db;
}

void DataBaseAdapter::CloseConnection() {
    // A statement still lent to an open reader is finalized when that reader lets it go; until then
    // the handle stays alive, but the connection is gone for us either way.
    mStatements.clear();
    // The v2 close accepts statements that are still open and frees the handle once the last of
    // them is finalized; the plain close would refuse with a busy error.
    if (_dbConn) sqlite3_close_v2(_dbConn);
    _dbConn = nullptr;
}

sqlite3_stmt* DataBaseAdapter::PrepareChecked(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    // The byte length is passed because a string_view need not end in a zero byte. The tail
    // pointer shows where the first statement stopped.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, &tail) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        throw DataBaseError(ErrorText(db, "bad statement \"" + std::string(sql) + "\""));
    }
    // Blank text or a lone comment compiles without error to no statement at all, which would
    // otherwise be stepped as a null pointer.
    if (!stmt) throw DataBaseError("empty statement");
    // One statement per command: trailing text other than blanks and ";" is refused.
    for (const char* p = tail; p && p < sql.data() + sql.size(); ++p) {
        if (*p != ' ' && *p != '\n' && *p != '\t' && *p != '\r' && *p != ';') {
            sqlite3_finalize(stmt);
            throw DataBaseError("more than one statement in \"" + std::string(sql) + "\"");
        }
    }
    return stmt;
}

// The cache key is the exact statement text, so two spellings of one query are two entries. The
// returned reader is bound but not stepped: nothing has run yet.
DataReader DataBaseAdapter::Prepare(std::string_view sql, const std::vector<SqlValue>& params) {
    if (!_dbConn) throw DataBaseError("no open database connection");
    std::shared_ptr<CachedStatement> borrowed;
    if (CacheStatements) {
        // A text in use by an open reader gets a statement of its own.
        if (auto it = mStatements.find(sql); it != mStatements.end() && !it->second->lent)
            borrowed = it->second;
    }
    if (!borrowed) {
        sqlite3_stmt* fresh = PrepareChecked(_dbConn, sql);
        // A text already in the map gets here only while its statement is lent; the second copy is
        // then owned by its reader and finalized at Close. The same happens to new texts once the
        // cache is full, as entries are not evicted.
        if (CacheStatements && mStatements.size() < kMaxCachedStatements && !mStatements.contains(sql)) {
            borrowed = std::make_shared<CachedStatement>(fresh);
            mStatements.emplace(std::string(sql), borrowed);
        } else {
            return Bind(DataReader(_dbConn, fresh), sql, params);
        }
    }
    // Marked before binding: if Bind throws, the reader it holds is destroyed and its Close clears
    // the mark again.
    borrowed->lent = true;
    return Bind(DataReader(_dbConn, std::move(borrowed)), sql, params);
}

DataReader DataBaseAdapter::Bind(DataReader reader, std::string_view sql,
                                 const std::vector<SqlValue>& params) {
    sqlite3_stmt* stmt = reader.mStmt;
    // Checked because SQLite treats an unbound parameter as NULL and would run the statement
    // without complaint.
    if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(stmt))
        throw DataBaseError("parameter count does not match \"" + std::string(sql) + "\"");
    for (size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers parameters from 1, so params[0] goes to position 1.
        int at = static_cast<int>(i) + 1;
        // Texts are bound as transient, which makes SQLite copy them. The parameter list is often
        // a temporary that is gone before the returned reader is stepped.
        int rc = std::visit(
            [&](const auto& v) -> int {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::nullptr_t>)
                    return sqlite3_bind_null(stmt, at);
                else if constexpr (std::is_same_v<V, int64_t>)
                    return sqlite3_bind_int64(stmt, at, v);
                else if constexpr (std::is_same_v<V, double>)
                    return sqlite3_bind_double(stmt, at, v);
                else
                    return sqlite3_bind_text(stmt, at, v.data(), static_cast<int>(v.size()),
                                             SQLITE_TRANSIENT);
            },
            params[i]);
        if (rc != SQLITE_OK) throw DataBaseError(ErrorText(_dbConn, "cannot bind parameter"));
    }
    return reader;
}

DataReader DataBaseAdapter::Query(std::string_view sql, const std::vector<SqlValue>& params) {
    return Prepare(sql, params);
}

// Runs a statement to its end and throws away any rows. The reader r gives the statement back on
// each way out, the exceptions included.
void DataBaseAdapter::Execute(std::string_view sql, const std::vector<SqlValue>& params) {
    DataReader r = Prepare(sql, params);
    if (StepFault && StepFault(sql)) throw DataBaseWriteError(Failed(sql) + ": database or disk is full");
    int rc;
    while ((rc = sqlite3_step(r.mStmt)) == SQLITE_ROW) {
    }
    if (rc == SQLITE_DONE) return;
    std::string msg = ErrorText(_dbConn, Failed(sql));
    // SQLite counts BEGIN and COMMIT as read-only, so their failure comes as a plain
    // DataBaseError. Callers that react only to DataBaseWriteError do not see it.
    if (!sqlite3_stmt_readonly(r.mStmt)) throw DataBaseWriteError(msg);
    throw DataBaseError(msg);
}

void DataBaseAdapter::InsertData(const TableData_BaseClass& data, std::string_view tableName) {
    // The text of a table's row write is made, and its names checked, once.
    const std::string_view keyName = data.GetPrimeryKeyName();
    auto it = mInsertTexts.find(tableName);
    // The key name is compared as well, so a table used with another key column gets a new text
    // instead of the one stored for the old key.
    if (it == mInsertTexts.end() || it->second.keyName != keyName) {
        std::string sql =
            "replace into " + QuoteName(tableName) + "(" + QuoteName(keyName) + ",md5)  values (?,?)";
        it = mInsertTexts
                 .insert_or_assign(std::string(tableName), InsertText{std::string(keyName), std::move(sql)})
                 .first;
    }
    // Only the key and md5 are given. "replace" deletes a row with the same key before inserting,
    // so the row's other columns fall back to their defaults.
    ExecuteNoQueryCMD(it->second.sql, {int64_t{data.PKey}, data.Md5Text()});
}

// With keyAndMd5 a failure to prepare the narrow query leads to the second one. If the cause was
// not a missing column, for instance a missing table, the second query fails too and its error
// reaches the caller.
DataReader DataBaseAdapter::SelectColumns(std::string_view tableName, std::string_view keyName,
                                          bool keyAndMd5) {
    const std::string table = QuoteName(tableName);
    if (keyAndMd5) {
        try {
            return ExecuteCMD("Select " + QuoteName(keyName) + ",\"md5\" from " + table);
        } catch (const DataBaseError&) {
            // A column missing: read whole, as before, so that an empty table still loads.
        }
    }
    return ExecuteCMD("Select * from " + table);
}

void DataBaseAdapter::DeleteData(std::string_view tableName, std::string_view keyName, int32_t key) {
    ExecuteNoQueryCMD("delete from " + QuoteName(tableName) + " where " + QuoteName(keyName) + " = ? ",
                      {int64_t{key}});
}

// No column names are listed, so the values are placed by position: the record's columns must be
// declared in the order and number of the table's columns.
void DataBaseAdapter::InsertData_NoEncrypt(const TableData_BaseClass& data, std::string_view tableName) {
    std::vector<SqlValue> values;
    std::string marks;
    for (const ColumnBase* c : data.Columns()) {
        switch (c->Type()) {
            case ColumnType::Int32:
                values.emplace_back(int64_t{c->As<int32_t>().Get()});
                break;
            case ColumnType::Byte:
                values.emplace_back(int64_t{c->As<uint8_t>().Get()});
                break;
            case ColumnType::Int16:
                values.emplace_back(int64_t{c->As<int16_t>().Get()});
                break;
            case ColumnType::Single:
                values.emplace_back(double{c->As<float>().Get()});
                break;
            case ColumnType::String:
                values.emplace_back(c->As<std::string>().Get());
                break;
        }
        // Builds one mark per column; three columns give "?,?,?".
        marks += marks.empty() ? "?" : ",?";
    }
    ExecuteNoQueryCMD("replace into " + QuoteName(tableName) + "  values (" + marks + ")", values);
}

void DataBaseAdapter::Disconnect() {
    if (!_dbConn) return;
    // The hook runs while the connection is still open, so an override can tidy up state that
    // belongs to it.
    BeforeDisconnect();
    CloseConnection();
    Logger::Log("> 数据库断开:0");
}

// The storage type in the file does not matter, only the declared type of the column. key is
// written just for the Int32 key column and otherwise keeps the caller's value.
void DataBaseAdapter::MapColumn(const DataReader& reader, int ordinal, ColumnBase& column, bool isKey,
                                int32_t& key) {
    switch (column.Type()) {
        case ColumnType::Int32: {
            // A key must be a number; an empty data column reads as 0.
            const int32_t v = ColumnInteger<int32_t>(reader, ordinal, column.Name(), !isKey);
            column.As<int32_t>() = v;
            if (isKey) key = v;
            break;
        }
        case ColumnType::Byte:
            column.As<uint8_t>() = ColumnInteger<uint8_t>(reader, ordinal, column.Name(), false);
            break;
        case ColumnType::Int16:
            column.As<int16_t>() = ColumnInteger<int16_t>(reader, ordinal, column.Name(), false);
            break;
        case ColumnType::Single: {
            float v = 0;
            const std::string_view text = reader.GetText(ordinal);
            try {
                v = MathUtils::ParseFloat(text);
            } catch (const std::invalid_argument& e) {
                // Adds the column name, which the parser does not know, and turns the error into
                // the type that database callers catch.
                throw DataBaseError("column " + std::string(column.Name()) + ": " + e.what());
            }
            // Single columns are read in ten-thousandths: the stored text 12500 becomes 1.25.
            column.As<float>() = v * 0.0001f;
            break;
        }
        case ColumnType::String:
            column.As<std::string>() = reader.GetText(ordinal);
            break;
    }
}

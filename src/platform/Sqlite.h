#pragma once
// SQLite 3 behind a small object mapper: positional "?" binding, rows filled by exact column
// name through a row type's field table, RAII transactions and one error type.
//
//   Platform::SqliteConnection db(path);
//   db.Execute(" INSERT INTO t VALUES(?, ?);", {std::int64_t{1}, std::string("a")});
//   auto rows = db.Query<Tbl_X>(" SELECT * FROM t where _id = ?", {std::int64_t{1}});
//   { Platform::SqliteTransaction tx(db); ...; tx.Commit(); }  // rolled back unless committed
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Fields.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

// A failure reported by SQLite: its result code (primary and extended) and message.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, int extendedCode, std::string message, std::string sql = "");
    int Code() const { return code_; }
    int ExtendedCode() const { return extendedCode_; }
    const std::string& Message() const { return message_; }
    const std::string& Sql() const { return sql_; }
    // "table ... already exists": the CREATE of a table that is there.
    bool IsAlreadyExists() const;
    // The file is not a database, or is damaged.
    bool IsDamagedFile() const;

private:
    int code_;
    int extendedCode_;
    std::string message_;
    std::string sql_;
};

// The current row of a running query.
class SqliteRowView {
public:
    int ColumnCount() const;
    std::string_view ColumnName(int column) const;
    FieldValue Value(int column) const;

private:
    friend class SqliteConnection;
    explicit SqliteRowView(sqlite3_stmt* stmt) : stmt_(stmt) {}
    sqlite3_stmt* stmt_;
};

// Column names and rows of a query, as stored.
struct SqliteRows {
    std::vector<std::string> columns;
    std::vector<std::vector<FieldValue>> rows;
};

enum class SqliteOpenMode { ReadWriteCreate, ReadWrite, ReadOnly };

// One connection to one database file. Statements are prepared once and kept.
class SqliteConnection {
public:
    explicit SqliteConnection(const std::string& path, SqliteOpenMode mode = SqliteOpenMode::ReadWriteCreate);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    const std::string& Path() const { return path_; }

    // Runs one statement with the values bound to its "?" marks in order; result rows are dropped.
    void Execute(const std::string& sql, const std::vector<FieldValue>& values = {});
    // Runs a text of several statements without parameters.
    void ExecuteScript(const std::string& sql);
    // Runs one statement `runs` times, looked up and prepared once (bulk inserts): before run i,
    // fill(i, values) writes that run's values (values keeps its size between runs).
    void ExecuteEach(const std::string& sql, size_t runs,
                     const std::function<void(size_t, std::vector<FieldValue>&)>& fill);

    // Every result row as a Row: columns fill the fields of the same exact name; columns the
    // row type lacks are ignored and fields without a column keep their defaults.
    template <class Row>
    std::vector<Row> Query(const std::string& sql, const std::vector<FieldValue>& values = {});
    // The first row only (false when there is none).
    template <class Row>
    bool QueryFirst(Row& out, const std::string& sql, const std::vector<FieldValue>& values = {});

    SqliteRows QueryRows(const std::string& sql, const std::vector<FieldValue>& values = {});
    // First column of the first row; null when there is no row.
    FieldValue QueryScalar(const std::string& sql, const std::vector<FieldValue>& values = {});
    // True when the query yields at least one row; only that row is read.
    bool QueryAny(const std::string& sql, const std::vector<FieldValue>& values = {});

    // Calls onRow for each row until it returns false.
    void ForEachRow(const std::string& sql, const std::vector<FieldValue>& values,
                    const std::function<bool(const SqliteRowView&)>& onRow);

    // Rows changed by the last INSERT, UPDATE or DELETE.
    int Changes() const;
    bool InTransaction() const { return transactionDepth_ > 0; }
    bool TableExists(const std::string& table);

    // Sees the text of every statement run (tests, diagnostics).
    void SetTrace(std::function<void(const std::string&)> trace) { trace_ = std::move(trace); }

private:
    friend class SqliteTransaction;
    friend class SqliteStatementLease;
    sqlite3_stmt* PrepareNew(const std::string& sql);
    void Bind(sqlite3_stmt* stmt, const std::string& sql, const std::vector<FieldValue>& values);
    [[noreturn]] void Fail(int rc, const std::string& sql) const;
    void CheckTransactionLive(const std::string& sql) const;
    void FinalizeAll();

    std::string path_;
    sqlite3* db_ = nullptr;
    struct CachedStatement {
        sqlite3_stmt* stmt = nullptr;
        bool busy = false;
    };
    std::unordered_map<std::string, CachedStatement> cache_;
    int transactionDepth_ = 0;
    bool partFailed_ = false;  // a nested part ended without Commit
    std::function<void(const std::string&)> trace_;
};

// A transaction on a connection: committed by Commit(), rolled back when it ends otherwise.
// A transaction opened inside another is a part of it: the outer one commits the whole, and
// a part that ends without Commit makes the whole roll back (the outer Commit then throws).
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteConnection& db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void Commit();
    bool Committed() const { return done_; }
    // The connection is already gone: end without touching it (SQLite rolled the work back).
    void Abandon() { done_ = true; }

private:
    SqliteConnection& db_;
    int depth_;
    bool done_ = false;
};

template <class Row>
std::vector<Row> SqliteConnection::Query(const std::string& sql, const std::vector<FieldValue>& values) {
    std::vector<Row> out;
    std::vector<const FieldDef<Row>*> map;
    bool mapped = false;
    ForEachRow(sql, values, [&](const SqliteRowView& row) {
        if (!mapped) {
            const auto& fields = Row::Fields();
            const int n = row.ColumnCount();
            map.assign(static_cast<size_t>(n), nullptr);
            for (int c = 0; c < n; ++c) {
                auto name = row.ColumnName(c);
                for (const auto& f : fields)
                    if (f.scalar && f.name == name) {
                        map[static_cast<size_t>(c)] = &f;
                        break;
                    }
            }
            mapped = true;
        }
        Row r{};
        for (size_t c = 0; c < map.size(); ++c)
            if (map[c]) map[c]->set(r, row.Value(static_cast<int>(c)));
        out.push_back(std::move(r));
        return true;
    });
    return out;
}

template <class Row>
bool SqliteConnection::QueryFirst(Row& out, const std::string& sql, const std::vector<FieldValue>& values) {
    bool found = false;
    ForEachRow(sql, values, [&](const SqliteRowView& row) {
        const auto& fields = Row::Fields();
        Row r{};
        for (int c = 0; c < row.ColumnCount(); ++c) {
            auto name = row.ColumnName(c);
            for (const auto& f : fields)
                if (f.scalar && f.name == name) {
                    f.set(r, row.Value(c));
                    break;
                }
        }
        out = std::move(r);
        found = true;
        return false;
    });
    return found;
}

} // namespace Platform

/*
 * Wraps an SQLite connection so that failures become SqliteError and prepared statements are
 * reused. Queries run through ForEachRow, which borrows a statement by lease, binds all values,
 * steps through the rows and gives the statement back on any way out. ExecuteEach keeps one lease
 * over many runs, and ExecuteScript goes round the cache. Transactions nest by a depth count on
 * the connection: only the outermost sends BEGIN, COMMIT or ROLLBACK, and an inner one left
 * without Commit makes the whole fail.
 */
#include "platform/Sqlite.h"

#include <sqlite3.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Log.h"

namespace Platform {

namespace {

// Accepts what may follow a single statement: blanks and semicolons, or no tail at all. Any other
// character counts as a second statement, even the start of a comment.
bool IsBlankTail(const char* tail) {
    for (; tail && *tail; ++tail)
        if (*tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n' && *tail != ';') return false;
    return true;
}

// A database the game writes is its owner's only. SQLite gives the journal, the write-ahead log
// and its index the mode of the database file, so the file is made 0600 before SQLite sees it;
// the files of an older install are brought down to 0600 too.
void MakePrivate(const std::string& path) {
    // An empty path, an in-memory database and a URI name no plain file that could be made here.
    if (path.empty() || path == ":memory:" || path.rfind("file:", 0) == 0) return;
    // O_EXCL lets this succeed only for a new file; an existing one is left to the loop below. The
    // mode given to open is cut by the umask, so fchmod sets it exactly.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::string file = path + suffix;
        // lstat does not follow a symbolic link, so a link is left alone. Mode 0644 shares 0044
        // with 0077 and is brought down to 0600; a file already at 0600 is not touched.
        struct stat st {};
        if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0077) != 0)
            ::chmod(file.c_str(), 0600);
    }
}

// Cached statements stay prepared; one in use by an outer query is not shared.
constexpr size_t MaxCachedStatements = 256;

} // namespace

// The base class is built first, while message and sql still hold their text; only then do the
// members move from them.
SqliteError::SqliteError(int code, int extendedCode, std::string message, std::string sql)
    : std::runtime_error("SQLite error " + std::to_string(extendedCode) + ": " + message +
                         (sql.empty() ? std::string() : " [" + sql + "]")),
      code_(code), extendedCode_(extendedCode), message_(std::move(message)), sql_(std::move(sql)) {}

bool SqliteError::IsAlreadyExists() const {
    // SQLite has no code of its own for this case, only the general error, so the text has to
    // decide.
    return code_ == SQLITE_ERROR && message_.find("already exists") != std::string::npos;
}

bool SqliteError::IsDamagedFile() const { return code_ == SQLITE_NOTADB || code_ == SQLITE_CORRUPT; }

int SqliteRowView::ColumnCount() const { return sqlite3_column_count(stmt_); }

std::string_view SqliteRowView::ColumnName(int column) const {
    const char* n = sqlite3_column_name(stmt_, column);
    return n ? std::string_view(n) : std::string_view();
}

// Text and blobs both come back as a string with their full byte length, so embedded zero bytes
// survive. NULL becomes monostate.
FieldValue SqliteRowView::Value(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return static_cast<std::int64_t>(sqlite3_column_int64(stmt_, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt_, column);
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        // SQLite gives a null pointer for a blob of length zero, which becomes an empty string
        // below.
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        int n = sqlite3_column_bytes(stmt_, column);
        return std::string(p ? p : "", p ? static_cast<size_t>(n) : 0);
    }
    default:
        return std::monostate{};
    }
}

// Borrows a prepared statement for one run: the cached one when free, else a fresh one.
class SqliteStatementLease {
public:
    SqliteStatementLease(SqliteConnection& db, const std::string& sql) {
        auto it = db.cache_.find(sql);
        if (it != db.cache_.end() && !it->second.busy) {
            entry_ = &it->second;
            entry_->busy = true;
            stmt_ = entry_->stmt;
            return;
        }
        // Reached when the SQL is not cached, or when its cached statement is in use, as when a
        // row callback runs the same query again. In the second case the new statement stays out
        // of the cache and is finalised by the destructor.
        stmt_ = db.PrepareNew(sql);
        if (it == db.cache_.end()) {
            // A full cache drops its idle statements at once. With 3 of 256 busy, those 3 stay and
            // this one becomes the fourth; with all 256 busy it is not cached.
            if (db.cache_.size() >= MaxCachedStatements) db.FinalizeAll();
            if (db.cache_.size() < MaxCachedStatements) {
                entry_ = &db.cache_[sql];
                entry_->stmt = stmt_;
                entry_->busy = true;
            }
        }
    }
    ~SqliteStatementLease() {
        if (entry_) {
            // Every run binds every parameter, so the old values need no clearing.
            sqlite3_reset(stmt_);
            entry_->busy = false;
        } else {
            sqlite3_finalize(stmt_);
        }
    }
    SqliteStatementLease(const SqliteStatementLease&) = delete;
    SqliteStatementLease& operator=(const SqliteStatementLease&) = delete;
    sqlite3_stmt* Get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    SqliteConnection::CachedStatement* entry_ = nullptr;
};

SqliteConnection::SqliteConnection(const std::string& path, SqliteOpenMode mode) : path_(path) {
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case SqliteOpenMode::ReadWriteCreate:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        MakePrivate(path);
        break;
    case SqliteOpenMode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case SqliteOpenMode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    }
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    // SQLite usually hands out a handle even when opening fails. It carries the message and must
    // still be closed, and since the destructor does not run after a throw here, that is done now.
    if (rc != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        int ext = db_ ? sqlite3_extended_errcode(db_) : rc;
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError(rc & 0xff, ext, msg + " (" + path + ")");
    }
    // From here on result codes carry detail in their upper bits, so the primary code is taken
    // with & 0xff: 2067, a unique constraint, gives 19, the general constraint error.
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to two seconds for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(db_, 2000);
}

SqliteConnection::~SqliteConnection() {
    FinalizeAll();
    // The v2 close accepts statements that are still open and frees the connection once the last
    // is finalised.
    if (db_) sqlite3_close_v2(db_);
}

// Busy statements are skipped, since a lease still holds them and will reset them later.
void SqliteConnection::FinalizeAll() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.busy) {
            ++it;
            continue;
        }
        sqlite3_finalize(it->second.stmt);
        it = cache_.erase(it);
    }
}

void SqliteConnection::Fail(int rc, const std::string& sql) const {
    int ext = sqlite3_extended_errcode(db_);
    // The connection's last error may belong to another call; if its primary code differs from rc,
    // rc is reported instead.
    if ((ext & 0xff) != (rc & 0xff)) ext = rc;
    throw SqliteError(rc & 0xff, ext, sqlite3_errmsg(db_), sql);
}

sqlite3_stmt* SqliteConnection::PrepareNew(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        Fail(rc, sql);
    }
    // Text with only blanks or comments prepares without an error but yields no statement.
    if (!stmt) throw SqliteError(SQLITE_MISUSE, SQLITE_MISUSE, "empty statement", sql);
    if (!IsBlankTail(tail)) {
        sqlite3_finalize(stmt);
        throw SqliteError(SQLITE_MISUSE, SQLITE_MISUSE, "more than one statement", sql);
    }
    return stmt;
}

void SqliteConnection::Bind(sqlite3_stmt* stmt, const std::string& sql, const std::vector<FieldValue>& values) {
    const int want = sqlite3_bind_parameter_count(stmt);
    // A wrong count would otherwise go unnoticed: parameters left out keep the values of an
    // earlier run, or NULL.
    if (want != static_cast<int>(values.size()))
        throw SqliteError(SQLITE_RANGE, SQLITE_RANGE,
                          "statement takes " + std::to_string(want) + " values, got " + std::to_string(values.size()),
                          sql);
    for (int i = 0; i < want; ++i) {
        const FieldValue& v = values[static_cast<size_t>(i)];
        // Parameters are numbered from 1. SQLITE_TRANSIENT makes SQLite copy the text, so the
        // values need not outlive this call.
        int rc = SQLITE_OK;
        if (auto* n = std::get_if<std::int64_t>(&v)) rc = sqlite3_bind_int64(stmt, i + 1, *n);
        else if (auto* d = std::get_if<double>(&v)) rc = sqlite3_bind_double(stmt, i + 1, *d);
        else if (auto* s = std::get_if<std::string>(&v))
            rc = sqlite3_bind_text(stmt, i + 1, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        else rc = sqlite3_bind_null(stmt, i + 1);
        if (rc != SQLITE_OK) Fail(rc, sql);
    }
}

// The callback returns false to stop early; the lease then resets the statement, which ends the
// read. The row view is good only inside the callback, but it may run other queries, even the same
// one.
void SqliteConnection::ForEachRow(const std::string& sql, const std::vector<FieldValue>& values,
                                  const std::function<bool(const SqliteRowView&)>& onRow) {
    if (trace_) trace_(sql);
    CheckTransactionLive(sql);
    SqliteStatementLease lease(*this, sql);
    sqlite3_stmt* stmt = lease.Get();
    Bind(stmt, sql, values);
    SqliteRowView view(stmt);
    for (;;) {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) return;
        if (rc != SQLITE_ROW) Fail(rc, sql);
        if (onRow && !onRow(view)) return;
    }
}

// Once a part has failed, or SQLite has rolled the transaction back itself (a full disk, an
// I/O error), a statement would run on its own outside the transaction; none is run.
void SqliteConnection::CheckTransactionLive(const std::string& sql) const {
    // Autocommit is on exactly when SQLite has no open transaction, so finding it on at a depth
    // above 0 means the transaction is gone.
    if (transactionDepth_ == 0) return;
    if (partFailed_ || sqlite3_get_autocommit(db_))
        throw SqliteError(SQLITE_ABORT, SQLITE_ABORT, "the transaction has failed; nothing more runs in it", sql);
}

void SqliteConnection::Execute(const std::string& sql, const std::vector<FieldValue>& values) {
    ForEachRow(sql, values, nullptr);
}

void SqliteConnection::ExecuteEach(const std::string& sql, size_t runs,
                                   const std::function<void(size_t, std::vector<FieldValue>&)>& fill) {
    CheckTransactionLive(sql);
    SqliteStatementLease lease(*this, sql);
    sqlite3_stmt* stmt = lease.Get();
    // One vector serves all runs, so fill finds the previous run's values in it and must set each
    // one that changes.
    std::vector<FieldValue> values(static_cast<size_t>(sqlite3_bind_parameter_count(stmt)));
    for (size_t i = 0; i < runs; ++i) {
        if (trace_) trace_(sql);  // every run, as if each were its own Execute
        fill(i, values);
        Bind(stmt, sql, values);
        for (;;) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) Fail(rc, sql);
        }
        // A statement that has been stepped takes no new values until it is reset.
        sqlite3_reset(stmt);
    }
}

void SqliteConnection::ExecuteScript(const std::string& sql) {
    if (trace_) trace_(sql);
    CheckTransactionLive(sql);
    // Runs several statements in turn and stops at the first failure. Outside a transaction, those
    // before it keep their effect.
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(rc, sql);
}

SqliteRows SqliteConnection::QueryRows(const std::string& sql, const std::vector<FieldValue>& values) {
    SqliteRows out;
    bool named = false;
    ForEachRow(sql, values, [&](const SqliteRowView& row) {
        const int n = row.ColumnCount();
        // Names are taken with the first row, so a result without rows has no columns either.
        if (!named) {
            for (int c = 0; c < n; ++c) out.columns.emplace_back(row.ColumnName(c));
            named = true;
        }
        std::vector<FieldValue> cells;
        cells.reserve(static_cast<size_t>(n));
        for (int c = 0; c < n; ++c) cells.push_back(row.Value(c));
        out.rows.push_back(std::move(cells));
        return true;
    });
    return out;
}

// Stops after the first row. Without a row, a default FieldValue comes back.
FieldValue SqliteConnection::QueryScalar(const std::string& sql, const std::vector<FieldValue>& values) {
    FieldValue out;
    ForEachRow(sql, values, [&](const SqliteRowView& row) {
        if (row.ColumnCount() > 0) out = row.Value(0);
        return false;
    });
    return out;
}

bool SqliteConnection::QueryAny(const std::string& sql, const std::vector<FieldValue>& values) {
    bool any = false;
    ForEachRow(sql, values, [&](const SqliteRowView&) {
        any = true;
        return false;
    });
    return any;
}

int SqliteConnection::Changes() const { return sqlite3_changes(db_); }

bool SqliteConnection::TableExists(const std::string& table) {
    return QueryAny(" SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?", {table});
}

SqliteTransaction::SqliteTransaction(SqliteConnection& db) : db_(db), depth_(db.transactionDepth_) {
    if (depth_ == 0) {
        // BEGIN must run before the depth is raised, or CheckTransactionLive would find autocommit
        // on and refuse it.
        db_.Execute("BEGIN");
        db_.partFailed_ = false;
    }
    ++db_.transactionDepth_;
}

void SqliteTransaction::Commit() {
    if (done_) return;
    // Inner transactions must end first. With one open inside the outermost, the depth is 2 where
    // the outer one expects 0 + 1, so it throws.
    if (db_.transactionDepth_ != depth_ + 1)
        throw SqliteError(SQLITE_MISUSE, SQLITE_MISUSE, "transaction committed out of order");
    if (depth_ == 0) {
        if (db_.partFailed_) throw SqliteError(SQLITE_ABORT, SQLITE_ABORT, "a part of the transaction failed");
        // If COMMIT throws, done_ is still false and the destructor rolls back. An inner Commit
        // sends no SQL and only lowers the depth.
        db_.Execute("COMMIT");
    }
    done_ = true;
    --db_.transactionDepth_;
}

SqliteTransaction::~SqliteTransaction() {
    if (done_) return;
    // Lowering the depth first lets ROLLBACK through at depth 0, even when a part has failed.
    db_.transactionDepth_ = depth_;
    if (depth_ > 0) {
        // SQLite knows nothing of the inner level, so it cannot be undone alone; the mark blocks
        // further statements and the outer COMMIT.
        db_.partFailed_ = true;
        return;
    }
    // An exception leaving a destructor would end the program, so a failed rollback is only
    // logged.
    try {
        // A failed statement may already have ended the transaction on SQLite's side.
        if (!sqlite3_get_autocommit(db_.db_)) db_.Execute("ROLLBACK");
    } catch (const std::exception& e) {
        Log::Error(std::string("SQLite rollback failed: ") + e.what());
    }
    db_.partFailed_ = false;
}

} // namespace Platform

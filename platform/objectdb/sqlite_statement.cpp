/*
 * Turns SQLite calls into thrown SqliteFailure values carrying the extended code and a message,
 * and wraps one prepared statement per SqliteStatement. A statement is prepared as persistent,
 * bound through chainable bind calls, stepped until it reports no row, and read column by column.
 * reset rewinds it and clears its bindings for reuse. Moves hand the statement over and leave the
 * source empty, and the destructor finalizes it.
 */
#include "objectdb/sqlite_statement.h"

#include <sqlite3.h>

#include <utility>

namespace objectdb {

bool SqliteFailure::meansDamagedFile() const {
    // The low byte of an extended code is its primary code, so every extended variant of
    // SQLITE_CORRUPT or SQLITE_NOTADB counts as a damaged file.
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

void checkSqlite(sqlite3* db, int rc, const char* what) {
    // SQLITE_ROW and SQLITE_DONE count as success so that results of sqlite3_step can be passed
    // here too.
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) {
        return;
    }
    std::string message = what;
    message += ": ";
    // Without a connection there is no connection message, so the generic text for the code is
    // used.
    message += db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    throw SqliteFailure{rc, message};
}

void execSql(sqlite3* db, const char* sql) {
    checkSqlite(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr), sql);
}

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) : db_(db) {
    checkSqlite(db, sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr),
                sql);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), stmt_(std::exchange(other.stmt_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        // The statement held so far is finalized before the other one is taken over; finalizing a
        // null statement does nothing.
        sqlite3_finalize(stmt_);
        db_ = std::exchange(other.db_, nullptr);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
    checkSqlite(db_, sqlite3_bind_int64(stmt_, index, value), "bind");
    return *this;
}

SqliteStatement& SqliteStatement::bindNull(int index) {
    checkSqlite(db_, sqlite3_bind_null(stmt_, index), "bind");
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the string may be destroyed before the
    // statement is stepped.
    checkSqlite(
        db_,
        sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
        "bind");
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::span<const std::uint8_t> blob) {
    // An empty span may have no data pointer; SQLite would store NULL for it.
    static const std::uint8_t empty = 0;
    // SQLITE_STATIC means SQLite does not copy the bytes: the caller's buffer must stay alive
    // until the statement is reset or rebound.
    checkSqlite(db_,
                sqlite3_bind_blob64(stmt_, index, blob.empty() ? &empty : blob.data(), blob.size(),
                                    SQLITE_STATIC),
                "bind");
    return *this;
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    // The SQL text is copied before the reset so the message can still name it; the reset leaves
    // the statement reusable after the throw.
    const std::string sql = sqlite3_sql(stmt_) != nullptr ? sqlite3_sql(stmt_) : "statement";
    sqlite3_reset(stmt_);
    checkSqlite(db_, rc, sql.c_str());
    return false;
}

void SqliteStatement::reset() {
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps the bound values, so they are cleared as well, which sets every
    // parameter back to NULL.
    sqlite3_clear_bindings(stmt_);
}

bool SqliteStatement::isNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::int64_t SqliteStatement::int64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string SqliteStatement::text(int column) const {
    // Reading the byte count after the text gives the UTF-8 length, so embedded NUL characters are
    // kept.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return p != nullptr
               ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
               : std::string();
}

std::span<const std::uint8_t> SqliteStatement::blob(int column) const {
    const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
    const int n = sqlite3_column_bytes(stmt_, column);
    // A NULL value or a zero-length blob both give an empty span. Otherwise the span points into
    // SQLite's memory and is valid only until the next step or reset.
    if (p == nullptr || n <= 0) {
        return {};
    }
    return {p, static_cast<std::size_t>(n)};
}

}  // namespace objectdb

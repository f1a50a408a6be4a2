#pragma once

#include <cstdint>
#include <span>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace objectdb {

// A failed SQLite call, with its extended result code.
struct SqliteFailure {
    int code = 0;
    std::string message;

    bool meansDamagedFile() const;
};

// Throws SqliteFailure unless rc is SQLITE_OK (or one of the given codes).
void checkSqlite(sqlite3* db, int rc, const char* what);
void execSql(sqlite3* db, const char* sql);

// One prepared statement, reset after each use.
class SqliteStatement {
  public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, const char* sql);
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    SqliteStatement& bind(int index, std::int64_t value);
    SqliteStatement& bindNull(int index);
    SqliteStatement& bind(int index, const std::string& text);
    SqliteStatement& bind(int index, std::span<const std::uint8_t> blob);

    // True while a row is available.
    bool step();
    void reset();

    bool isNull(int column) const;
    std::int64_t int64(int column) const;
    std::string text(int column) const;
    std::span<const std::uint8_t> blob(int column) const;

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace objectdb

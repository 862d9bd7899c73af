#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace updraft {

// A prepared statement; values always go in as bound parameters. It can be kept and reused with
// step() and reset(), or run once with nextRow() and run(), which stop at the first failure and keep
// its reason in error() instead of throwing.
class SqliteStatement {
public:
    SqliteStatement() = default;
    // On failure the statement is not valid(), error() says why and the connection's error message
    // has the same reason. No open database (a null `db`) is a failure too.
    SqliteStatement(sqlite3* db, std::string_view sql);
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    bool valid() const { return stmt_ != nullptr; }

    SqliteStatement& bind(int index, int value);
    SqliteStatement& bind(int index, std::int64_t value);
    SqliteStatement& bind(int index, double value);
    SqliteStatement& bind(int index, const std::string& value);

    // Returns SQLite's result code: SQLITE_ROW, SQLITE_DONE or an error.
    int step();
    // Steps once; true while a result row is available. Does nothing once the statement has failed.
    bool nextRow();
    // Steps to the end; true when the statement ran without error.
    bool run();
    // Makes the statement ready to run again with every parameter back to NULL and no failure kept.
    void reset();

    int columnType(int index) const;
    std::int64_t intColumn(int index) const;
    double doubleColumn(int index) const;
    std::string textColumn(int index) const;

    // True after a failed prepare, bind or step, until reset().
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    SqliteStatement& check(int rc);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    std::string error_;
};

} // namespace updraft

#pragma once

#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace updraft {

// A prepared statement that is kept and reused; values always go in as bound parameters.
class SqliteStatement {
public:
    SqliteStatement() = default;
    // On failure the statement is not valid() and the reason is in the connection's error message.
    SqliteStatement(sqlite3* db, const char* sql);
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    bool valid() const { return stmt_ != nullptr; }

    void bindText(int index, const std::string& value);
    void bindInt(int index, int value);
    void bindDouble(int index, double value);

    // Returns SQLite's result code: SQLITE_ROW, SQLITE_DONE or an error.
    int step();
    // Makes the statement ready to run again with every parameter back to NULL.
    void reset();

    int columnType(int index) const;
    std::int64_t columnInt64(int index) const;
    double columnDouble(int index) const;
    std::string columnText(int index) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace updraft

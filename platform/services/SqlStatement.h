#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace updraft {

// A prepared statement with bound parameters. Failures do not throw: they are kept in error() and
// every later call on the statement does nothing.
class SqlStatement {
public:
    SqlStatement(sqlite3* db, std::string_view sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    SqlStatement& bind(int index, std::int64_t value);
    SqlStatement& bind(int index, const std::string& value);

    // Steps once; true while a result row is available.
    bool nextRow();
    // Steps to the end; true when the statement ran without error.
    bool run();

    std::int64_t intColumn(int column) const;
    std::string textColumn(int column) const;

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    void fail();

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    std::string error_;
};

} // namespace updraft

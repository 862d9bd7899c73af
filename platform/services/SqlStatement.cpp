/*
 * Runs one SQL statement through SQLite: the constructor compiles it, bind fills its parameters,
 * nextRow or run steps it, and the column readers take values from the current row. The first
 * failure is kept in error_ and turns later calls into no-ops, so binds can be chained and checked
 * once.
 */
#include "platform/services/SqlStatement.h"

#include <sqlite3.h>

namespace updraft {

SqlStatement::SqlStatement(sqlite3* db, std::string_view sql) : db_(db) {
    if (db_ == nullptr) {
        error_ = "no database is open";
        return;
    }
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) !=
        SQLITE_OK) {
        fail();
    }
}

SqlStatement::~SqlStatement() {
    sqlite3_finalize(statement_);
}

SqlStatement& SqlStatement::bind(int index, std::int64_t value) {
    if (!failed() && sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) {
        fail();
    }
    return *this;
}

SqlStatement& SqlStatement::bind(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so `value` may go away before the statement
    // runs.
    if (!failed() && sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()),
                                       SQLITE_TRANSIENT) != SQLITE_OK) {
        fail();
    }
    return *this;
}

bool SqlStatement::nextRow() {
    if (failed()) {
        return false;
    }
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc != SQLITE_DONE) {
        fail();
    }
    return false;
}

bool SqlStatement::run() {
    while (nextRow()) {
    }
    return !failed();
}

std::int64_t SqlStatement::intColumn(int column) const {
    return failed() ? 0 : sqlite3_column_int64(statement_, column);
}

std::string SqlStatement::textColumn(int column) const {
    if (failed()) {
        return {};
    }
    // The text is read before its byte count, since reading may convert the value; SQL NULL
    // becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text == nullptr ? std::string() : std::string(text, sqlite3_column_bytes(statement_, column));
}

void SqlStatement::fail() {
    error_ = sqlite3_errmsg(db_);
    // failed() tests for a non-empty message, so an empty one would pass as success.
    if (error_.empty()) {
        error_ = "unknown SQLite error";
    }
}

} // namespace updraft

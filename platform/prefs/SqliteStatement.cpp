/*
 * Owns one SQLite prepared statement, finalizes it when it is replaced or destroyed, and turns
 * failures into a stored text. A failed prepare leaves stmt_ null, which bind(), step() and
 * reset() test before calling SQLite. The column readers make no such test and are meant for use
 * after step() has returned SQLITE_ROW.
 */
#include "platform/prefs/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

namespace updraft {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    if (db_ == nullptr) {
        error_ = "no database is open";
        return;
    }
    const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        // Reads the message from the connection, so it has to come before another call there
        // replaces it.
        check(rc);
    } else if (stmt_ == nullptr) {
        error_ = "the SQL holds no statement";
    }
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), stmt_(std::exchange(other.stmt_, nullptr)),
      error_(std::exchange(other.error_, {})) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    // Without this test a self-move would finalize the statement and then keep the dead pointer.
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = std::exchange(other.db_, nullptr);
        stmt_ = std::exchange(other.stmt_, nullptr);
        error_ = std::exchange(other.error_, {});
    }
    return *this;
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

SqliteStatement& SqliteStatement::bind(int index, int value) {
    return valid() ? check(sqlite3_bind_int(stmt_, index, value)) : *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
    return valid() ? check(sqlite3_bind_int64(stmt_, index, value)) : *this;
}

SqliteStatement& SqliteStatement::bind(int index, double value) {
    return valid() ? check(sqlite3_bind_double(stmt_, index, value)) : *this;
}

SqliteStatement& SqliteStatement::bind(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may be gone by the time
    // of step().
    return valid() ? check(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                                             SQLITE_TRANSIENT))
                   : *this;
}

int SqliteStatement::step() {
    if (!valid()) {
        return SQLITE_MISUSE;
    }
    const int rc = sqlite3_step(stmt_);
    // SQLITE_ROW and SQLITE_DONE are not SQLITE_OK, so check() would record them as errors.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        check(rc);
    }
    return rc;
}

bool SqliteStatement::nextRow() {
    return valid() && !failed() && step() == SQLITE_ROW;
}

bool SqliteStatement::run() {
    // Rows are read and dropped; the loop ends at the last row or at a failure, which the return
    // tells apart.
    while (nextRow()) {
    }
    return valid() && !failed();
}

void SqliteStatement::reset() {
    if (!valid()) {
        return;
    }
    // Its result is ignored because it only repeats the error of the last step().
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    error_.clear();
}

int SqliteStatement::columnType(int index) const {
    return sqlite3_column_type(stmt_, index);
}

std::int64_t SqliteStatement::intColumn(int index) const {
    return sqlite3_column_int64(stmt_, index);
}

double SqliteStatement::doubleColumn(int index) const {
    return sqlite3_column_double(stmt_, index);
}

std::string SqliteStatement::textColumn(int index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    // The length is asked for after the text, since fetching the text may convert the value. Using
    // it keeps zero bytes inside the text, and a NULL gives an empty string.
    return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index)))
                           : std::string();
}

// Only the first failure is kept: it is the cause, and later calls on the statement only echo it.
SqliteStatement& SqliteStatement::check(int rc) {
    if (rc != SQLITE_OK && !failed()) {
        error_ = db_ != nullptr ? sqlite3_errmsg(db_) : "";
        if (error_.empty()) {
            error_ = "unknown SQLite error";
        }
    }
    return *this;
}

} // namespace updraft

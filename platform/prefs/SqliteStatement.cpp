#include "platform/prefs/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

namespace updraft {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

void SqliteStatement::bindText(int index, const std::string& value) {
    sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::bindInt(int index, int value) {
    sqlite3_bind_int(stmt_, index, value);
}

void SqliteStatement::bindDouble(int index, double value) {
    sqlite3_bind_double(stmt_, index, value);
}

int SqliteStatement::step() {
    return sqlite3_step(stmt_);
}

void SqliteStatement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::columnType(int index) const {
    return sqlite3_column_type(stmt_, index);
}

std::int64_t SqliteStatement::columnInt64(int index) const {
    return sqlite3_column_int64(stmt_, index);
}

double SqliteStatement::columnDouble(int index) const {
    return sqlite3_column_double(stmt_, index);
}

std::string SqliteStatement::columnText(int index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index)))
                           : std::string();
}

} // namespace updraft

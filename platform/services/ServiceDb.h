#pragma once

#include "platform/prefs/SqliteStatement.h"

#include <string>
#include <string_view>

struct sqlite3;

namespace updraft {

// The SQLite file a local service keeps its data in. A file that cannot be opened, is read-only or is
// corrupt is reported on stderr, moved aside (never deleted) and replaced by a fresh one; if not even
// that works the data live in memory for this run. Either way the game goes on.
class ServiceDb {
public:
    static constexpr std::string_view kInMemory = ":memory:";

    // `schema` is fixed SQL of the service (CREATE ... IF NOT EXISTS), never built from outside input.
    ServiceDb(std::string path, std::string_view schema);
    ~ServiceDb();
    ServiceDb(const ServiceDb&) = delete;
    ServiceDb& operator=(const ServiceDb&) = delete;

    SqliteStatement prepare(std::string_view sql) const { return SqliteStatement(db_, sql); }
    // Runs a write; a failure is reported on stderr with the file and `what` was being saved.
    bool write(SqliteStatement& statement, std::string_view what) const;
    // Reports a failed read the same way.
    void reportRead(const SqliteStatement& statement, std::string_view what) const;

    const std::string& path() const { return path_; }
    // False when the data only live in memory although a file was asked for.
    bool persistent() const { return persistent_; }

private:
    bool open(const std::string& path, std::string_view schema, std::string& error);
    bool check(std::string& error);
    void close();
    std::string moveAside() const;

    sqlite3* db_ = nullptr;
    std::string path_;
    bool persistent_ = true;
};

} // namespace updraft

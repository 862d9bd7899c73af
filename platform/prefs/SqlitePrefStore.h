#pragma once

#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/SqliteStatement.h"

#include <map>
#include <memory>
#include <string>

struct sqlite3;

namespace updraft {

// Saved progress in one SQLite file. Every write is committed at once (WAL, synchronous=FULL), so a
// value survives the app being killed right after it was set. Reads come from a cache loaded at open.
class SqlitePrefStore : public PrefStore {
public:
    // Never fails: a damaged file is moved aside and a fresh one started; if the path cannot be used
    // at all, the store keeps its values in memory for the session. Both cases are reported on stderr.
    static std::unique_ptr<SqlitePrefStore> open(const std::string& path);
    // progress.db in the user's data folder, which is created when missing.
    static std::string defaultPath();

    ~SqlitePrefStore() override;

    int getInt(const std::string& key, int defaultValue = 0) override;
    void setInt(const std::string& key, int value) override;
    float getFloat(const std::string& key, float defaultValue = 0.0f) override;
    void setFloat(const std::string& key, float value) override;
    bool hasKey(const std::string& key) override;
    void deleteAll() override;

    // False when the file could not be used and values only live until the process ends.
    bool persistent() const { return db_ != nullptr; }

private:
    enum class Outcome { ready, damaged, unavailable };
    struct OpenResult {
        Outcome outcome;
        std::string reason;
    };

    explicit SqlitePrefStore(std::string path);

    OpenResult connect();
    OpenResult replaceDamagedFile(const std::string& reason);
    void disconnect();
    OpenResult openConnection();
    OpenResult checkIntegrity();
    OpenResult checkSchema();
    OpenResult createSchema();
    OpenResult configureJournal();
    OpenResult prepareStatements();
    OpenResult loadValues();
    void loadRow(const SqliteStatement& row);
    OpenResult queryText(const char* sql, std::string& value);
    OpenResult failure() const;

    void save(const std::string& key, PrefValue value);
    void saveUnsaved();
    void saveBeforeClosing();
    bool writeRow(const std::string& key, PrefValue value);
    bool commit(SqliteStatement& statement);
    bool fileMoved() const;
    void reportWriteFailure(const std::string& error);

    std::string path_;
    MemoryPrefStore cache_;
    sqlite3* db_ = nullptr;
    SqliteStatement upsert_;
    SqliteStatement clear_;
    // Writes that failed (disk full, file gone); they are tried again before the next write.
    std::map<std::string, PrefValue> unsaved_;
    bool clearUnsaved_ = false;
    bool writeFailing_ = false;
};

} // namespace updraft

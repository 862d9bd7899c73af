#pragma once

#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/SqliteStatement.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>

struct sqlite3;

namespace updraft {

// Saved progress in one SQLite file. Every write is committed at once (WAL, synchronous=FULL), so a
// value survives the app being killed right after it was set. Reads come from a cache loaded at open.
// A file another process holds locked is read without writing; the changes wait in memory and are
// written, in one transaction, once the lock goes. No write waits on a lock for more than a few ms.
class SqlitePrefStore : public PrefStore {
public:
    // Never fails: a damaged file is moved aside and a fresh one started; a locked file or one in a
    // read-only folder is read without writing; if the path cannot be used at all, the store keeps its
    // values in memory for the session. Every case is reported on stderr.
    // The caller chooses the file: the app puts it in the user's data folder, the runner and the tests
    // wherever they are told.
    static std::unique_ptr<SqlitePrefStore> open(const std::string& path);

    ~SqlitePrefStore() override;

    int getInt(const std::string& key, int defaultValue = 0) override;
    void setInt(const std::string& key, int value) override;
    float getFloat(const std::string& key, float defaultValue = 0.0f) override;
    void setFloat(const std::string& key, float value) override;
    bool hasKey(const std::string& key) override;
    void deleteAll() override;
    // Writes the changes a lock held back, at most once per retry interval so a long lock costs little.
    void retrySaving() override;

    // False while changes cannot reach the file (the file is locked, read-only or unusable).
    bool persistent() const { return mode_ == Mode::writing && !writeFailing_; }
    // True while a lock held by another process keeps changes in memory.
    bool waitingForLock() const { return mode_ == Mode::waiting; }

private:
    enum class Outcome { ready, damaged, busy, unavailable };
    // writing: the file takes changes; waiting: it is locked, changes wait; readOnly: values shown,
    // nothing saved; memory: no file at all.
    enum class Mode { writing, waiting, readOnly, memory };
    struct OpenResult {
        Outcome outcome;
        std::string reason;
    };

    explicit SqlitePrefStore(std::string path);

    OpenResult connect();
    OpenResult connectForWriting();
    void finishConnecting();
    bool openWithoutWriting(const OpenResult& why);
    OpenResult readThroughUri(const std::string& options);
    void reconnect();
    void stopSaving(const std::string& reason);
    OpenResult replaceDamagedFile(const std::string& reason);
    void disconnect();
    OpenResult openConnection();
    OpenResult checkIntegrity();
    OpenResult checkSchema();
    OpenResult createSchema();
    OpenResult configureJournal();
    OpenResult prepareStatements();
    OpenResult checkWritable();
    OpenResult loadValues();
    void loadRow(const SqliteStatement& row);
    OpenResult queryText(const char* sql, std::string& value);
    OpenResult failure() const;

    void save(const std::string& key, PrefValue value);
    void saveUnsaved();
    void saveBeforeClosing();
    struct WriteResult {
        std::string error;
        int code;
    };
    WriteResult writeUnsaved();
    bool writeRow(const std::string& key, PrefValue value);
    bool run(SqliteStatement& statement);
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
    Mode mode_ = Mode::writing;
    // Long enough at start for another copy's commit to end; a few ms once frames run.
    int busyTimeoutMs_;
    // A lock met while writing: nothing is tried again before this time.
    std::chrono::steady_clock::time_point nextTry_{};
    // When retrySaving() may try next, so a failing file is not hit every frame.
    std::chrono::steady_clock::time_point nextRetry_{};
};

} // namespace updraft

/*
 * Checks the SQLite store while its file cannot be written, because another connection holds a
 * lock or because the folder refuses the files that write-ahead logging needs. Each test saves
 * known progress, sets up the obstacle and then opens the store under test, which must take
 * changes without saving them and report on stderr. The file is also read through a separate
 * connection, so what the store says and what is on disk are compared independently. Once a lock
 * goes, a retry must write the kept changes.
 */
#include "platform/prefs/SqlitePrefStore.h"
#include "prefs/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace updraft {
namespace {

namespace fs = std::filesystem;

// Longer than the store waits between two tries.
constexpr auto afterRetryInterval = std::chrono::milliseconds(300);

int lineCount(const std::string& text) {
    // Counts line ends, so a message written as one line counts once.
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

void makeStoreWithProgress(const std::string& path) {
    // Leaving the function closes the store, so its connection is off the file before a test locks
    // it or blocks the folder.
    auto store = SqlitePrefStore::open(path);
    store->setInt("Diamonds", 120);
    store->setFloat("Highscore", 42.5f);
}

// The value in the file itself, read past the store under test; -1 when it is not there.
int intOnDisk(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT ivalue FROM prefs WHERE key = ?1", -1, &query, nullptr);
        sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(query) == SQLITE_ROW) {
            value = sqlite3_column_int(query, 0);
        }
        sqlite3_finalize(query);
    }
    // Reached after a failed open as well, since SQLite may hand back a handle that still has to
    // be closed; closing null does nothing.
    sqlite3_close(db);
    return value;
}

// A second connection, as another program would hold one, that keeps its lock until release().
class LockHolder {
public:
    // The sql must leave its transaction open, because the open transaction is what holds the
    // lock.
    LockHolder(const std::string& path, const char* sql) {
        sqlite3_open(path.c_str(), &db_);
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    ~LockHolder() { release(); }

    void release() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        // Cleared because the destructor calls release() again and must not close the same
        // connection twice.
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

struct LockCase {
    const char* name;
    const char* sql;
};

class SqlitePrefStoreLockTest : public testing::TestWithParam<LockCase> {};

// A write lock still lets the file be read; an exclusive lock keeps even readers out.
TEST_P(SqlitePrefStoreLockTest, ShowsSavedValuesKeepsChangesAndWritesThemOnceTheLockGoes) {
    ScratchFolder folder;
    const std::string path = folder.file("progress.db");
    makeStoreWithProgress(path);
    LockHolder lock(path, GetParam().sql);

    // Started before the opening, so that a message from open() is counted with those from the
    // changes and retries.
    testing::internal::CaptureStderr();
    auto store = SqlitePrefStore::open(path);
    EXPECT_EQ(store->getInt("Diamonds"), 120);
    EXPECT_EQ(store->getFloat("Highscore"), 42.5f);
    for (int i = 0; i < 20; ++i) {
        // The last pass stores 121 + 19 = 140, the value expected in memory now and on disk after
        // the lock.
        store->setInt("Diamonds", 121 + i);
        store->retrySaving();
    }
    // The retries in the loop come in quick succession; waiting out the interval lets this one try
    // the file again, and even then no second message may appear.
    std::this_thread::sleep_for(afterRetryInterval);
    store->retrySaving();
    const std::string whileLocked = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(whileLocked), 1) << whileLocked;
    EXPECT_TRUE(contains(whileLocked, "locked")) << whileLocked;
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->getInt("Diamonds"), 140);

    lock.release();
    // Releasing the lock saves nothing by itself: the file keeps 120 until the store tries again.
    EXPECT_EQ(intOnDisk(path, "Diamonds"), 120);
    std::this_thread::sleep_for(afterRetryInterval);
    testing::internal::CaptureStderr();
    store->retrySaving();
    // The text is dropped; capturing only keeps it out of the test output.
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(intOnDisk(path, "Diamonds"), 140);
    // With the store persistent again, a change reaches the file without another retrySaving.
    store->setInt("Level", 4);
    EXPECT_EQ(intOnDisk(path, "Level"), 4);
}

// In write-ahead mode BEGIN EXCLUSIVE alone would still let others read. The second case therefore
// also asks for exclusive locking mode, and its SELECT makes the connection read the database.
INSTANTIATE_TEST_SUITE_P(Locks, SqlitePrefStoreLockTest,
                         testing::Values(LockCase{"WriteLock", "BEGIN IMMEDIATE"},
                                         LockCase{"ExclusiveLock",
                                                  "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                                                  "SELECT count(*) FROM prefs"}),
                         [](const testing::TestParamInfo<LockCase>& info) { return info.param.name; });

TEST(SqlitePrefStoreLockTest, ChangesStillLockedAtCloseAreReportedLost) {
    ScratchFolder folder;
    const std::string path = folder.file("progress.db");
    makeStoreWithProgress(path);
    LockHolder lock(path, "BEGIN IMMEDIATE");

    testing::internal::CaptureStderr();
    auto store = SqlitePrefStore::open(path);
    store->setInt("Diamonds", 7);
    // Closing ends the last chance to save, so the kept 7 must be reported here while the file
    // stays at 120.
    store.reset();
    EXPECT_TRUE(contains(testing::internal::GetCapturedStderr(), "are lost"));
    lock.release();
    EXPECT_EQ(intOnDisk(path, "Diamonds"), 120);
}

struct UnwritableCase {
    const char* name;
    // Makes the store's folder refuse what WAL needs; false when this process cannot be refused.
    bool (*refuse)(const std::string& folder, const std::string& path);
};

// Root may write anywhere, so a read-only folder refuses nothing to it.
bool makeFolderReadOnly(const std::string& folder, const std::string&) {
    // Mode 0555 takes away the right to create files in the folder, so the -wal and -shm files
    // cannot be made, though the database file's own mode is unchanged.
    return geteuid() != 0 && chmod(folder.c_str(), 0555) == 0;
}

// A folder where the -shm file cannot be made, whoever runs the test.
bool blockSharedMemoryFile(const std::string&, const std::string& path) {
    // A directory under that name blocks the file even for root. The name is free because the
    // earlier store was closed, and SQLite removes its -shm file at a clean close.
    return fs::create_directory(path + "-shm");
}

class SqlitePrefStoreUnwritableTest : public testing::TestWithParam<UnwritableCase> {};

TEST_P(SqlitePrefStoreUnwritableTest, ShowsTheSavedValuesKeepsChangesInMemoryAndSaysNothingWillBeSaved) {
    ScratchFolder folder;
    const std::string path = folder.file("progress.db");
    makeStoreWithProgress(path);
    if (!GetParam().refuse(folder.path(), path)) {
        GTEST_SKIP() << "this process can write to a read-only folder";
    }

    testing::internal::CaptureStderr();
    auto store = SqlitePrefStore::open(path);
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->getInt("Diamonds"), 120);
    EXPECT_EQ(store->getFloat("Highscore"), 42.5f);
    store->setInt("Diamonds", 5);
    store->retrySaving();
    EXPECT_EQ(store->getInt("Diamonds"), 5);
    store.reset();
    const std::string messages = testing::internal::GetCapturedStderr();
    // Write permission has to come back, or ScratchFolder could not remove the files in the
    // folder.
    chmod(folder.path().c_str(), 0755);
    EXPECT_TRUE(contains(messages, "nothing will be saved")) << messages;
    // One line covers opening, changing, retrying and closing: having said that nothing will be
    // saved, the store does not report the loss again at close.
    EXPECT_EQ(lineCount(messages), 1) << messages;
    EXPECT_EQ(intOnDisk(path, "Diamonds"), 120);
}

INSTANTIATE_TEST_SUITE_P(Folders, SqlitePrefStoreUnwritableTest,
                         testing::Values(UnwritableCase{"ReadOnlyFolder", makeFolderReadOnly},
                                         UnwritableCase{"SharedMemoryFileCannotBeMade",
                                                        blockSharedMemoryFile}),
                         [](const testing::TestParamInfo<UnwritableCase>& info) { return info.param.name; });

} // namespace
} // namespace updraft

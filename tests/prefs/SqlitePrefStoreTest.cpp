/*
 * Puts the SQLite store through real files and real failures: damaged or foreign databases,
 * unreadable rows, unusable paths, a killed process, files deleted under it and a full disk. A
 * test typically prepares the file, opens the store with stderr captured, and compares messages,
 * values and folder contents. Damage must move the file aside and start a fresh store, while a
 * path or write that fails must leave the values in memory. The kill and disk-full tests fork a
 * child, so that neither the signal nor the size limit touches the test process.
 */
#include "platform/prefs/SqlitePrefStore.h"
#include "prefs/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace updraft {
namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // A file that cannot be opened gives an empty string rather than an error.
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string garbage(std::size_t size) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Several pages of rows, so that damage can hit a data page and leave the header readable.
void makeValidStore(const std::string& path) {
    auto store = SqlitePrefStore::open(path);
    for (int i = 0; i < 400; ++i) {
        store->setInt("Key" + std::to_string(i), i);
    }
}

void makeGarbageFile(const std::string& path) {
    writeFile(path, garbage(5000));
}

void makeTruncatedFile(const std::string& path) {
    makeValidStore(path);
    // The first page survives and still states the full number of pages, half of which are gone.
    fs::resize_file(path, fs::file_size(path) / 2);
}

void makeFileWithGarbagePage(const std::string& path) {
    makeValidStore(path);
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    // Overwrites the second page, at SQLite's default page size of 4096. The first page, with the
    // header and the schema, stays readable, so the file opens and the damage is left for the
    // integrity check.
    file.seekp(4096);
    const std::string page = garbage(4096);
    file.write(page.data(), static_cast<std::streamsize>(page.size()));
}

// Well-formed pages and our exact schema, but a NULL where the schema says NOT NULL: only the integrity
// check can tell.
void makeFileFailingQuickCheck(const std::string& path) {
    // The order matters: the NULL has to go in while the column still allows it. Only then is the
    // stored schema text rewritten to claim NOT NULL, which SQLite does not check against rows
    // already there.
    runSql(path,
           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER, ivalue INTEGER, fvalue REAL);"
           "INSERT INTO prefs VALUES('Coins', NULL, 1, NULL);"
           "PRAGMA writable_schema = ON;"
           "UPDATE sqlite_schema SET sql = 'CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
           "type INTEGER NOT NULL, ivalue INTEGER, fvalue REAL)' WHERE name = 'prefs';"
           "PRAGMA user_version = 1;");
}

void makeFileOfAnotherProgram(const std::string& path) {
    // A sound database, but without a prefs table.
    runSql(path,
           "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes(body) VALUES('x');");
}

void makeFileOfAnotherSchemaVersion(const std::string& path) {
    makeValidStore(path);
    // The rest of the file is the store's own work, so the version number is the one thing that
    // can get it refused.
    runSql(path, "PRAGMA user_version = 7;");
}

void makeFileWithAnotherTableLayout(const std::string& path) {
    // The table name and the version both match; the columns differ, so a check of name and
    // version alone would accept this file.
    runSql(path, "CREATE TABLE prefs(key TEXT, value); INSERT INTO prefs VALUES('Coins', 3);"
                 "PRAGMA user_version = 1;");
}

// "progress.db.corrupt-" followed by a UTC stamp such as 20250131T235959Z.
bool isMovedName(const std::string& name) {
    const std::string prefix = "progress.db.corrupt-";
    // Capping the position at the name's length keeps substr from throwing on a name shorter than
    // the prefix; such a name then fails the prefix test below.
    const std::string stamp = name.substr(std::min(name.size(), prefix.size()));
    // rfind from position 0 matches only at the start. The stamp is eight date digits, T at index
    // 8, six time digits and Z at index 15, 16 characters in all.
    if (name.rfind(prefix, 0) != 0 || stamp.size() != 16 || stamp[8] != 'T' || stamp[15] != 'Z') {
        return false;
    }
    return std::all_of(stamp.begin(), stamp.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || c == 'T' || c == 'Z';
    });
}

struct DamageCase {
    const char* name;
    void (*make)(const std::string& path);
    const char* reason; // part of the message that says why the file was moved
};

class SqlitePrefStoreDamageTest : public testing::TestWithParam<DamageCase> {};

TEST_P(SqlitePrefStoreDamageTest, FileIsMovedAsideWithItsCompanionsAndAFreshStoreStarts) {
    ScratchFolder folder;
    const std::string path = folder.file("progress.db");
    GetParam().make(path);
    // Written after make() has closed its connections: SQLite would otherwise take these files for
    // its own and read or remove them.
    writeFile(path + "-wal", "stale wal bytes");
    writeFile(path + "-shm", "stale shm bytes");
    // Taken before the opening, which moves the file away from this path.
    const std::string damagedBytes = readFile(path);

    testing::internal::CaptureStderr();
    auto store = SqlitePrefStore::open(path);
    const std::string messages = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(store->persistent()) << messages;
    EXPECT_TRUE(contains(messages, "'" + path + "' is damaged")) << messages;
    EXPECT_TRUE(contains(messages, GetParam().reason)) << messages;
    // Key1 would come from a file built by makeValidStore and Coins from a hand-made table;
    // neither may be carried into the fresh store.
    EXPECT_FALSE(store->hasKey("Key1"));
    EXPECT_FALSE(store->hasKey("Coins"));
    store->setInt("Coins", 12);
    // A clean close removes the new database's own -wal and -shm files, which would otherwise add
    // to the four entries counted below.
    store.reset();

    const std::vector<std::string> entries = folder.entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0], "progress.db");
    // The indexes rely on the sorted listing: the plain name comes before its longer forms, and
    // -shm before -wal.
    const std::string& moved = entries[1];
    EXPECT_TRUE(isMovedName(moved)) << moved;
    EXPECT_TRUE(contains(messages, folder.file(moved))) << messages;
    EXPECT_EQ(entries[2], moved + "-shm");
    EXPECT_EQ(entries[3], moved + "-wal");
    EXPECT_EQ(readFile(folder.file(moved)), damagedBytes);
    // Unchanged bytes show that the old log was moved away before SQLite could replay or reset it.
    EXPECT_EQ(readFile(folder.file(moved + "-wal")), "stale wal bytes");

    EXPECT_EQ(SqlitePrefStore::open(path)->getInt("Coins"), 12);
}

// The reason ties each file to the check that must catch it, so a file refused for some other
// cause still fails. Two cases share a reason because both hold tables other than the store's.
INSTANTIATE_TEST_SUITE_P(
    Damage, SqlitePrefStoreDamageTest,
    testing::Values(DamageCase{"GarbageBytes", makeGarbageFile, "not a database"},
                    DamageCase{"Truncated", makeTruncatedFile, "malformed"},
                    DamageCase{"GarbagePage", makeFileWithGarbagePage, "integrity check"},
                    DamageCase{"QuickCheckNotOk", makeFileFailingQuickCheck, "NULL value in prefs.type"},
                    DamageCase{"AnotherProgram", makeFileOfAnotherProgram, "schema is not ours"},
                    DamageCase{"AnotherSchemaVersion", makeFileOfAnotherSchemaVersion, "schema version 7"},
                    DamageCase{"AnotherTableLayout", makeFileWithAnotherTableLayout, "schema is not ours"}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST(SqlitePrefStoreTest, DamageWithinTheSameSecondDoesNotOverwriteTheFirstMovedFile) {
    ScratchFolder folder;
    const std::string path = folder.file("progress.db");
    testing::internal::CaptureStderr();
    for (int i = 0; i < 2; ++i) {
        // Replaces the fresh store left by the pass before. The number goes in front because
        // garbage() gives the same bytes both times, and without it the two moved files could not
        // be told apart.
        writeFile(path, "not a database " + std::to_string(i) + garbage(200));
        SqlitePrefStore::open(path).reset();
    }
    testing::internal::GetCapturedStderr();
    std::vector<std::string> moved;
    for (const std::string& name : folder.entries()) {
        // The companions carry the moved name too, so they are left out and only the databases are
        // compared.
        if (contains(name, ".corrupt-") && !contains(name, "-wal") && !contains(name, "-shm")) {
            // The words and their blanks take 15 characters, so 16 just include the number.
            moved.push_back(readFile(folder.file(name)).substr(0, 16));
        }
    }
    // Makes the comparison independent of the names that the two moved files were given.
    std::sort(moved.begin(), moved.end());
    EXPECT_EQ(moved, (std::vector<std::string>{"not a database 0", "not a database 1"}));
}

TEST(SqlitePrefStoreTest, RowsOfAnUnknownShapeAreSkippedAndTheRestIsKept) {
    ScratchFolder folder;
    const std::string path = folder.file("progress.db");
    // The temporary store closes at the end of this statement, before runSql opens the file.
    SqlitePrefStore::open(path)->setInt("Coins", 30);
    // Each row passes the table's constraints but not the store's reading: 5 is not a known type,
    // 10000000000 is above the int maximum of 2147483647, and the last row is marked as a float
    // but holds text, which SQLite keeps in a REAL column.
    runSql(path, "INSERT INTO prefs VALUES('Weird', 5, 1, NULL);"
                 "INSERT INTO prefs VALUES('TooBig', 0, 10000000000, NULL);"
                 "INSERT INTO prefs VALUES('Text', 1, NULL, 'abc');");

    testing::internal::CaptureStderr();
    auto store = SqlitePrefStore::open(path);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->getInt("Coins"), 30);
    for (const char* key : {"Weird", "TooBig", "Text"}) {
        EXPECT_FALSE(store->hasKey(key)) << key;
        EXPECT_TRUE(contains(messages, std::string("'") + key + "'")) << messages;
    }
    // The store is still open, so the three are the database, its -wal and its -shm; a file moved
    // aside would be a fourth.
    EXPECT_EQ(folder.entries().size(), 3u) << "nothing is moved aside";
}

struct UnusablePath {
    const char* name;
    const char* file; // inside the scratch folder
    bool isFolder;
};

class SqlitePrefStoreUnusablePathTest : public testing::TestWithParam<UnusablePath> {};

TEST_P(SqlitePrefStoreUnusablePathTest, KeepsValuesInMemoryAndTouchesNothing) {
    ScratchFolder folder;
    const std::string path = folder.file(GetParam().file);
    if (GetParam().isFolder) {
        fs::create_directory(path);
    }
    // Compared again after closing, so a folder created on the way or a file left behind would
    // show.
    const std::vector<std::string> before = folder.entries();

    testing::internal::CaptureStderr();
    auto store = SqlitePrefStore::open(path);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store->persistent());
    EXPECT_TRUE(contains(messages, "cannot use '" + path + "'")) << messages;
    store->setInt("Coins", 8);
    store->setFloat("Highscore", 1.5f);
    EXPECT_EQ(store->getInt("Coins"), 8);
    EXPECT_EQ(store->getFloat("Highscore"), 1.5f);
    store.reset();
    EXPECT_EQ(folder.entries(), before);
}

INSTANTIATE_TEST_SUITE_P(Paths, SqlitePrefStoreUnusablePathTest,
                         testing::Values(UnusablePath{"MissingFolder", "missing/progress.db", false},
                                         UnusablePath{"PathIsAFolder", "progress.db", true}),
                         [](const testing::TestParamInfo<UnusablePath>& info) { return info.param.name; });

TEST(SqlitePrefStoreTest, RelativePathThatLooksLikeAUriIsAPlainFileName) {
    ScratchFolder folder;
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path());
    // Read as a URI this would name an in-memory database, and the 2 would be gone at the second
    // opening. As a plain name it makes a file called exactly this.
    const std::string name = "file:progress.db?mode=memory";
    SqlitePrefStore::open(name)->setInt("Coins", 2);
    EXPECT_EQ(SqlitePrefStore::open(name)->getInt("Coins"), 2);
    // The current folder belongs to the whole process, so it is put back before the scratch folder
    // is removed.
    fs::current_path(previous);
    EXPECT_TRUE(fs::is_regular_file(folder.file(name)));
}

// Child side of the kill test: it must not return into GoogleTest, so every outcome ends in _exit.
[[noreturn]] void writeSeriesThenWait(const std::string& path, int markerFd) {
    // This store is never closed, since neither _exit nor SIGKILL runs its destructor; what the
    // parent finds must have been committed by the calls themselves.
    auto store = SqlitePrefStore::open(path);
    store->setInt("Gone", 1);
    store->deleteAll();
    // The same key as int and then as float: the later type has to replace the earlier one on disk
    // too.
    store->setInt("Switch", 5);
    store->setFloat("Switch", 2.5f);
    for (int i = 0; i < 100; ++i) {
        store->setInt("Int" + std::to_string(i), i * 37 - 1000);
        // Multiples of 0.25 are exact in a float, so the parent can compare them for equality.
        store->setFloat("Float" + std::to_string(i), static_cast<float>(i) * 0.25f);
    }
    // The byte goes out after the last change has returned, so the parent cannot kill the child
    // halfway through the series.
    if (!store->persistent() || write(markerFd, "c", 1) != 1) {
        _exit(1);
    }
    // pause() returns after a handled signal, so the loop keeps the child waiting for the kill.
    for (;;) {
        pause();
    }
}

TEST(SqlitePrefStoreTest, EveryCommittedValueSurvivesAKilledProcess) {
    ScratchFolder folder;
    const std::string path = folder.file("progress.db");
    int marker[2];
    ASSERT_EQ(pipe(marker), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(marker[0]);
        writeSeriesThenWait(path, marker[1]);
    }
    // The parent has to drop its own write end. Otherwise, if the child exited without sending the
    // byte, the read below would wait for good instead of seeing the end of the pipe.
    close(marker[1]);
    char byte = 0;
    const ssize_t got = read(marker[0], &byte, 1);
    // Killed and reaped before the assertions, since a failing ASSERT leaves the test and would
    // abandon a waiting child.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(marker[0]);
    ASSERT_EQ(got, 1) << "the child did not finish its writes";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Byte 18 of the header is the file format's write version: 2 means write-ahead log.
    EXPECT_EQ(readFile(path).substr(18, 1), "\x02");

    testing::internal::CaptureStderr();
    auto store = SqlitePrefStore::open(path);
    // A log left by the killed process is ordinary recovery for SQLite, so the store must not
    // report damage.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(store->hasKey("Gone"));
    EXPECT_EQ(store->getFloat("Switch"), 2.5f);
    EXPECT_EQ(store->getInt("Switch", -1), -1);
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        // The defaults lie outside the written values: no i gives 37 * i - 1000 = 1, and the
        // floats are not negative. A missing key therefore cannot pass.
        EXPECT_EQ(store->getInt("Int" + std::to_string(i), 1), i * 37 - 1000);
        EXPECT_EQ(store->getFloat("Float" + std::to_string(i), -1.0f), static_cast<float>(i) * 0.25f);
    }
}

TEST(SqlitePrefStoreTest, FileDeletedWhileRunningKeepsValuesInMemoryAndSaysSoOnce) {
    ScratchFolder folder;
    const std::string path = folder.file("progress.db");
    auto store = SqlitePrefStore::open(path);
    store->setInt("Coins", 1);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        // On Unix the open connection keeps its hold on the removed files, so a write could seem
        // to work and still reach no file at this path.
        fs::remove(path + suffix);
    }

    testing::internal::CaptureStderr();
    store->setInt("Coins", 2);
    store->setFloat("Highscore", 3.5f);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(contains(messages, "could not save to '" + path + "'")) << messages;
    // The first and the last match are the same one, so two failed changes give one message; the
    // line above has ruled out none at all.
    EXPECT_EQ(messages.find("could not save"), messages.rfind("could not save")) << messages;
    EXPECT_EQ(store->getInt("Coins"), 2);
    EXPECT_EQ(store->getFloat("Highscore"), 3.5f);

    testing::internal::CaptureStderr();
    store.reset();
    EXPECT_TRUE(contains(testing::internal::GetCapturedStderr(), "are lost"));
}

std::uintmax_t sizeOf(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    // On an error file_size returns the largest possible value, which would win the std::max below
    // and lift the limit; a missing file counts as 0 instead.
    return error ? 0 : size;
}

// Child side of the disk-full test: a file size limit makes every write that grows the files fail,
// as a full disk would; lifting it lets the kept changes reach the file.
int writeAgainstAFullDisk(const std::string& path) {
    auto store = SqlitePrefStore::open(path);
    // Saved before the limit is set, so the log already has a size when the limit is worked out.
    store->setInt("Before", 1);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write fails with an error that the store can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t normal = limit.rlim_cur;
    // The limit applies to each file by itself, so the larger size is taken: bytes already there
    // can be rewritten, but neither file can grow past it. Only the soft limit is lowered, which
    // lets the process raise it again.
    limit.rlim_cur = std::max(sizeOf(path), sizeOf(path + "-wal"));
    setrlimit(RLIMIT_FSIZE, &limit);
    for (int i = 0; i < 20; ++i) {
        store->setInt("During" + std::to_string(i), i);
    }
    for (int i = 0; i < 20; ++i) {
        if (store->getInt("During" + std::to_string(i), -1) != i) {
            // The codes tell the parent what went wrong: 2 for a value not kept in memory, 3 for a
            // store still not saving at the end.
            return 2;
        }
    }
    limit.rlim_cur = normal;
    setrlimit(RLIMIT_FSIZE, &limit);
    // This single change must carry the twenty kept ones to the file with it.
    store->setFloat("After", 0.5f);
    return store->persistent() ? 0 : 3;
}

TEST(SqlitePrefStoreTest, FullDiskKeepsChangesInMemoryAndSavesThemWhenWritingWorksAgain) {
    ScratchFolder folder;
    const std::string path = folder.file("progress.db");
    int messages[2];
    ASSERT_EQ(pipe(messages), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(messages[0]);
        // Redirects the descriptor itself, so whatever the store writes to stderr reaches the
        // parent through the pipe.
        dup2(messages[1], STDERR_FILENO);
        // _exit skips the destructors of this copy of the test; ScratchFolder's would delete the
        // folder the parent still needs.
        _exit(writeAgainstAFullDisk(path));
    }
    // With this end closed and the child gone there is no writer left, so the read loop gets 0 and
    // ends.
    close(messages[1]);
    int status = 0;
    waitpid(child, &status, 0);
    std::string text;
    char buffer[4096];
    for (ssize_t got = 0; (got = read(messages[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(messages[0]);
    ASSERT_TRUE(WIFEXITED(status)) << text;
    ASSERT_EQ(WEXITSTATUS(status), 0) << text;
    EXPECT_TRUE(contains(text, "could not save to '" + path + "'")) << text;
    EXPECT_TRUE(contains(text, "works again")) << text;

    auto store = SqlitePrefStore::open(path);
    EXPECT_EQ(store->getInt("Before"), 1);
    for (int i = 0; i < 20; ++i) {
        // Read by a new store in the parent, so these values come from the file and not from the
        // child's memory.
        EXPECT_EQ(store->getInt("During" + std::to_string(i), -1), i) << i;
    }
    EXPECT_EQ(store->getFloat("After"), 0.5f);
}

} // namespace
} // namespace updraft

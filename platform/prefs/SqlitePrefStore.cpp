/*
 * Serves reads from an in-memory cache and sends changes to a SQLite file through a queue,
 * unsaved_. Opening runs a chain of checks, loads the rows into the cache, and falls back from a
 * damaged file to a fresh one, then to reading without writing, and at last to memory. A change
 * goes into the cache first, then into the queue, and stays queued when its transaction fails.
 * mode_ decides whether changes are written, kept waiting or dropped; retrySaving() and the
 * destructor give waiting ones another chance.
 */
#include "platform/prefs/SqlitePrefStore.h"

#include "platform/prefs/CorruptFileMover.h"

#include <sqlite3.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>
#include <system_error>
#include <utility>

namespace updraft {

namespace {

namespace fs = std::filesystem;

constexpr const char* schemaVersion = "1";
// SQLite keeps the text of this statement and checkSchema() compares it whole, so even a changed
// space here makes existing files count as damaged and be moved aside.
constexpr const char* tableSql = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                                 "ivalue INTEGER, fvalue REAL)";
// These numbers are stored in the type column; other values would misread the rows already on
// disk.
constexpr int intType = 0;
constexpr int floatType = 1;
// At start a second copy of the game may be committing, which takes far less than this; during play a
// write never waits longer than a few ms for a lock and is tried again later instead.
constexpr int openBusyTimeoutMs = 200;
constexpr int writeBusyTimeoutMs = 2;
constexpr std::chrono::milliseconds retryInterval{250};
constexpr std::size_t maxReasonLength = 300;

void report(const std::string& message) {
    std::cerr << "Updraft saved progress: " << message << std::endl;
}

// SQLite reads "file:..." as a URI and ":memory:" as no file at all; with "./" in front every relative
// path stays a plain file name.
std::string plainFileName(const std::string& path) {
    // For example "prefs.db" becomes "./prefs.db" and ":memory:" becomes "./:memory:", a real file
    // of that name.
    return fs::path(path).is_absolute() ? path : "./" + path;
}

// An absolute path as the path part of a "file:" URI.
std::string uriPath(const std::string& path) {
    const std::string absolute = fs::absolute(path).string();
    std::string uri;
    for (const char c : absolute) {
        if (std::isalnum(static_cast<unsigned char>(c)) || std::strchr("/._~-", c) != nullptr) {
            uri += c;
        } else {
            // A space is byte 0x20, so it becomes "%20". A "?" left as it is would end the path
            // and start the URI's options. The unsigned cast keeps bytes above 0x7f from giving a
            // negative index.
            constexpr const char* hex = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            uri += {'%', hex[byte >> 4], hex[byte & 0xf]};
        }
    }
    return uri;
}

bool isBusyCode(int code) {
    // An extended code has its primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517
    // & 0xff is 5, SQLITE_BUSY.
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool isDamageCode(int code) {
    const int primary = code & 0xff;
    // The short read is compared as a whole code, since its low byte is the general SQLITE_IOERR,
    // which other disk errors share.
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT ||
           code == SQLITE_IOERR_SHORT_READ;
}

bool fitsInt(std::int64_t value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

bool fitsFloat(double value) {
    // Infinity exists as a float too, but a finite double such as 1e39 lies beyond the float
    // range. A NaN fails both tests.
    return std::isinf(value) || std::fabs(value) <= FLT_MAX;
}

std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n') {
            c = ' ';
        }
    }
    // The limit counts bytes before the dots, so a text of 450 bytes comes out as 303.
    return text.size() > maxReasonLength ? text.substr(0, maxReasonLength) + "..." : text;
}

} // namespace

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::open(const std::string& path) {
    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(path));
    OpenResult result = store->connect();
    if (result.outcome == Outcome::damaged) {
        result = store->replaceDamagedFile(result.reason);
    }
    if (result.outcome != Outcome::ready) {
        // openWithoutWriting() puts its own handle into db_, so the one from the failed attempt
        // has to be closed first.
        store->disconnect();
        if (!store->openWithoutWriting(result)) {
            store->mode_ = Mode::memory;
            // A read that broke off halfway can leave some rows in the cache; the session starts
            // empty rather than with part of the progress.
            store->cache_.deleteAll();
            report("cannot use '" + path + "' (" + result.reason +
                   "); progress is kept in memory until the game quits");
        }
    }
    // The member changes along with the open connection because reconnect() makes a new
    // connection, which takes its timeout from here.
    store->busyTimeoutMs_ = writeBusyTimeoutMs;
    if (store->db_ != nullptr) {
        sqlite3_busy_timeout(store->db_, writeBusyTimeoutMs);
    }
    return store;
}

SqlitePrefStore::SqlitePrefStore(std::string path)
    : path_(std::move(path)), busyTimeoutMs_(openBusyTimeoutMs) {}

SqlitePrefStore::~SqlitePrefStore() {
    // Saving needs the connection, or in waiting mode opens one, so it comes before disconnect().
    saveBeforeClosing();
    disconnect();
}

int SqlitePrefStore::getInt(const std::string& key, int defaultValue) {
    return cache_.getInt(key, defaultValue);
}

void SqlitePrefStore::setInt(const std::string& key, int value) {
    // The cache takes the value in every mode, so the game reads back what it set even when
    // nothing can be saved.
    cache_.setInt(key, value);
    save(key, value);
}

float SqlitePrefStore::getFloat(const std::string& key, float defaultValue) {
    return cache_.getFloat(key, defaultValue);
}

void SqlitePrefStore::setFloat(const std::string& key, float value) {
    cache_.setFloat(key, value);
    save(key, value);
}

bool SqlitePrefStore::hasKey(const std::string& key) {
    return cache_.hasKey(key);
}

void SqlitePrefStore::deleteAll() {
    cache_.deleteAll();
    if (mode_ == Mode::memory || mode_ == Mode::readOnly) {
        return;
    }
    // Queued values are older than the clear and would be wiped by it anyway. writeUnsaved() runs
    // the DELETE before the rows, so a key set after this call survives.
    unsaved_.clear();
    clearUnsaved_ = true;
    if (mode_ == Mode::writing && std::chrono::steady_clock::now() >= nextTry_) {
        saveUnsaved();
    }
}

void SqlitePrefStore::retrySaving() {
    const auto now = std::chrono::steady_clock::now();
    // nextTry_ is set when a write meets a lock and holds back save() too; nextRetry_ only spaces
    // the attempts made here, about one in 15 frames at 60 frames a second. With nothing queued
    // the file is not touched, so a waiting store stays waiting until something changes.
    if (now < nextTry_ || now < nextRetry_ || (!clearUnsaved_ && unsaved_.empty())) {
        return;
    }
    nextRetry_ = now + retryInterval;
    if (mode_ == Mode::waiting) {
        reconnect();
    } else if (mode_ == Mode::writing) {
        saveUnsaved();
    }
}

SqlitePrefStore::OpenResult SqlitePrefStore::connect() {
    // This runs a second time after a damaged file was moved aside; rows already loaded from that
    // file must not mix with the fresh one.
    cache_.deleteAll();
    OpenResult result = connectForWriting();
    if (result.outcome == Outcome::ready) {
        result = loadValues();
    }
    if (result.outcome == Outcome::ready) {
        finishConnecting();
    }
    return result;
}

SqlitePrefStore::OpenResult SqlitePrefStore::connectForWriting() {
    using Step = OpenResult (SqlitePrefStore::*)();
    // The order matters. Integrity and schema are checked before the journal mode is changed, so a
    // damaged or foreign file is not converted, and the statements can be prepared only once
    // checkSchema() has found or created the table. The first step that is not ready ends the
    // chain, and the caller has to disconnect.
    for (Step step : {&SqlitePrefStore::openConnection, &SqlitePrefStore::checkIntegrity,
                      &SqlitePrefStore::checkSchema, &SqlitePrefStore::configureJournal,
                      &SqlitePrefStore::prepareStatements, &SqlitePrefStore::checkWritable}) {
        OpenResult result = (this->*step)();
        if (result.outcome != Outcome::ready) {
            return result;
        }
    }
    return {Outcome::ready, {}};
}

void SqlitePrefStore::finishConnecting() {
    // Undoes the setting made in openConnection(): now that the file has passed its checks,
    // closing the last connection may merge the -wal into it again.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

// A lock or a folder that cannot hold the -shm file still lets the saved values be read: first as a
// read-only connection, then as an immutable file (which ignores locks but also the -wal).
bool SqlitePrefStore::openWithoutWriting(const OpenResult& why) {
    std::error_code error;
    // A missing file, or one whose status cannot be read, leaves nothing to show, and open() goes
    // on to memory mode.
    if (!fs::is_regular_file(path_, error)) {
        return false;
    }
    OpenResult read = readThroughUri("mode=ro");
    if (read.outcome != Outcome::ready) {
        disconnect();
        read = readThroughUri("immutable=1");
    }
    // The values are in the cache by now, so no connection is kept; reconnect() opens a new one
    // when it is time to write.
    disconnect();
    if (read.outcome != Outcome::ready) {
        return false;
    }
    // The reason of the failed write attempt decides, not that of the read: a lock can go away, so
    // changes are queued, while for other reasons they are not kept for saving.
    if (why.outcome == Outcome::busy) {
        mode_ = Mode::waiting;
        report("'" + path_ + "' is locked by another program (" + why.reason +
               "); showing the saved progress and keeping changes in memory until it can be written");
    } else {
        mode_ = Mode::readOnly;
        report("'" + path_ + "' cannot be written (" + why.reason +
               "); showing the saved progress, but nothing will be saved");
    }
    return true;
}

SqlitePrefStore::OpenResult SqlitePrefStore::readThroughUri(const std::string& options) {
    const std::string uri = "file:" + uriPath(path_) + "?" + options;
    // Without SQLITE_OPEN_URI the options after the "?" may be taken as part of a file name. A
    // failed open normally still leaves a handle, from which failure() takes the reason and which
    // disconnect() must close.
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        return failure();
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, openBusyTimeoutMs);
    // The first of the two attempts may have loaded some rows before it failed.
    cache_.deleteAll();
    OpenResult result = checkIntegrity();
    return result.outcome == Outcome::ready ? loadValues() : result;
}

// The values shown stay those read at start with the changes made since on top.
void SqlitePrefStore::reconnect() {
    // connect() would clear the cache and load the file again, losing the changes made while
    // waiting; this only gets the connection ready.
    const OpenResult result = connectForWriting();
    if (result.outcome == Outcome::ready) {
        finishConnecting();
        // Set before saving, because saveUnsaved() can itself change the mode to readOnly through
        // stopSaving().
        mode_ = Mode::writing;
        report("'" + path_ + "' is no longer locked; saving the changes kept in memory");
        saveUnsaved();
        return;
    }
    disconnect();
    // While the lock lasts the store stays in waiting mode and the queue is kept. Any other
    // outcome ends saving for the session; even a damaged file is not moved aside here.
    if (result.outcome != Outcome::busy) {
        stopSaving(result.reason);
    }
}

void SqlitePrefStore::stopSaving(const std::string& reason) {
    mode_ = Mode::readOnly;
    // With the queue empty, retrySaving() has nothing to try and the destructor does not report
    // the same loss again. The cache keeps its values.
    unsaved_.clear();
    clearUnsaved_ = false;
    report("cannot save to '" + path_ + "' (" + reason + "); nothing will be saved");
}

SqlitePrefStore::OpenResult SqlitePrefStore::replaceDamagedFile(const std::string& reason) {
    // The connection is closed before the file is moved. The checkpoint on close is still off at
    // this point, so the -wal is left as it was.
    disconnect();
    const CorruptFileMover::Result moved = CorruptFileMover::moveAside(path_);
    if (!moved.error.empty()) {
        return {Outcome::unavailable, "it is damaged: " + reason + "; and " + moved.error};
    }
    report("'" + path_ + "' is damaged (" + reason + "); moved it to '" + moved.target +
           "' and started a fresh one");
    OpenResult fresh = connect();
    // The move is tried once: a fresh file that also counts as damaged is passed on as
    // unavailable.
    if (fresh.outcome == Outcome::damaged) {
        fresh.outcome = Outcome::unavailable;
    }
    return fresh;
}

void SqlitePrefStore::disconnect() {
    // The statements go first, since sqlite3_close() refuses to close a connection that still has
    // one. With no connection open the whole call does nothing, so it may be repeated.
    upsert_ = SqliteStatement();
    clear_ = SqliteStatement();
    sqlite3_close(db_);
    db_ = nullptr;
}

SqlitePrefStore::OpenResult SqlitePrefStore::openConnection() {
    std::error_code error;
    const fs::file_status status = fs::status(path_, error);
    const bool exists = fs::exists(status);
    // A folder or a device is refused here, while a missing file passes and is created by the open
    // below.
    if (exists && !fs::is_regular_file(status)) {
        return {Outcome::unavailable, "it is not a regular file"};
    }
    if (sqlite3_open_v2(plainFileName(path_).c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        return {exists ? Outcome::damaged : Outcome::unavailable,
                std::string("it cannot be opened: ") + sqlite3_errmsg(db_)};
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    // The checks only read; without this, closing a damaged file would checkpoint and delete its -wal.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // This setting belongs to the connection and is not stored in the file, so each new connection
    // needs it.
    if (sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return failure();
    }
    return {Outcome::ready, {}};
}

SqlitePrefStore::OpenResult SqlitePrefStore::checkIntegrity() {
    SqliteStatement check(db_, "PRAGMA quick_check");
    if (!check.valid()) {
        return failure();
    }
    std::string findings;
    int rc = SQLITE_OK;
    // A sound file gives the single row "ok"; otherwise each row describes a problem.
    while ((rc = check.step()) == SQLITE_ROW) {
        findings += (findings.empty() ? "" : "; ") + check.textColumn(0);
    }
    // An error before the first row goes through failure(), so a lock met here counts as busy.
    // Once a row has been read, an error counts as damage.
    if (rc != SQLITE_DONE && findings.empty()) {
        return failure();
    }
    if (rc == SQLITE_DONE && findings == "ok") {
        return {Outcome::ready, {}};
    }
    return {Outcome::damaged, "integrity check: " + oneLine(findings)};
}

SqlitePrefStore::OpenResult SqlitePrefStore::checkSchema() {
    std::string version;
    std::string objects;
    std::string table;
    OpenResult result = queryText("PRAGMA user_version", version);
    if (result.outcome == Outcome::ready) {
        result = queryText("SELECT count(*) FROM sqlite_schema", objects);
    }
    if (result.outcome == Outcome::ready) {
        result = queryText("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", table);
    }
    if (result.outcome != Outcome::ready) {
        return result;
    }
    // Only a file with version 0 and no objects at all, such as a new one, gets the table. Version
    // 0 with objects in it is another program's database and fails the next test, so nothing is
    // added to it.
    if (version == "0" && objects == "0") {
        return createSchema();
    }
    if (version != schemaVersion || table != tableSql) {
        return {Outcome::damaged, "its schema is not ours (schema version " + version + ")"};
    }
    return result;
}

SqlitePrefStore::OpenResult SqlitePrefStore::createSchema() {
    // Table and version are committed together: a crash between them would otherwise leave a table
    // with version 0, which the next start would take for damage.
    const std::string sql = std::string("BEGIN IMMEDIATE; ") + tableSql +
                            "; PRAGMA user_version = " + schemaVersion + "; COMMIT;";
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        OpenResult result = failure();
        // sqlite3_exec stops at the first error and can leave the transaction open. The reason is
        // taken before this call, which would replace it.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return result;
    }
    return {Outcome::ready, {}};
}

SqlitePrefStore::OpenResult SqlitePrefStore::configureJournal() {
    std::string mode;
    OpenResult result = queryText("PRAGMA journal_mode = WAL", mode);
    if (result.outcome == Outcome::ready && mode != "wal") {
        report("'" + path_ + "' stays in journal mode " + mode + "; a write may not survive a crash");
    }
    return result;
}

SqlitePrefStore::OpenResult SqlitePrefStore::prepareStatements() {
    // The key is the primary key, so REPLACE keeps one row per key and a value of the other type
    // takes the old one's place.
    upsert_ = SqliteStatement(db_, "REPLACE INTO prefs(key, type, ivalue, fvalue) VALUES(?1, ?2, ?3, ?4)");
    clear_ = SqliteStatement(db_, "DELETE FROM prefs");
    return upsert_.valid() && clear_.valid() ? OpenResult{Outcome::ready, {}} : failure();
}

// Taking the write lock once tells a file another program holds, or one that cannot be written, before
// the first change meets it.
SqlitePrefStore::OpenResult SqlitePrefStore::checkWritable() {
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        OpenResult result = failure();
        // The file passed its checks a moment ago, so damage met here does not get it moved aside.
        if (result.outcome == Outcome::damaged) {
            result.outcome = Outcome::unavailable;
        }
        return result;
    }
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return {Outcome::ready, {}};
}

SqlitePrefStore::OpenResult SqlitePrefStore::loadValues() {
    SqliteStatement rows(db_, "SELECT key, type, ivalue, fvalue FROM prefs");
    if (!rows.valid()) {
        return failure();
    }
    int rc = SQLITE_OK;
    while ((rc = rows.step()) == SQLITE_ROW) {
        loadRow(rows);
    }
    // Rows read before an error stay in the cache; it is up to the callers to clear it or try
    // again.
    return rc == SQLITE_DONE ? OpenResult{Outcome::ready, {}} : failure();
}

// A row another program edited into a shape we never write is skipped, not fatal: the other keys are fine.
void SqlitePrefStore::loadRow(const SqliteStatement& row) {
    const std::string key = row.textColumn(0);
    const std::int64_t type = row.intColumn(1);
    // The storage class is tested because SQLite converts on reading: the text "abc" in ivalue
    // would load as 0. A value such as 3000000000 is an integer but does not fit an int, so that
    // row is skipped as well.
    if (type == intType && row.columnType(2) == SQLITE_INTEGER && fitsInt(row.intColumn(2))) {
        cache_.setInt(key, static_cast<int>(row.intColumn(2)));
    } else if (type == floatType && row.columnType(3) == SQLITE_FLOAT && fitsFloat(row.doubleColumn(3))) {
        cache_.setFloat(key, static_cast<float>(row.doubleColumn(3)));
    } else {
        report("ignored key '" + oneLine(key) + "' in '" + path_ + "': its value is not an int or a float");
    }
}

SqlitePrefStore::OpenResult SqlitePrefStore::queryText(const char* sql, std::string& value) {
    SqliteStatement query(db_, sql);
    if (!query.valid()) {
        return failure();
    }
    const int rc = query.step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        return failure();
    }
    // No row is not an error but gives an empty text, so a file without the table fails the
    // comparison in checkSchema() and not the query.
    value = rc == SQLITE_ROW ? query.textColumn(0) : std::string();
    return {Outcome::ready, {}};
}

SqlitePrefStore::OpenResult SqlitePrefStore::failure() const {
    // The connection remembers only its latest error, so this must run before another call on db_.
    // What is neither damage nor a lock, such as a full disk, counts as unavailable.
    const int code = sqlite3_extended_errcode(db_);
    const Outcome outcome = isDamageCode(code) ? Outcome::damaged
                            : isBusyCode(code) ? Outcome::busy
                                               : Outcome::unavailable;
    return {outcome, sqlite3_errmsg(db_)};
}

void SqlitePrefStore::save(const std::string& key, PrefValue value) {
    if (mode_ == Mode::memory || mode_ == Mode::readOnly) {
        return;
    }
    // Only the latest value of a key is kept: 100 changes of one key during a lock become one row.
    unsaved_.insert_or_assign(key, value);
    if (mode_ == Mode::writing && std::chrono::steady_clock::now() >= nextTry_) {
        saveUnsaved();
    }
}

void SqlitePrefStore::saveUnsaved() {
    if (!clearUnsaved_ && unsaved_.empty()) {
        return;
    }
    const WriteResult written = writeUnsaved();
    // The queue is emptied only once the commit has succeeded; on a failure it stays whole for the
    // next attempt.
    if (written.error.empty()) {
        clearUnsaved_ = false;
        // A file that has become read-only is not tried again, unlike the failures below, which
        // keep the queue.
        unsaved_.clear();
    } else if ((written.code & 0xff) == SQLITE_READONLY) {
        stopSaving(written.error);
        return;
    } else {
        // Only a lock pauses writing: one met at 10.00 s keeps save() and retrySaving() off the
        // file until 10.25 s. After another failure the next change tries again at once.
        if (isBusyCode(written.code)) {
            nextTry_ = std::chrono::steady_clock::now() + retryInterval;
        }
        reportWriteFailure(written.error);
        return;
    }
    if (writeFailing_) {
        writeFailing_ = false;
        report("saving to '" + path_ + "' works again; the changes kept in memory are saved");
    }
}

void SqlitePrefStore::saveBeforeClosing() {
    if (!clearUnsaved_ && unsaved_.empty()) {
        return;
    }
    // This is the last chance, so neither nextTry_ nor nextRetry_ is looked at. If reconnect()
    // already saved everything, the call below finds an empty queue.
    if (mode_ == Mode::waiting) {
        reconnect();
    }
    if (mode_ == Mode::writing) {
        saveUnsaved();
    }
    if (clearUnsaved_ || !unsaved_.empty()) {
        // A pending clear counts as one change, so a clear and three keys are reported as 4.
        report(std::to_string(unsaved_.size() + (clearUnsaved_ ? 1 : 0)) +
               " change(s) could not be saved to '" + path_ + "' and are lost");
    }
}

// Everything kept back goes in one transaction, so a crash leaves either all of it or none.
SqlitePrefStore::WriteResult SqlitePrefStore::writeUnsaved() {
    if (fileMoved()) {
        // This code is neither a lock nor read-only, so saveUnsaved() keeps the changes and tries
        // again later.
        return {"the file was moved or deleted while the game ran", SQLITE_IOERR};
    }
    // IMMEDIATE takes the write lock at the start, so a lock held elsewhere shows here and not
    // halfway through the rows.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return {sqlite3_errmsg(db_), sqlite3_extended_errcode(db_)};
    }
    bool written = !clearUnsaved_ || run(clear_);
    for (auto next = unsaved_.begin(); written && next != unsaved_.end(); ++next) {
        written = writeRow(next->first, next->second);
    }
    if (written && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        return {};
    }
    // Copied before the ROLLBACK, which would overwrite the connection's error.
    WriteResult failed{sqlite3_errmsg(db_), sqlite3_extended_errcode(db_)};
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return failed;
}

// SQLite keeps a NaN as NULL, so a NaN float reads as missing after a restart.
bool SqlitePrefStore::writeRow(const std::string& key, PrefValue value) {
    upsert_.bind(1, key);
    // The value column of the other type is left unbound and so becomes NULL, because run()
    // cleared the bindings after the previous row.
    if (const int* number = std::get_if<int>(&value)) {
        upsert_.bind(2, intType);
        upsert_.bind(3, *number);
    } else {
        upsert_.bind(2, floatType);
        // Every finite float is exact as a double, so loadRow() gets the same value back.
        upsert_.bind(4, static_cast<double>(std::get<float>(value)));
    }
    return run(upsert_);
}

bool SqlitePrefStore::run(SqliteStatement& statement) {
    const bool done = statement.step() == SQLITE_DONE;
    // Needed after a failure too, so the next use starts without old bindings or an old error.
    statement.reset();
    return done;
}

// A write to a file that was deleted under us would "succeed" into an inode nobody can find again.
bool SqlitePrefStore::fileMoved() const {
    // Stays 0, meaning not moved, if the file system layer does not answer the question.
    int moved = 0;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    return moved != 0;
}

void SqlitePrefStore::reportWriteFailure(const std::string& error) {
    // A series of failures is reported once; saveUnsaved() resets the flag when a write succeeds.
    if (writeFailing_) {
        return;
    }
    writeFailing_ = true;
    report("could not save to '" + path_ + "' (" + error +
           "); changes are kept in memory and saved as soon as writing works again");
}

} // namespace updraft

/*
 * Opens a SQLite file for one service and steps down when it cannot: the file itself, then a fresh
 * file after moving the old one aside, then a database in memory. open() does the work for all
 * three and leaves either a checked, ready connection or a null handle with an error text. Later
 * reads and writes go through prepared statements, whose failures are reported on stderr and do
 * not stop the game.
 */
#include "platform/services/ServiceDb.h"

#include "platform/prefs/CorruptFileMover.h"

#include <sqlite3.h>

#include <filesystem>
#include <iostream>
#include <set>
#include <system_error>
#include <utility>

namespace updraft {

namespace {

namespace fs = std::filesystem;

// Services hold their own connections to the same file, so a write may have to wait for another's
// lock; SQLite gives up with a busy error after this time.
constexpr int kBusyTimeoutMs = 2000;

// Every service opens the same file, so one that cannot be used would otherwise be reported once each.
void reportUnusableOnce(const std::string& path, const std::string& message) {
    static std::set<std::string> reported;
    // insert() yields true in second only for a path not seen before, so further services failing
    // on the same file stay silent.
    if (reported.insert(path).second) {
        std::cerr << message << "\n";
    }
}

} // namespace

ServiceDb::ServiceDb(std::string path, std::string_view schema) : path_(std::move(path)) {
    std::string error;
    if (open(path_, schema, error)) {
        return;
    }
    std::string message = "updraft: services file '" + path_ + "' cannot be used (" + error + ")";
    // An empty name means nothing was moved, so a second try at the same path would meet the same
    // obstacle and is skipped.
    if (const std::string aside = moveAside(); !aside.empty()) {
        std::cerr << message << "; moved it aside to '" << aside << "' and starting a fresh one\n";
        if (open(path_, schema, error)) {
            return;
        }
        message = "updraft: a fresh services file '" + path_ + "' cannot be made either (" + error + ")";
    }
    reportUnusableOnce(path_, message + "; its data are kept in memory for this run only");
    persistent_ = false;
    if (!open(std::string(kInMemory), schema, error)) {
        std::cerr << "updraft: services data cannot be kept at all (" << error << ")\n";
    }
}

ServiceDb::~ServiceDb() {
    close();
}

bool ServiceDb::write(SqliteStatement& statement, std::string_view what) const {
    if (statement.run()) {
        return true;
    }
    std::cerr << "updraft: services file '" << path_ << "': could not save " << what << " ("
              << statement.error() << ")\n";
    return false;
}

void ServiceDb::reportRead(const SqliteStatement& statement, std::string_view what) const {
    if (statement.failed()) {
        std::cerr << "updraft: services file '" << path_ << "': could not read " << what << " ("
                  << statement.error() << ")\n";
    }
}

bool ServiceDb::open(const std::string& path, std::string_view schema, std::string& error) {
    // Lets the constructor call open() repeatedly without leaking the previous handle.
    close();
    error.clear();
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails. It holds the message, so it
        // is read before close(), and it is null only when memory ran out.
        error = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        close();
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Each write is its own committed transaction: WAL with a full sync survives a killed process.
    const std::string setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; " + std::string(schema);
    // check() runs only when the setup succeeded and fills error itself; an error still empty here
    // therefore means the setup failed and the text comes from the connection.
    if (sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK || !check(error)) {
        if (error.empty()) {
            error = sqlite3_errmsg(db_);
        }
        close();
        return false;
    }
    return true;
}

bool ServiceDb::check(std::string& error) {
    // SQLite may open a write-protected file read-only despite the read-write flag, and with the
    // tables already there the schema would not reveal it.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        error = "the file is read-only";
        return false;
    }
    SqliteStatement quickCheck(db_, "PRAGMA quick_check");
    // A sound database answers with the single row "ok"; otherwise the first row describes the
    // damage, or the query itself fails.
    const bool ok = quickCheck.nextRow() && quickCheck.textColumn(0) == "ok";
    if (!ok) {
        error = quickCheck.failed() ? quickCheck.error() : "damaged: " + quickCheck.textColumn(0);
    }
    return ok;
}

void ServiceDb::close() {
    // Accepts null, so closing twice is harmless. SQLite refuses to close while statements are
    // unfinalized, so those from prepare() must be gone before this object is.
    sqlite3_close(db_);
    db_ = nullptr;
}

// Only a file is moved: whatever else is in the way (a folder, nothing at all) is left as it is.
std::string ServiceDb::moveAside() const {
    std::error_code ec;
    if (path_ == kInMemory || !fs::is_regular_file(path_, ec)) {
        return {};
    }
    const CorruptFileMover::Result moved = CorruptFileMover::moveAside(path_, "broken");
    if (!moved.error.empty()) {
        std::cerr << "; it cannot be moved aside (" << moved.error << ")";
        return {};
    }
    return moved.target;
}

} // namespace updraft

#include "platform/services/ServiceDb.h"

#include <sqlite3.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <utility>

namespace updraft {

namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 2000;

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

// `<file>.broken-<date>-<time>`, with a counter when that name is taken already.
std::string asideName(const std::string& path) {
    const std::string base = path + ".broken-" + timestamp();
    std::string name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec); ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
}

} // namespace

ServiceDb::ServiceDb(std::string path, std::string_view schema) : path_(std::move(path)) {
    std::string error;
    if (open(path_, schema, error)) {
        return;
    }
    std::cerr << "updraft: services file '" << path_ << "' cannot be used (" << error << ")";
    if (const std::string aside = moveAside(); !aside.empty()) {
        std::cerr << "; moved it aside to '" << aside << "' and starting a fresh one\n";
        if (open(path_, schema, error)) {
            return;
        }
        std::cerr << "updraft: a fresh services file '" << path_ << "' cannot be made either (" << error
                  << ")";
    }
    std::cerr << "; its data are kept in memory for this run only\n";
    persistent_ = false;
    if (!open(std::string(kInMemory), schema, error)) {
        std::cerr << "updraft: services data cannot be kept at all (" << error << ")\n";
    }
}

ServiceDb::~ServiceDb() {
    close();
}

bool ServiceDb::write(SqlStatement& statement, std::string_view what) const {
    if (statement.run()) {
        return true;
    }
    std::cerr << "updraft: services file '" << path_ << "': could not save " << what << " ("
              << statement.error() << ")\n";
    return false;
}

void ServiceDb::reportRead(const SqlStatement& statement, std::string_view what) const {
    if (statement.failed()) {
        std::cerr << "updraft: services file '" << path_ << "': could not read " << what << " ("
                  << statement.error() << ")\n";
    }
}

bool ServiceDb::open(const std::string& path, std::string_view schema, std::string& error) {
    close();
    error.clear();
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        error = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        close();
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Each write is its own committed transaction: WAL with a full sync survives a killed process.
    const std::string setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; " + std::string(schema);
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
    if (sqlite3_db_readonly(db_, "main") == 1) {
        error = "the file is read-only";
        return false;
    }
    SqlStatement quickCheck(db_, "PRAGMA quick_check");
    const bool ok = quickCheck.nextRow() && quickCheck.textColumn(0) == "ok";
    if (!ok) {
        error = quickCheck.failed() ? quickCheck.error() : "damaged: " + quickCheck.textColumn(0);
    }
    return ok;
}

void ServiceDb::close() {
    sqlite3_close(db_);
    db_ = nullptr;
}

std::string ServiceDb::moveAside() const {
    std::error_code ec;
    if (path_ == kInMemory || !fs::is_regular_file(path_, ec)) {
        return {};
    }
    const std::string aside = asideName(path_);
    fs::rename(path_, aside, ec);
    if (ec) {
        std::cerr << "; it cannot be moved aside (" << ec.message() << ")";
        return {};
    }
    // The journal files belong to the old contents; a fresh file must not pick them up.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path_ + suffix, ec)) {
            fs::rename(path_ + suffix, aside + suffix, ec);
        }
    }
    return aside;
}

} // namespace updraft

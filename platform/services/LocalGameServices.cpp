/*
 * Saves best scores and unlocked achievements through SQLite and lists them on a full-screen
 * overlay. A submission passes the sign-in check and ends as a single statement given to
 * db_.write, which reports a failure on stderr, so the game gets no error back. The two show
 * methods fetch their data through the query methods, turn it into text rows and pass these to
 * openScreen, which rebuilds the shared screen_. The sign-in flag gates the writes and what a
 * screen lists, while the query methods answer without it.
 */
#include "platform/services/LocalGameServices.h"

#include <array>
#include <ctime>
#include <string_view>

namespace updraft {

namespace {

// The primary keys carry the save logic: the conflict clauses in submitScore and unlockAchievement
// work because a leaderboard or an achievement id can have just one row.
constexpr std::string_view kSchema = "CREATE TABLE IF NOT EXISTS best_scores ("
                                     " leaderboard TEXT PRIMARY KEY,"
                                     " score INTEGER NOT NULL,"
                                     " submitted_at INTEGER NOT NULL);"
                                     "CREATE TABLE IF NOT EXISTS achievements ("
                                     " id TEXT PRIMARY KEY,"
                                     " unlocked_at INTEGER NOT NULL);";

constexpr OverlayColor kBackdrop{16, 24, 44, 255};
constexpr OverlayColor kWhite{255, 255, 255, 255};
constexpr OverlayColor kRowText{214, 222, 238, 255};
constexpr OverlayColor kCloseFill{236, 238, 242, 255};
constexpr OverlayColor kDark{20, 22, 30, 255};
// Row n, counted from 0, starts at 400 + n * 100, so the last of 16 rows covers 1900 to 1990 and
// ends above the Close button at 2080.
constexpr float kFirstRowY = 400.0f;
constexpr float kRowStep = 100.0f;

std::int64_t now() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::string dateOf(std::int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    // gmtime_r gives null when the year does not fit into a tm, so such a stored time is shown as
    // a question mark.
    if (gmtime_r(&time, &utc) == nullptr) {
        return "?";
    }
    std::array<char, 16> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d", &utc);
    return text.data();
}

std::vector<std::string> shownRows(std::vector<std::string> rows) {
    if (rows.size() > LocalGameServices::kRowsShown) {
        // The summary line takes one of the places itself: with 16 allowed, 20 rows become 15 rows
        // plus "... and 5 more", while exactly 16 rows pass unchanged.
        const std::size_t hidden = rows.size() - (LocalGameServices::kRowsShown - 1);
        rows.resize(LocalGameServices::kRowsShown - 1);
        rows.push_back("... and " + std::to_string(hidden) + " more");
    }
    return rows;
}

} // namespace

LocalGameServices::LocalGameServices(const std::string& dbPath) : db_(dbPath, kSchema) {}

void LocalGameServices::submitScore(const std::string& leaderboard, std::int64_t score) {
    if (!signedIn_) {
        return;
    }
    // One upsert does the comparison inside the database, with no read beforehand. With 50 stored,
    // a 60 replaces both score and time, whereas 40 or another 50 fails the WHERE and leaves the
    // row with its earlier time.
    auto save = db_.prepare("INSERT INTO best_scores (leaderboard, score, submitted_at) VALUES (?1, ?2, ?3)"
                            " ON CONFLICT (leaderboard) DO UPDATE SET score = excluded.score,"
                            " submitted_at = excluded.submitted_at WHERE excluded.score > best_scores.score");
    save.bind(1, leaderboard).bind(2, score).bind(3, now());
    db_.write(save, "a score");
}

void LocalGameServices::unlockAchievement(const std::string& id) {
    if (!signedIn_) {
        return;
    }
    // OR IGNORE turns a repeated unlock into a no-op, so the row keeps the time of the first one.
    auto save = db_.prepare("INSERT OR IGNORE INTO achievements (id, unlocked_at) VALUES (?1, ?2)");
    save.bind(1, id).bind(2, now());
    db_.write(save, "an achievement");
}

void LocalGameServices::showAchievements() {
    std::vector<std::string> rows;
    for (const auto& achievement : unlockedAchievements()) {
        rows.push_back(achievement.id + "   " + dateOf(achievement.unlockedAt));
    }
    if (rows.empty()) {
        rows.emplace_back("No achievements unlocked yet");
    }
    openScreen("Achievements", rows);
}

void LocalGameServices::showLeaderboards() {
    std::vector<std::string> rows;
    for (const auto& [leaderboard, score] : bestScores()) {
        rows.push_back(leaderboard + "   best score " + std::to_string(score));
    }
    if (rows.empty()) {
        rows.emplace_back("No scores yet");
    }
    openScreen("Leaderboard", rows);
}

std::optional<std::int64_t> LocalGameServices::bestScore(const std::string& leaderboard) const {
    auto query = db_.prepare("SELECT score FROM best_scores WHERE leaderboard = ?1");
    query.bind(1, leaderboard);
    // Stays empty both when the leaderboard has no score and when the read fails; the reportRead
    // call below tells the two apart on stderr.
    std::optional<std::int64_t> best;
    if (query.nextRow()) {
        best = query.intColumn(0);
    }
    db_.reportRead(query, "a best score");
    return best;
}

std::vector<std::pair<std::string, std::int64_t>> LocalGameServices::bestScores() const {
    auto query = db_.prepare("SELECT leaderboard, score FROM best_scores ORDER BY leaderboard");
    std::vector<std::pair<std::string, std::int64_t>> scores;
    while (query.nextRow()) {
        scores.emplace_back(query.textColumn(0), query.intColumn(1));
    }
    db_.reportRead(query, "the best scores");
    return scores;
}

std::vector<UnlockedAchievement> LocalGameServices::unlockedAchievements() const {
    // Times are whole seconds, so several unlocks can share one; rowid then keeps them in the
    // order they were inserted.
    auto query = db_.prepare("SELECT id, unlocked_at FROM achievements ORDER BY unlocked_at, rowid");
    std::vector<UnlockedAchievement> unlocked;
    while (query.nextRow()) {
        unlocked.push_back({query.textColumn(0), query.intColumn(1)});
    }
    db_.reportRead(query, "the achievements");
    return unlocked;
}

void LocalGameServices::openScreen(const std::string& title, const std::vector<std::string>& rows) {
    // The same overlay serves both screens, so the previous title, rows and button must go first
    // or they would pile up.
    screen_.clear();
    screen_.add(OverlayItem::box({0, 0, Overlay::kReferenceWidth, Overlay::kReferenceHeight}, kBackdrop));
    screen_.add(OverlayItem::label({90, 180, 900, 140}, title, 72, kWhite));
    float y = kFirstRowY;
    // Signed out, the caller's rows are dropped for a single notice, although they have already
    // been read from the database.
    for (const auto& row : signedIn_ ? shownRows(rows) : std::vector<std::string>{"Not signed in"}) {
        screen_.add(OverlayItem::label({90, y, 900, kRowStep - 10}, row, 44, kRowText));
        y += kRowStep;
    }
    // The action captures this, which is valid because screen_ is a member and goes away together
    // with the object.
    screen_.addButton(OverlayItem::button({340, 2080, 400, 140}, kCloseFill, "Close", 52, kDark),
                      [this] { screen_.hide(); });
    screen_.show();
}

} // namespace updraft

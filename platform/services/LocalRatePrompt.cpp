/*
 * Counts starts and custom events in a one-row table and shows a rating dialog once the rules are
 * met. Construction records the start, loads the row into members and builds the dialog; later
 * checks use those members and do not read the database again. Events and answers change the
 * member first and then the row, so a failed save still counts for this run. The buttons lead to
 * rateNow, a plain hide or a declined decision.
 */
#include "platform/services/LocalRatePrompt.h"

#include <chrono>
#include <string_view>
#include <utility>

namespace updraft {

namespace {

// The CHECK allows id 1 alone, so the table can hold no second row and the statements below
// address that one.
constexpr std::string_view kSchema = "CREATE TABLE IF NOT EXISTS rate_prompt ("
                                     " id INTEGER PRIMARY KEY CHECK (id = 1),"
                                     " events INTEGER NOT NULL,"
                                     " starts INTEGER NOT NULL,"
                                     " first_day INTEGER NOT NULL,"
                                     " decision INTEGER NOT NULL);";

constexpr OverlayColor kDim{0, 0, 0, 150};
constexpr OverlayColor kDialog{250, 250, 252, 255};
constexpr OverlayColor kTitle{24, 28, 40, 255};
constexpr OverlayColor kBody{70, 76, 92, 255};
constexpr OverlayColor kPrimary{46, 124, 230, 255};
constexpr OverlayColor kSecondary{226, 230, 238, 255};
constexpr OverlayColor kWhite{255, 255, 255, 255};

std::int64_t utcDay() {
    using namespace std::chrono;
    // Whole days since 1970-01-01 in UTC: 90000 seconds after the epoch is day 1.
    return floor<days>(system_clock::now()).time_since_epoch().count();
}

} // namespace

LocalRatePrompt::LocalRatePrompt(const std::string& dbPath, Host& host, RatePromptRules rules)
    : db_(dbPath, kSchema), host_(host), rules_(std::move(rules)) {
    // The order matters: counting first makes the loaded starts_ include this start, so the very
    // first run loads 1.
    countStart();
    load();
    buildPrompt();
}

void LocalRatePrompt::showIfConditionsMet() {
    ++asks_;
    // Checked before the conditions, so after "Later" or a store page that failed to open, the
    // dialog stays away until the next start at the earliest.
    if (shownThisStart_ || !conditionsMet()) {
        return;
    }
    shownThisStart_ = true;
    prompt_.show();
}

void LocalRatePrompt::countCustomEvent() {
    ++events_;
    // Adds to the stored number instead of writing events_ back, so the row does not depend on
    // what was loaded.
    auto save = db_.prepare("UPDATE rate_prompt SET events = events + 1 WHERE id = 1");
    db_.write(save, "the rate prompt's event count");
}

bool LocalRatePrompt::conditionsMet() const {
    // The day test compares calendar days in UTC, not spans of 24 hours: a first start at 23:59
    // and a check at 00:01 already differ by 1. With the default rules the first start cannot
    // pass, as starts_ is 1 and minStarts is 2.
    return decision_ == Decision::Undecided && events_ >= rules_.minEvents && starts_ >= rules_.minStarts &&
           today() - firstDay_ >= rules_.minDays;
}

std::int64_t LocalRatePrompt::today() const {
    return rules_.today ? rules_.today() : utcDay();
}

void LocalRatePrompt::countStart() {
    // Creates the row on the first start and does nothing later, which keeps first_day at its
    // original value; the separate update then raises starts from 0 to 1.
    auto first = db_.prepare("INSERT OR IGNORE INTO rate_prompt (id, events, starts, first_day, decision)"
                             " VALUES (1, 0, 0, ?1, 0)");
    first.bind(1, today());
    db_.write(first, "the rate prompt's first start");
    auto start = db_.prepare("UPDATE rate_prompt SET starts = starts + 1 WHERE id = 1");
    db_.write(start, "the rate prompt's start count");
}

void LocalRatePrompt::load() {
    auto query = db_.prepare("SELECT events, starts, first_day, decision FROM rate_prompt WHERE id = 1");
    if (query.nextRow()) {
        events_ = query.intColumn(0);
        starts_ = query.intColumn(1);
        firstDay_ = query.intColumn(2);
        const auto decision = query.intColumn(3);
        // These numbers must match the Decision values that decide() stores; an unknown number
        // counts as undecided.
        decision_ = decision == 1   ? Decision::Rated
                    : decision == 2 ? Decision::Declined
                                    : Decision::Undecided;
    } else {
        // Nothing could be stored: this start is the first one as far as this run knows.
        starts_ = 1;
        // Left at 0, the first day would be in 1970 and any ordinary minDays would count as
        // reached.
        firstDay_ = today();
    }
    db_.reportRead(query, "the rate prompt's counts");
}

void LocalRatePrompt::decide(Decision decision) {
    decision_ = decision;
    auto save = db_.prepare("UPDATE rate_prompt SET decision = ?1 WHERE id = 1");
    save.bind(1, static_cast<std::int64_t>(decision));
    db_.write(save, "the rate prompt's answer");
}

void LocalRatePrompt::rateNow() {
    prompt_.hide();
    // When the store page cannot be opened the player could not rate, so the prompt may come back.
    if (host_.openUrl(rules_.storeUrl)) {
        decide(Decision::Rated);
    }
}

void LocalRatePrompt::buildPrompt() {
    // Built once and kept: show() and hide() switch only the visibility, so the items and actions
    // last as long as this object.
    prompt_.add(OverlayItem::box({0, 0, Overlay::kReferenceWidth, Overlay::kReferenceHeight}, kDim));
    prompt_.add(OverlayItem::box({90, 660, 900, 1000}, kDialog));
    prompt_.add(OverlayItem::label({140, 720, 800, 120}, "Rate Updraft", 68, kTitle));
    prompt_.add(OverlayItem::label({140, 860, 800, 80}, "Enjoying Updraft?", 46, kBody));
    prompt_.add(OverlayItem::label({140, 940, 800, 80}, "A rating in the store helps a lot.", 40, kBody));
    prompt_.addButton(OverlayItem::button({190, 1100, 700, 140}, kPrimary, "Rate now", 52, kWhite),
                      [this] { rateNow(); });
    prompt_.addButton(OverlayItem::button({190, 1280, 700, 140}, kSecondary, "Later", 52, kTitle),
                      [this] { prompt_.hide(); });
    prompt_.addButton(OverlayItem::button({190, 1460, 700, 140}, kSecondary, "Never", 52, kTitle), [this] {
        prompt_.hide();
        decide(Decision::Declined);
    });
}

} // namespace updraft

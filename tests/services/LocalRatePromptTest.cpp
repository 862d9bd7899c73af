/*
 * Checks when LocalRatePrompt shows itself and what each of its answers does to later starts.
 * Every call of start() stands for one start of the app: it builds a new prompt on the same file,
 * so counts and answers carry over only through that file. The fixture supplies the calendar, and
 * a HeadlessHost records the pages that were opened. A test usually starts a prompt, asks it to
 * show, clicks an answer, then starts again to see whether the prompt returns.
 */
#include "platform/services/LocalRatePrompt.h"

#include "platform/services/HeadlessHost.h"
#include "services/ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace updraft {
namespace {

using services_test::click;

// Starts of the app on one file, with a calendar the test turns.
class LocalRatePromptTest : public ::testing::Test {
protected:
    std::unique_ptr<LocalRatePrompt> start(RatePromptRules rules = {}) {
        // The lambda reads the fixture's day when it is called, so changing day also moves the
        // date for prompts that already exist. It holds a pointer to the fixture, so no prompt may
        // outlive the test.
        rules.today = [this] { return day; };
        return std::make_unique<LocalRatePrompt>(path, host, std::move(rules));
    }

    static bool shown(const LocalRatePrompt& prompt) { return prompt.prompt().visible(); }
    static Overlay& overlay(LocalRatePrompt& prompt) { return *prompt.overlays().front(); }

    // A prompt that shows at the first request of the first start.
    static RatePromptRules eager() {
        RatePromptRules rules;
        rules.minEvents = 0;
        rules.minStarts = 1;
        return rules;
    }

    services_test::TempDir dir;
    std::string path = dir.file("services.db");
    HeadlessHost host;
    // Today's date as a day number. The condition table depends only on how far it moves between
    // starts.
    std::int64_t day = 19000;
};

// One row of the table: the three minimums, then what happens. starts includes the first start,
// all events fall in that first start, and daysLater passes before the second.
struct ConditionCase {
    const char* name;
    int minEvents;
    int minStarts;
    int minDays;
    int starts;
    int eventsInFirstStart;
    int daysLater;
    bool shows;
};

class LocalRatePromptConditionTest : public LocalRatePromptTest,
                                     public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(LocalRatePromptConditionTest, ShowsOnlyWhenEveryMinimumIsReached) {
    const ConditionCase& c = GetParam();
    RatePromptRules rules;
    rules.minEvents = c.minEvents;
    rules.minStarts = c.minStarts;
    rules.minDays = c.minDays;
    // The first start has to happen before day is moved, since the waiting time in the table is
    // measured from it.
    auto prompt = start(rules);
    for (int i = 0; i < c.eventsInFirstStart; ++i) {
        prompt->countCustomEvent();
    }
    day += c.daysLater;
    // Counting begins at 1 because the first start is already done. With starts at 1 the loop is
    // skipped and the first prompt is the one asked.
    for (int i = 1; i < c.starts; ++i) {
        // The new prompt is built before the assignment destroys the old one, so for a moment two
        // prompts are open on the same file.
        prompt = start(rules);
    }
    prompt->showIfConditionsMet();
    EXPECT_EQ(shown(*prompt), c.shows);
    EXPECT_EQ(prompt->events(), c.eventsInFirstStart) << "events survive across starts";
    EXPECT_EQ(prompt->starts(), c.starts);
}

// Each failing row misses one minimum, so no minimum can stand in for another. With minDays 3, a
// first start on day 19000 and a request on 19002 is one day short, while 19003 is enough. Five
// starts with no events still show nothing.
INSTANTIATE_TEST_SUITE_P(Table, LocalRatePromptConditionTest,
                         ::testing::Values(ConditionCase{"defaults_met", 3, 2, 0, 2, 3, 0, true},
                                           ConditionCase{"too_few_events", 3, 2, 0, 2, 2, 0, false},
                                           ConditionCase{"first_start", 3, 2, 0, 1, 3, 0, false},
                                           ConditionCase{"many_starts_no_events", 3, 2, 0, 5, 0, 0, false},
                                           ConditionCase{"one_day_short", 3, 2, 3, 2, 3, 2, false},
                                           ConditionCase{"days_reached", 3, 2, 3, 2, 3, 3, true},
                                           ConditionCase{"days_reached_by_a_later_start", 1, 3, 1, 3, 1, 5,
                                                         true},
                                           ConditionCase{"no_minimums", 0, 1, 0, 1, 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalRatePromptTest, ShowsAtMostOncePerStart) {
    auto prompt = start(eager());
    prompt->showIfConditionsMet();
    ASSERT_TRUE(click(overlay(*prompt), "Later"));
    EXPECT_FALSE(shown(*prompt));
    // Nothing is visible at this point, so only the memory of having shown once in this start can
    // hold these two requests back.
    prompt->showIfConditionsMet();
    prompt->showIfConditionsMet();
    EXPECT_FALSE(shown(*prompt));

    prompt = start(eager());
    prompt->showIfConditionsMet();
    EXPECT_TRUE(shown(*prompt)) << "\"Later\" lets it come back at the next start";
}

TEST_F(LocalRatePromptTest, NeverKeepsItAwayForGood) {
    auto prompt = start(eager());
    prompt->showIfConditionsMet();
    ASSERT_TRUE(click(overlay(*prompt), "Never"));
    EXPECT_FALSE(shown(*prompt));
    // Turning the prompt down must not open the store page.
    EXPECT_TRUE(host.openedUrls().empty());

    prompt = start(eager());
    prompt->showIfConditionsMet();
    // This prompt is a new object with the same easy rules, so the refusal must have come from the
    // file.
    EXPECT_FALSE(shown(*prompt));
}

TEST_F(LocalRatePromptTest, RateNowOpensTheStorePageAndStopsAsking) {
    RatePromptRules rules = eager();
    rules.storeUrl = "https://store.example/updraft?from=prompt";
    auto prompt = start(rules);
    prompt->showIfConditionsMet();
    ASSERT_TRUE(click(overlay(*prompt), "Rate now"));
    EXPECT_FALSE(shown(*prompt));
    // Comparing the whole list checks two things at once: the page was opened exactly once, and
    // its address arrived unchanged, query part included.
    EXPECT_EQ(host.openedUrls(), std::vector<std::string>{rules.storeUrl});

    prompt = start(rules);
    prompt->showIfConditionsMet();
    // A successful "Rate now" is as final as "Never".
    EXPECT_FALSE(shown(*prompt));
}

TEST_F(LocalRatePromptTest, DefaultStorePageIsOpened) {
    // eager() sets no storeUrl, so the address expected below is the one the rules carry by
    // default.
    auto prompt = start(eager());
    prompt->showIfConditionsMet();
    click(overlay(*prompt), "Rate now");
    EXPECT_EQ(host.openedUrls(), std::vector<std::string>{"https://updraft.example/store"});
}

TEST_F(LocalRatePromptTest, StorePageThatCannotBeOpenedDoesNotCountAsRated) {
    RatePromptRules rules = eager();
    rules.storeUrl = "file:///etc/passwd";
    auto prompt = start(rules);
    prompt->showIfConditionsMet();
    ::testing::internal::CaptureStderr();
    // Capturing begins just before this click, so the "refused" message must come from the click
    // and not from building or showing the prompt.
    click(overlay(*prompt), "Rate now");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
    EXPECT_TRUE(host.openedUrls().empty());

    prompt = start(rules);
    prompt->showIfConditionsMet();
    // Only a page that really opened ends the asking. Otherwise the player would be counted as
    // having rated without ever seeing the store.
    EXPECT_TRUE(shown(*prompt));
}

} // namespace
} // namespace updraft

/*
 * Runs LocalGameServices against a database file in a temporary folder and checks scores,
 * achievements and the two list screens. The fixture holds one signed-in instance, and restart()
 * opens another on the same path, so a test can tell what reached the file from what one object
 * merely remembers. Several instances may be open on the file at once, and some tests write
 * through one and read through the other. Screens are judged by the exact texts of their overlay
 * items after a show call.
 */
#include "platform/services/LocalGameServices.h"

#include "services/ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace updraft {
namespace {

using services_test::hasText;

class LocalGameServicesTest : public ::testing::Test {
protected:
    // Sign-in belongs to the instance, and scores or unlocks sent before it are ignored, so
    // without this call the tests would store nothing.
    void SetUp() override { services.signIn(); }

    // The next start of the app on the same file.
    std::unique_ptr<LocalGameServices> restart() const {
        // The fixture's own instance stays open, so both work on the same file. The new one starts
        // signed out and has to sign in itself.
        auto next = std::make_unique<LocalGameServices>(path);
        next->signIn();
        return next;
    }

    // The order of these three matters: path is built from dir and services from path. Destruction
    // runs backwards, so the services are gone before the folder is removed.
    services_test::TempDir dir;
    std::string path = dir.file("services.db");
    LocalGameServices services{path};
};

// Scores sent in this order to one leaderboard, and the one that must remain: the largest, not the
// latest.
struct ScoreCase {
    std::vector<std::int64_t> submitted;
    std::int64_t best;
};

class LocalGameServicesScoreTest : public LocalGameServicesTest,
                                   public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(LocalGameServicesScoreTest, KeepsTheBestScoreAcrossStarts) {
    for (const auto score : GetParam().submitted) {
        services.submitScore("HighScore", score);
    }
    EXPECT_EQ(services.bestScore("HighScore"), GetParam().best);
    // Asking a new instance as well proves that the best score was written to the file.
    EXPECT_EQ(restart()->bestScore("HighScore"), GetParam().best);
}

constexpr auto kMaxScore = std::numeric_limits<std::int64_t>::max();

// In 50, 100, 75 the lower last score must not replace 100. The pair -5, -9 fails if an empty
// board counts as 0, and the largest 64-bit value fails if a score is narrowed on its way through
// the file.
INSTANTIATE_TEST_SUITE_P(Sequences, LocalGameServicesScoreTest,
                         ::testing::Values(ScoreCase{{100}, 100}, ScoreCase{{100, 50}, 100},
                                           ScoreCase{{50, 100, 75}, 100}, ScoreCase{{-5, -9}, -5},
                                           ScoreCase{{kMaxScore, 0}, kMaxScore}),
                         [](const testing::TestParamInfo<ScoreCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so a minus sign is spelled out: -5, -9 becomes
                             // "2_scores_best_minus5". Names must also differ, so two rows may not
                             // share both length and best score. The lowest 64-bit value cannot be
                             // a best score here, because negating it overflows.
                             const std::int64_t best = info.param.best;
                             return std::to_string(info.param.submitted.size()) + "_scores_best_" +
                                    (best < 0 ? "minus" + std::to_string(-best) : std::to_string(best));
                         });

TEST_F(LocalGameServicesTest, LeaderboardsAreKeptApart) {
    services.submitScore("HighScore", 10);
    services.submitScore("Weekly", 5);
    EXPECT_EQ(services.bestScore("HighScore"), 10);
    EXPECT_EQ(services.bestScore("Weekly"), 5);
    // A board without scores answers nullopt, which keeps it apart from one whose best score is 0.
    EXPECT_EQ(services.bestScore("Other"), std::nullopt);
}

TEST_F(LocalGameServicesTest, NamesAreStoredAsTheyAreNeverRunAsSql) {
    // Pasted into a statement, the quote would end the string and the rest would run as SQL. The
    // name must instead come back unchanged, and the other board must keep its 7.
    const std::string name = "x', 1, 1); DROP TABLE best_scores; --";
    services.submitScore("HighScore", 7);
    services.submitScore(name, 3);
    services.unlockAchievement(name);
    EXPECT_EQ(services.bestScore(name), 3);
    EXPECT_EQ(services.bestScore("HighScore"), 7);
    ASSERT_EQ(services.unlockedAchievements().size(), 1u);
    EXPECT_EQ(services.unlockedAchievements()[0].id, name);
}

TEST_F(LocalGameServicesTest, AchievementUnlockedAgainStaysOneRowWithItsFirstDate) {
    services.unlockAchievement("AllStars");
    const auto first = services.unlockedAchievements();
    services.unlockAchievement("AllStars");
    // The repeat through a second instance shows that the one-row rule holds in the file and does
    // not depend on what one object remembers.
    restart()->unlockAchievement("AllStars");
    const auto after = services.unlockedAchievements();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].id, "AllStars");
    EXPECT_EQ(after[0].unlockedAt, first[0].unlockedAt);
}

TEST_F(LocalGameServicesTest, SubmissionsWhileSignedOutAreIgnoredAndSignInLastsOneStart) {
    // Never signed in, although the fixture's instance on the same file is, so the sign-in cannot
    // be something stored in the file.
    LocalGameServices signedOut(path);
    EXPECT_FALSE(signedOut.signedIn());
    signedOut.submitScore("HighScore", 40);
    signedOut.unlockAchievement("BatHunter");
    // Reading through the signed-in instance means that an empty answer shows nothing was stored.
    EXPECT_EQ(services.bestScore("HighScore"), std::nullopt);
    EXPECT_TRUE(services.unlockedAchievements().empty());

    signedOut.signIn();
    signedOut.submitScore("HighScore", 40);
    EXPECT_EQ(services.bestScore("HighScore"), 40);
}

TEST_F(LocalGameServicesTest, AchievementsScreenListsUnlockedOnesWithDatesAndCloses) {
    services.showAchievements();
    EXPECT_TRUE(hasText(services.screen(), "No achievements unlocked yet"));

    services.unlockAchievement("AllStars");
    services.unlockAchievement("BatHunter");
    // Shown a second time after the unlocks, so the rows are looked for on a screen asked for with
    // the new state.
    services.showAchievements();
    Overlay& screen = *services.overlays().front();
    ASSERT_TRUE(screen.visible());
    EXPECT_TRUE(hasText(screen, "Achievements"));
    // regex_match must cover the whole item text: a name, at least one space, then a date such as
    // 2024-01-31. Only the shape of the date is checked, so the test does not depend on the day it
    // runs.
    const std::regex row(R"((AllStars|BatHunter) +\d{4}-\d{2}-\d{2})");
    int rows = 0;
    for (const auto& item : screen.items()) {
        rows += std::regex_match(item.text, row) ? 1 : 0;
    }
    EXPECT_EQ(rows, 2);

    ASSERT_TRUE(services_test::click(screen, "Close"));
    EXPECT_FALSE(screen.visible());
}

TEST_F(LocalGameServicesTest, LeaderboardScreenShowsTheBestScore) {
    services.showLeaderboards();
    EXPECT_TRUE(hasText(services.screen(), "No scores yet"));
    services.submitScore("HighScore", 1234);
    services.submitScore("HighScore", 99);
    services.showLeaderboards();
    EXPECT_TRUE(hasText(services.screen(), "Leaderboard"));
    EXPECT_TRUE(hasText(services.screen(), "HighScore   best score 1234"));
}

TEST_F(LocalGameServicesTest, ScreensOfASignedOutPlayerSaySoOnly) {
    services.submitScore("HighScore", 5);
    LocalGameServices signedOut(path);
    signedOut.showLeaderboards();
    EXPECT_TRUE(hasText(signedOut.screen(), "Not signed in"));
    // hasText compares whole texts, so this string must keep the exact row format of the
    // leaderboard screen, or the check would pass whatever is shown.
    EXPECT_FALSE(hasText(signedOut.screen(), "HighScore   best score 5"));
}

TEST_F(LocalGameServicesTest, LongAchievementListIsCutWithACount) {
    for (int i = 0; i < 20; ++i) {
        services.unlockAchievement("Achievement" + std::to_string(i));
    }
    services.showAchievements();
    const std::size_t rowsShown = LocalGameServices::kRowsShown;
    // The count line takes the place of the last row, so one name fewer than kRowsShown is listed.
    // With 8 rows, for example, 7 names would show and the line would say 20 - 8 + 1 = 13 more.
    EXPECT_TRUE(hasText(services.screen(), "... and " + std::to_string(20 - rowsShown + 1) + " more"));
    for (const auto& item : services.screen().items()) {
        // The lower edge of every item, buttons included, has to stay within the reference height.
        EXPECT_LE(item.rect.y + item.rect.h, Overlay::kReferenceHeight) << item.text;
    }
}

} // namespace
} // namespace updraft

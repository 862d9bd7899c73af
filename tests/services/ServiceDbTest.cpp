/*
 * Checks what ServiceDb does when its file is damaged or its place cannot be used. A damaged file
 * is moved aside with its bytes unchanged and a fresh one takes its place; where no file can be
 * opened, the data is kept in memory for the run. Each case is reported on stderr, which the tests
 * capture around the opening. The last two tests check the same behaviour through ServiceSet and
 * LocalAds.
 */
#include "platform/services/ServiceDb.h"

#include "platform/services/LocalAds.h"
#include "platform/services/ServiceSet.h"
#include "services/ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace updraft {
namespace {

namespace fs = std::filesystem;
using services_test::readFile;
using services_test::writeFile;

// IF NOT EXISTS lets the same schema be applied each time a file is opened without disturbing the
// rows already there.
constexpr std::string_view kSchema = "CREATE TABLE IF NOT EXISTS notes (text TEXT NOT NULL);";

std::vector<fs::path> asideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Files moved aside are known by this part of their name. Only the folder itself is
        // searched, not its subfolders.
        if (entry.path().filename().string().find(".broken-") != std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Parameters are numbered from 1, matching ?1 in the statement. A failed write marks the test as
// failed but lets it go on.
void addNote(const ServiceDb& db, const std::string& text) {
    auto insert = db.prepare("INSERT INTO notes (text) VALUES (?1)");
    insert.bind(1, text);
    EXPECT_TRUE(db.write(insert, "a note"));
}

int noteCount(const ServiceDb& db) {
    auto count = db.prepare("SELECT COUNT(*) FROM notes");
    // A query that yields no row gives -1, so a failure cannot pass for an empty table, which
    // gives 0.
    return count.nextRow() ? static_cast<int>(count.intColumn(0)) : -1;
}

struct BrokenFileCase {
    const char* name;
    std::string contents;
};

class ServiceDbBrokenFileTest : public ::testing::TestWithParam<BrokenFileCase> {};

TEST_P(ServiceDbBrokenFileTest, IsMovedAsideUntouchedAndAFreshFileKeepsData) {
    services_test::TempDir dir;
    const std::string path = dir.file("services.db");
    writeFile(path, GetParam().contents);

    ::testing::internal::CaptureStderr();
    {
        // The inner scope closes the database, so the count at the end of the test has to come
        // from the file and not from this connection.
        ServiceDb db(path, kSchema);
        EXPECT_TRUE(db.persistent());
        addNote(db, "fresh");
    }
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find(path), std::string::npos) << messages;
    EXPECT_NE(messages.find("moved it aside"), std::string::npos) << messages;

    const auto aside = asideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), GetParam().contents);
    ServiceDb reopened(path, kSchema);
    // One note means that the replacement was accepted as a sound database when opened again, and
    // was not moved aside in its turn.
    EXPECT_EQ(noteCount(reopened), 1);
}

// The second row starts with the 16 bytes that open every SQLite file, so a look at the header
// alone would accept it. The length is passed because the last of those bytes is zero and would
// otherwise be dropped. Both contents are 4096 bytes long, as 16 + 4080 = 4096.
INSTANTIATE_TEST_SUITE_P(Contents, ServiceDbBrokenFileTest,
                         ::testing::Values(BrokenFileCase{"text", std::string(4096, 'x')},
                                           BrokenFileCase{"header_then_junk",
                                                          std::string("SQLite format 3\0", 16) +
                                                              std::string(4080, '\x7f')}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ServiceDbTest, SecondBrokenFileGetsItsOwnAsideName) {
    services_test::TempDir dir;
    const std::string path = dir.file("services.db");
    ::testing::internal::CaptureStderr();
    for (const char* contents : {"first broken file", "second broken file"}) {
        // The database of the previous round is closed by now, so this overwrites the fresh file
        // with junk at the same path. If the second move reused the first name, only one file
        // would be found at the end.
        writeFile(path, std::string(contents) + std::string(2000, '!'));
        ServiceDb db(path, kSchema);
    }
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(asideFiles(dir.path()).size(), 2u);
}

TEST(ServiceDbTest, UnusablePlaceKeepsDataInMemoryAndTouchesNothing) {
    services_test::TempDir dir;
    const fs::path folderInTheWay = dir.path() / "services.db";
    fs::create_directory(folderInTheWay);
    // Two ways to be unusable: a folder stands where the file should be, or the folder meant to
    // hold the file does not exist.
    for (const auto& path : {folderInTheWay.string(), dir.file("missing/services.db")}) {
        ::testing::internal::CaptureStderr();
        ServiceDb db(path, kSchema);
        const std::string messages = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(db.persistent()) << path;
        EXPECT_NE(messages.find("in memory"), std::string::npos) << messages;
        addNote(db, "kept for this run");
        // Each round opens its own database, so the count is 1 both times.
        EXPECT_EQ(noteCount(db), 1);
    }
    EXPECT_TRUE(fs::is_directory(folderInTheWay));
    // A folder in the way is not a damaged file, so it has to stay where it is and nothing may be
    // moved aside.
    EXPECT_TRUE(asideFiles(dir.path()).empty());
}

TEST(ServiceDbTest, AllServicesOnAnUnusableFileSayItOnce) {
    services_test::TempDir dir;
    ::testing::internal::CaptureStderr();
    ServiceSet set = ServiceSet::local(dir.file("missing/services.db"), nullptr);
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("cannot be used"), std::string::npos) << messages;
    // The first and the last occurrence are at the same place only if there is exactly one. The
    // check before it is needed, because with no occurrence both searches return npos and would be
    // equal too.
    EXPECT_EQ(messages.find("cannot be used"), messages.rfind("cannot be used")) << messages;
}

TEST(ServiceDbTest, ServiceOnABrokenFileStartsFreshAndRemembersAgain) {
    services_test::TempDir dir;
    const std::string path = dir.file("services.db");
    writeFile(path, std::string(3000, '#'));
    ::testing::internal::CaptureStderr();
    {
        LocalAds ads(path);
        EXPECT_FALSE(ads.consentRecorded());
        ads.recordConsent(true);
    }
    ::testing::internal::GetCapturedStderr();
    // The first LocalAds is closed by now, so this new one can know of the consent only from the
    // file.
    EXPECT_TRUE(LocalAds(path).consentRecorded());
}

} // namespace
} // namespace updraft

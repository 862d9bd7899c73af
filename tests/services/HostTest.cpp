/*
 * Passes addresses to a HeadlessHost and checks that it records the accepted ones and refuses the
 * rest with a message on stderr. Acceptance needs an http or https scheme at the very start, a
 * host name, no spaces, line breaks or quotes, and a limited length. A second test covers the
 * background and quit requests, which the host also only records.
 */
#include "platform/services/HeadlessHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace updraft {
namespace {

// The name becomes part of the test's name, where GoogleTest allows only letters, digits and
// underscores.
struct UrlCase {
    const char* name;
    std::string url;
    bool opened;
};

class HostUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(HostUrlTest, OnlyWebAddressesReachTheHost) {
    const UrlCase& c = GetParam();
    HeadlessHost host;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(host.openUrl(c.url), c.opened);
    const std::string messages = ::testing::internal::GetCapturedStderr();
    if (c.opened) {
        // The address is recorded exactly as given, so the upper-case one keeps its case.
        EXPECT_EQ(host.openedUrls(), std::vector<std::string>{c.url});
        EXPECT_TRUE(messages.empty()) << messages;
    } else {
        EXPECT_TRUE(host.openedUrls().empty());
        EXPECT_NE(messages.find("refused"), std::string::npos) << messages;
    }
}

// The too_long address has 20 characters before its kMaxUrlLength letters, so it exceeds the limit
// by 20 and is refused for its length alone.
INSTANTIATE_TEST_SUITE_P(
    Table, HostUrlTest,
    ::testing::Values(UrlCase{"https", "https://updraft.example/store", true},
                      UrlCase{"http_with_query", "http://example.com/a?b=c&d=%20e#top", true},
                      UrlCase{"upper_case_scheme", "HTTPS://EXAMPLE.COM", true},
                      UrlCase{"file", "file:///etc/passwd", false},
                      UrlCase{"javascript", "javascript:alert(1)", false}, UrlCase{"empty", "", false},
                      UrlCase{"scheme_only", "https://", false},
                      UrlCase{"no_host", "http:///etc/passwd", false},
                      UrlCase{"scheme_not_at_start", " https://example.com", false},
                      UrlCase{"space_inside", "https://example.com/a b", false},
                      UrlCase{"newline", "https://example.com/\n--help", false},
                      UrlCase{"quote", "https://example.com/\"x", false},
                      UrlCase{"other_scheme_looking_alike", "httpx://example.com", false},
                      UrlCase{"too_long", "https://example.com/" + std::string(Host::kMaxUrlLength, 'a'),
                              false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostTest, HeadlessHostRecordsBackgroundAndQuit) {
    HeadlessHost host;
    EXPECT_FALSE(host.quitRequested());
    host.moveToBackground();
    host.moveToBackground();
    host.quit();
    // Background requests are counted, so two calls give 2, while quitting is a plain yes or no.
    EXPECT_EQ(host.backgroundRequests(), 2);
    EXPECT_TRUE(host.quitRequested());
}

} // namespace
} // namespace updraft

// Versions and the "minimumVersion" rule that makes a release required.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "logging/capture_scope.hpp"
#include "updater/minimum.hpp"
#include "updater/version.hpp"

namespace {

using json::Value;

// Covers three steps that build on each other: read_version splits a text into its parts, compare
// orders two parsed versions, and below_minimum uses a manifest's "minimumVersion" to decide
// whether the running version is too old. Text that does not read yields no version. In
// below_minimum that means "not below", with an error logged, so a bad manifest does not make a
// release required.
TEST(Version, ReadsSemanticVersionsAfterAnyLeadingVs) {
    auto version = updater::read_version("vv1.2.3-rc.1+build.5");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->major, 1u);
    EXPECT_EQ(version->minor, 2u);
    EXPECT_EQ(version->patch, 3u);
    EXPECT_EQ(version->pre_release, (std::vector<std::string>{"rc", "1"}));
    EXPECT_EQ(version->build, (std::vector<std::string>{"build", "5"}));
    // Leading zeros are refused in the core numbers and in numeric pre-release parts alike, and
    // only a lower-case v is skipped.
    for (std::string_view bad : {"", "1.2", "1.2.3.4", "01.2.3", "1.2.x", "1.2.3-", "1.2.3-a..b", "1.2.3-01", " 1.2.3", "V1.2.3"})
        EXPECT_FALSE(updater::read_version(bad)) << bad;
}

TEST(Version, OrdersBySemanticVersioningPrecedence) {
    // Each is below the next.
    const char* ascending[] = {"0.7.4", "0.7.5-alpha", "0.7.5-alpha.1", "0.7.5-alpha.beta", "0.7.5-beta.2",
                               "0.7.5-beta.11", "0.7.5-rc.1", "0.7.5", "0.7.5+build.1", "0.7.10", "1.0.0"};
    // Comparing neighbours is enough to fix the whole order. Numeric parts compare as numbers, so
    // beta.2 comes before beta.11, and build metadata counts here: 0.7.5 is below 0.7.5+build.1.
    for (std::size_t i = 0; i + 1 < std::size(ascending); ++i)
        EXPECT_TRUE(updater::compare(*updater::read_version(ascending[i]), *updater::read_version(ascending[i + 1])) < 0)
            << ascending[i] << " < " << ascending[i + 1];
    EXPECT_TRUE(updater::compare(*updater::read_version("v0.7.4"), *updater::read_version("0.7.4")) == 0);
}

TEST(BelowMinimum, FollowsTheMinimumOfTheManifest) {
    struct Case {
        Value manifest;
        std::string_view running;
        bool below;
        bool logged;
    };
    // A manifest without the member, or one that is no object, sets no minimum and logs nothing. A
    // minimum that is present but unreadable logs an error, and so does an unreadable running
    // version.
    const Case cases[] = {
        {Value{{"version", "0.8.0"}}, "0.7.4", false, false},
        {Value{{"minimumVersion", "0.7.4"}}, "0.7.4", false, false},
        {Value{{"minimumVersion", "0.7.5"}}, "0.7.4", true, false},
        {Value{{"minimumVersion", "0.7.5"}}, "0.7.5-rc.1", true, false},
        {Value{{"minimumVersion", "vv1.2.0"}}, "1.1.9", true, false},
        {Value{{"minimumVersion", "vv1.2.0"}}, "v1.2.0", false, false},
        {Value{{"minimumVersion", 5}}, "0.7.4", false, true},
        {Value{{"minimumVersion", "soon"}}, "0.7.4", false, true},
        {Value{{"minimumVersion", "0.7.5"}}, "unknown", false, true},
        {Value::array({1, 2}), "0.7.4", false, false},
    };
    for (const Case& each : cases) {
        // A new capture per case keeps one case's error from counting for the next.
        logging::testing_support::CaptureScope capture;
        EXPECT_EQ(updater::below_minimum(each.manifest, each.running), each.below) << each.manifest.dump();
        const auto events = capture.events();
        const bool logged = std::any_of(events.begin(), events.end(), [](const logging::Event& event) {
            return event.level == logging::Level::error &&
                   event.message == "latest.json's minimumVersion did not read as a version";
        });
        EXPECT_EQ(logged, each.logged) << each.manifest.dump();
    }
}

}  // namespace

// Site identity: key texts, log names, the user's chosen places and the
// JSON of a site check.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "sites/site_check.hpp"
#include "sites/site_id.hpp"
#include "sites/site_locations.hpp"

namespace {

using namespace sites;

// A text that does not parse fails the test with the text in the message, but the helper still
// returns a default value so the caller can go on. Objects with a repeated key count as not
// parsing.
json::Value parsed(std::string_view text) {
    auto value = json::parse(text, json::Duplicates::refuse);
    EXPECT_TRUE(value) << text;
    return value ? *value : json::Value();
}

TEST(SiteId, KeyTextsAndLogNamesKeepTheFixedOrder) {
    const char* keys[] = {"pokerstars", "winamax", "partypoker", "ggpoker"};
    const char* logs[] = {"PokerStars", "Winamax", "Partypoker", "GgPoker"};
    // The loop runs over all_sites, so both arrays above must have an entry for each site, in the
    // same order. The enum values must equal these positions too, from 0 for pokerstars to 3 for
    // ggpoker.
    for (std::size_t i = 0; i < all_sites.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(all_sites[i]), i);
        EXPECT_EQ(name(all_sites[i]), keys[i]);
        EXPECT_EQ(log_name(all_sites[i]), logs[i]);
        EXPECT_EQ(read_site(parsed("\"" + std::string(keys[i]) + "\"")), all_sites[i]);
    }
    json::Writer out;
    write_site(out, SiteId::ggpoker);
    EXPECT_EQ(out.take(), R"("ggpoker")");
}

TEST(SiteId, OtherTextsAreUnknownVariants) {
    // Key texts are matched exactly, with case: neither the log name "PokerStars" nor "GGPoker" is
    // accepted as a key.
    for (std::string_view text : {R"("PokerStars")", R"("GGPoker")", R"("")"}) {
        auto site = read_site(parsed(text));
        ASSERT_FALSE(site) << text;
        // The substr call takes off the JSON quotes: "GGPoker" has 9 characters with them and 7
        // without.
        EXPECT_EQ(site.error().message, "unknown variant `" + std::string(text.substr(1, text.size() - 2)) +
                                            "`, expected one of `pokerstars`, `winamax`, `partypoker`, `ggpoker`");
    }
    EXPECT_FALSE(read_site(parsed("0")));
    EXPECT_FALSE(read_site(parsed("null")));
    // Null is an error for read_site but means "no site" here. A wrong text stays an error in
    // both.
    EXPECT_EQ(read_optional_site(parsed("null")).value(), std::nullopt);
    EXPECT_EQ(read_optional_site(parsed(R"("winamax")")).value(), SiteId::winamax);
    EXPECT_FALSE(read_optional_site(parsed(R"("Winamax")")));
}

TEST(SiteLocations, ReadObjectsAndPairs) {
    EXPECT_EQ(read_site_locations(parsed(R"({"handHistory":"/hh"})")).value(), (SiteLocations{std::nullopt, "/hh"}));
    // A null place is the same as a missing one, and unknown keys are ignored.
    auto nothing = read_site_locations(parsed(R"({"client":null,"handHistory":null,"extra":1})"));
    ASSERT_TRUE(nothing);
    EXPECT_TRUE(nothing->empty());
    // The array form goes by position, client first, and needs both entries, so an empty place
    // must be written as null.
    EXPECT_EQ(read_site_locations(parsed(R"(["/A",null])")).value(), (SiteLocations{"/A", std::nullopt}));
    EXPECT_FALSE(read_site_locations(parsed(R"(["/A"])")));
    EXPECT_FALSE(read_site_locations(parsed(R"({"client":5})")));

    // The repeated key is refused by the parser, before any reading of locations begins.
    auto twice = json::parse(R"({"client":"/A","client":"/B"})", json::Duplicates::refuse);
    ASSERT_FALSE(twice);
    EXPECT_EQ(twice.error().message, "duplicate field `client`");
}

TEST(SiteLocations, WriteBothKeysAndRefuseBytesThatAreNotText) {
    json::Writer out;
    ASSERT_TRUE(write_site_locations(out, SiteLocations{std::nullopt, "/Users/a/hh"}));
    EXPECT_EQ(out.take(), R"({"client":null,"handHistory":"/Users/a/hh"})");

    json::Writer bad;
    // The byte 0xFF never occurs in UTF-8, so this path cannot be written as JSON text and an
    // error comes back.
    auto written = write_site_locations(bad, SiteLocations{"/a\xff", std::nullopt});
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), "path contains invalid UTF-8 characters");
}

TEST(SiteCheck, LogNames) {
    EXPECT_EQ(status_log_name(CheckStatus::actionNeeded), "ActionNeeded");
    EXPECT_EQ(status_log_name(CheckStatus::ok), "Ok");
}

}  // namespace

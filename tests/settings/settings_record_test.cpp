/*
 * Checks the settings record in memory, without a file. It covers the default values, copying and
 * comparing, and the strict reading of a whole text, which gives either a complete record or
 * nothing. Equality matters beyond these tests, because the store decides by it whether a change
 * needs saving.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "settings/settings.hpp"
#include "settings/settings_json.hpp"

namespace settings {
namespace {

json::Value record_json(std::string_view text) {
    return nlohmann::json::parse(text);
}

TEST(SettingsRecordTest, DefaultsAreTheTablesValues) {
    Settings s;
    EXPECT_EQ(s.theme_mode, ThemeMode::system);
    EXPECT_FALSE(s.time_zone);
    EXPECT_TRUE(s.error_reports);
    EXPECT_FALSE(s.error_reports_disclosed);
    EXPECT_FALSE(s.onboarded);
    // Walks the table of member pointers instead of naming each page value, so one added to the
    // table is checked here too.
    for (const auto& [key, member] : page_values)
        EXPECT_FALSE(s.*member) << key;
    EXPECT_TRUE(s.overlay.live);
    EXPECT_EQ(s.overlay.panel_size, overlay::positions::PanelSize::m);
    EXPECT_TRUE(s.overlay.table_only_positions);
    // False although error reports are on by default: consent also needs the disclosed flag, which
    // starts false.
    EXPECT_FALSE(s.consents_to_reports());
}

TEST(SettingsRecordTest, CopiesAreDeep) {
    Settings original;
    original.hud = PageValue(record_json(R"({"a": 1})"));
    Settings copy = original;
    copy.hud = PageValue(record_json(R"({"a": 2})"));
    EXPECT_EQ(original.hud->at("a"), 1);
    EXPECT_NE(original, copy);
}

TEST(SettingsRecordTest, PageValuesCompareStructurally) {
    struct Case {
        std::string_view a;
        std::string_view b;
        bool equal;
    };
    // Key order does not count, list order does. Numbers of different kinds differ, so 1 is not
    // 1.0, although the JSON library's own comparison calls them equal. 18446744073709551615 is
    // the largest unsigned 64-bit number and must be held without rounding.
    const Case cases[] = {
        {R"({"a": 1, "b": [1, 2]})", R"({"b": [1, 2], "a": 1})", true},
        {R"({"a": 1})", R"({"a": 1.0})", false},
        {"1", "1.0", false},
        {"-1", "-1", true},
        {"18446744073709551615", "18446744073709551615", true},
        {"[1, 2]", "[2, 1]", false},
        {R"({"a": null})", "{}", false},
        {"0.5", "0.5", true},
        {"\"1\"", "1", false},
        {"true", "1", false},
    };
    for (const Case& c : cases) {
        Settings a;
        Settings b;
        a.statistics = PageValue(record_json(c.a));
        b.statistics = PageValue(record_json(c.b));
        EXPECT_EQ(a == b, c.equal) << c.a << " vs " << c.b;
    }
    Settings without;
    Settings with_null_value;
    // A page value that holds JSON null is not the same as no page value, even though null in a
    // file reads as none.
    with_null_value.players = PageValue(json::Value(nullptr));
    EXPECT_NE(without, with_null_value);
}

TEST(SettingsRecordTest, StrictReadRefusesWrongTypesAndUnknownNames) {
    // One bad element refuses the whole text, even with valid ones beside it, as in the list with
    // "winamax" and "fulltilt". Site names must match in case as well.
    const std::string_view refused[] = {
        R"({"themeMode": "Dark"})",
        R"({"themeMode": null})",
        R"({"timeZone": 5})",
        R"({"errorReports": "yes"})",
        R"({"screenNames": ["a", 1]})",
        R"({"screenNames": null})",
        R"({"accountSites": {"a": ["winamax", "fulltilt"]}})",
        R"({"accountSites": {"a": "winamax"}})",
        R"({"sites": {"winamax": {"client": 1}}})",
        R"({"sites": {"WINAMAX": {}}})",
        R"({"unreadSites": ["ggpoker", "x"]})",
        R"({"onboarded": true, "onboarded": false})",
        R"([])",
    };
    for (std::string_view text : refused)
        EXPECT_FALSE(settings_from_text(text)) << text;
}

TEST(SettingsRecordTest, StrictReadTakesTextsAsTheyAre) {
    // Texts are neither trimmed nor checked for sense, so the padded time zone and the empty
    // screen name come back unchanged.
    auto s = settings_from_text(
        R"({"timeZone": " not/a zone ", "screenNames": [" a ", ""], "sites": {"winamax": {"handHistory": "/x"}},
            "country": {"chosen": "FR"}, "overlay": {}})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->time_zone, " not/a zone ");
    EXPECT_EQ(s->screen_names, (std::vector<std::string>{" a ", ""}));
    // A location key left out reads like null, so the client is empty here.
    EXPECT_EQ(s->sites.at(sites::SiteId::winamax), (sites::SiteLocations{std::nullopt, "/x"}));
    EXPECT_EQ(s->country->at("chosen"), "FR");
    EXPECT_FALSE(s->overlay.live);  // the overlay part's own reading of {}
}

}  // namespace
}  // namespace settings

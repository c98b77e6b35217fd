/*
 * Checks which window label may use which command or event operation. The command table and the
 * permissions derived from it are each built once and shared by the tests as read-only objects,
 * while the test that adds a grant builds its own. The cases cover whole labels, near misses that
 * must be refused, and the wildcard matching of patterns against labels.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "app/commands/all.hpp"
#include "app/permissions.hpp"

namespace {

const app::CommandTable& commands() {
    // The static pointer owns the table until the program ends, so the returned reference stays
    // valid for all tests.
    static const std::shared_ptr<app::CommandTable> table = app::all_commands();
    return *table;
}

const app::Permissions& table() {
    static const app::Permissions permissions = app::Permissions::application(commands());
    return permissions;
}

// Asks about each registered name in turn, so an operation that is not in the command table adds
// nothing to the count.
std::size_t commands_allowed(std::string_view label) {
    auto names = commands().names();
    return std::ranges::count_if(names, [&](std::string_view command) { return table().allows(label, command); });
}

TEST(Permissions, EachKindOfWindowGetsItsCommands) {
    // Labels are matched exactly: a capital or a trailing space gives 0. "overlay-" with nothing
    // after the hyphen gets the same 20 commands as "overlay-17", but "overlay" without the hyphen
    // gets none.
    struct Case {
        std::string_view label;
        std::size_t commands;
    };
    // Every command built so far; the main window gets all but six.
    for (auto [label, count] : {Case{"main", 118}, Case{"replay", 19}, Case{"hud", 4}, Case{"lab", 4},
                                Case{"overlay-1", 20}, Case{"overlay-17", 20}, Case{"overlay-", 20},
                                Case{"Overlay-1", 0}, Case{"overlay", 0}, Case{"settings", 0}, Case{"", 0},
                                Case{"main ", 0}, Case{"Main", 0}})
        EXPECT_EQ(commands_allowed(label), count) << "window " << label;
    // The total ties the first row to the table: 124 names less the six refused to the main window
    // are its 118. A new command changes this number and the count of each window it is granted
    // to.
    EXPECT_EQ(commands().names().size(), 124u);
}

TEST(Permissions, EveryCommandIsGrantedToAWindowAndOnlyDeclaredNamesAre) {
    for (std::string_view name : commands().names())
        EXPECT_FALSE(commands().find(name)->windows.empty()) << name;
    // A name no command has is refused to every window.
    for (std::string_view label : {"main", "replay"}) {
        // This name is the registered one below plus an "s", so a near miss is refused even to
        // windows that hold the real command.
        EXPECT_FALSE(table().allows(label, "share_table_pictures")) << label;
        EXPECT_TRUE(table().allows(label, "share_table_picture")) << label;
        EXPECT_TRUE(table().allows(label, "finish_table_video")) << label;
    }
}

TEST(Permissions, GrantsFollowTheWindowsPages) {
    struct Case {
        std::string_view label;
        std::string_view command;
        bool allowed;
    };
    // Several commands appear twice, once with a window that has them and once with one that does
    // not. The main window does not get everything: "get_hand_history" belongs to replay and
    // "open_lab" to lab. Case, a trailing space and a missing letter each make another, refused
    // name.
    const Case cases[] = {
        {"main", "get_hand_history", false},  {"replay", "get_hand_history", true},
        {"main", "open_lab", false},          {"lab", "open_lab", true},
        {"main", "overlay_cursor", false},    {"overlay-3", "overlay_cursor", true},
        {"hud", "get_settings", true},        {"hud", "update_settings", true},
        {"hud", "get_hand", false},           {"replay", "update_settings", true},
        {"main", "get_settings", true},       {"main", "Get_settings", false},
        {"main", "get_settings ", false},     {"main", "get_setting", false},
        {"overlay-1", "get_settings", false}, {"lab", "get_settings", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table().allows(c.label, c.command), c.allowed) << c.label << " calling " << c.command;
}

TEST(Permissions, LogFromFrontendAndEventsAreForEveryKnownWindowOnly) {
    for (std::string_view label : {"main", "replay", "hud", "lab", "overlay-1", "overlay-"}) {
        EXPECT_TRUE(table().allows(label, "log_from_frontend")) << label;
        EXPECT_TRUE(table().allows(label, app::emit_operation)) << label;
        EXPECT_TRUE(table().allows(label, app::emit_to_operation)) << label;
    }
    for (std::string_view label : {"Overlay-1", "overlay", "settings"}) {
        EXPECT_FALSE(table().allows(label, "log_from_frontend")) << label;
        EXPECT_FALSE(table().allows(label, app::emit_operation)) << label;
    }
}

TEST(Permissions, ExtraGrantsAddToTheTable) {
    // grant() changes the object, so this test works on its own instance and the counts taken from
    // the shared one stay true.
    app::Permissions permissions = app::Permissions::application(commands());
    EXPECT_FALSE(permissions.allows("replay", "get_flags"));
    // The window is given as a pattern: "rep*" covers "replay" but not "hud", and the grant counts
    // from the next question on.
    permissions.grant("rep*", "get_flags");
    EXPECT_TRUE(permissions.allows("replay", "get_flags"));
    EXPECT_FALSE(permissions.allows("hud", "get_flags"));
}

TEST(Permissions, RefusalText) {
    EXPECT_EQ(app::not_allowed("get_hand"), "Command get_hand not allowed by ACL");
}

TEST(GlobMatches, MatchesTheWholeLabel) {
    struct Case {
        std::string_view pattern, text;
        bool matches;
    };
    // A star may stand for nothing and a question mark for exactly one character. In "abxbc" the
    // first star of "a*b*c" can be empty and the second takes "xb"; "abxbcx" fails because an "x"
    // is left after the last "c".
    const Case cases[] = {
        {"overlay-*", "overlay-12", true}, {"overlay-*", "overlay-", true}, {"overlay-*", "overlay", false},
        {"overlay-*", "xoverlay-1", false}, {"main", "main", true},        {"main", "mainx", false},
        {"*", "", true},                    {"a*b*c", "abxbc", true},      {"a*b*c", "abxbcx", false},
        {"a?c", "abc", true},               {"a?c", "ac", false},          {"**", "x", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::glob_matches(c.pattern, c.text), c.matches) << c.pattern << " ~ " << c.text;
}

}  // namespace

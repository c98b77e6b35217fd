/*
 * Checks how the simulator's command line becomes Options. Arguments come as name and value pairs,
 * a value given later replaces an earlier one, and the folder may come from the environment
 * instead. The first bad argument ends the reading with a message, and these messages are compared
 * word for word. Sizes and pauses below the least are raised without an error.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "table_sim/options.hpp"

namespace {

using table_sim::read_options;

// Stands in for the program's start: unless a test says otherwise, the environment names the
// folder /w, so tests of other options need not pass one.
std::expected<table_sim::Options, std::string> read(std::vector<std::string> args,
                                                    std::optional<std::string> environment = "/w") {
    return read_options(args, std::move(environment));
}

// A command line that must fail, with the environment it is read in and the exact message.
struct Refusal {
    std::vector<std::string> args;
    std::optional<std::string> environment;
    std::string message;
};

class RefusedOptions : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedOptions, AreRefusedWithTheirMessage) {
    auto read_back = read(GetParam().args, GetParam().environment);
    ASSERT_FALSE(read_back);
    EXPECT_EQ(read_back.error(), GetParam().message);
}

// A missing value is noticed before an unknown name: a final --sight "needs a value", but "--sight
// x" is an unknown option. An empty --folder counts as no folder even though the environment has
// one. 4294967296 is 2^32, one more than a 32-bit process number can hold. Quotes and line feeds
// in a bad value are shown escaped.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, RefusedOptions,
    testing::Values(Refusal{{}, std::nullopt, "no folder: pass --folder, or set TARSK_HUD_SIM"},
                    Refusal{{"--folder", ""}, "/w", "no folder: pass --folder, or set TARSK_HUD_SIM"},
                    Refusal{{"--wander"}, "/w", "--wander needs a value"},
                    Refusal{{"--folder", "/w", "--sight"}, "/w", "--sight needs a value"},
                    Refusal{{"--sight", "x"}, "/w", "unknown option --sight"},
                    Refusal{{"/a/path", "x"}, "/w", "unknown option /a/path"},
                    Refusal{{"--site", "Winamax"}, "/w", "--site is pokerstars or winamax, not \"Winamax\""},
                    Refusal{{"--copy", "-1"}, "/w", "--copy needs a whole number, not \"-1\""},
                    Refusal{{"--copy", "3.0"}, "/w", "--copy needs a whole number, not \"3.0\""},
                    Refusal{{"--copy", "+"}, "/w", "--copy needs a whole number, not \"+\""},
                    Refusal{{"--app", "4294967296"}, "/w", "--app needs a process number, not \"4294967296\""},
                    Refusal{{"--width", "abc"}, "/w", "--width needs a number, not \"abc\""},
                    Refusal{{"--every", "1 "}, "/w", "--every needs a number, not \"1 \""},
                    Refusal{{"--scale", "a\"b\n"}, "/w", "--scale needs a number, not \"a\\\"b\\n\""},
                    Refusal{{"--at", "100"}, "/w", "--at needs x,y"},
                    Refusal{{"--at", "1,2,3"}, "/w", "--at needs x,y"},
                    Refusal{{"--lab", "x"}, "/w", "--lab is for a debug build"},
                    Refusal{{"--hands", "x"}, "/w", "--hands is for a debug build"}));

TEST(Options, DefaultsComeFromTheEnvironmentFolder) {
    auto options = read({});
    ASSERT_TRUE(options) << options.error();
    EXPECT_EQ(options->folder, "/w");
    EXPECT_EQ(options->site, sites::SiteId::pokerstars);
    EXPECT_EQ(options->width, 997);
    EXPECT_EQ(options->every.count(), 5.0);
    EXPECT_FALSE(options->copy);
    EXPECT_FALSE(options->wander);
    EXPECT_TRUE(options->side_panel);
}

TEST(Options, ValuesAreReadAndLaterOnesWin) {
    // Takes in the forms allowed at the edges: a repeated option, a plus sign, the largest 32-bit
    // number and spaces around the coordinates.
    auto options = read({"--site", "winamax", "--site", "pokerstars", "--copy", "+3", "--app", "4294967295", "--at",
                         " 100 , 200 ", "--wander", "yes", "--side-panel", "no", "--boxes", "yes", "--folder", "/x",
                         "--page", "http://localhost:5173/sim.html?a=1"});
    ASSERT_TRUE(options) << options.error();
    EXPECT_EQ(options->site, sites::SiteId::pokerstars);
    EXPECT_EQ(options->copy, 3u);
    EXPECT_EQ(options->app, 4294967295u);
    ASSERT_TRUE(options->at);
    EXPECT_EQ(options->at->first, 100);
    EXPECT_EQ(options->at->second, 200);
    EXPECT_TRUE(options->wander);
    EXPECT_FALSE(options->side_panel);
    EXPECT_TRUE(options->boxes);
    EXPECT_EQ(options->folder, "/x");
}

TEST(Options, SmallWidthsAndPausesAreRaisedToTheLeast) {
    auto options = read({"--width", "300", "--every", "0.05"});
    ASSERT_TRUE(options);
    // 300 is below the least width of 474, and a pause of 0.05 s is below the least of 0.2 s.
    EXPECT_EQ(options->width, 474);
    EXPECT_EQ(table_sim::height_for(options->width), 327);
    EXPECT_DOUBLE_EQ(options->every.count(), 0.2);
    // NaN is accepted as a number, but it must end at the least value too. Every comparison with
    // NaN is false, so the order of operands in the limiting code decides this.
    options = read({"--width", "NaN", "--every", "nan"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->width, 474);
    EXPECT_DOUBLE_EQ(options->every.count(), 0.2);
    EXPECT_EQ(table_sim::height_for(997), 687);
}

TEST(Options, NumbersTakeTheStandardForms) {
    // Signs, exponents, a bare leading or trailing point and infinity in either case are numbers;
    // hexadecimal, spaces and a comma are not.
    for (std::string_view text : {"1", "+1.5", "-2", "1e3", ".5", "1.", "INF", "-infinity"})
        EXPECT_TRUE(table_sim::read_number(text)) << text;
    for (std::string_view text : {"", "+", "e3", "1e", "0x10", " 1", "1,5", "--1", "nan(1)"})
        EXPECT_FALSE(table_sim::read_number(text)) << text;
    EXPECT_TRUE(std::isnan(*table_sim::read_number("NaN")));
}

}  // namespace

/*
 * Pins the exact text of a log line: UTC time, level, target, message, then the fields as
 * name=value. All lines are formatted with the fixed time noon, so whole strings can be compared.
 * The rule behind the escaping cases is that one event gives one line, whatever its texts hold.
 */
#include "logging/line_format.hpp"

#include <gtest/gtest.h>

namespace logging {
namespace {

using namespace std::chrono;

// 3 March 2026, 12:00:00.123456 UTC.
const TimePoint noon = sys_days{year{2026} / March / 3} + hours{12} + microseconds{123456};

TEST(LineFormat, TimeIsUtcWithSixFractionalDigits) {
    EXPECT_EQ(format_time(noon), "2026-03-03T12:00:00.123456Z");
    // The nanoseconds are cut, not rounded: rounding .999999999 up to six digits would carry this
    // time into the year 2000.
    EXPECT_EQ(format_time(sys_days{year{1999} / December / 31} + hours{23} + minutes{59} + seconds{59} +
                          nanoseconds{999'999'999}),
              "1999-12-31T23:59:59.999999Z");
    // A whole second still gets its six zeros, which keeps the time the same width in each line.
    EXPECT_EQ(format_time(sys_days{year{2026} / January / 1}), "2026-01-01T00:00:00.000000Z");
}

TEST(LineFormat, WritesLevelTargetMessageAndFields) {
    struct Case {
        Event event;
        std::string_view line;
    };
    // Levels are right-aligned to five characters, hence the two spaces before INFO and WARN. In
    // the "raw" case the literal is split after \x07 because the hex escape would otherwise take
    // in the "b" as another digit, and the length 5 is given because the zero byte would end the
    // string early.
    const Case cases[] = {
        {{Level::info, "settings", "Settings saved", {text("path", "x"), field("count", 5)}},
         "2026-03-03T12:00:00.123456Z  INFO settings: Settings saved path=\"x\" count=5"},
        {{Level::trace, "db", "Step", {}}, "2026-03-03T12:00:00.123456Z TRACE db: Step"},
        {{Level::debug, "db", "Step", {}}, "2026-03-03T12:00:00.123456Z DEBUG db: Step"},
        {{Level::warn, "frontend", "Slow", {}}, "2026-03-03T12:00:00.123456Z  WARN frontend: Slow"},
        {{Level::error, "app", "Could not save settings: disk full", {}},
         "2026-03-03T12:00:00.123456Z ERROR app: Could not save settings: disk full"},
        // Text fields are quoted with escapes; display fields are written as
        // they are, except for line breaks.
        {{Level::error, "frontend", "Boom", {text("detail", "TypeError: \"x\" \\ y\nat f\r\n\tat g")}},
         "2026-03-03T12:00:00.123456Z ERROR frontend: Boom detail=\"TypeError: \\\"x\\\" \\\\ y\\nat f\\r\\n\\tat g\""},
        {{Level::info, "hands", "Two\nlines\r\nhere", {field("site", "Winamax\nX")}},
         "2026-03-03T12:00:00.123456Z  INFO hands: Two\\nlines\\r\\nhere site=Winamax\\nX"},
        {{Level::info, "hands", "Bell", {text("raw", std::string("a\x07" "b\0c", 5))}},
         "2026-03-03T12:00:00.123456Z  INFO hands: Bell raw=\"a\\u{7}b\\0c\""},
        {{Level::info, "hands", "Déjà vu", {text("name", "日本")}},
         "2026-03-03T12:00:00.123456Z  INFO hands: Déjà vu name=\"日本\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(format_line(c.event, noon), c.line);
        // Checked apart from the expected text, so a new case whose expected line holds a raw line
        // feed fails too.
        EXPECT_EQ(format_line(c.event, noon).find('\n'), std::string::npos);
    }
}

// The colour codes wrap the level, red for an error, and are reset right after it. Without the
// third argument no escape character may appear, since such lines also go to files.
TEST(LineFormat, ColourOnlyWhenAsked) {
    Event event{Level::error, "app", "Failed", {field("count", 1)}};
    std::string coloured = format_line(event, noon, true);
    EXPECT_NE(coloured.find("\x1b[31mERROR\x1b[0m"), std::string::npos) << coloured;
    EXPECT_NE(coloured.find("Failed"), std::string::npos);
    EXPECT_EQ(format_line(event, noon).find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace logging

/*
 * Checks the path a frontend message takes into the log: its level name is read, its texts are cut
 * to byte limits, and it is written as one event under the target "frontend". The event test
 * catches what from_frontend logs in a CaptureScope, which therefore has to exist before the first
 * call. The fingerprint test builds its fields by hand and needs no capture.
 */
#include "logging/frontend.hpp"

#include <gtest/gtest.h>

#include "capture_scope.hpp"

namespace logging {
namespace {

using testing_support::CaptureScope;

TEST(FromFrontend, CutsAtCharacterBoundaries) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::size_t kept_bytes;
    };
    const std::string euro = "\xE2\x82\xAC";  // three bytes
    // The limit counts bytes, but a character that would straddle it is dropped whole. In the last
    // row 8191 letters and a two-byte character make 8193 bytes; keeping 8192 would leave half of
    // that character, so 8191 remain.
    const Case cases[] = {
        {std::string(300, 'a'), 256, 256},
        {std::string(256, 'a'), 256, 256},
        {"", 256, 0},
        // The 256th byte is the second byte of a euro sign starting at byte 255.
        {std::string(254, 'a') + euro + "b", 256, 254},
        // The euro sign ends exactly at byte 256.
        {std::string(253, 'a') + euro + "b", 256, 256},
        {std::string(8192, 'd'), 8192, 8192},
        {std::string(8191, 'd') + "\xC3\xA9", 8192, 8191},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cut_at_char_boundary(c.text, c.limit), std::string_view(c.text).substr(0, c.kept_bytes))
            << c.text.size() << " bytes, limit " << c.limit;
}

TEST(FromFrontend, LogsOneFrontendEventWithBoundedTexts) {
    CaptureScope capture;
    std::string long_what(300, 'w');
    std::string detail(8192, 'd');
    // The line feed has to come through unchanged in the field value; escaping it is left to the
    // line format.
    detail[100] = '\n';

    from_frontend(FrontendLevel::error, long_what, detail);
    // 8192 + 4 = 8196 bytes, so the cut has to take off exactly "more" and leave the value equal
    // to detail.
    from_frontend(FrontendLevel::warning, "Slow page", detail + "more");

    auto events = capture.events();
    // ASSERT stops the test here, because the checks below index into events.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].level, Level::error);
    EXPECT_EQ(events[0].target, "frontend");
    EXPECT_EQ(events[0].message, std::string(256, 'w'));
    ASSERT_EQ(events[0].fields.size(), 1u);
    EXPECT_EQ(events[0].fields[0].name, "detail");
    EXPECT_TRUE(events[0].fields[0].is_text);
    EXPECT_EQ(events[0].fields[0].value, detail);  // exactly 8192 bytes, whole
    EXPECT_EQ(events[1].level, Level::warn);
    EXPECT_EQ(events[1].message, "Slow page");
    EXPECT_EQ(events[1].fields[0].value, detail);
}

TEST(FromFrontend, LevelNames) {
    EXPECT_EQ(frontend_level_from_name("error"), FrontendLevel::error);
    EXPECT_EQ(frontend_level_from_name("warning"), FrontendLevel::warning);
    // Names without a level give no value instead of a default, and the match is case-sensitive.
    EXPECT_EQ(frontend_level_from_name("info"), std::nullopt);
    EXPECT_EQ(frontend_level_from_name("Error"), std::nullopt);
}

TEST(FrontendFingerprint, GroupsByMessageAndFirstLineOfDetail) {
    struct Case {
        std::vector<Field> fields;
        std::string_view third;
    };
    // The third part ends before the first line feed, and a carriage return in front of it goes
    // too. The field is found by its name, not its position; a missing detail or one holding a
    // number leaves the part empty.
    const Case cases[] = {
        {{text("detail", "TypeError: x is undefined\n  at a.js:1")}, "TypeError: x is undefined"},
        {{text("detail", "RangeError: too deep\r\n  at a.js:1")}, "RangeError: too deep"},
        {{text("detail", "no line feed at all")}, "no line feed at all"},
        {{text("detail", "\nTypeError below")}, ""},
        {{}, ""},
        {{field("detail", 5)}, ""},
        {{text("other", "x"), text("detail", "Second field")}, "Second field"},
    };
    for (const Case& c : cases) {
        auto key = frontend_fingerprint("Could not load the page", c.fields);
        EXPECT_EQ(key, (std::array<std::string, 3>{"frontend", "Could not load the page", std::string(c.third)}));
    }
}

}  // namespace
}  // namespace logging

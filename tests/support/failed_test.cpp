/*
 * Checks that support::failed joins what failed and its cause into one text, returns that text and
 * logs it as a single error event. A CaptureScope records the events logged while it lives, so it
 * has to be created before the call under test.
 */
#include "support/failed.hpp"

#include <gtest/gtest.h>

#include "logging/capture_scope.hpp"

namespace logging {
namespace {

using testing_support::CaptureScope;

TEST(Failed, ReturnsTheJoinedTextAndLogsItOnce) {
    struct Case {
        std::string_view cause;
        std::string_view text;
    };
    const Case cases[] = {
        {"the database is not open", "Could not read the currencies played: the database is not open"},
        {"", "Could not read the currencies played: "},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so the count of one event below does not include the case
        // before.
        CaptureScope capture;
        EXPECT_EQ(support::failed("Could not read the currencies played", c.cause), c.text);
        auto events = capture.events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].level, Level::error);
        EXPECT_EQ(events[0].message, c.text);
        EXPECT_TRUE(events[0].fields.empty());
        // The event must not carry one of these three special targets.
        EXPECT_NE(events[0].target, local_only);
        EXPECT_NE(events[0].target, panic_target);
        EXPECT_NE(events[0].target, frontend_target);
    }
}

TEST(Failed, TheSameFailureTwiceLogsTwice) {
    CaptureScope capture;
    auto first = support::failed("Could not save settings", std::make_error_code(std::errc::no_space_on_device));
    auto second = support::failed("Could not save settings", std::make_error_code(std::errc::no_space_on_device));
    EXPECT_EQ(first, second);
    // The expected text is built from the error code at run time, because the wording of system
    // messages differs between platforms.
    EXPECT_EQ(first, "Could not save settings: " + std::make_error_code(std::errc::no_space_on_device).message());
    EXPECT_EQ(capture.events().size(), 2u);
}

}  // namespace
}  // namespace logging

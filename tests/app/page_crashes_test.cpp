// A page whose process ends is loaded again; a second end soon after is told.
#include <gtest/gtest.h>

#include "app/page_crashes.hpp"

namespace {

using app::PageCrashes;
using namespace std::chrono_literals;

TEST(PageCrashes, ReloadsOnceThenTellsWhenItEndsAgainSoon) {
    const auto start = std::chrono::steady_clock::time_point{} + 1h;
    PageCrashes crashes;
    EXPECT_EQ(crashes.on_end(start), PageCrashes::Step::reload);
    EXPECT_EQ(crashes.on_end(start + 5s), PageCrashes::Step::tell_the_user);
    // Long after the last end, a new end is reloaded again.
    EXPECT_EQ(crashes.on_end(start + 5s + PageCrashes::short_while), PageCrashes::Step::reload);
    EXPECT_EQ(crashes.on_end(start + 5s + PageCrashes::short_while + 59s), PageCrashes::Step::tell_the_user);
}

}  // namespace

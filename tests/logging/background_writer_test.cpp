/*
 * Checks that a background log writer reports the lines it does not take and leaves them out of
 * the day's file, and that daily file names are built and recognised strictly.
 */
#include "logging/background_writer.hpp"
#include "logging/line_format.hpp"

#include <gtest/gtest.h>

#include "temp_folder.hpp"

namespace logging {
namespace {

using namespace std::chrono;
using testing_support::read_file;
using testing_support::TempFolder;

TEST(BackgroundWriter, DropsLinesWhenFullOrStopped) {
    TempFolder folder;
    const TimePoint now = sys_days{2026y / March / 3};
    auto file = DailyFile::open(folder.path(), now);
    ASSERT_TRUE(file.has_value()) << file.error();

    // With 0 as the limit even the first line finds no room. Nothing is then waiting, so flush_for
    // succeeds, and after stop a line is refused as well.
    BackgroundWriter full(std::move(*file), 0);
    EXPECT_FALSE(full.send("dropped\n", now));
    EXPECT_TRUE(full.flush_for(seconds{10}));
    full.stop(seconds{10});
    EXPECT_FALSE(full.send("after stop\n", now));
    EXPECT_EQ(read_file(folder.path() / "tarsk-hud.2026-03-03.log"), "");
}

TEST(DailyFile, NamesAndRecognisesDailyFiles) {
    EXPECT_EQ(daily_file_name(sys_days{2026y / March / 3}), "tarsk-hud.2026-03-03.log");
    EXPECT_EQ(daily_file_name(sys_days{2026y / December / 31}), "tarsk-hud.2026-12-31.log");
    EXPECT_TRUE(is_daily_file_name("tarsk-hud.2026-03-03.log"));
    // Near misses: no date, an extra ending, a one-digit month, a letter in the day, and a hyphen
    // in place of the dot.
    for (std::string_view other : {"tarsk-hud.log", "tarsk-hud.2026-03-03.log.old", "tarsk-hud.2026-3-03.log",
                                   "tarsk-hud.2026-03-0x.log", "tarsk-hud-2026-03-03.log"})
        EXPECT_FALSE(is_daily_file_name(other)) << other;
}

}  // namespace
}  // namespace logging

/*
 * Checks the conversions between printed local times, UTC milliseconds, local days and day numbers
 * against fixed values. Most tests run a table of cases through one function, with the rows chosen
 * at clock changes, at the epoch and at malformed input. In most of these functions input that
 * can't be read gives 0 or the epoch instead of an error. Tests of the computer's own zone change
 * TZ for the whole process through a scoped object, so they must not run at the same time as other
 * code that reads it.
 */
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "db/sqlite.hpp"
#include "db/time.hpp"
#include "hands/hand.hpp"

namespace {

using db::time::LocalParts;
using db::time::Zone;

constexpr std::int64_t hour_ms = 3'600'000;

// Sets $TZ for one test and puts the old value back.
class ScopedTz {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may no longer be valid once the environment changes.
    explicit ScopedTz(const char* value) {
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        ::setenv("TZ", value, 1);
    }
    // A variable that was not set is removed again, since an empty TZ is not the same as none.
    ~ScopedTz() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
    }

private:
    // Empty when TZ was not set at all, which differs from holding an empty string.
    std::optional<std::string> old_;
};

TEST(UtcMs, ReadsTheSiteTimeUnderItsLabel) {
    struct Case {
        const char* local;
        const char* label;
        std::int64_t expected;
    };
    // The label CET follows the clock of Paris, summer time included: 20:00 in July is 18:00 UTC,
    // 7,200,000 ms before the same text read as UTC. In a skipped hour the offset from before the
    // change applies, so 02:30 ET at -5 h is 07:30 UTC. A text that doesn't fit the format, or
    // names a day or hour that doesn't exist, gives 0.
    const Case cases[] = {
        {"2024-07-01 20:00:00", "CET", 1719856800000},  // summer time, 18:00 UTC
        {"2024-07-01 20:00:00", "UTC", 1719864000000},
        {"2024-07-01 20:00:00", "GMT", 1719864000000},
        {"2024-07-01 20:00:00", "PST", 1719864000000},  // unknown labels read as UTC
        {"2024-07-01 20:00:00", "", 1719864000000},
        {"2024-07-01 20:00:00", "cet", 1719864000000},  // labels are case-sensitive
        {"2024-07-01T20:00:00", "CET", 1719856800000},
        {"2024-01-15 20:00:00", "CET", 1705345200000},  // winter time, 19:00 UTC
        {"2024-01-15 20:00:00", "ET", 1705366800000},   // 01:00 UTC the next day
        {"2024-03-10 02:30:00", "ET", 1710055800000},   // skipped hour: 03:30 EDT
        {"2024-11-03 01:30:00", "ET", 1730611800000},   // repeated hour: the earlier, 05:30 UTC
        {"2024-03-31 02:30:00", "CET", 1711848600000},  // skipped in Paris: 03:30 CEST = 01:30 UTC
        {"2024-10-27 02:30:00", "CET", 1729989000000},  // repeated in Paris: 00:30 UTC
        {"2024-07-01 20:00", "UTC", 0},                 // no seconds
        {"2024-07-01 20:00:00Z", "UTC", 0},             // trailing characters
        {" 2024-07-01 20:00:00", "UTC", 0},
        {"2024-07-01  20:00:00", "UTC", 0},
        {"2024/07/01 20:00:00", "UTC", 0},
        {"2024-02-30 20:00:00", "UTC", 0},
        {"2024-07-01 24:00:00", "UTC", 0},
        {"", "UTC", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::time::utc_ms(c.local, c.label), c.expected) << c.local << " " << c.label;
}

// The overload for a hand's time must give the same moments as the two-text form, with either a
// "T" or a space between date and time.
TEST(UtcMs, ReadsAHandsPrintedTime) {
    EXPECT_EQ(db::time::utc_ms(hands::SiteTime{"2024-07-01T20:00:00", "CET"}), 1719856800000);
    EXPECT_EQ(db::time::utc_ms(hands::SiteTime{"2024-01-15 20:00:00", "ET"}), 1705366800000);
    EXPECT_EQ(db::time::utc_ms(hands::SiteTime{"yesterday", "ET"}), 0);
}

TEST(UtcMs, LocalLabelUsesTheComputersZone) {
    ScopedTz tz("Asia/Kathmandu");  // +05:45
    // Midnight in Kathmandu less 5 h 45 min is 18:15 UTC on the day before. An offset that isn't a
    // whole number of hours shows up any rounding to hours.
    EXPECT_EQ(db::time::utc_ms("2024-07-02 00:00:00", "local"), 1719857700000);
}

TEST(LocalParts, SplitsAMomentOnTheUsersClock) {
    struct Case {
        std::int64_t ms;
        const char* zone;
        LocalParts expected;
    };
    // The expected parts are the day, the hour and the weekday counted from Monday as 0:
    // 2024-07-01 is a Monday and gives 0, the Sunday 2018-11-04 gives 6. Pairs of rows one
    // millisecond apart pin the exact moment at which the day changes.
    const Case cases[] = {
        {1719856800000, "Europe/Paris", {"2024-07-01", 20, 0}},
        {1719856800000, "UTC", {"2024-07-01", 18, 0}},
        {1719856800000, "America/New_York", {"2024-07-01", 14, 0}},
        // Kathmandu is 5 h 45 min ahead: 18:15 UTC is midnight, a Tuesday.
        {1719857700000, "Asia/Kathmandu", {"2024-07-02", 0, 1}},
        {1719857700000 - 1, "Asia/Kathmandu", {"2024-07-01", 23, 0}},
        // Sao Paulo skipped its midnight on 2018-11-04: 03:00 UTC is 01:00 local.
        {1541300400000, "America/Sao_Paulo", {"2018-11-04", 1, 6}},
        {1541300400000 - 1, "America/Sao_Paulo", {"2018-11-03", 23, 5}},
        // Floor division: one millisecond before the epoch is the day before.
        {-1, "UTC", {"1969-12-31", 23, 2}},
        // Outside the dates handled: the epoch, a Thursday.
        {std::numeric_limits<std::int64_t>::max(), "UTC", {"1970-01-01", 0, 3}},
        {std::numeric_limits<std::int64_t>::min(), "UTC", {"1970-01-01", 0, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::time::local_parts(c.ms, Zone::named(c.zone)), c.expected) << c.ms << " " << c.zone;
}

// A day runs from its own midnight up to the midnight of the next day, and the end is looked up,
// not reckoned as start plus 24 hours.
TEST(DayBounds, GiveLocalMidnights) {
    struct Case {
        const char* day;
        const char* zone;
        std::int64_t start;
        std::int64_t end;
    };
    // A bound of 0 stands for a midnight that can't be given, because the text is no date or the
    // clock skipped that moment. Start and end fail separately: 2018-11-04 in Sao Paulo has an end
    // but no start.
    const Case cases[] = {
        {"2024-01-15", "America/New_York", 1705294800000, 1705381200000},
        {"2024-13-01", "America/New_York", 0, 0},
        {"2024-1-15x", "America/New_York", 0, 0},
        {"", "UTC", 0, 0},
        // Clock changes make 23- and 25-hour days.
        {"2024-03-31", "Europe/Paris", 1711839600000, 1711839600000 + 23 * hour_ms},
        {"2024-10-27", "Europe/Paris", 1729980000000, 1729980000000 + 25 * hour_ms},
        {"2024-07-02", "Asia/Kathmandu", 1719857700000, 1719857700000 + 24 * hour_ms},
        // Sao Paulo's midnight of 2018-11-04 never happened: no start, and no
        // end for the day before; the day it fell back lasts 25 hours.
        {"2018-11-04", "America/Sao_Paulo", 0, 1541383200000},
        {"2018-11-03", "America/Sao_Paulo", 1541214000000, 0},
        {"2019-02-16", "America/Sao_Paulo", 1550282400000, 1550282400000 + 25 * hour_ms},
    };
    for (const auto& c : cases) {
        Zone zone = Zone::named(c.zone);
        EXPECT_EQ(db::time::day_start_ms(c.day, zone), c.start) << c.day << " " << c.zone;
        EXPECT_EQ(db::time::day_end_ms(c.day, zone), c.end) << c.day << " " << c.zone;
    }
}

// The end is exclusive: its millisecond already belongs to the 28th, and the one before it to the
// 27th. The day chosen has 25 hours, so an end taken as start plus 24 hours would still lie on the
// 27th and fail here.
TEST(DayBounds, AgreeWithLocalParts) {
    Zone paris = Zone::named("Europe/Paris");
    std::int64_t start = db::time::day_start_ms("2024-10-27", paris);
    std::int64_t end = db::time::day_end_ms("2024-10-27", paris);
    EXPECT_EQ(db::time::local_parts(start, paris).day, "2024-10-27");
    EXPECT_EQ(db::time::local_parts(end - 1, paris).day, "2024-10-27");
    EXPECT_EQ(db::time::local_parts(end, paris).day, "2024-10-28");
    EXPECT_EQ(db::time::local_parts(start - 1, paris).day, "2024-10-26");
}

// The pre-summed rows by local day are filed by this number in memory and
// by SQLite's julianday in SQL: both must give each day the same one.
TEST(DayNumber, CountsDaysAsSqliteDoes) {
    struct Case {
        const char* day;
        std::int64_t number;
    };
    // The number is the count of days since 1970-01-01, negative before it. 2023-02-29 runs on to
    // 1 March, 19417, and 2023-02-31 to 3 March, 19419.
    const Case cases[] = {
        {"1970-01-01", 0},
        {"1969-12-31", -1},
        {"2024-02-29", 19782},
        {"2023-03-01", 19417},
        {"2000-12-31", 11322},
        {"0001-01-01", -719162},
        // A day past its month's end runs on, as in SQLite.
        {"2023-02-29", 19417},
        {"2023-02-31", 19419},
        // Not a date: 0, where SQLite gives NULL.
        {"", 0},
        {"2023-13-01", 0},
        {"2023-00-10", 0},
        {"2023-01-32", 0},
        {"2023-01-00", 0},
        {"2023-1-15", 0},
        {"2023-01-15x", 0},
        {"abcd-ef-gh", 0},
    };
    // The query uses no table, so an empty database in memory will do.
    auto connection = db::sqlite::Connection::open(":memory:", db::sqlite::open_read_write);
    ASSERT_TRUE(connection);
    for (const auto& c : cases) {
        EXPECT_EQ(db::time::day_number(c.day), c.number) << c.day;
        // Julian days begin at noon, so midnight of 1970-01-01 is 2440587.5. The cast cuts off the
        // half and the subtraction leaves 0; the day before, 2440586.5, gives -1 in the same way.
        // The coalesce turns the NULL for a text that is no date into 0.
        auto sql = connection->prepare("SELECT coalesce(CAST(julianday(?1) AS INTEGER) - 2440587, 0)");
        ASSERT_TRUE(sql);
        ASSERT_TRUE(sql->bind(std::string(c.day)));
        ASSERT_TRUE(sql->step().value_or(false));
        // No case expects -99, so a value that couldn't be read can't pass for a right answer.
        EXPECT_EQ(sql->get<std::int64_t>(0).value_or(-99), c.number) << c.day;
    }
}

// One millisecond before the epoch must borrow from the day before and still print a positive
// fraction, .999. A moment beyond the dates handled is written as the epoch, in line with
// local_parts.
TEST(Iso, WritesTheUtcMomentWithMilliseconds) {
    EXPECT_EQ(db::time::iso(0), "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(db::time::iso(1719856800000), "2024-07-01T18:00:00.000Z");
    EXPECT_EQ(db::time::iso(1719856800123), "2024-07-01T18:00:00.123Z");
    EXPECT_EQ(db::time::iso(-1), "1969-12-31T23:59:59.999Z");
    EXPECT_EQ(db::time::iso(std::numeric_limits<std::int64_t>::max()), "1970-01-01T00:00:00.000Z");
}

// No name, an empty one, an unknown one and one in the wrong letter case all fall back to the
// computer's zone, whose name is empty. UTC is a zone name like any other and is kept.
TEST(Zone, UnknownNamesGiveTheComputersZone) {
    for (std::optional<std::string_view> name :
         {std::optional<std::string_view>(), std::optional<std::string_view>(""),
          std::optional<std::string_view>("Not/AZone"), std::optional<std::string_view>("europe/paris")}) {
        Zone zone = Zone::named(name);
        EXPECT_TRUE(zone.is_own());
        EXPECT_EQ(zone.name(), "");
    }
    EXPECT_EQ(Zone::named("Europe/Paris").name(), "Europe/Paris");
    EXPECT_EQ(Zone::named("UTC").name(), "UTC");
}

TEST(Zone, TheComputersZoneIsReadAtEachCall) {
    // One object serves both blocks and is made before TZ is changed, so a zone that remembered
    // the setting from its construction would fail in at least one of them.
    Zone own;
    {
        ScopedTz tz("Asia/Kathmandu");
        EXPECT_EQ(db::time::local_parts(1719857700000, own), (LocalParts{"2024-07-02", 0, 1}));
        EXPECT_EQ(db::time::day_start_ms("2024-07-02", own), 1719857700000);
    }
    {
        ScopedTz tz("Europe/Paris");
        EXPECT_EQ(db::time::local_parts(1719856800000, own), (LocalParts{"2024-07-01", 20, 0}));
    }
}

// Pinning resolves the computer's zone once. The result keeps giving Kathmandu's time after TZ has
// changed to Paris.
TEST(Zone, APinnedZoneKeepsTheComputersZoneOfThatMoment) {
    std::optional<Zone> pinned;
    {
        ScopedTz tz("Asia/Kathmandu");
        pinned = Zone().pinned();
    }
    ScopedTz tz("Europe/Paris");
    EXPECT_EQ(db::time::local_parts(1719857700000, *pinned), (LocalParts{"2024-07-02", 0, 1}));
    EXPECT_TRUE(pinned->is_own());
    EXPECT_EQ(pinned->name(), "");
    // A pinned zone still compares equal to an unpinned one, so equality doesn't tell whether two
    // zones give the same local time. Pinning a named zone changes nothing.
    EXPECT_EQ(*pinned, Zone());
    const Zone named = Zone::named("Asia/Tokyo");
    EXPECT_EQ(named.pinned(), named);
    EXPECT_EQ(named.pinned().name(), "Asia/Tokyo");
}

}  // namespace

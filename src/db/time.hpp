// Moments of hands: the site's printed local time turned into UTC epoch
// milliseconds, and UTC milliseconds turned into the day, hour and weekday on
// the user's clock (or the bounds of a local day), through the system's IANA
// time-zone database. Pure functions: no lock, any thread. Nothing here fails
// loudly: unreadable or unplaceable times give 0, out-of-range moments the
// Unix epoch.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace date {
class time_zone;
}

namespace hands {
struct SiteTime;
}

namespace db::time {

// The user's clock: an IANA zone, or the computer's own zone (as the system
// reports it at each call, unless pinned). A small value, copied freely.
class Zone {
public:
    // The computer's own zone.
    Zone() = default;

    // The zone of that exact (case-sensitive) IANA name; the computer's own
    // zone for no name, the empty name or a name that is no zone.
    static Zone named(std::optional<std::string_view> name);

    // The IANA name, or "" for the computer's own zone.
    std::string name() const;

    // Whether this is the computer's own zone.
    bool is_own() const { return zone_ == nullptr; }

    // The zone itself; for the computer's own zone, the one the system
    // reports now (UTC when it cannot be found), or the one pinned.
    const date::time_zone* resolve() const;

    // The same zone with the computer's own zone looked up once, now, and
    // kept by the copy: for a run of many conversions (storing a file,
    // rebuilding) that need not ask the system at every hand. It names and
    // compares as this zone does.
    Zone pinned() const;

    // Zones are equal when they are the same user's choice: the same named
    // zone, or both the computer's own, pinned or not.
    friend bool operator==(const Zone& a, const Zone& b) { return a.zone_ == b.zone_; }

private:
    explicit Zone(const date::time_zone* zone) : zone_(zone) {}
    const date::time_zone* zone_ = nullptr;    // a named zone; null for the computer's own
    const date::time_zone* pinned_ = nullptr;  // the computer's own zone when pinned
};

// The day ("%Y-%m-%d"), hour (0..23) and weekday (0 Monday .. 6 Sunday) of a
// moment on some clock.
struct LocalParts {
    std::string day;
    std::uint8_t hour = 0;
    std::uint8_t weekday = 0;

    friend bool operator==(const LocalParts&, const LocalParts&) = default;
};

// UTC epoch milliseconds of a site's printed local time ("%Y-%m-%d %H:%M:%S"
// or with a "T") under its zone label ("ET", "CET", "GMT", "UTC", "local";
// any other label reads the time as UTC). A repeated local time gives the
// earlier instant; a skipped one is tried one hour later. 0 when unreadable.
std::int64_t utc_ms(std::string_view local, std::string_view zone_label);

// The same for a hand's printed time (its local text and zone label).
std::int64_t utc_ms(const ::hands::SiteTime& time);

// The day, hour and weekday of the moment on the given clock.
LocalParts local_parts(std::int64_t utc_ms, const Zone& zone);

// UTC epoch milliseconds of the local midnight that begins `day`
// ("%Y-%m-%d"); a repeated midnight gives the earlier instant; 0 when the
// day does not read or its midnight does not exist.
std::int64_t day_start_ms(std::string_view day, const Zone& zone);

// The exclusive end of `day`: the start of the next date; 0 on failure.
std::int64_t day_end_ms(std::string_view day, const Zone& zone);

// Days from 1970-01-01 of a day "YYYY-MM-DD", as SQLite's
// "CAST(julianday(day) AS INTEGER) - 2440587" counts them: a day past its
// month's end runs on into the next month; 0 for a text that is not such a
// date (a month outside 1..12 or a day outside 1..31).
std::int64_t day_number(std::string_view day);

// The UTC moment as "%Y-%m-%dT%H:%M:%S.mmmZ".
std::string iso(std::int64_t utc_ms);

}  // namespace db::time

#include "db/time.hpp"

#include <chrono>
#include <cstdlib>
#include <exception>

#include <date/date.h>
#include <date/tz.h>
#include <fmt/format.h>

#include "hands/hand.hpp"

namespace db::time {

namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The dates this module can place and print; a moment outside them counts as
// the Unix epoch. The margin keeps a zone's offset from leaving the range.
constexpr int first_year = -32000;
constexpr int last_year = 32000;

const date::time_zone* find_zone(std::string_view name) {
    if (name.empty())
        return nullptr;
    try {
        return date::locate_zone(name);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The zone the system reports now: $TZ when it names a zone, else the one
// /etc/localtime points at, else UTC.
const date::time_zone* own_zone() {
    if (const char* tz = std::getenv("TZ"); tz != nullptr) {
        std::string_view name(tz);
        if (!name.empty() && name.front() == ':')
            name.remove_prefix(1);
        if (const date::time_zone* zone = find_zone(name))
            return zone;
    }
    try {
        return date::current_zone();
    } catch (const std::exception&) {
        return find_zone("Etc/UTC");
    }
}

// Reads `count_min`..`count_max` ASCII digits at `pos`.
std::optional<int> read_number(std::string_view text, std::size_t& pos, std::size_t count_min, std::size_t count_max) {
    int value = 0;
    std::size_t count = 0;
    while (pos < text.size() && count < count_max && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++count;
    }
    if (count < count_min)
        return std::nullopt;
    return value;
}

bool read_char(std::string_view text, std::size_t& pos, char expected) {
    if (pos >= text.size() || text[pos] != expected)
        return false;
    ++pos;
    return true;
}

std::optional<date::year_month_day> read_date(std::string_view text, std::size_t& pos) {
    auto year = read_number(text, pos, 4, 4);
    if (!year || !read_char(text, pos, '-'))
        return std::nullopt;
    auto month = read_number(text, pos, 1, 2);
    if (!month || !read_char(text, pos, '-'))
        return std::nullopt;
    auto day = read_number(text, pos, 1, 2);
    if (!day)
        return std::nullopt;
    date::year_month_day ymd{date::year{*year}, date::month{static_cast<unsigned>(*month)},
                             date::day{static_cast<unsigned>(*day)}};
    if (!ymd.ok())
        return std::nullopt;
    return ymd;
}

// "%Y-%m-%d" then `separator` then "%H:%M:%S", the whole text.
std::optional<date::local_seconds> read_date_time(std::string_view text, char separator) {
    std::size_t pos = 0;
    auto ymd = read_date(text, pos);
    if (!ymd || !read_char(text, pos, separator))
        return std::nullopt;
    auto hour = read_number(text, pos, 1, 2);
    if (!hour || *hour > 23 || !read_char(text, pos, ':'))
        return std::nullopt;
    auto minute = read_number(text, pos, 1, 2);
    if (!minute || *minute > 59 || !read_char(text, pos, ':'))
        return std::nullopt;
    auto second = read_number(text, pos, 1, 2);
    if (!second || *second > 59 || pos != text.size())
        return std::nullopt;
    return date::local_days{*ymd} + hours{*hour} + std::chrono::minutes{*minute} + seconds{*second};
}

std::optional<date::year_month_day> read_day(std::string_view text) {
    std::size_t pos = 0;
    auto ymd = read_date(text, pos);
    if (!ymd || pos != text.size())
        return std::nullopt;
    return ymd;
}

// The instant of a local time in a zone: the only one, or the earlier of two;
// nothing when the local time falls in a gap.
std::optional<date::sys_seconds> place(const date::time_zone* zone, date::local_seconds local) {
    try {
        date::local_info info = zone->get_info(local);
        if (info.result == date::local_info::nonexistent)
            return std::nullopt;
        // For a repeated time, `first` is the period before the change, whose
        // reading of the local time is the earlier instant.
        return date::sys_seconds{local.time_since_epoch() - info.first.offset};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::int64_t to_ms(date::sys_seconds instant) {
    return std::chrono::duration_cast<milliseconds>(instant.time_since_epoch()).count();
}

// The zone a site's label names; null for a label read as UTC.
const date::time_zone* zone_of_label(std::string_view label) {
    // The two zones the sites print are looked up once.
    if (label == "ET") {
        static const date::time_zone* const eastern = find_zone("America/New_York");
        return eastern;
    }
    if (label == "CET") {
        static const date::time_zone* const central_european = find_zone("Europe/Paris");
        return central_european;
    }
    if (label == "local")
        return own_zone();
    return nullptr;  // "GMT", "UTC" and every unknown label: UTC
}

// Whole seconds and milliseconds of a moment, by floor division; the epoch
// when the moment lies outside the dates handled here.
struct Split {
    date::sys_seconds seconds;
    int millis;
};

Split split(std::int64_t utc_ms) {
    std::int64_t secs = utc_ms / 1000;
    std::int64_t rest = utc_ms % 1000;
    if (rest < 0) {
        secs -= 1;
        rest += 1000;
    }
    constexpr auto low = date::sys_days{date::year{first_year} / 1 / 1}.time_since_epoch();
    constexpr auto high = date::sys_days{date::year{last_year} / 12 / 31}.time_since_epoch();
    if (secs < seconds{low}.count() || secs > seconds{high}.count())
        return Split{date::sys_seconds{}, 0};
    return Split{date::sys_seconds{seconds{secs}}, static_cast<int>(rest)};
}

std::string format_day(const date::year_month_day& ymd) {
    int year = static_cast<int>(ymd.year());
    unsigned month = static_cast<unsigned>(ymd.month());
    unsigned day = static_cast<unsigned>(ymd.day());
    if (year < 0)
        return fmt::format("-{:04}-{:02}-{:02}", -year, month, day);
    if (year > 9999)
        return fmt::format("+{}-{:02}-{:02}", year, month, day);
    return fmt::format("{:04}-{:02}-{:02}", year, month, day);
}

std::int64_t midnight_ms(const date::year_month_day& ymd, const Zone& zone) {
    int year = static_cast<int>(ymd.year());
    if (year < first_year || year > last_year)
        return 0;
    auto instant = place(zone.resolve(), date::local_days{ymd});
    return instant ? to_ms(*instant) : 0;
}

}  // namespace

Zone Zone::named(std::optional<std::string_view> name) {
    if (!name)
        return Zone();
    return Zone(find_zone(*name));
}

std::string Zone::name() const { return zone_ != nullptr ? std::string(zone_->name()) : std::string(); }

const date::time_zone* Zone::resolve() const {
    if (zone_ != nullptr)
        return zone_;
    return pinned_ != nullptr ? pinned_ : own_zone();
}

Zone Zone::pinned() const {
    Zone out = *this;
    if (zone_ == nullptr)
        out.pinned_ = own_zone();
    return out;
}

std::int64_t utc_ms(std::string_view local, std::string_view zone_label) {
    auto printed = read_date_time(local, 'T');
    if (!printed)
        printed = read_date_time(local, ' ');
    if (!printed)
        return 0;

    const date::time_zone* zone = zone_of_label(zone_label);
    if (zone == nullptr)
        return to_ms(date::sys_seconds{printed->time_since_epoch()});

    if (auto instant = place(zone, *printed))
        return to_ms(*instant);
    // Clocks went forward over this time: the printed time is taken as the
    // same reading one hour later.
    if (auto instant = place(zone, *printed + hours{1}))
        return to_ms(*instant);
    return 0;
}

std::int64_t utc_ms(const ::hands::SiteTime& time) {
    return utc_ms(time.local, time.zone);
}

LocalParts local_parts(std::int64_t utc_ms, const Zone& zone) {
    date::sys_seconds instant = split(utc_ms).seconds;
    seconds offset{0};
    try {
        offset = zone.resolve()->get_info(instant).offset;
    } catch (const std::exception&) {
    }
    date::local_seconds local{instant.time_since_epoch() + offset};
    date::local_days day = std::chrono::floor<days>(local);
    auto hour = std::chrono::duration_cast<hours>(local - day).count();
    return LocalParts{
        .day = format_day(date::year_month_day{day}),
        .hour = static_cast<std::uint8_t>(hour),
        .weekday = static_cast<std::uint8_t>(date::weekday{day}.iso_encoding() - 1),
    };
}

std::int64_t day_start_ms(std::string_view day, const Zone& zone) {
    auto ymd = read_day(day);
    return ymd ? midnight_ms(*ymd, zone) : 0;
}

std::int64_t day_end_ms(std::string_view day, const Zone& zone) {
    auto ymd = read_day(day);
    if (!ymd)
        return 0;
    return midnight_ms(date::year_month_day{date::sys_days{*ymd} + days{1}}, zone);
}

std::int64_t day_number(std::string_view text) {
    std::size_t pos = 0;
    const auto year = read_number(text, pos, 4, 4);
    if (!year || !read_char(text, pos, '-'))
        return 0;
    const auto month = read_number(text, pos, 2, 2);
    if (!month || *month < 1 || *month > 12 || !read_char(text, pos, '-'))
        return 0;
    const auto day = read_number(text, pos, 2, 2);
    if (!day || *day < 1 || *day > 31 || pos != text.size())
        return 0;
    // Counted on from the month's first day, so that a day past the month's
    // end runs on as it does in SQLite.
    const date::sys_days first{date::year{*year} / date::month{static_cast<unsigned>(*month)} / date::day{1}};
    return first.time_since_epoch().count() + *day - 1;
}

std::string iso(std::int64_t utc_ms) {
    Split moment = split(utc_ms);
    date::sys_days day = std::chrono::floor<days>(moment.seconds);
    date::hh_mm_ss clock{moment.seconds - day};
    return fmt::format("{}T{:02}:{:02}:{:02}.{:03}Z", format_day(date::year_month_day{day}), clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count(), moment.millis);
}

}  // namespace db::time

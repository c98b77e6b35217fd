/*
 * Finds the preferred seats by reading the settings files of the clients found and keeping those
 * of the most recently modified file that has a seat line. preferred_seats walks the files and
 * compares their times, read_seat_preferences finds the line in one file, and seats_of_line turns
 * its tokens into the map.
 */
#include "sites/pokerstars/seat_preferences.hpp"

#include <limits>
#include <string_view>
#include <system_error>

#include "sites/folder_reads.hpp"
#include "sites/pokerstars/client_files.hpp"
#include "sites/pokerstars/clients.hpp"
#include "text/text.hpp"

namespace sites::pokerstars {

namespace {

constexpr std::string_view seat_key = "SeatPref=";

SeatPreferences seats_of_line(std::string_view values) {
    SeatPreferences seats;
    // The position of a token gives its table size. "1 5 0" yields seat 1 for size 2 and seat 0
    // for size 4; the 5 is dropped because size 3 has no such seat, yet it still uses up its
    // place. The counter is wider than the map's key so that it can reach 256 and stop the loop
    // instead of wrapping to 0.
    unsigned table_size = 2;
    for (std::string_view token : text::split_white_space(values)) {
        if (table_size > std::numeric_limits<std::uint8_t>::max())
            break;
        auto seat = text::parse_uint<std::uint8_t>(token);
        if (seat && *seat < table_size)
            seats.emplace(static_cast<std::uint8_t>(table_size), *seat);
        ++table_size;
    }
    return seats;
}

}  // namespace

std::optional<SeatPreferences> read_seat_preferences(const std::filesystem::path& file) {
    auto text = read_text(file);
    if (!text)
        return std::nullopt;
    for (std::string_view line : text::split_lines(*text)) {
        line = text::trim(line);
        if (line.starts_with(seat_key))
            return seats_of_line(line.substr(seat_key.size()));
    }
    return std::nullopt;
}

SeatPreferences preferred_seats(const SearchRoots& roots, const SiteLocations& chosen) {
    auto found = clients(roots, chosen);
    if (found.empty())
        return {};
    std::optional<std::filesystem::file_time_type> newest;
    SeatPreferences preferences;
    for (const auto& file : settings_files(roots, found)) {
        std::error_code error;
        auto modified = std::filesystem::last_write_time(file, error);
        // A file that vanished after it was listed is skipped rather than throwing.
        if (error)
            continue;
        auto seats = read_seat_preferences(file);
        // Files without a seat line drop out before the times are compared, so a newer one does
        // not displace an older file that has the line.
        if (!seats)
            continue;
        if (!newest || modified >= *newest) {
            newest = modified;
            preferences = std::move(*seats);
        }
    }
    return preferences;
}

}  // namespace sites::pokerstars

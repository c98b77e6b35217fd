// The overlay's part of the user's settings: whether the HUD runs over live
// tables and on which sites, where the user moved the HUD panels for each
// site and table size, where the user sits, the panel size and the bar's
// place. A plain value: the settings store holds the live copy and changes it
// under its own lock; everyone else works on copies. Not synchronised itself.
#pragma once

#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "sites/site_id.hpp"

namespace overlay::positions {

// A point relative to a table window: fractions of its width and height.
struct Fraction {
    double x = 0.0;
    double y = 0.0;

    // Whether 0 <= x <= 1 and 0 <= y <= 1; a value that is not a number fails.
    bool is_on_table() const;

    bool operator==(const Fraction&) const = default;
};

// The size of the HUD panels.
enum class PanelSize : std::uint8_t { xs = 0, s = 1, m = 2, l = 3, xl = 4 };

// Seat (a place around the table window, from 0) to the panel's point.
using SeatPlaces = std::map<std::uint8_t, Fraction>;

// Refusal texts of the operations that check their arguments.
inline constexpr std::string_view no_such_table_size = "No table has that many seats";
inline constexpr std::string_view no_such_seat = "The table has no such seat";
inline constexpr std::string_view not_a_place = "That is not a place on the table";
inline constexpr std::string_view bar_not_on_table = "That is not on the table";

class OverlaySettings {
public:
    bool live = true;
    std::optional<std::set<sites::SiteId>> hud_sites;  // nothing: every site that can have a HUD
    bool pokerstars_testing = false;
    std::map<sites::SiteId, std::map<std::uint8_t, SeatPlaces>> positions;  // site, table size, seat
    std::map<sites::SiteId, std::map<std::uint8_t, std::uint8_t>> hero_seats;  // site, table size to seat
    PanelSize panel_size = PanelSize::m;
    std::optional<Fraction> bar_at;
    bool table_only_positions = true;

    // What the lenient reader starts from: like the defaults, but with the HUD
    // off, since a value without "live" never switched it on.
    static OverlaySettings field_defaults();

    // The record with every entry that cannot be right removed: table sizes
    // outside 2..=10, seats not below their table size, points off the table,
    // and the maps those removals leave empty.
    OverlaySettings checked() const;

    // Whether the HUD follows that site's tables.
    bool hud_on_for(sites::SiteId site) const;

    // Sets `live`; switching on with a site set in which no site can be on
    // makes the set null, so the HUD shows wherever it can.
    void switch_hud(bool on);

    // Switches the HUD for one site and makes the site set explicit.
    void switch_site(sites::SiteId site, bool on);

    // The per-site switch after the front-end's warning: with `warned`,
    // switching PokerStars on first allows PokerStars tables.
    void switch_site_after_warning(sites::SiteId site, bool on, bool warned);

    // Stores one panel's point; nothing, or the refusal, changing nothing.
    std::expected<void, std::string> place(sites::SiteId site, std::uint8_t table_size, std::uint8_t seat,
                                           Fraction at);

    // Forgets one panel's point; nothing, or the refusal.
    std::expected<void, std::string> unplace(sites::SiteId site, std::uint8_t table_size, std::uint8_t seat);

    // Makes `places` the whole stored map of one site and table size (an
    // empty map forgets the table size); nothing, or the refusal.
    std::expected<void, std::string> replace_table(sites::SiteId site, std::uint8_t table_size, SeatPlaces places);

    // Forgets the points of one site and table size; never refuses.
    void reset_table(sites::SiteId site, std::uint8_t table_size);

    // Forgets the points of every site and table size.
    void reset_positions();

    // Sets or clears the user's seat for one site and table size; nothing, or
    // the refusal.
    std::expected<void, std::string> set_hero_seat(sites::SiteId site, std::uint8_t table_size,
                                                   std::optional<std::uint8_t> seat);

    // Puts the bar at a point on the table, or home with nothing; nothing, or
    // the refusal "That is not on the table".
    std::expected<void, std::string> move_bar(std::optional<Fraction> at);

    // A copy of the stored points of one site and table size (empty when none).
    SeatPlaces positions_for(sites::SiteId site, std::uint8_t table_size) const;

    bool operator==(const OverlaySettings&) const = default;
};

}  // namespace overlay::positions

// The operations that change the overlay's part of the settings. Each keeps
// the record's invariants (table sizes 2..=10, seats below their table size,
// points on the table, no empty maps) and changes nothing when it refuses.
#include "overlay/positions/overlay_settings.hpp"

namespace overlay::positions {

namespace {

using sites::SiteId;

std::expected<void, std::string> refuse(std::string_view text) {
    return std::unexpected(std::string(text));
}

std::expected<void, std::string> check_table(std::uint8_t table_size) {
    if (table_size < 2 || table_size > 10)
        return refuse(no_such_table_size);
    return {};
}

// Checks the table first, so a seat is compared only with a valid size. Seats count from 0: a
// table of 6 takes seats 0 to 5 and refuses 6.
std::expected<void, std::string> check_seat(std::uint8_t table_size, std::uint8_t seat) {
    if (auto table = check_table(table_size); !table)
        return table;
    if (seat >= table_size)
        return refuse(no_such_seat);
    return {};
}

}  // namespace

// Switching off leaves `hud_sites` as it is, so the choice of sites can outlast an off and on.
// Switching on drops a set in which `hud_on_for` accepts no site, an empty set included.
void OverlaySettings::switch_hud(bool on) {
    live = on;
    if (!on || !hud_sites)
        return;
    bool any_on = false;
    for (SiteId site : *hud_sites)
        any_on = any_on || hud_on_for(site);
    if (!any_on)
        hud_sites.reset();
}

void OverlaySettings::switch_site(SiteId site, bool on) {
    // Switching PokerStars off also withdraws the testing flag, so a later plain `switch_site`
    // cannot turn it on until `switch_site_after_warning` has set the flag again.
    if (site == SiteId::pokerstars && !on)
        pokerstars_testing = false;

    // Rebuilt from what `hud_on_for` reports for each known site rather than edited in place,
    // because `hud_sites` may be absent and then holds no set to edit.
    std::set<SiteId> sites_on;
    for (SiteId each : sites::all_sites)
        if (hud_on_for(each))
            sites_on.insert(each);

    // Switching on any other site falls through to the erase: asking for Party Poker while only
    // Winamax is on leaves Winamax alone in the set.
    bool can_be_on = site == SiteId::winamax || (site == SiteId::pokerstars && pokerstars_testing);
    if (on && can_be_on)
        sites_on.insert(site);
    else
        sites_on.erase(site);

    // `live` follows the set, so switching on Winamax also turns on a HUD that was off, and
    // removing the last site turns it off.
    live = !sites_on.empty();
    if (sites_on.empty())
        hud_sites.reset();
    else
        hud_sites = std::move(sites_on);
}

// The flag has to be set before `switch_site` runs, which reads it. Without `warned` the flag
// keeps its earlier value.
void OverlaySettings::switch_site_after_warning(SiteId site, bool on, bool warned) {
    if (site == SiteId::pokerstars && on && warned)
        pokerstars_testing = true;
    switch_site(site, on);
}

std::expected<void, std::string> OverlaySettings::place(SiteId site, std::uint8_t table_size, std::uint8_t seat,
                                                        Fraction at) {
    if (auto checked_seat = check_seat(table_size, seat); !checked_seat)
        return checked_seat;
    if (!at.is_on_table())
        return refuse(not_a_place);
    // `operator[]` creates the maps it lacks, so this comes after every check; a refusal after it
    // would leave empty maps behind.
    positions[site][table_size][seat] = at;
    return {};
}

std::expected<void, std::string> OverlaySettings::unplace(SiteId site, std::uint8_t table_size, std::uint8_t seat) {
    if (auto checked_seat = check_seat(table_size, seat); !checked_seat)
        return checked_seat;
    auto site_places = positions.find(site);
    if (site_places == positions.end())
        return {};
    auto table = site_places->second.find(table_size);
    if (table == site_places->second.end())
        return {};
    table->second.erase(seat);
    // Emptied maps go from the inside out: taking the only seat of a site's only table removes the
    // table size, then the site.
    if (table->second.empty())
        site_places->second.erase(table);
    if (site_places->second.empty())
        positions.erase(site_places);
    return {};
}

std::expected<void, std::string> OverlaySettings::replace_table(SiteId site, std::uint8_t table_size,
                                                                SeatPlaces places) {
    if (auto table = check_table(table_size); !table)
        return table;
    // Every place is checked before anything is written, so one bad entry refuses the whole table
    // and the old places stay.
    for (const auto& [seat, at] : places) {
        if (seat >= table_size)
            return refuse(no_such_seat);
        if (!at.is_on_table())
            return refuse(not_a_place);
    }
    if (places.empty())
        reset_table(site, table_size);
    else
        positions[site][table_size] = std::move(places);
    return {};
}

void OverlaySettings::reset_table(SiteId site, std::uint8_t table_size) {
    auto site_places = positions.find(site);
    if (site_places == positions.end())
        return;
    site_places->second.erase(table_size);
    if (site_places->second.empty())
        positions.erase(site_places);
}

void OverlaySettings::reset_positions() {
    positions.clear();
}

// No seat means clear the stored one; clearing a seat that was never set succeeds.
std::expected<void, std::string> OverlaySettings::set_hero_seat(SiteId site, std::uint8_t table_size,
                                                                std::optional<std::uint8_t> seat) {
    if (auto table = check_table(table_size); !table)
        return table;
    if (seat && *seat >= table_size)
        return refuse(no_such_seat);
    if (seat) {
        hero_seats[site][table_size] = *seat;
        return {};
    }
    auto site_seats = hero_seats.find(site);
    if (site_seats == hero_seats.end())
        return {};
    site_seats->second.erase(table_size);
    if (site_seats->second.empty())
        hero_seats.erase(site_seats);
    return {};
}

std::expected<void, std::string> OverlaySettings::move_bar(std::optional<Fraction> at) {
    if (at && !at->is_on_table())
        return refuse(bar_not_on_table);
    bar_at = at;
    return {};
}

// Returns a copy, empty when nothing is placed, and looks up with `find` so that asking creates no
// maps.
SeatPlaces OverlaySettings::positions_for(SiteId site, std::uint8_t table_size) const {
    auto site_places = positions.find(site);
    if (site_places == positions.end())
        return {};
    auto table = site_places->second.find(table_size);
    return table == site_places->second.end() ? SeatPlaces{} : table->second;
}

}  // namespace overlay::positions

/*
 * Decides which stored entries can be right and whether the HUD runs for a site. The check works
 * on a copy and leaves the original untouched, clearing from the innermost map outwards so that
 * emptied maps go too.
 */
#include "overlay/positions/overlay_settings.hpp"

namespace overlay::positions {

namespace {

bool is_table_size(std::uint8_t table_size) {
    return table_size >= 2 && table_size <= 10;
}

}  // namespace

bool Fraction::is_on_table() const {
    return x >= 0.0 && x <= 1.0 && y >= 0.0 && y <= 1.0;
}

OverlaySettings OverlaySettings::field_defaults() {
    OverlaySettings settings;
    settings.live = false;
    return settings;
}

OverlaySettings OverlaySettings::checked() const {
    OverlaySettings result = *this;
    if (result.bar_at && !result.bar_at->is_on_table())
        result.bar_at.reset();

    // Neither loop advances in its header: erase returns the next entry, and using the erased
    // iterator again would be undefined.
    for (auto site = result.positions.begin(); site != result.positions.end();) {
        auto& sizes = site->second;
        for (auto size = sizes.begin(); size != sizes.end();) {
            std::erase_if(size->second, [&](const auto& entry) {
                // A table of 6 keeps seats 0 to 5; at a size of 11 the first test removes every
                // seat, and the emptied size goes next.
                return !is_table_size(size->first) || entry.first >= size->first || !entry.second.is_on_table();
            });
            size = size->second.empty() ? sizes.erase(size) : std::next(size);
        }
        site = sizes.empty() ? result.positions.erase(site) : std::next(site);
    }

    for (auto site = result.hero_seats.begin(); site != result.hero_seats.end();) {
        std::erase_if(site->second, [](const auto& entry) {
            return !is_table_size(entry.first) || entry.second >= entry.first;
        });
        site = site->second.empty() ? result.hero_seats.erase(site) : std::next(site);
    }
    return result;
}

bool OverlaySettings::hud_on_for(sites::SiteId site) const {
    if (!live)
        return false;
    if (site != sites::SiteId::pokerstars && site != sites::SiteId::winamax)
        return false;
    if (site == sites::SiteId::pokerstars && !pokerstars_testing)
        return false;
    // The site set can only narrow the choice: a site turned down above stays off even when the
    // set contains it.
    return !hud_sites || hud_sites->contains(site);
}

}  // namespace overlay::positions

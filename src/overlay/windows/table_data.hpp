// Where an overlay's numbers come from: the seated players' counters, the
// overlay and HUD settings, and the seat at which the poker client shows the
// user. One object serves every thread that builds overlay states; no
// operation fails (failures are logged and give an empty answer).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "overlay/positions/overlay_settings.hpp"
#include "settings/page_value.hpp"
#include "sites/site_id.hpp"
#include "stats/counting.hpp"
#include "stats/player_counters.hpp"

namespace overlay::windows {

class TableData {
public:
    virtual ~TableData() = default;

    // The players' counters at tables of the site and format.
    virtual stats::CountsByPlayer counters(bool simulated, sites::SiteId site, const std::vector<std::string>& players,
                                           stats::GameFormat format) = 0;

    // The players' counters in one tournament.
    virtual stats::CountsByPlayer tournament_counters(bool simulated, sites::SiteId site, std::uint64_t tournament,
                                                      const std::vector<std::string>& players) = 0;

    // The settings' overlay value and "hud" value.
    virtual std::pair<positions::OverlaySettings, settings::PageValue> settings() = 0;

    // Where the client always shows the user at a table of that size (seat counted from 0).
    virtual std::optional<std::uint8_t> client_hero_seat(bool simulated, sites::SiteId site,
                                                         std::uint8_t table_size) = 0;
};

}  // namespace overlay::windows

// What one overlay page draws: the table, where the user sits, every seated
// player with that player's counters, where the panels go, their size, the
// HUD look for this table and a few flags. Built from plain values by
// `state_of`; written as the JSON the page reads with the event
// "overlay:state" and the command "overlay_state". Plain values and pure
// functions, safe from any thread.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "json/json.hpp"
#include "overlay/positions/overlay_settings.hpp"
#include "overlay/tables/live_table.hpp"
#include "overlay/windows/cursor.hpp"
#include "settings/page_value.hpp"
#include "sites/site_id.hpp"
#include "stats/counting.hpp"
#include "stats/player_counters.hpp"

namespace overlay::windows {

struct OverlaySeat {
    std::uint8_t seat = 0;
    std::string player;
    std::optional<stats::PlayerCounters> counters;  // none: nothing is known of the player

    friend bool operator==(const OverlaySeat&, const OverlaySeat&) = default;
};

struct OverlayState {
    sites::SiteId site = sites::SiteId::pokerstars;
    std::string table;
    std::uint8_t table_size = 0;
    std::uint8_t hero_seat = 0;
    std::optional<std::uint8_t> hero_screen_seat;
    std::optional<std::uint8_t> client_hero_screen_seat;
    std::vector<OverlaySeat> seats;
    positions::SeatPlaces positions;
    positions::PanelSize panel_size = positions::PanelSize::m;
    std::optional<positions::Fraction> bar_at;
    bool table_only_positions = true;
    settings::PageValue hud;  // none: the settings hold no HUD look
    bool waiting = false;
    bool simulated = false;
    bool lab = false;

    // Field by field; numbers by value (a NaN equals nothing), the HUD look structurally.
    friend bool operator==(const OverlayState&, const OverlayState&) = default;
};

// The state of an overlay over `table`, from the counters of its players,
// the overlay settings, the HUD look for this table and the seat at which the
// poker client shows the user.
OverlayState state_of(const tables::LiveTable& table, const stats::CountsByPlayer& counters,
                      const positions::OverlaySettings& settings, settings::PageValue hud,
                      std::optional<std::uint8_t> client_seat);

// The state as its JSON object, keys in their fixed order.
std::string state_json(const OverlayState& state);

// Rectangles as a JSON array of {"left","top","width","height"} objects.
std::string panel_rects_json(const std::vector<PanelRect>& rects);

}  // namespace overlay::windows

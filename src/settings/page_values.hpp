// The eleven page values that the settings keep and that a settings patch
// may change, and their JSON keys, so that the settings, the patch, their
// readers, writer and log line all list them once. Plain values, not
// synchronised.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "settings/page_value.hpp"

namespace settings {

struct PageValues {
    PageValue hud;
    PageValue replayer;
    PageValue replayer_hud;
    PageValue statistics;
    PageValue odds_calculator;
    PageValue money;
    PageValue dashboard;
    PageValue hand_list;
    PageValue reports;
    PageValue country;
    PageValue players;

    bool operator==(const PageValues&) const = default;
};

// The page values by their JSON keys, in the keys' order.
inline constexpr std::array<std::pair<std::string_view, PageValue PageValues::*>, 11> page_values = {{
    {"hud", &PageValues::hud},
    {"replayer", &PageValues::replayer},
    {"replayerHud", &PageValues::replayer_hud},
    {"statistics", &PageValues::statistics},
    {"oddsCalculator", &PageValues::odds_calculator},
    {"money", &PageValues::money},
    {"dashboard", &PageValues::dashboard},
    {"handList", &PageValues::hand_list},
    {"reports", &PageValues::reports},
    {"country", &PageValues::country},
    {"players", &PageValues::players},
}};

}  // namespace settings

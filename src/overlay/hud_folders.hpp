// Which hand-history folders the overlay reads for live tables: Winamax's
// always, PokerStars' only while the settings' overlay value has
// "pokerstarsTesting" on, Party Poker's and GGPoker's never. Pure function.
#pragma once

#include <filesystem>
#include <vector>

#include "hands/library/library.hpp"
#include "settings/settings.hpp"

namespace overlay {

std::vector<std::filesystem::path> hud_folders(const hands::library::SiteFolders& folders,
                                               const settings::Settings& settings);

}  // namespace overlay

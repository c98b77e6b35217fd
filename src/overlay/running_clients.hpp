// Which poker clients run right now, for every caller: the hand sources leave
// Party Poker's and GGPoker's folders alone while those clients run, and
// equity tools are refused while a Party Poker, Winamax or GGPoker client
// runs (sites::bans_equity). A process belongs to a site when its executable lies in one of the
// site's client apps or a component of its path is named after the site's
// client. When the process list cannot be read every client counts as
// running. Keeps nothing between calls; safe from any thread.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "overlay/source/clients.hpp"
#include "settings/settings.hpp"
#include "sites/site_id.hpp"
#include "sites/site_locations.hpp"

namespace overlay {

// The PokerStars client apps, then the Winamax ones, of this machine and the
// places chosen in the settings, each with its site.
std::vector<std::pair<sites::SiteId, std::filesystem::path>> clients_found(
    const std::map<sites::SiteId, sites::SiteLocations>& chosen);

// The site whose client names the first component of the path that begins
// (lower-cased) with "pokerstars", "winamax", "partypoker", or "ggpoker",
// "ggnet", "ggpcom", "natural8" or "pokerok"; nothing when none does.
std::optional<sites::SiteId> named_after_a_client(const std::filesystem::path& executable);

// The sites, in site order and each once, of the executables: by the client
// app they lie in, else by their names.
std::vector<sites::SiteId> clients_running(const source::Clients& clients,
                                           const std::vector<std::filesystem::path>& executables);

// The sites whose client runs now, in site order; all four (with a warning)
// when the process list cannot be read.
std::vector<sites::SiteId> running_now(const settings::Settings& settings);

}  // namespace overlay

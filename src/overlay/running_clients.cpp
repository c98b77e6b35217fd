/*
 * Works out which poker sites have a client running by comparing the executables of running
 * processes with the client apps found on the machine and with known client names. `running_now`
 * joins the steps: it lists the executables, gathers the apps through `clients_found` and passes
 * both to `clients_running`, which falls back on `named_after_a_client` for an executable that
 * lies in no app.
 */
#include "overlay/running_clients.hpp"

#include <array>
#include <string>
#include <string_view>

#include "logging/log.hpp"
#include "overlay/platform/processes.hpp"
#include "sites/detect_all.hpp"
#include "sites/path_components.hpp"
#include "sites/pokerstars/clients.hpp"
#include "sites/winamax/clients.hpp"
#include "text/text.hpp"

namespace overlay {

namespace {

using sites::SiteId;

struct NameBeginning {
    std::string_view beginning;
    SiteId site;
};

// Beginnings must be lower case, as they are compared with lowered text. None is the beginning of
// another, so their order does not matter. The count must match the entries: a spare one would
// have an empty `beginning`, which every name starts with.
constexpr std::array<NameBeginning, 8> client_names = {{
    {"pokerstars", SiteId::pokerstars},
    {"winamax", SiteId::winamax},
    {"partypoker", SiteId::partypoker},
    {"ggpoker", SiteId::ggpoker},
    {"ggnet", SiteId::ggpoker},
    {"ggpcom", SiteId::ggpoker},
    {"natural8", SiteId::ggpoker},
    {"pokerok", SiteId::ggpoker},
}};

std::optional<SiteId> site_named(std::string_view lowered) {
    for (const auto& name : client_names)
        if (lowered.starts_with(name.beginning))
            return name.site;
    return std::nullopt;
}

// The sites of `all_sites` that `present` holds, in site order.
std::vector<SiteId> in_site_order(const std::array<bool, sites::all_sites.size()>& present) {
    std::vector<SiteId> found;
    // The site's enum value is its index in `present`, so the values must stay below the size of
    // `all_sites`.
    for (SiteId site : sites::all_sites)
        if (present[static_cast<std::size_t>(site)])
            found.push_back(site);
    return found;
}

}  // namespace

// Only PokerStars and Winamax apps are searched for; Party Poker and GGPoker clients are
// recognised by name alone.
std::vector<std::pair<SiteId, std::filesystem::path>> clients_found(
    const std::map<SiteId, sites::SiteLocations>& chosen) {
    std::vector<std::pair<SiteId, std::filesystem::path>> found;
    // One look for the Wine prefixes serves both sites.
    const auto roots = sites::pokerstars::SearchRoots::for_this_machine();
    auto pokerstars_apps = sites::pokerstars::clients(roots, sites::chosen_for(chosen, SiteId::pokerstars));
    for (auto& app : pokerstars_apps)
        found.emplace_back(SiteId::pokerstars, std::move(app));
    auto winamax_apps = sites::winamax::client_paths(roots, sites::chosen_for(chosen, SiteId::winamax));
    for (auto& app : winamax_apps)
        found.emplace_back(SiteId::winamax, std::move(app));
    return found;
}

// Folders count as well as the file name: an executable in a folder "Winamax" is Winamax's
// whatever the file is called.
std::optional<SiteId> named_after_a_client(const std::filesystem::path& executable) {
    for (const std::string& component : sites::components_of(executable))
        if (auto site = site_named(text::lower(component)))
            return site;
    return std::nullopt;
}

std::vector<SiteId> clients_running(const source::Clients& clients,
                                    const std::vector<std::filesystem::path>& executables) {
    // One flag for each site, so several processes of one client still give the site once.
    std::array<bool, sites::all_sites.size()> running{};
    for (const auto& executable : executables) {
        auto site = clients.site_of(executable);
        if (!site)
            site = named_after_a_client(executable);
        if (site)
            running[static_cast<std::size_t>(*site)] = true;
    }
    return in_site_order(running);
}

std::vector<SiteId> running_now(const settings::Settings& settings) {
    // Listed before the search for client apps, which is not needed when the list fails. Taking
    // every client as running then keeps callers that hold back during play holding back.
    auto executables = platform::running_executables();
    if (!executables) {
        logging::warn("overlay", "Could not list the processes running; taken as every poker client running");
        return {sites::all_sites.begin(), sites::all_sites.end()};
    }
    source::Clients clients{.clients = clients_found(settings.sites)};
    return clients_running(clients, *executables);
}

}  // namespace overlay

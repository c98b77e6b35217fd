/*
 * Finds the poker site an executable belongs to by testing whether its path begins with a client
 * app's path, taking the apps in their stored order.
 */
#include "overlay/source/clients.hpp"

#include <string>

#include "sites/path_components.hpp"
#include "text/text.hpp"

namespace overlay::source {

namespace {

bool same_component(const std::string& a, const std::string& b) {
    return a == b || text::lower(a) == text::lower(b);
}

// Comparing whole components keeps an app at Apps/Poker from claiming Apps/Poker2/client, which a
// plain text prefix would match.
bool holds(const std::vector<std::string>& app, const std::vector<std::string>& executable) {
    if (app.size() > executable.size())
        return false;
    for (std::size_t i = 0; i < app.size(); ++i)
        if (!same_component(app[i], executable[i]))
            return false;
    return true;
}

}  // namespace

std::optional<sites::SiteId> Clients::site_of(const std::filesystem::path& executable) const {
    auto executable_components = sites::components_of(executable);
    for (const auto& [site, app] : clients)
        if (holds(sites::components_of(app), executable_components))
            return site;
    return std::nullopt;
}

}  // namespace overlay::source

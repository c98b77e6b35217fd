/*
 * Builds the descriptions of the main and the replay window from fixed sizes; the replay page
 * learns what to show from the query in its address alone.
 */
#include "app/window_options.hpp"

#include <fmt/format.h>

#include "app/config.hpp"

namespace app {

WindowOptions main_window_options() {
    WindowOptions options;
    options.label = "main";
    options.url = "index.html";
    options.title = std::string(product_name);
    options.inner_size = {1280, 800};
    options.min_inner_size = Size{1180, 600};
    options.hidden_title = true;
    options.file_drops = true;
    return options;
}

WindowOptions replay_window_options(const ReplayTarget& target, std::string title, bool full_screen) {
    WindowOptions options;
    options.label = "replay";
    // Without an id the page gets `replay=example`, and a site without an id is ignored. Id 12
    // with site 3 gives `index.html?replay=12&site=3`.
    options.url = target.id ? fmt::format("index.html?replay={}", *target.id) : std::string("index.html?replay=example");
    if (target.id && target.site)
        options.url += fmt::format("&site={}", *target.site);
    options.title = std::move(title);
    options.inner_size = {1180, 780};
    options.min_inner_size = Size{1180, 780};
    options.hidden_title = true;
    options.full_screen = full_screen;
    options.background_throttling = false;
    return options;
}

}  // namespace app

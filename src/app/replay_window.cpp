/*
 * Turns a replay target into window options without opening a window; the page learns which hand
 * to show from the URL alone.
 */
#include "app/replay_window.hpp"

#include <fmt/format.h>

namespace app {

runtime::WindowOptions replay_window_options(const ReplayTarget& target, std::string title, bool full_screen) {
    runtime::WindowOptions options;
    options.label = "replay";
    options.url = target.id ? fmt::format("index.html?replay={}", *target.id) : std::string("index.html?replay=example");
    // A site counts only beside an id: id 42 without one gives "index.html?replay=42", and the
    // example hand never carries one.
    if (target.id && target.site)
        options.url += fmt::format("&site={}", sites::name(*target.site));
    options.title = std::move(title);
    options.inner_size = {1180, 780};
    options.min_inner_size = runtime::Size{1180, 780};
    options.hidden_title = true;
    options.full_screen = full_screen;
    options.background_throttling = false;
    return options;
}

}  // namespace app

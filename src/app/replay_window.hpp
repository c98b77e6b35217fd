// How the replay window is made. Pure function, any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/window_options.hpp"
#include "sites/site_id.hpp"

namespace app {

// What the replay window shows: a stored hand by its id (and its site, when
// the opener knows it), or the built-in example hand (no id).
struct ReplayTarget {
    std::optional<std::uint64_t> id;
    std::optional<sites::SiteId> site;
};

// The window "replay": 1180 x 780 and at least that, the title "Replay"
// (`title`, in the page's language) hidden in the title bar, full screen when
// asked, not slowed down while behind others, on the page
// "index.html?replay=<id or example>[&site=<site>]".
runtime::WindowOptions replay_window_options(const ReplayTarget& target, std::string title, bool full_screen);

}  // namespace app

// What a window does when the process behind its page ends: it loads the
// page again, unless the page's process had already ended a short while
// before, in which case reloading would only loop and the user is told
// instead. One per window, main thread only.
#pragma once

#include <chrono>
#include <optional>

namespace app {

class PageCrashes {
public:
    enum class Step { reload, tell_the_user };

    // How close two ends must come for the second to be told rather than reloaded.
    static constexpr std::chrono::seconds short_while{60};

    // The step for an end of the page's process at `now`.
    Step on_end(std::chrono::steady_clock::time_point now);

private:
    std::optional<std::chrono::steady_clock::time_point> last_end_;
};

}  // namespace app

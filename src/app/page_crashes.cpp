/*
 * Measures from the previous end, reloaded or not: ends at 0, 50 and 100 seconds reload, tell,
 * tell.
 */
#include "app/page_crashes.hpp"

namespace app {

PageCrashes::Step PageCrashes::on_end(std::chrono::steady_clock::time_point now) {
    const bool again_soon = last_end_ && now - *last_end_ < short_while;
    last_end_ = now;
    return again_soon ? Step::tell_the_user : Step::reload;
}

}  // namespace app

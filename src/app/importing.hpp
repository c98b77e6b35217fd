// The state of hand import shared by its commands: whether an import runs
// (one at a time) and whether the user asked it to stop. Registered once at
// start-up; atomic flags, safe from any thread.
#pragma once

#include <atomic>

namespace app {

struct Importing {
    std::atomic<bool> running{false};
    std::atomic<bool> cancel_requested{false};
};

}  // namespace app

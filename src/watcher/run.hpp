// The hand-history watcher: one background thread, "hands", that keeps the
// database in step with the poker clients' hand-history folders. It makes
// everything derived from the hands again when it starts and whenever it is
// asked to, then passes over the folders at every file-system change (after
// a short wait for more), on every wake and at least every 30 seconds,
// storing what is new and telling the windows when something changed.
#pragma once

#include <memory>

#include "runtime/shared_state.hpp"
#include "support/channel.hpp"
#include "watcher/services.hpp"
#include "watcher/wake.hpp"

namespace watcher {

// Creates the wake channel, registers the `Watcher` handle and starts the
// thread over `state`, which must outlive it (or be stopped first through
// the handle). The settings store and the database must be registered.
void start(runtime::SharedState& state, Services services);

// The thread's body: returns only once the wake channel is closed.
void run(runtime::SharedState& state, const Services& services, support::Channel<Wake>& wakes);

// Makes everything derived from the hands again when a stored version says
// so, telling the windows of the progress and of a change.
void catch_up(const runtime::SharedState& state);

}  // namespace watcher

// The start-up step of the desktop application: creates the error-report
// consent flag and its gate, starts logging in the log folder, records the
// start, opens the settings store in the config folder, registers the empty
// records of site detection and the hand library, opens the hand database in
// the data folder, registers the shared state that commands and services look
// up, and starts the hand-history watcher, in that order. Runs once, on the
// main thread, before the first command call. The watcher's thread keeps a reference to `state`: stop it
// through its handle before `state` goes.
#pragma once

#include <expected>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "app/folders.hpp"
#include "logging/init.hpp"
#include "reporting/init.hpp"
#include "runtime/shared_state.hpp"

namespace app {

// What must be flushed when the application exits: the error reports and
// the log writer's guard. Taken out once, under the lock, by the run-event
// handler.
struct FlushedOnExit {
    std::mutex mutex;
    std::optional<reporting::Reporting> reporting;
    std::optional<logging::Guard> log_guard;
};

// Runs the start-up step; the folder error when the log, config or data
// folder cannot be resolved (registrations made until then stay).
std::expected<void, std::string> set_up(runtime::SharedState& state, std::shared_ptr<const Folders> folders);

// The start-up step in two halves, so that the hand database opens (on a
// first start: is made) while the window and the web engine start. The first
// half starts logging, reads the settings and starts opening the database on
// a thread of its own; the second waits for it and does the rest. Nothing may
// look the database up between the two.
std::expected<void, std::string> begin_set_up(runtime::SharedState& state, std::shared_ptr<const Folders> folders);
std::expected<void, std::string> finish_set_up(runtime::SharedState& state);

}  // namespace app

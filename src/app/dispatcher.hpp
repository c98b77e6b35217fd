// The command dispatcher: takes one admitted call, finds its command by exact
// name and answers it exactly once, through the reply it was given. Sync
// commands run inside dispatch() on the calling (main) thread; async commands
// run later on the worker pool and reply from a worker thread. Unknown names
// are left to the caller, which answers the not-found error. dispatch() may be
// called from any thread; the dispatcher holds no lock.
#pragma once

#include <cstddef>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/command_table.hpp"
#include "app/worker_pool.hpp"
#include "runtime/shared_state.hpp"

namespace app {

// One command call as a window made it.
struct Call {
    std::string command;
    std::string window;             // label of the calling window
    json::Value args;               // the argument object (ignored for raw-body calls)
    std::optional<RawBody> raw;     // bytes and headers of a raw-body call
};

// The JSON text of the answer, or the error string.
using Outcome = std::expected<std::string, std::string>;
using Reply = std::function<void(Outcome)>;

class Dispatcher {
public:
    Dispatcher(std::shared_ptr<const CommandTable> commands, std::shared_ptr<runtime::SharedState> state,
               std::size_t workers = WorkerPool::default_size());

    // True when the name is known: `reply` is then called exactly once, now
    // (sync) or later from a worker (async). False for an unknown name, and
    // `reply` is not called.
    bool dispatch(Call call, Reply reply);

private:
    std::shared_ptr<const CommandTable> commands_;
    std::shared_ptr<runtime::SharedState> state_;
    WorkerPool pool_;
};

// Runs one command's handler on the current thread and returns its outcome;
// an exception that escapes the handler becomes a logged error answer.
Outcome run_command(const Command& command, const Call& call, runtime::SharedState& state);

}  // namespace app

#include "app/dispatcher.hpp"

#include <exception>

#include "support/failed.hpp"

namespace app {

Dispatcher::Dispatcher(std::shared_ptr<const CommandTable> commands, std::shared_ptr<runtime::SharedState> state,
                       std::size_t workers)
    : commands_(std::move(commands)), state_(std::move(state)), pool_(workers) {}

bool Dispatcher::dispatch(Call call, Reply reply) {
    const Command* command = commands_->find(call.command);
    if (command == nullptr)
        return false;
    if (command->mode == Mode::sync) {
        reply(run_command(*command, call, *state_));
        return true;
    }
    std::string name = call.command;
    // The task keeps the table and the state alive for as long as it runs.
    auto task = [command, commands = commands_, state = state_, call = std::move(call), reply]() mutable {
        reply(run_command(*command, call, *state));
    };
    if (!pool_.post(std::move(task)))
        reply(std::unexpected(support::failed("Could not run the command " + name, "the application is closing")));
    return true;
}

Outcome run_command(const Command& command, const Call& call, runtime::SharedState& state) {
    Context context(command.name, call.window, call.raw ? &*call.raw : nullptr, state);
    try {
        Result result = command.handler(call.args, context);
        if (!result)
            return std::unexpected(std::move(result).error());
        return std::move(*result).text();
    } catch (const std::exception& error) {
        // Handlers return errors as values; this only keeps a stray library
        // exception from ending the process or leaving the page waiting.
        return std::unexpected(support::failed("Could not run the command " + command.name, error.what()));
    }
}

}  // namespace app

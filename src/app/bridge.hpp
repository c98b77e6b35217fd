// The native side of the command bridge, free of any GUI toolkit: admits a
// page's call by the calling window's permissions, answers the shell's own
// event operations, hands every other call to the dispatcher and answers the
// refusal or not-found error itself. The shell's glue turns the outcome into
// the page's reply text with envelope(). Safe from any thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/command_table.hpp"
#include "app/dispatcher.hpp"
#include "app/permissions.hpp"

namespace app {

// "Command {} not found".
std::string not_found(std::string_view command);

// The shell's own operations that pages call through the same bridge: events
// sent to all windows or to one, and the calling window's title and closing.
CommandTable shell_operations();

// The reply text a page's call gets: {"ok":<answer JSON>} or {"err":"<error>"}.
std::string envelope(const Outcome& outcome);

class Bridge {
public:
    Bridge(Permissions permissions, std::shared_ptr<Dispatcher> dispatcher);

    // Answers one call through `reply`, exactly once. `from_app_page` tells
    // whether the calling page is one of the application's own (served by its
    // scheme); any other page is refused every call.
    void handle(Call call, bool from_app_page, const Reply& reply) const;

private:
    Permissions permissions_;
    std::shared_ptr<Dispatcher> dispatcher_;
    CommandTable operations_;
    std::shared_ptr<runtime::SharedState> no_state_;
};

}  // namespace app

// The events the windows hear, each with the TypeScript type of its payload:
// the back end's own (sent by its modules), the desktop shell's, and those
// the pages send one another through the bridge's "event:emit". The front
// end's listeners are typed by this list (written into the generated command
// types), and the app suite checks that every event name the back end's
// sources send is in it. Constants, safe from any thread.
#pragma once

#include <span>
#include <string_view>

#include "app/typescript.hpp"

namespace app {

struct EventType {
    std::string_view name;
    TypeOf payload;
    std::string_view sent_by;  // "back end", "shell" or "pages"
};

// Every event, by name.
std::span<const EventType> event_types();

}  // namespace app

// Telling every window that the stored hands changed, after anything that
// stores or removes hands: each page drops its cached answers and asks again.
// Safe from any thread; holds no lock while the event goes out.
#pragma once

#include "runtime/shared_state.hpp"

namespace watcher {

// Sends "hands:changed" {"version": "db:N"} to every window, the version
// empty when the database is not open or cannot be read, then refreshes the
// open overlays.
void hands_changed(const runtime::SharedState& state);

}  // namespace watcher

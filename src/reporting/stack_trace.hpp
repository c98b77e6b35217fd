// The calling thread's stack in the protocol's form: frames from the
// outermost caller to the innermost, each with its instruction address and,
// where the binary's dynamic symbols allow, its function and module. Safe
// from any thread; not for signal handlers.
#pragma once

#include <cstddef>

#include <nlohmann/json.hpp>

namespace reporting {

// The stack of the calling thread as a protocol stack trace ({"frames": [...]}),
// leaving out the `skipped` innermost frames besides this function's own.
nlohmann::json current_stack_trace(std::size_t skipped = 0);

// The frames of these return addresses, innermost first as captured.
nlohmann::json stack_trace_of(void* const* addresses, std::size_t count);

}  // namespace reporting

// The feature-flag polling thread: it asks the maker's API for the flags as
// soon as it starts, then every 300 s, and earlier when the main window
// gains focus (a nudge), though never within 60 s of the previous ask. When
// the flags change, every window hears "flags-changed" with the new flags.
// The clock and the waiting are handed in, so the rule runs in tests without
// waiting.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "flags/flag_store.hpp"
#include "json/json.hpp"
#include "support/channel.hpp"

namespace runtime {
class SharedState;
}

namespace flags {

inline constexpr std::chrono::seconds ask_period{300};
inline constexpr std::chrono::seconds least_gap_after_nudge{60};

using Clock = std::chrono::steady_clock;

// What the polling loop waits with.
struct Timing {
    enum class Wake { nudge, timed_out, no_sender };
    std::function<Clock::time_point()> now;
    // Waits at most `wait` for a nudge.
    std::function<Wake(Clock::duration wait)> wait_for_nudge;
    // Sleeps `wait` (when no nudge can come any more).
    std::function<void(Clock::duration wait)> sleep;
    // Whether the loop goes on (the real thread's answer is always yes).
    std::function<bool()> go_on = [] { return true; };
};

// The timing of the real thread: the steady clock and the nudge channel;
// closing `stop` ends its waits and the loop.
Timing channel_timing(std::shared_ptr<support::Channel<bool>> nudges, std::shared_ptr<support::Channel<bool>> stop);

// Waits until the next ask is due, `last` being when the latest ask began:
// 300 s after it, or at a nudge that comes at least 60 s after it.
void wait_for_next_ask(Clock::time_point last, const Timing& timing);

// The polling loop: an ask, then a wait, for as long as `timing.go_on`;
// `changed` gets every new set of flags.
void poll(FlagStore& store, const Timing& timing, const std::function<void(const json::Value&)>& changed);

// Starts the unnamed polling thread of the store registered in `state`
// (which must be there), which tells every window of each change. Nobody
// waits for it; it ends soon after the application's state goes. A thread
// that cannot be started ends the program: "failed to spawn thread".
void start(runtime::SharedState& state);

}  // namespace flags

#include "flags/polling.hpp"

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "logging/log.hpp"
#include "runtime/shared_state.hpp"
#include "runtime/shell.hpp"

namespace flags {

Timing channel_timing(std::shared_ptr<support::Channel<bool>> nudges, std::shared_ptr<support::Channel<bool>> stop) {
    Timing timing;
    timing.now = [] { return Clock::now(); };
    timing.wait_for_nudge = [nudges](Clock::duration wait) {
        if (nudges->receive_for(wait))
            return Timing::Wake::nudge;
        return nudges->is_closed() ? Timing::Wake::no_sender : Timing::Wake::timed_out;
    };
    timing.sleep = [stop](Clock::duration wait) { stop->receive_for(wait); };
    timing.go_on = [stop] { return !stop->is_closed(); };
    return timing;
}

void wait_for_next_ask(Clock::time_point last, const Timing& timing) {
    while (true) {
        const Clock::duration passed = timing.now() - last;
        const Clock::duration wait = passed >= ask_period ? Clock::duration::zero() : ask_period - passed;
        switch (timing.wait_for_nudge(wait)) {
            case Timing::Wake::nudge:
                if (timing.now() - last < least_gap_after_nudge)
                    continue;  // too soon: the wait goes on until 300 s after `last`
                return;
            case Timing::Wake::timed_out:
                return;
            case Timing::Wake::no_sender:
                timing.sleep(wait);
                return;
        }
    }
}

void poll(FlagStore& store, const Timing& timing, const std::function<void(const json::Value&)>& changed) {
    while (timing.go_on()) {
        const Clock::time_point last = timing.now();
        if (auto flags = store.refresh()) {
            logging::info("flags", "The feature flags changed", {logging::field("count", flags->size())});
            changed(*flags);
        }
        wait_for_next_ask(last, timing);
    }
}

namespace {

// Held in the application's state: when the state goes, the thread's waits
// end and so does its loop.
struct PollingThread {
    std::shared_ptr<support::Channel<bool>> stop = std::make_shared<support::Channel<bool>>();
    std::shared_ptr<support::Channel<bool>> nudges;
    ~PollingThread() {
        stop->close();
        nudges->close();
    }
};

}  // namespace

void start(runtime::SharedState& state) {
    auto store = state.get<FlagStore>();
    if (!store) {
        std::fputs("state() called before manage() for flags::FlagStore\n", stderr);
        std::abort();
    }
    auto nudges = std::make_shared<support::Channel<bool>>();
    store->set_nudge(nudges);
    auto thread = std::make_shared<PollingThread>();
    thread->nudges = nudges;
    state.manage(thread);
    try {
        std::thread([store, timing = channel_timing(nudges, thread->stop)] {
            poll(*store, timing, [](const json::Value& flags) { runtime::emit("flags-changed", flags); });
        }).detach();
    } catch (const std::system_error&) {
        std::fputs("failed to spawn thread\n", stderr);
        std::abort();
    }
}

}  // namespace flags

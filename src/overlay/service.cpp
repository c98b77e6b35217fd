/*
 * Sets up the overlay at start-up and gives the rest of the program a handle for waking and
 * stopping it. `start` registers the shared state, makes the overlay registry when none was given,
 * and launches the tracker thread and then, if possible, the cursor thread. `Overlay` shares the
 * wake channel and the title flag with the follow loop: requests go in through the channel, and
 * the flag is read back. The threads must reach `keep_threads`, since `stop` joins only what was
 * handed over.
 */
#include "overlay/service.hpp"

#include <pthread.h>

#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "logging/log.hpp"
#include "overlay/app_data.hpp"
#include "overlay/following.hpp"
#include "overlay/sim/started.hpp"

namespace overlay {

namespace {

constexpr std::string_view service_log_target = "overlay";

}  // namespace

Overlay::Overlay(std::shared_ptr<windows::Windows> windows, std::shared_ptr<std::atomic<bool>> can_read_titles,
                 std::shared_ptr<Wakes> wakes)
    : windows_(std::move(windows)), can_read_titles_(std::move(can_read_titles)), wakes_(std::move(wakes)) {}

// A `std::thread` member destroyed while still joinable would terminate the program, so both are
// joined first.
Overlay::~Overlay() {
    stop();
}

// Not to be called while earlier threads are still held: assigning over a joinable `std::thread`
// terminates the program.
void Overlay::keep_threads(std::thread tracker, std::thread cursor, std::shared_ptr<std::atomic<bool>> cursor_stop) {
    std::lock_guard lock(mutex_);
    tracker_ = std::move(tracker);
    cursor_ = std::move(cursor);
    cursor_stop_ = std::move(cursor_stop);
}

void Overlay::stop() {
    std::thread tracker, cursor;
    {
        // Both end signals are given before any join. The threads are moved out and joined after
        // the lock is released, since a thread that called `look` or `recheck` on its way out
        // would otherwise deadlock. A second `stop` finds nothing to join.
        std::lock_guard lock(mutex_);
        wakes_->close();
        if (cursor_stop_)
            cursor_stop_->store(true);
        tracker = std::move(tracker_);
        cursor = std::move(cursor_);
    }
    if (tracker.joinable())
        tracker.join();
    if (cursor.joinable())
        cursor.join();
}

void Overlay::look() {
    send(Wake{Wake::Kind::look});
}

void Overlay::recheck() {
    send(Wake{Wake::Kind::recheck});
}

void Overlay::send(Wake wake) {
    std::lock_guard lock(mutex_);
    wakes_->send(wake);  // a loop that is gone is no one's concern
}

void start(runtime::SharedState& state, Services services) {
    // The table data the overlay windows build their states from.
    auto data = std::make_shared<AppData>(state);
    state.manage<windows::TableData>(data);
    state.emplace<sim::Started>();
    if (!services.windows) {
        auto overlays = std::make_shared<windows::Overlays>(services.overlay_windows, data);
        services.windows = overlays;
        if (!services.cursor_targets)
            services.cursor_targets = overlays;
    }
    auto can_read_titles = std::make_shared<std::atomic<bool>>(false);
    auto wakes = std::make_shared<Wakes>();
    auto overlay = std::make_shared<Overlay>(services.windows, can_read_titles, wakes);
    state.manage(overlay);

    // Copied now because `services` is moved into the tracker's lambda below.
    auto cursor_targets = services.cursor_targets;
    auto pointer = services.pointer;
    std::thread tracker;
    try {
        tracker = std::thread([&state, services = std::move(services), wakes, can_read_titles]() mutable {
            // Linux allows thread names of 15 characters, which this one uses in full; a longer
            // name would be refused.
            pthread_setname_np(pthread_self(), "overlay-tracker");
            Following following(state, std::move(services), wakes, can_read_titles);
            following.run();
        });
    } catch (const std::system_error& error) {
        // `Overlay` stays registered, so lookups by type still work, but no cursor follower is
        // started either.
        logging::error(service_log_target,
                       fmt::format("Could not start following the tables: {}", error.code().message()));
        return;
    }
    auto cursor_stop = std::make_shared<std::atomic<bool>>(false);
    std::thread cursor;
    if (cursor_targets && pointer) {
        try {
            cursor = std::thread([cursor_targets, pointer, cursor_stop] {
                pthread_setname_np(pthread_self(), "overlay-cursor");
                windows::follow_the_cursor(*cursor_targets, *pointer, *cursor_stop);
            });
        } catch (const std::system_error& error) {
            // The tracker goes on without the cursor follower; `stop` skips the empty thread
            // because it is not joinable.
            logging::error(service_log_target,
                           fmt::format("Could not start following the cursor: {}", error.code().message()));
        }
    }
    overlay->keep_threads(std::move(tracker), std::move(cursor), std::move(cursor_stop));
}

}  // namespace overlay

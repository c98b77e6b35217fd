// The follow loop, the only place where overlays are opened, moved, shown,
// hidden and closed. Each pass brings three inputs up to date (the client
// apps that may be followed, every 10 s; the live tables, at most once a
// second while a client's window is listed; the windows, every pass), lets
// the tracker turn them into commands and hands those to the overlay
// windows. It wakes at least once a second, four times a second while it
// follows a table, at once on a wake (a followed window moved, say), but
// never runs passes less than 16 ms apart. Owned by the thread
// "overlay-tracker"; nothing of it is shared but the client record (with the
// window source) and the titles flag.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "overlay/service.hpp"
#include "overlay/tables/live_tables.hpp"
#include "overlay/tracker/tracker.hpp"
#include "runtime/shared_state.hpp"

namespace overlay {

class Following {
public:
    using Clock = std::chrono::steady_clock;

    Following(const runtime::SharedState& state, Services services, std::shared_ptr<Wakes> wakes,
              std::shared_ptr<std::atomic<bool>> can_read_titles);

    // The thread's body: passes until the wake channel is closed.
    void run();

    // One pass's work after the wait, handling the wakes that ended it.
    void pass(const std::vector<Wake>& wakes);

    // How long to wait for a wake before the next pass.
    Clock::duration wait() const;

    const tracker::Tracker& tracker() const { return tracker_; }
    const std::vector<tables::LiveTable>& tables() const { return tables_; }
    const source::Clients clients() const { return clients_->copy(); }

private:
    void check_clients(const settings::Settings& settings);
    void read_tables();
    // Tells the overlay windows whether tables may come, when that changed.
    void expect_tables(bool expected);

    const runtime::SharedState& state_;
    Services services_;
    std::shared_ptr<Wakes> wakes_;
    std::shared_ptr<std::atomic<bool>> can_read_titles_;
    std::shared_ptr<source::SharedClients> clients_;
    std::unique_ptr<source::WindowSource> source_;
    windows::WindowKnown window_known_;
    tracker::Tracker tracker_;
    tables::LiveTables own_cache_;
    tables::LiveTables sim_cache_;
    std::vector<tables::LiveTable> tables_;
    std::vector<std::filesystem::path> folders_;
    bool warned_ = false;
    std::optional<bool> expecting_;
    std::optional<Clock::time_point> passed_at_;
    std::optional<Clock::time_point> clients_at_;
    std::optional<Clock::time_point> tables_at_;
    std::optional<Clock::time_point> detected_at_;
};

}  // namespace overlay

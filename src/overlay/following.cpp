/*
 * Runs the loop that matches overlays to poker tables. It waits for a wake or a timeout, gathers
 * the pending wakes and makes one pass: refresh clients and tables when due, take a snapshot of
 * the windows, let the tracker compare the two, and hand its commands to the window service. The
 * window source and the overlay windows report back by sending wakes, so their news is handled
 * inside a pass. The client list is shared with the source and guarded by its own mutex.
 */
#include "overlay/following.hpp"

#include <algorithm>
#include <shared_mutex>
#include <thread>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "logging/log.hpp"
#include "overlay/sim/started.hpp"
#include "settings/accounts.hpp"
#include "settings/settings_store.hpp"

namespace overlay {

namespace {

constexpr std::string_view loop_log_target = "overlay";
constexpr auto least_between_passes = std::chrono::milliseconds(16);
constexpr auto idle_wait = std::chrono::seconds(1);
constexpr auto following_wait = std::chrono::milliseconds(250);
constexpr auto clients_every = std::chrono::seconds(10);
constexpr auto tables_every = std::chrono::seconds(1);
constexpr auto detect_every = std::chrono::seconds(10);

// An empty window list, for a loop without a window system.
class NoWindows : public source::WindowSource {
public:
    std::vector<source::WindowInfo> snapshot() override { return {}; }
    // True, so an absent window system is not reported through can_read_titles_ as unreadable
    // titles.
    bool reads_titles() override { return true; }
};

settings::Settings settings_of(const runtime::SharedState& state) {
    auto store = state.get<settings::SettingsStore>();
    return store ? store->get() : settings::Settings{};
}

bool due(const std::optional<Following::Clock::time_point>& at, Following::Clock::duration every,
         Following::Clock::time_point now) {
    // An empty time means never done or reset, hence due at once. With a period of 10 s, a stamp 9
    // s old is not due and one 10 s old is.
    return !at || now - *at >= every;
}

}  // namespace

Following::Following(const runtime::SharedState& state, Services services, std::shared_ptr<Wakes> wakes,
                     std::shared_ptr<std::atomic<bool>> can_read_titles)
    : state_(state),
      services_(std::move(services)),
      wakes_(std::move(wakes)),
      can_read_titles_(std::move(can_read_titles)),
      clients_(std::make_shared<source::SharedClients>()) {
    // The callbacks hold only a weak reference, so they do not keep the wakes alive and do nothing
    // once these are gone.
    std::weak_ptr<Wakes> weak = wakes_;
    auto on_heard = [weak] {
        if (auto wakes = weak.lock())
            wakes->send(Wake{Wake::Kind::look});
    };
    source_ = services_.make_source ? services_.make_source(clients_, on_heard) : nullptr;
    // From here on source_ is never null, which pass relies on.
    if (!source_)
        source_ = std::make_unique<NoWindows>();
    window_known_ = [weak](std::uint32_t overlay, std::uint64_t native) {
        if (auto wakes = weak.lock())
            wakes->send(Wake{Wake::Kind::overlay_window, overlay, native});
    };
}

Following::Clock::duration Following::wait() const {
    // The longest time between passes when no wake arrives: 250 ms while tables are followed, else
    // 1 s.
    return tracker_.following() > 0 ? Clock::duration(following_wait) : Clock::duration(idle_wait);
}

void Following::run() {
    while (true) {
        std::optional<Wake> first = wakes_->receive_for(wait());
        // Nothing received means a timeout or a closed channel. Only the latter ends the loop; a
        // timeout still leads to a pass.
        if (!first && wakes_->is_closed())
            return;
        if (passed_at_) {
            auto since = Clock::now() - *passed_at_;
            // If the last pass was stamped 5 ms ago, this sleeps 11 ms more. Sleeping before the
            // drain below lets wakes that arrive meanwhile join this pass, so a burst costs one
            // pass instead of many.
            if (since < least_between_passes)
                std::this_thread::sleep_for(least_between_passes - since);
        }
        std::vector<Wake> wakes;
        if (first)
            wakes.push_back(*first);
        while (auto more = wakes_->try_receive())
            wakes.push_back(*more);
        pass(wakes);
    }
}

void Following::pass(const std::vector<Wake>& wakes) {
    // Handled before the snapshot, so the tracker already knows the overlays' own windows when it
    // steps. A look wake needs no branch: its arrival alone brings the pass.
    for (const Wake& wake : wakes) {
        if (wake.kind == Wake::Kind::overlay_window) {
            logging::debug(loop_log_target, "An overlay has its window",
                           {logging::field("overlay", wake.overlay), logging::field("native", wake.native)});
            tracker_.own_window(wake.overlay, wake.native);
        } else if (wake.kind == Wake::Kind::recheck) {
            // Makes the client check due in this same pass.
            clients_at_.reset();
        }
    }
    const auto now = Clock::now();
    passed_at_ = now;

    const auto simulator = sim::started();
    {
        std::unique_lock lock(clients_->mutex);
        std::optional<std::uint32_t> process;
        if (simulator)
            process = simulator->process;
        // An ended simulator leaves process empty, which clears the old number here.
        if (clients_->clients.simulator != process)
            clients_->clients.simulator = process;
    }

    if (due(clients_at_, clients_every, now)) {
        clients_at_ = now;
        check_clients(settings_of(state_));
    }

    std::vector<source::WindowInfo> windows = source_->snapshot();
    bool any_client = std::ranges::any_of(windows, [](const source::WindowInfo& w) { return w.site.has_value(); });
    bool clients_run = false;
    {
        std::shared_lock lock(clients_->mutex);
        clients_run = !clients_->clients.clients.empty();
    }
    // Tables are expected as soon as one sign of them exists: the simulator, a client's window or
    // a client in the list.
    expect_tables(simulator.has_value() || any_client || clients_run);
    bool readable = source_->reads_titles();
    can_read_titles_->store(readable);

    // With no client window left, its tables are forgotten. The reset time makes the next client's
    // tables be read at once, and the cleared flag lets a new warning be logged.
    if (!any_client) {
        tables_at_.reset();
        tables_.clear();
        warned_ = false;
    } else {
        if (!readable && !warned_)
            logging::warn(loop_log_target,
                          "A poker client is running, but its windows' titles cannot be read: no table gets a HUD");
        if (due(tables_at_, tables_every, now))
            read_tables();
        // Remembers the state of this pass, so the warning comes once for a stretch of unreadable
        // titles, and again after they were readable in between.
        warned_ = !readable;
    }

    std::set<std::uint64_t> simulator_windows;
    if (simulator)
        for (const auto& [number, title] : sim::titles(simulator->folder))
            simulator_windows.insert(number);
    // Set on every pass, with an empty set when no simulator runs, so windows of an ended one do
    // not linger in the tracker.
    tracker_.set_simulator_windows(std::move(simulator_windows));

    tracker::Step step = tracker_.step(windows, tables_);
    for (const auto& warning : step.warnings)
        logging::warn(loop_log_target, warning);
    // The level is asked first, so the list of labels is not built when nobody would see it.
    if (!step.commands.empty() && logging::enabled(logging::Level::debug, loop_log_target)) {
        std::vector<std::string_view> asked;
        for (const auto& command : step.commands)
            asked.push_back(tracker::label(command));
        logging::debug(loop_log_target, "The tracker looked",
                       {logging::field("asked", fmt::format("[{}]", fmt::join(asked, ", "))),
                        logging::field("following", tracker_.following())});
    }
    if (services_.windows)
        services_.windows->apply(step.commands, window_known_);
}

void Following::expect_tables(bool expected) {
    // The window service is told of changes only, not on every pass.
    if (expecting_ == expected)
        return;
    expecting_ = expected;
    if (services_.windows)
        services_.windows->expect_tables(expected);
}

void Following::check_clients(const settings::Settings& settings) {
    std::vector<std::pair<sites::SiteId, std::filesystem::path>> found;
    // A required update leaves found empty, which also removes the clients listed before.
    bool update_required = services_.update_required && services_.update_required();
    if (!update_required && services_.clients_found)
        for (auto& client : services_.clients_found(settings))
            if (settings.overlay.hud_on_for(client.first))
                found.push_back(std::move(client));
    std::unique_lock lock(clients_->mutex);
    // The order counts in this comparison: the same clients in another order are stored and logged
    // as a change.
    if (clients_->clients.clients == found)
        return;
    logging::info(loop_log_target, "Poker clients whose windows the overlay follows",
                  {logging::field("clients", found.size())});
    clients_->clients.clients = std::move(found);
}

void Following::read_tables() {
    const auto now = Clock::now();
    // Stamped before the work, so a failed read also waits for its next turn.
    tables_at_ = now;
    const settings::Settings settings = settings_of(state_);
    const settings::Accounts accounts(settings);
    std::vector<tables::LiveTable> found;

    // With restored accounts in the settings, the clients' folders are not read at all; only
    // simulated tables can be found.
    if (settings.restored_accounts.empty()) {
        // Finding the folders has a slower pace than reading them: they are looked up every 10 s
        // at most and reused by the reads in between.
        if (due(detected_at_, detect_every, now)) {
            detected_at_ = now;
            folders_ = services_.hud_folders ? services_.hud_folders(settings) : std::vector<std::filesystem::path>{};
        }
        if (!folders_.empty()) {
            auto own = own_cache_.current_all(folders_, accounts, false, std::chrono::system_clock::now());
            if (!own)
                logging::debug(loop_log_target, fmt::format("Could not read the hand history folder for its tables: {}",
                                                            own.error().message()));
            else
                std::ranges::move(*own, std::back_inserter(found));
        }
    }

    if (auto simulator = sim::started()) {
        std::vector<std::filesystem::path> folders;
        for (auto& [site, folder] : sim::hand_history_folders(simulator->folder))
            folders.push_back(std::move(folder));
        auto simulated = sim_cache_.current_all(folders, accounts, true, std::chrono::system_clock::now());
        if (!simulated) {
            // A failure here costs only the simulated tables; those already found above are kept.
            logging::debug(loop_log_target, fmt::format("Could not read the simulator's folder for its tables: {}",
                                                        simulated.error().message()));
        } else {
            for (auto& table : *simulated) {
                table.simulated = true;
                found.push_back(std::move(table));
            }
        }
    }
    // The list is replaced as a whole, so a table missing from this read is gone at the tracker's
    // next step.
    tables_ = std::move(found);
}

}  // namespace overlay

#include "watcher/run.hpp"

#include <pthread.h>

#include <algorithm>
#include <optional>
#include <system_error>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "db/database.hpp"
#include "db/hands/sync.hpp"
#include "db/rebuild/rebuild.hpp"
#include "json/json.hpp"
#include "logging/log.hpp"
#include "overlay/sim/simulator_folder.hpp"
#include "runtime/shell.hpp"
#include "settings/accounts.hpp"
#include "settings/settings_store.hpp"
#include "sites/path_components.hpp"
#include "watcher/hands_changed.hpp"
#include "watcher/watcher.hpp"

namespace watcher {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view log_target = "watcher";
constexpr std::string_view database_problem_event = "database:problem";
// A rebuild that stopped on an error: the windows end its progress note and
// say what failed.
constexpr std::string_view rebuild_failed_event = "data:rebuild-failed";

db::time::Zone zone_of(const settings::Settings& settings) {
    return db::time::Zone::named(settings.time_zone);
}

settings::Settings snapshot(const runtime::SharedState& state) {
    auto store = state.get<settings::SettingsStore>();
    return store ? store->get() : settings::Settings{};
}

// The file-system watch of the folders being read, made again only when
// the list of folders changes or none is live.
class Watching {
public:
    Watching(const Services& services, support::Channel<Wake>& wakes) : services_(services), wakes_(wakes) {}

    void follow(const Folders& folders) {
        std::vector<fs::path> wanted;
        for (const auto& [site, folder] : folders)
            wanted.push_back(folder);
        // Compared position by position, so a new order makes a new watch.
        if (live_ && std::ranges::equal(folders_, wanted, sites::same_path))
            return;
        live_.reset();
        folders_.clear();
        if (wanted.empty() || !services_.watches)
            return;

        auto made = services_.watches->create([&wakes = wakes_] { wakes.send(Wake::look); });
        if (!made) {
            logging::warn(log_target, fmt::format("Could not watch the hand history folder: {}", made.error()));
            return;
        }
        std::size_t accepted = 0;
        for (const fs::path& folder : wanted) {
            if (auto watched = (*made)->watch(folder); !watched)
                logging::warn(log_target, fmt::format("Could not watch the hand history folder: {}", watched.error()));
            else
                ++accepted;
        }
        logging::info(log_target, "Watching the hand history folder", {logging::field("folders", accepted)});
        if (accepted > 0) {
            live_ = std::move(*made);
            folders_ = std::move(wanted);
        }
    }

private:
    const Services& services_;
    support::Channel<Wake>& wakes_;
    std::unique_ptr<FolderWatch> live_;
    std::vector<fs::path> folders_;
};

bool is_folder(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder, error);
}

void log_synced(sites::SiteId site, const db::hands::Synced& synced) {
    if (synced.files == 0)
        return;
    logging::info(log_target, "Read the hand history folder into the database",
                  {logging::field("site", site), logging::field("files", synced.files),
                   logging::field("added", synced.added), logging::field("not_own", synced.not_own),
                   logging::field("refused", synced.refused), logging::field("summaries", synced.summaries),
                   logging::field("summaries_skipped", synced.summaries_skipped)});
}

void log_failure(sites::SiteId site, const db::hands::StoreError& error) {
    if (const db::IoError* io = error.io(); io && io->is_interrupted()) {
        logging::debug(log_target, "The hand history folder could not be read now: read at the next pass",
                       {logging::field("site", site), logging::text("error", error.text())});
        return;
    }
    logging::error(log_target, fmt::format("Could not read the hand history folder into the database: {}", error.text()));
}

// The pause between two slices of a folder pass, in which writers waiting
// for the lock take it (the lock is not fair: without a pause the pass would
// take it straight back).
constexpr std::chrono::milliseconds between_slices{2};

// Stores the pass a slice at a time under the writer lock, letting other
// writers in between slices; false when it failed (logged).
bool store_in_slices(const runtime::SharedState& state, db::Database& database, db::hands::FolderPass& pass,
                     sites::SiteId site, const std::vector<std::string>& names, const db::time::Zone& zone,
                     std::chrono::milliseconds slice) {
    for (;;) {
        auto more = database.with([&](db::sqlite::Connection& connection) -> std::expected<bool, db::hands::StoreError> {
            // Taken inside the lock: a site whose data was just deleted is
            // not read again by a pass that was already under way.
            const settings::Settings now = snapshot(state);
            if (std::ranges::find(now.unread_sites, site) != now.unread_sites.end())
                return false;
            return pass.store_some(connection, site, names, zone, overlay::sim::is_the_simulators, slice);
        });
        if (!more)
            return false;
        if (!*more) {
            log_failure(site, more->error());
            return false;
        }
        if (!**more)
            return true;
        std::this_thread::sleep_for(between_slices);
    }
}

// Reads every folder into the database, a slice at a time; true when
// anything new was stored or a new screen name was met.
bool read_folders(const runtime::SharedState& state, const Services& services) {
    auto database = state.get<db::Database>();
    if (!database)
        return false;
    const settings::Settings settings = snapshot(state);
    Folders folders = services.folders_to_read(settings);
    // Party Poker's and GGPoker's folders wait while their client runs.
    if (services.lookups)
        folders = without_open_review_clients(std::move(folders), *services.lookups, settings);
    const settings::Accounts accounts(settings);
    const db::time::Zone zone = zone_of(settings);

    bool changed = false;
    for (const auto& [site, folder] : folders) {
        if (!is_folder(folder) || !database->is_open())
            continue;
        auto pass = db::hands::FolderPass::list(folder, overlay::sim::is_the_simulators);
        if (!pass) {
            log_failure(site, pass.error());
            continue;
        }
        const bool whole = store_in_slices(state, *database, *pass, site, accounts.on(site), zone, services.slice);
        const db::hands::Synced& synced = pass->synced();
        if (whole)
            log_synced(site, synced);
        // What was stored before a failure is stored all the same.
        if (synced.added > 0 || synced.summaries > 0 || synced.new_names > 0)
            changed = true;
    }
    return changed;
}

// Waits for the next reason to pass: a wake, or the clock. False once the
// channel is closed.
bool wait_for_next_pass(const runtime::SharedState& state, const Services& services, support::Channel<Wake>& wakes) {
    std::optional<Wake> wake = wakes.receive_for(services.pass_every);
    if (!wake)
        return !wakes.is_closed();
    if (*wake == Wake::look) {
        std::this_thread::sleep_for(services.settle);
        bool check = false;
        while (auto waiting = wakes.try_receive())
            check = check || *waiting == Wake::check;
        if (check)
            catch_up(state);
    } else {
        catch_up(state);
    }
    return !wakes.is_closed();
}

// Tells the windows when the database's problem changed since the pass
// before: a file that stopped (or started again) taking writes, or one found
// damaged. The frame asks for the problem once at start; this keeps it true.
class ProblemTeller {
public:
    void tell_when_changed(const runtime::SharedState& state) {
        auto database = state.get<db::Database>();
        if (!database)
            return;
        database->recheck();
        std::optional<db::DatabaseProblem> now = database->problem();
        if (now == told_)
            return;
        told_ = now;
        json::Value payload = nullptr;
        if (now)
            payload = *json::parse(db::to_json(*now));
        runtime::emit(database_problem_event, payload);
    }

private:
    std::optional<db::DatabaseProblem> told_;
};

}  // namespace

void catch_up(const runtime::SharedState& state) {
    auto database = state.get<db::Database>();
    if (!database)
        return;
    const db::time::Zone zone = zone_of(snapshot(state));
    bool announced = false;
    auto progress = [&announced](std::size_t done, std::size_t total) {
        announced = true;
        runtime::emit("data:rebuilding", json::Value{{"done", done}, {"total", total}});
    };
    auto made = database->with(
        [&](db::sqlite::Connection& connection) { return db::rebuild::catch_up(connection, zone, progress); });
    if (!made && !announced)
        return;  // not open: nothing was to be made
    if (!made || !*made) {
        // The rebuild stopped on an error, or the database closed under it
        // (its file went away): a progress note already shown ends.
        const std::string cause = made ? made->error().text() : "the database is not open";
        logging::error(log_target, fmt::format("Could not make everything derived from the hands again: {}", cause));
        if (announced)
            runtime::emit(rebuild_failed_event, json::Value{{"cause", cause}});
        return;
    }
    if (**made)
        hands_changed(state);
}

void run(runtime::SharedState& state, const Services& services, support::Channel<Wake>& wakes) {
    ProblemTeller problems;
    catch_up(state);
    Watching watching(services, wakes);
    do {
        watching.follow(services.folders_to_read(snapshot(state)));
        if (read_folders(state, services))
            hands_changed(state);
        problems.tell_when_changed(state);
    } while (wait_for_next_pass(state, services, wakes));
}

void start(runtime::SharedState& state, Services services) {
    auto wakes = std::make_shared<support::Channel<Wake>>();
    auto watcher = std::make_shared<Watcher>(wakes);
    state.manage(watcher);
    try {
        watcher->keep_thread(std::thread([&state, services = std::move(services), wakes] {
            pthread_setname_np(pthread_self(), "hands");
            run(state, services, *wakes);
        }));
    } catch (const std::system_error& error) {
        logging::error(log_target,
                       fmt::format("Could not start reading the hand history folder: {}", error.code().message()));
    }
}

}  // namespace watcher

#include "app/set_up.hpp"

#include <atomic>
#include <cstdlib>
#include <future>

#include "app/config.hpp"
#include "app/hand_library.hpp"
#include "app/importing.hpp"
#include "app/last_detection.hpp"
#include "app/machine_lookups.hpp"
#include "app/update_state.hpp"
#include "app/updater_config.hpp"
#include "app/maker_api.hpp"
#include "app/table_video.hpp"
#include "db/backups.hpp"
#include "db/database.hpp"
#include "flags/polling.hpp"
#include "ideas/credentials.hpp"
#include "logging/log.hpp"
#include "overlay/hud_folders.hpp"
#include "overlay/running_clients.hpp"
#include "overlay/service.hpp"
#include "rates/exchange_rates.hpp"
#include "reporting/crash/crash_capture.hpp"
#include "reporting/init.hpp"
#include "settings/settings_store.hpp"
#include "support/try.hpp"
#include "watcher/folders_to_read.hpp"
#include "watcher/hand_history_folders.hpp"
#include "updater/install.hpp"
#include "watcher/run.hpp"

namespace app {

namespace {

// Starts the thread that keeps the database in step with the hand-history
// folders, over this computer's site detection and folder watches.
void start_watcher(runtime::SharedState& state) {
    std::shared_ptr<watcher::SiteLookups> lookups = site_lookups(state);
    watcher::Services services;
    services.folders_to_read = [lookups](const settings::Settings& settings) {
        return watcher::folders_to_read(settings, *lookups);
    };
    services.lookups = lookups;
    services.watches = state.get<watcher::FolderWatches>();
    watcher::start(state, std::move(services));
}

// Starts the overlay service over this computer's window system, client
// apps and hand-history folders.
void start_overlay(runtime::SharedState& state) {
    std::shared_ptr<watcher::SiteLookups> lookups = site_lookups(state);
    overlay::Services services;
    if (auto system = state.get<overlay::WindowSystem>()) {
        services.make_source = system->make_source;
        services.pointer = system->pointer;
        services.overlay_windows = system->overlay_windows;
    }
    services.clients_found = [](const settings::Settings& settings) { return overlay::clients_found(settings.sites); };
    // Below the newest release's minimum, no table is followed until the update.
    services.update_required = [required = state.get<UpdateRequired>()] {
        return required && required->required.load();
    };
    services.hud_folders = [lookups](const settings::Settings& settings) {
        return overlay::hud_folders(watcher::hand_history_folders(lookups->detect_all(settings), settings), settings);
    };
    overlay::start(state, std::move(services));
}

// The database being opened between the two halves of the start-up step.
struct OpeningDatabase {
    std::filesystem::path file;
    std::future<std::expected<db::sqlite::Connection, db::DatabaseProblem>> opened;
};

}  // namespace

std::expected<void, std::string> set_up(runtime::SharedState& state, std::shared_ptr<const Folders> folders) {
    TRY(begin_set_up(state, folders));
    return finish_set_up(state);
}

std::expected<void, std::string> begin_set_up(runtime::SharedState& state, std::shared_ptr<const Folders> folders) {
    // Closed until the settings are read: nothing is reported before the
    // user's choice is known.
    auto consent = std::make_shared<std::atomic<bool>>(false);
    reporting::Reporting reporting = reporting::init(consent);

    const std::filesystem::path log_folder = TRY(folders->log_folder());
    logging::Guard log_guard = logging::init(log_folder);
    if (reporting.problem)
        logging::warn("app", *reporting.problem);

    state.manage(reporting.gate);
    auto flushed = std::make_shared<FlushedOnExit>();
    flushed->reporting.emplace(std::move(reporting));
    flushed->log_guard.emplace(std::move(log_guard));
    state.manage(flushed);

    logging::info("app", "Tarsk HUD started",
                  {logging::field("version", version), logging::field("os", build_os),
                   logging::field("arch", build_arch)});

    const std::filesystem::path config_folder = TRY(folders->config_folder());
    auto store = std::shared_ptr<settings::SettingsStore>(settings::SettingsStore::open_sharing(config_folder, consent));
    state.manage(store);
    // The feature flags, kept up to date from the maker's API by a thread of
    // their own, and the ideas board's client.
    state.manage(flags::FlagStore::open(config_folder, maker_api_address()));
    flags::start(state);
    state.manage(std::make_shared<ideas::IdeasBoard>(
        ideas::IdeasBoard::make(maker_api_address(), ideas::load_credentials(config_folder))));
    state.emplace<LastDetection>();
    // No library until the first hand command that needs one reads it.
    state.emplace<HandLibrary>();
    // No import runs at start.
    state.emplace<Importing>();
    // No table video is recorded at start.
    state.emplace<TableVideo>();
    state.manage<watcher::SiteLookups>(std::make_shared<MachineLookups>());
    state.emplace<PendingUpdate>();
    state.emplace<UpdateRequired>();
    state.emplace<RestartAfterExit>();
    // A program that cannot be found is left empty: installing then fails
    // with the system's own words, and checking still works.
    state.manage(std::make_shared<updater::Config>(updater_config(updater::installed_program().value_or(""))));

    const std::filesystem::path data_folder = TRY(folders->data_folder());
    // The last run's crash goes now that the user's choice is known; this
    // run's crashes are caught only when reports can be sent at all.
    if (const std::shared_ptr<reporting::Client>& client = flushed->reporting->guard.client()) {
        const std::filesystem::path crash_file = data_folder / reporting::crash::file_name;
        reporting::crash::send_pending(crash_file, client, flushed->reporting->gate);
        if (client->enabled())
            reporting::crash::install(crash_file);
    }
    const std::filesystem::path database_file = data_folder / db::database_file_name;
    state.manage(std::make_shared<OpeningDatabase>(
        OpeningDatabase{database_file, std::async(std::launch::async, db::open_and_migrate, database_file)}));
    // Commands that open a folder or read the log tail find the folders here.
    state.manage(std::const_pointer_cast<Folders>(folders));
    return {};
}

std::expected<void, std::string> finish_set_up(runtime::SharedState& state) {
    auto store = state.get<settings::SettingsStore>();
    auto opening = state.get<OpeningDatabase>();
    auto folders = state.get<Folders>();
    // Days and hours on the user's clock: the zone the settings name, or the
    // computer's own when they name none or no real zone.
    const db::time::Zone zone = db::time::Zone::named(store->get().time_zone);
    // A file that cannot be opened keeps its problem in the handle; the
    // front-end asks for it, and start-up goes on.
    state.manage(std::make_shared<db::Database>(opening->file, opening->opened.get(), zone));
    const std::filesystem::path data_folder = TRY(folders->data_folder());

    // The exchange rates start before the watcher, so that the first hands
    // it stores are shown at the cached rates.
    const char* rates_origin = std::getenv(exchange_rates_origin_variable);
    rates::start(state, data_folder,
                 rates_origin != nullptr && *rates_origin != '\0' ? std::string(rates_origin)
                                                                   : std::string(exchange_rates_origin));

    start_watcher(state);
    start_overlay(state);
    return {};
}

}  // namespace app

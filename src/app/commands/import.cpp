/*
 * Lets the page pick hand-history files or folders, import them, cancel a running import, list
 * past imports and remove one. import_hands claims the shared Importing state, runs over one copy
 * of the settings and sends throttled progress events. cancel_import reaches it only through a
 * flag in that same state. Importing and removing both announce the changed hands, and a removal
 * also wakes the folder watcher so that the files are read again.
 */
#include "app/commands/all.hpp"

#include <chrono>
#include <mutex>

#include "app/commands/import_codecs.hpp"
#include "app/declare.hpp"
#include "app/record_codec.hpp"
#include "app/importing.hpp"
#include "watcher/library_folders.hpp"
#include "app/machine_lookups.hpp"
#include "runtime/shell.hpp"
#include "db/database.hpp"
#include "db/hands/lookups.hpp"
#include "db/hands/remove.hpp"
#include "hands/import/run.hpp"
#include "logging/log.hpp"
#include "overlay/sim/simulator_folder.hpp"
#include "settings/settings_store.hpp"
#include "support/failed.hpp"
#include "support/try.hpp"
#include "watcher/hands_changed.hpp"
#include "watcher/watcher.hpp"

namespace app {

// The quoted names are the JSON keys that list_imports answers with: changing one changes what the
// page receives, while renaming a member does not.
constexpr auto json_record(std::type_identity<db::hands::ImportSummary>, RecordTag) {
    using db::hands::ImportSummary;
    return record("ImportSummary", field("id", &ImportSummary::id), field("importedAt", &ImportSummary::importedAt),
                  field("files", &ImportSummary::files), field("hands", &ImportSummary::hands));
}

namespace {

namespace fs = std::filesystem;

constexpr std::string_view import_log_target = "import";
constexpr std::string_view import_database_field = "database";
constexpr std::string_view import_store_field = "store";
constexpr std::string_view import_progress_event = "import-progress";
constexpr std::string_view import_not_open = "the database is not open";

// Progress goes out after every file, but a folder of thousands of small
// files would flood the windows: between the first and the last file, at most
// one event per frame the page can draw.
class ThrottledProgress {
public:
    // The first event and the one where filesDone equals filesTotal go out whatever the time. With
    // calls at 0, 30 and 60 ms, the one at 30 is dropped and the one at 60 is sent, since
    // last_sent_ still stands at 0. Dropped events are not kept for later.
    void operator()(const hands::import::ImportProgress& progress) {
        const auto now = std::chrono::steady_clock::now();
        const bool last = progress.filesDone == progress.filesTotal;
        if (!last && sent_once_ && now - last_sent_ < every_)
            return;
        sent_once_ = true;
        last_sent_ = now;
        json::Writer payload;
        Codec<hands::import::ImportProgress>::write(payload, progress);
        runtime::emit_json(import_progress_event, payload.take());
    }

private:
    static constexpr std::chrono::milliseconds every_{50};
    // Needed because last_sent_ starts at the clock's epoch, which is no real sending time.
    bool sent_once_ = false;
    std::chrono::steady_clock::time_point last_sent_;
};

// Party Poker and GGPoker keep the user's hands to themselves until play is
// over: their texts are passed over while their clients run.
std::vector<sites::SiteId> review_clients_open(watcher::SiteLookups& lookups, const settings::Settings& settings) {
    std::vector<sites::SiteId> open;
    for (sites::SiteId site : lookups.running_now(settings))
        if (site == sites::SiteId::partypoker || site == sites::SiteId::ggpoker)
            open.push_back(site);
    return open;
}

struct ImportArgs {
    std::vector<std::string> paths;
};

// The three shared states are fetched before the running flag is claimed, so a missing one cannot
// leave it set. The report is filled apart from the outcome, so its counts can be read after a
// failure too.
std::expected<hands::import::ImportReport, std::string> import_hands(const ImportArgs& args,
                                                                    const Context& context) {
    const std::vector<std::string>& paths = args.paths;
    auto importing = TRY(context.state<Importing>("importing"));
    auto database = TRY(context.state<db::Database>(import_database_field));
    auto store = TRY(context.state<settings::SettingsStore>(import_store_field));
    // exchange sets the flag and returns its old value in one atomic step, so of two calls
    // arriving together only one goes on.
    if (importing->running.exchange(true))
        return std::unexpected(std::string("An import is already running"));
    // Clears the flag on every way out, error returns included. It is made only after the claim:
    // made earlier, a refused second call would clear the flag of the import still running.
    struct ClearRunning {
        Importing& importing;
        ~ClearRunning() { importing.running.store(false); }
    } clear_running{*importing};
    // Drops a cancel left from before, since cancel_import sets the flag even when nothing runs.
    // Done after the claim, so a refused call cannot wipe out a cancel meant for the running
    // import.
    importing->cancel_requested.store(false);

    // One copy serves the whole run: accounts, time zone and the check for open clients all follow
    // the settings as they were at the start.
    const settings::Settings settings = store->get();
    const settings::Accounts accounts(settings);
    const db::time::Zone zone = db::time::Zone::named(settings.time_zone);
    std::shared_ptr<watcher::SiteLookups> lookups = site_lookups(context.shared_state());
    hands::import::RunWith with{
        .database = *database,
        .accounts = accounts,
        .zone = zone,
        .cancel = importing->cancel_requested,
        .progress = ThrottledProgress{},
        .clients_open = [&] { return review_clients_open(*lookups, settings); },
        .left_out = overlay::sim::is_the_simulators,
        .marker_file = overlay::sim::marker_file,
    };
    hands::import::ImportReport report;
    auto outcome = hands::import::run(with, paths, report);
    // Whatever the outcome, stored hands and summaries must reach the pages
    // and the HUD.
    if (report.imported > 0 || report.summaries > 0)
        watcher::hands_changed(context.shared_state());
    if (!outcome)
        return std::unexpected(support::failed("Could not import the hands", hands::import::error_text(outcome.error()),
                                               import_log_target));
    return report;
}

// Only raises the flag and returns without waiting for the import to stop. With no import running
// it still succeeds, and the next import_hands clears the flag.
std::expected<void, std::string> cancel_import(const Context& context) {
    auto importing = TRY(context.state<Importing>("importing"));
    importing->cancel_requested.store(true);
    return {};
}

// The first PokerStars or Winamax hand-history folder detection finds.
std::optional<fs::path> first_hand_history_folder(const Context& context, const settings::Settings& settings) {
    for (const sites::SiteCheck& check : site_lookups(context.shared_state())->detect_all(settings))
        if ((check.site == sites::SiteId::pokerstars || check.site == sites::SiteId::winamax) &&
            check.hand_history_path)
            return fs::path(*check.hand_history_path);
    return std::nullopt;
}

struct PickArgs {
    bool folders = false;
};

// The paths the user picked, or nothing when the picker was closed.
std::expected<std::optional<std::vector<std::string>>, std::string> pick_hand_histories(const PickArgs& args,
                                                                                        const Context& context) {
    const bool folders = args.folders;
    auto store = TRY(context.state<settings::SettingsStore>(import_store_field));
    runtime::FileDialog dialog;
    dialog.title = "Import hand histories";
    dialog.parent = std::string(context.window());
    if (auto start = first_hand_history_folder(context, store->get())) {
        // The folder picker starts one level up, so the detected folder itself can be chosen: for
        // /a/b it opens at /a, while the file picker opens in /a/b. A root is its own parent and
        // falls back to itself.
        if (folders && start->has_parent_path() && start->parent_path() != *start)
            dialog.folder = start->parent_path();
        else
            dialog.folder = *start;
    }
    if (folders) {
        dialog.kind = runtime::FileDialogKind::folder;
    } else {
        dialog.kind = runtime::FileDialogKind::open_files;
        dialog.filters = {{"Hand histories", {"txt", "zip"}}};
    }
    const runtime::ChosenPaths chosen = runtime::wait_for_file_dialog(std::move(dialog));
    if (chosen.empty())
        return std::nullopt;
    std::vector<std::string> paths;
    for (const fs::path& path : chosen)
        paths.push_back(path.string());
    return paths;
}

// The outer result is empty when the database is not open; the inner one holds the query's list or
// error. A closed database is answered here with an empty list, where remove_import reports a
// failure.
std::expected<std::vector<db::hands::ImportSummary>, std::string> list_imports(const Context& context) {
    auto database = TRY(context.state<db::Database>(import_database_field));
    auto listed = database->with([](db::sqlite::Connection& connection) { return db::hands::imports(connection); });
    if (!listed)
        return std::vector<db::hands::ImportSummary>();
    if (!*listed)
        return std::unexpected(support::failed("Could not list the imports", listed->error().text(), import_log_target));
    return std::move(**listed);
}

struct RemoveImportArgs {
    std::int64_t id = 0;
};

std::expected<void, std::string> remove_import(const RemoveImportArgs& args, const Context& context) {
    constexpr std::string_view what = "Could not remove the import";
    const std::int64_t id = args.id;
    auto database = TRY(context.state<db::Database>(import_database_field));
    auto store = TRY(context.state<settings::SettingsStore>(import_store_field));
    const db::time::Zone zone = db::time::Zone::named(store->get().time_zone);
    auto removed = database->with(
        [&](db::sqlite::Connection& connection) { return db::hands::remove_import(connection, id, zone); });
    if (!removed)
        return std::unexpected(support::failed(what, import_not_open, import_log_target));
    if (!*removed)
        return std::unexpected(support::failed(what, removed->error().text(), import_log_target));
    logging::info(import_log_target, "Import removed", {logging::field("hands", **removed)});
    watcher::hands_changed(context.shared_state());
    // The removal forgot the files that may hold the same hands, so the
    // folders are read again; a removed hand that no longer parses leaves the
    // counters to be counted again, which the check does first.
    if (auto watcher = context.shared_state().get<watcher::Watcher>()) {
        // The count of removed hands decides: one or more calls for a check, none for a look.
        // Without a watcher the removal still succeeds.
        if (**removed > 0)
            watcher->check();
        else
            watcher->look();
    }
    return {};
}

}  // namespace

// The quoted argument names are the keys the page must send. Each argument list must be built from
// members of the struct that its function takes.
void add_import_commands(CommandTable& table) {
    declare(table, {"import_hands", Mode::async, WindowKind::main}, arguments(field("paths", &ImportArgs::paths)),
            import_hands);
    declare(table, {"cancel_import", Mode::sync, WindowKind::main}, cancel_import);
    declare(table, {"pick_hand_histories", Mode::async, WindowKind::main},
            arguments(field("folders", &PickArgs::folders)), pick_hand_histories);
    declare(table, {"list_imports", Mode::async, WindowKind::main}, list_imports);
    declare(table, {"remove_import", Mode::async, WindowKind::main}, arguments(field("id", &RemoveImportArgs::id)),
            remove_import);
}

}  // namespace app

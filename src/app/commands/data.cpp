#include "app/commands/all.hpp"

#include <algorithm>

#include "app/args.hpp"
#include "app/folders.hpp"
#include "app/opener.hpp"
#include "app/site_argument.hpp"
#include "runtime/shell.hpp"
#include "support/failed.hpp"
#include "data/data_folders.hpp"
#include "data/data_summary.hpp"
#include "db/database.hpp"
#include "db/hands/counts.hpp"
#include "db/hands/store.hpp"
#include "app/hand_library.hpp"
#include "db/hands/remove.hpp"
#include "logging/log.hpp"
#include "settings/settings_json.hpp"
#include "settings/settings_store.hpp"
#include "support/try.hpp"
#include "watcher/hands_changed.hpp"
#include "watcher/watcher.hpp"

namespace app {

namespace {

constexpr std::string_view data_log_target = "data";
constexpr std::string_view database_field = "database";
constexpr std::string_view could_not_count = "Could not count the hands";
// A restore that failed after the database had been replaced.
constexpr std::string_view partly_restored = "Could not finish restoring the backup";

// The problem that kept the database from opening, or null while it is open.
Result database_problem(const json::Value&, const Context& context) {
    auto database = TRY(context.state<db::Database>(database_field));
    if (auto problem = database->problem())
        return Answer::json_text(db::to_json(*problem));
    return nullptr;
}

// "db:" and the change counter, read on a connection of its own.
Result data_version(const json::Value&, const Context& context) {
    constexpr std::string_view what = "Could not read the data version";
    auto database = TRY(context.state<db::Database>(database_field));
    auto version = database->read([](db::sqlite::Connection& connection) { return db::hands::version(connection); });
    if (!version)
        return std::unexpected(support::failed(what, "the database is not open", data_log_target));
    if (!*version)
        return std::unexpected(support::failed(what, version->error().text(), data_log_target));
    json::Writer out;
    out.value(**version);
    return Answer::json_text(out.take());
}

Result hands_by_site(const json::Value&, const Context& context) {
    auto database = TRY(context.state<db::Database>(database_field));
    auto counted = database->with([](db::sqlite::Connection& connection) { return db::hands::hands_by_site(connection); });
    json::Writer out;
    out.begin_array();
    if (counted) {
        if (!*counted)
            return std::unexpected(support::failed(could_not_count, counted->error().text(), data_log_target));
        for (const db::hands::SiteHands& site : **counted)
            db::hands::write_site_hands(out, site);
    }
    out.end_array();
    return Answer::json_text(out.take());
}

Result data_summary(const json::Value&, const Context& context) {
    auto database = TRY(context.state<db::Database>(database_field));
    auto counted = database->with([](db::sqlite::Connection& connection) { return db::hands::hand_count(connection); });
    data::DataSummary summary;
    if (counted) {
        if (!*counted)
            return std::unexpected(support::failed(could_not_count, counted->error().text(), data_log_target));
        summary.hands = **counted;
    }
    summary.bytes = database->size();
    return Answer::json_text(data::to_json(summary));
}

// The application's folders as the whole-data operations see them: config,
// data and log folder, resolved in that order.
std::expected<data::DataFolders, std::string> data_folders(const Context& context) {
    auto folders = TRY(context.state<Folders>("folders"));
    auto config = TRY(folders->config_folder());
    auto data = TRY(folders->data_folder());
    auto log = TRY(folders->log_folder());
    return data::DataFolders(std::move(config), std::move(data), std::move(log));
}

// After the data were replaced or wiped: the in-memory library goes, the
// watcher makes everything derived again and reads the folders, and every
// window asks again.
void data_replaced(const Context& context) {
    if (auto library = context.shared_state().get<HandLibrary>()) {
        std::lock_guard lock(library->mutex);
        library->library.reset();
    }
    if (auto watcher = context.shared_state().get<watcher::Watcher>())
        watcher->check();
    watcher::hands_changed(context.shared_state());
}

Result open_data_folder(const json::Value&, const Context& context) {
    constexpr std::string_view what = "Could not open the data folder";
    auto folders = data_folders(context);
    if (!folders)
        return std::unexpected(support::failed(what, folders.error(), data_log_target));
    auto opener = TRY(context.state<Opener>("opener"));
    const std::filesystem::path& folder = folders->folders().back();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return std::unexpected(support::failed(what, error, data_log_target));
    if (auto opened = opener->open(folder.string()); !opened)
        return std::unexpected(support::failed(what, opened.error(), data_log_target));
    return nullptr;
}

Result back_up_data(const json::Value& args, const Context& context) {
    constexpr std::string_view what = "Could not back up the data";
    const std::string stamp = TRY(arg(args, context, "stamp", json::as_string));
    auto database = TRY(context.state<db::Database>(database_field));
    auto folders = data_folders(context);
    if (!folders)
        return std::unexpected(support::failed(what, folders.error(), data_log_target));
    auto chosen = runtime::wait_for_folder("Where to save the backup", std::string(context.window()));
    if (!chosen)
        return nullptr;
    auto made = folders->back_up(*chosen, stamp, *database);
    if (!made)
        return std::unexpected(support::failed(what, made.error().text(), data_log_target));
    json::Writer out;
    out.value(made->string());
    return Answer::json_text(out.take());
}

Result delete_all_data(const json::Value&, const Context& context) {
    constexpr std::string_view what = "Could not delete the data";
    auto database = TRY(context.state<db::Database>(database_field));
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    auto folders = data_folders(context);
    if (!folders)
        return std::unexpected(support::failed(what, folders.error(), data_log_target));
    auto deleted = database->reopen_after([&] { return folders->delete_all(); });
    if (!deleted) {
        // What was deleted is gone: the windows must not show it any more.
        data_replaced(context);
        return std::unexpected(support::failed(what, deleted.error().text(), data_log_target));
    }
    if (auto reset = store->reset(); !reset)
        return std::unexpected(support::failed(what, reset.error(), data_log_target));
    data_replaced(context);
    return nullptr;
}

Result restore_backup(const json::Value&, const Context& context) {
    constexpr std::string_view what = "Could not restore the backup";
    auto database = TRY(context.state<db::Database>(database_field));
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    auto folders = data_folders(context);
    if (!folders)
        return std::unexpected(support::failed(what, folders.error(), data_log_target));
    auto chosen = runtime::wait_for_folder("Choose a Tarsk HUD backup folder", std::string(context.window()));
    if (!chosen)
        return Answer::json_text(data::to_json(data::RestoreOutcome{data::Cancelled{}}));
    auto restored = folders->restore(*chosen, *database, *store);
    if (!restored) {
        if (const auto* problem = std::get_if<data::RestoreProblem>(&restored.error()))
            return Answer::json_text(data::to_json(data::RestoreOutcome{data::Refused{*problem}}));
        const auto& failure = std::get<data::RestoreFailure>(restored.error());
        if (!failure.data_replaced)
            return std::unexpected(support::failed(what, failure.error.text(), data_log_target));
        // The page must not say the data are as they were: they are not.
        data_replaced(context);
        return std::unexpected(support::failed(partly_restored, failure.error.text(), data_log_target));
    }
    data_replaced(context);
    return Answer::json_text(data::to_json(data::RestoreOutcome{data::Restored{}}));
}

// Stops reading the site and removes everything stored of it; the settings
// go back when the removal fails, unless the site was unread before.
Result delete_site_data(const json::Value& args, const Context& context) {
    constexpr std::string_view what = "Could not delete the site's data";
    const sites::SiteId site = TRY(site_from_command(args, context, "site"));
    auto database = TRY(context.state<db::Database>(database_field));
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    const std::vector<sites::SiteId> unread = store->get().unread_sites;
    const bool unread_before = std::ranges::find(unread, site) != unread.end();
    auto settings = store->read_site(site, false);
    if (!settings)
        return std::unexpected(support::failed(what, settings.error(), data_log_target));
    const db::time::Zone zone = db::time::Zone::named(settings->time_zone);
    auto removed = database->with(
        [&](db::sqlite::Connection& connection) { return db::hands::remove_site(connection, site, zone); });
    if (!removed || !*removed) {
        if (!unread_before)
            (void)store->read_site(site, true);
        return std::unexpected(
            support::failed(what, removed ? removed->error().text() : std::string("the database is not open"), data_log_target));
    }
    logging::info(data_log_target, "A site's data deleted, its folder no longer read",
                  {logging::text("site", db::hands::site_name(site)), logging::field("hands", **removed)});
    // As after removing a screen name's hands: the watcher checks everything
    // derived (a removed hand that no longer parses leaves counters to count
    // again) and every window asks again.
    data_replaced(context);
    return Answer::json_text(settings::compact_text(*settings));
}

}  // namespace

void add_data_commands(CommandTable& table) {
    table.add("database_problem", Mode::sync, database_problem);
    table.add("data_version", Mode::async, data_version);
    table.add("hands_by_site", Mode::async, hands_by_site);
    table.add("data_summary", Mode::async, data_summary);
    table.add("delete_site_data", Mode::async, delete_site_data);
    table.add("open_data_folder", Mode::async, open_data_folder);
    table.add("back_up_data", Mode::async, back_up_data);
    table.add("delete_all_data", Mode::async, delete_all_data);
    table.add("restore_backup", Mode::async, restore_backup);
}

}  // namespace app

/*
 * Carries out the commands that treat the stored data as a whole: counting it, backing it up,
 * restoring it, deleting it and naming the problem that keeps the database shut. The codecs at the
 * top fix the JSON forms of the answers, the functions in the unnamed namespace do the work, and
 * add_data_commands ties each one to its command name. A command takes its shared objects from the
 * Context, passes the work to the database, the folders or the settings store, and turns a failure
 * into a logged sentence. Once data have been replaced or removed, data_replaced brings the
 * in-memory library, the watcher and the windows into line.
 */
#include "app/commands/all.hpp"

#include <algorithm>

#include "app/commands/shared_codecs.hpp"
#include "app/declare.hpp"
#include "app/record_codec.hpp"
#include "app/folders.hpp"
#include "app/opener.hpp"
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

// The type_identity argument only carries the type, so the overload is chosen without a SiteHands
// object having to exist.
constexpr auto json_record(std::type_identity<db::hands::SiteHands>, RecordTag) {
    using db::hands::SiteHands;
    return record("SiteHands", field("site", &SiteHands::site), field("hands", &SiteHands::hands));
}

constexpr auto json_record(std::type_identity<data::DataSummary>, RecordTag) {
    using data::DataSummary;
    return record("DataSummary", field("hands", &DataSummary::hands), field("bytes", &DataSummary::bytes));
}

// The type is spelled out because this kind has no fields; kinds with fields, such as Newer below,
// let it be deduced from their member pointers.
constexpr auto json_kind(std::type_identity<data::NotABackup>, RecordTag) {
    return kind<data::NotABackup>("notABackup");
}
// Carries both versions, the one found and the one supported, so the page can name them in its
// refusal.
constexpr auto json_kind(std::type_identity<data::Newer>, RecordTag) {
    return kind("newer", field("found", &data::Newer::found), field("supported", &data::Newer::supported));
}
constexpr auto json_kind(std::type_identity<data::Damaged>, RecordTag) {
    return kind<data::Damaged>("damaged");
}

// Why a folder was refused for a restore.
template <>
struct Codec<data::RestoreProblem> : KindsCodec<Codec<data::RestoreProblem>, data::RestoreProblem> {
    static constexpr std::string_view name = "RestoreProblem";
};

constexpr auto json_kind(std::type_identity<data::Restored>, RecordTag) {
    return kind<data::Restored>("restored");
}
constexpr auto json_kind(std::type_identity<data::Cancelled>, RecordTag) {
    return kind<data::Cancelled>("cancelled");
}
// The whole RestoreProblem travels inside the refusal. Its Codec is specialised further up, and
// has to stay there: a specialisation must be declared before anything instantiates it.
constexpr auto json_kind(std::type_identity<data::Refused>, RecordTag) {
    return kind("refused", field("problem", &data::Refused::problem));
}

// What became of a restore.
template <>
struct Codec<data::RestoreOutcome> : KindsCodec<Codec<data::RestoreOutcome>, data::RestoreOutcome> {
    static constexpr std::string_view name = "RestoreOutcome";
};

namespace {

constexpr std::string_view data_log_target = "data";
constexpr std::string_view database_field = "database";
constexpr std::string_view could_not_count = "Could not count the hands";
// A restore that failed after the database had been replaced.
constexpr std::string_view partly_restored = "Could not finish restoring the backup";

// The problem that kept the database from opening, or null while it is open.
// Written as the "database:problem" event carries it.
std::expected<Answer, std::string> database_problem(const Context& context) {
    // TRY unwraps the value or returns its error from this function at once, so the lines below
    // can rely on having a database.
    auto database = TRY(context.state<db::Database>(database_field));
    if (auto problem = database->problem())
        return Answer::json_text(db::to_json(*problem));
    // A null answer means that there is no problem, so the page can tell an open database from a
    // shut one without reading any text.
    return nullptr;
}

// "db:" and the change counter, read on a connection of its own.
std::expected<std::string, std::string> data_version(const Context& context) {
    constexpr std::string_view what = "Could not read the data version";
    auto database = TRY(context.state<db::Database>(database_field));
    // The result has two layers: the outer one is empty when the database is not open, the inner
    // one holds the query's own error. So !version means "not open", !*version means "the query
    // failed", and **version is the text itself. The other counting commands here unwrap in the
    // same way.
    auto version = database->read([](db::sqlite::Connection& connection) { return db::hands::version(connection); });
    if (!version)
        return std::unexpected(support::failed(what, "the database is not open", data_log_target));
    if (!*version)
        return std::unexpected(support::failed(what, version->error().text(), data_log_target));
    return std::move(**version);
}

std::expected<std::vector<db::hands::SiteHands>, std::string> hands_by_site(const Context& context) {
    auto database = TRY(context.state<db::Database>(database_field));
    // Counted on a reader: a long write (a folder pass, an import) never holds the answer.
    auto counted = database->read([](db::sqlite::Connection& connection) { return db::hands::hands_by_site(connection); });
    // A database that is not open gives an empty list here, not an error as in data_version. The
    // page therefore cannot tell the two apart from this answer alone; database_problem says which
    // it is.
    if (!counted)
        return std::vector<db::hands::SiteHands>();
    if (!*counted)
        return std::unexpected(support::failed(could_not_count, counted->error().text(), data_log_target));
    return std::move(**counted);
}

std::expected<data::DataSummary, std::string> data_summary(const Context& context) {
    auto database = TRY(context.state<db::Database>(database_field));
    // A failed count is an error, but a database that is not open is not: the summary then keeps
    // the hand count it was constructed with and still reports the size.
    auto counted = database->read([](db::sqlite::Connection& connection) { return db::hands::hand_count(connection); });
    data::DataSummary summary;
    if (counted) {
        if (!*counted)
            return std::unexpected(support::failed(could_not_count, counted->error().text(), data_log_target));
        summary.hands = **counted;
    }
    // Taken outside the branch on purpose, as the size does not depend on the count having been
    // made.
    summary.bytes = database->size();
    return summary;
}

// The application's folders as the whole-data operations see them: config,
// data and log folder, resolved in that order.
std::expected<data::DataFolders, std::string> data_folders(const Context& context) {
    auto folders = TRY(context.state<Folders>("folders"));
    auto config = TRY(folders->config_folder());
    auto data = TRY(folders->data_folder());
    auto log = TRY(folders->log_folder());
    // The arguments go by position. Data and log folder are both paths, so exchanging them could
    // go unnoticed by the compiler.
    return data::DataFolders(std::move(config), std::move(data), std::move(log));
}

// After the data were replaced or wiped: the in-memory library goes, the
// watcher makes everything derived again and reads the folders, and every
// window asks again.
void data_replaced(const Context& context) {
    // Either state may be absent, in which case its step is skipped and the windows are still
    // told.
    if (auto library = context.shared_state().get<HandLibrary>()) {
        // The lock covers only the reset and is released at the end of this block, so the
        // watcher's check below does not run while this thread holds the library's mutex.
        std::lock_guard lock(library->mutex);
        library->library.reset();
    }
    if (auto watcher = context.shared_state().get<watcher::Watcher>())
        watcher->check();
    // Comes last: a window that asks again as soon as it is told must not be answered from the
    // library that was just dropped.
    watcher::hands_changed(context.shared_state());
}

std::expected<void, std::string> open_data_folder(const Context& context) {
    constexpr std::string_view what = "Could not open the data folder";
    auto folders = data_folders(context);
    if (!folders)
        return std::unexpected(support::failed(what, folders.error(), data_log_target));
    auto opener = TRY(context.state<Opener>("opener"));
    const std::filesystem::path& folder = folders->folders().back();
    std::error_code error;
    // A folder that already exists is no error here, and one that does not is made first, so that
    // the opener has something to show. The error_code overload reports a failure through `error`
    // where the other one would throw.
    std::filesystem::create_directories(folder, error);
    if (error)
        return std::unexpected(support::failed(what, error, data_log_target));
    if (auto opened = opener->open(folder.string()); !opened)
        return std::unexpected(support::failed(what, opened.error(), data_log_target));
    return {};
}

// The stamp comes from the page and is passed on unchanged to the folders' back_up.
struct BackUpArgs {
    std::string stamp;
};

// The new backup folder, or nothing when the user closed the picker.
std::expected<std::optional<std::string>, std::string> back_up_data(const BackUpArgs& args, const Context& context) {
    constexpr std::string_view what = "Could not back up the data";
    const std::string& stamp = args.stamp;
    // Database and folders are looked up before the picker is shown, so a command that cannot work
    // fails without first asking the user for a folder.
    auto database = TRY(context.state<db::Database>(database_field));
    auto folders = data_folders(context);
    if (!folders)
        return std::unexpected(support::failed(what, folders.error(), data_log_target));
    // Waits until the user has answered, with the calling window's name passed along; the command
    // is declared async.
    auto chosen = runtime::wait_for_folder("Where to save the backup", std::string(context.window()));
    // Closing the picker is a success without a value, so nothing is logged and the page gets no
    // error to show.
    if (!chosen)
        return std::nullopt;
    auto made = folders->back_up(*chosen, stamp, *database);
    if (!made)
        return std::unexpected(support::failed(what, made.error().text(), data_log_target));
    return made->string();
}

std::expected<void, std::string> delete_all_data(const Context& context) {
    constexpr std::string_view what = "Could not delete the data";
    auto database = TRY(context.state<db::Database>(database_field));
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    auto folders = data_folders(context);
    if (!folders)
        return std::unexpected(support::failed(what, folders.error(), data_log_target));
    // The deletion is passed in as a callback, so the database and not this command sets the
    // moment at which the folders are emptied.
    auto deleted = database->reopen_after([&] { return folders->delete_all(); });
    if (!deleted) {
        // What was deleted is gone: the windows must not show it any more.
        data_replaced(context);
        return std::unexpected(support::failed(what, deleted.error().text(), data_log_target));
    }
    // Reached only when the deletion has succeeded: after a failed one the settings are not reset.
    if (auto reset = store->reset(); !reset)
        return std::unexpected(support::failed(what, reset.error(), data_log_target));
    // Follows the reset, so that the watcher's check and the windows asking again meet the
    // settings as they are now.
    data_replaced(context);
    return {};
}

// Three endings are answers and not errors: Cancelled when the picker was closed, Refused when the
// folder cannot be used, and Restored. The error side is kept for a restore that was begun and
// failed, and its sentence depends on whether the data had already been replaced.
std::expected<data::RestoreOutcome, std::string> restore_backup(const Context& context) {
    constexpr std::string_view what = "Could not restore the backup";
    auto database = TRY(context.state<db::Database>(database_field));
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    auto folders = data_folders(context);
    if (!folders)
        return std::unexpected(support::failed(what, folders.error(), data_log_target));
    auto chosen = runtime::wait_for_folder("Choose a Tarsk HUD backup folder", std::string(context.window()));
    if (!chosen)
        return data::Cancelled{};
    auto restored = folders->restore(*chosen, *database, *store);
    if (!restored) {
        // The error is a variant of a problem with the chosen folder or a failure during the work.
        // The problem goes back as a Refused answer, unlogged.
        if (const auto* problem = std::get_if<data::RestoreProblem>(&restored.error()))
            return data::Refused{*problem};
        // The problem was ruled out above, so the failure is what is left. std::get throws on any
        // other alternative, so a third one would need a branch of its own before this line.
        const auto& failure = std::get<data::RestoreFailure>(restored.error());
        // With the flag unset the old data still stand: the plain sentence is right and nothing
        // needs to be refreshed. The flag shares its name with the function called below.
        if (!failure.data_replaced)
            return std::unexpected(support::failed(what, failure.error.text(), data_log_target));
        // The page must not say the data are as they were: they are not.
        data_replaced(context);
        return std::unexpected(support::failed(partly_restored, failure.error.text(), data_log_target));
    }
    data_replaced(context);
    return data::Restored{};
}

// Stops reading the site and removes everything stored of it; the settings
// go back when the removal fails, unless the site was unread before.
struct SiteDataArgs {
    sites::SiteId site{};
};

std::expected<Answer, std::string> delete_site_data(const SiteDataArgs& args, const Context& context) {
    constexpr std::string_view what = "Could not delete the site's data";
    const sites::SiteId site = args.site;
    auto database = TRY(context.state<db::Database>(database_field));
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    // Read before the settings change: asked after read_site(site, false), the site would count as
    // unread in any case and the failure path could not tell whether to undo it.
    const std::vector<sites::SiteId> unread = store->get().unread_sites;
    const bool unread_before = std::ranges::find(unread, site) != unread.end();
    // Reading stops before the hands are removed. In the other order, a pass over the site's
    // folder in between could store hands again that had just been deleted.
    auto settings = store->read_site(site, false);
    if (!settings)
        return std::unexpected(support::failed(what, settings.error(), data_log_target));
    const db::time::Zone zone = db::time::Zone::named(settings->time_zone);
    auto removed = database->with(
        [&](db::sqlite::Connection& connection) { return db::hands::remove_site(connection, site, zone); });
    // Covers both layers, a database that is not open and a removal that failed; the message
    // further down picks its text by the outer one.
    if (!removed || !*removed) {
        // With unread sites {A}, a failed removal for A changes nothing back, as A was unread
        // already, while one for B has B read again. The result is discarded, since the removal's
        // error is the one to report.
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
    // These are the settings that read_site returned when the site was switched off, so the page
    // learns the new state from the answer itself.
    return Answer::json_text(settings::compact_text(*settings));
}

}  // namespace

// Only database_problem is sync: it runs no query, while the others read the database, work on the
// disk or wait for a picker. The strings are what the pages call and send, so a renamed command or
// field has to change on both sides.
void add_data_commands(CommandTable& table) {
    declare(table, {"database_problem", Mode::sync, WindowKind::main}, database_problem);
    declare(table, {"data_version", Mode::async, WindowKind::main}, data_version);
    declare(table, {"hands_by_site", Mode::async, WindowKind::main}, hands_by_site);
    declare(table, {"data_summary", Mode::async, WindowKind::main}, data_summary);
    declare(table, {"delete_site_data", Mode::async, WindowKind::main}, arguments(field("site", &SiteDataArgs::site)),
            delete_site_data);
    declare(table, {"open_data_folder", Mode::async, WindowKind::main}, open_data_folder);
    declare(table, {"back_up_data", Mode::async, WindowKind::main}, arguments(field("stamp", &BackUpArgs::stamp)),
            back_up_data);
    declare(table, {"delete_all_data", Mode::async, WindowKind::main}, delete_all_data);
    declare(table, {"restore_backup", Mode::async, WindowKind::main}, restore_backup);
}

}  // namespace app

#include "app/commands/all.hpp"

#include <algorithm>

#include "support/failed.hpp"
#include "data/data_summary.hpp"
#include "db/database.hpp"
#include "db/hands/counts.hpp"
#include "db/hands/store.hpp"
#include "app/hand_library.hpp"
#include "db/hands/remove.hpp"
#include "logging/log.hpp"
#include "settings/settings_json.hpp"
#include "settings/settings_store.hpp"
#include "sites/site_argument.hpp"
#include "support/try.hpp"
#include "watcher/hands_changed.hpp"
#include "watcher/watcher.hpp"

namespace app {

namespace {

constexpr std::string_view data_log_target = "data";
constexpr std::string_view database_field = "database";
constexpr std::string_view could_not_count = "Could not count the hands";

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

// Stops reading the site and removes everything stored of it; the settings
// go back when the removal fails, unless the site was unread before.
Result delete_site_data(const json::Value& args, const Context& context) {
    constexpr std::string_view what = "Could not delete the site's data";
    const sites::SiteId site = TRY(sites::site_from_command(args, context, "site"));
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
    if (auto library = context.shared_state().get<HandLibrary>()) {
        std::lock_guard lock(library->mutex);
        library->library.reset();
    }
    watcher::hands_changed(context.shared_state());
    // As after removing a screen name's hands: a removed hand that no longer
    // parses leaves the counters to be counted again.
    if (auto watcher = context.shared_state().get<watcher::Watcher>(); watcher && **removed > 0)
        watcher->check();
    return Answer::json_text(settings::compact_text(*settings));
}

}  // namespace

void add_data_commands(CommandTable& table) {
    table.add("database_problem", Mode::sync, database_problem);
    table.add("data_version", Mode::async, data_version);
    table.add("hands_by_site", Mode::async, hands_by_site);
    table.add("data_summary", Mode::async, data_summary);
    table.add("delete_site_data", Mode::async, delete_site_data);
}

}  // namespace app

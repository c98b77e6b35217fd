#include "app/commands/all.hpp"

#include "support/failed.hpp"
#include "data/data_summary.hpp"
#include "db/database.hpp"
#include "db/hands/counts.hpp"
#include "db/hands/store.hpp"
#include "support/try.hpp"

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

}  // namespace

void add_data_commands(CommandTable& table) {
    table.add("database_problem", Mode::sync, database_problem);
    table.add("data_version", Mode::async, data_version);
    table.add("hands_by_site", Mode::async, hands_by_site);
    table.add("data_summary", Mode::async, data_summary);
}

}  // namespace app

#include "app/commands/all.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/args.hpp"
#include "db/database.hpp"
#include "db/queries/all_in_ev.hpp"
#include "db/queries/conditions.hpp"
#include "db/queries/dashboard.hpp"
#include "db/queries/hand_matrix.hpp"
#include "db/queries/habits.hpp"
#include "db/queries/hero_statistics.hpp"
#include "db/queries/hands_page.hpp"
#include "db/queries/money_played.hpp"
#include "db/queries/players.hpp"
#include "db/queries/report.hpp"
#include "db/queries/report_builder.hpp"
#include "db/queries/results_chart.hpp"
#include "db/queries/sessions_list.hpp"
#include "db/queries/tournaments.hpp"
#include "hands/hand_json.hpp"
#include "rates/exchange_rates.hpp"
#include "settings/settings_store.hpp"
#include "support/failed.hpp"

namespace app {

namespace {

constexpr std::string_view queries_log_target = "queries";
constexpr std::string_view query_database_not_open = "the database is not open";

// What every full page query is given: the settings' time zone, the clock,
// and the money conversion of this call.
struct QueryFrame {
    db::time::Zone zone;
    db::queries::Clock clock;
    std::optional<rates::Conversion> conversion;
};

// Settles the zone, the clock (the given one, else the system's now on the
// user's clock) and the conversion from one settings snapshot.
std::expected<QueryFrame, std::string> query_frame(const Context& context,
                                                   const std::optional<db::queries::Clock>& clock) {
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    const settings::Settings snapshot = store->get();
    QueryFrame frame;
    frame.zone = db::time::Zone::named(snapshot.time_zone);
    frame.clock = clock ? *clock : db::queries::Clock::system(frame.zone);
    if (auto rates = context.shared_state().get<rates::ExchangeRates>())
        frame.conversion = rates->conversion(snapshot);
    return frame;
}

// Runs `work` on a read-only connection and writes its value with `write`;
// the failure sentence `what` with the cause otherwise.
template <typename Work, typename Write>
Result read_and_answer(const Context& context, std::string_view what, Work&& work, Write&& write) {
    auto database = TRY(context.state<db::Database>("database"));
    auto outcome = database->read(std::forward<Work>(work));
    if (!outcome)
        return std::unexpected(support::failed(what, query_database_not_open, queries_log_target));
    if (!*outcome)
        return std::unexpected(support::failed(what, outcome->error().text(), queries_log_target));
    json::Writer out;
    write(out, **outcome);
    return Answer::json_text(out.take());
}

template <typename T, typename WriteOne>
auto list_writer(WriteOne write_one) {
    return [write_one](json::Writer& out, const std::vector<T>& items) {
        out.begin_array();
        for (const T& item : items)
            write_one(out, item);
        out.end_array();
    };
}

// Writes an optional row with `write_one`, or null when there is none.
template <typename T, typename WriteOne>
auto optional_writer(WriteOne write_one) {
    return [write_one](json::Writer& out, const std::optional<T>& row) {
        if (row)
            write_one(out, *row);
        else
            out.value(nullptr);
    };
}

Result currencies_played(const json::Value&, const Context& context) {
    return read_and_answer(
        context, "Could not read the currencies played",
        [](db::sqlite::Connection& connection) { return db::queries::currencies_played(connection); },
        list_writer<db::queries::CurrencyPlayed>(db::queries::write_currency_played));
}

Result sites_played(const json::Value&, const Context& context) {
    return read_and_answer(
        context, "Could not read the sites played",
        [](db::sqlite::Connection& connection) { return db::queries::sites_played(connection); },
        list_writer<sites::SiteId>(sites::write_site));
}

namespace queries = db::queries;

constexpr std::string_view could_not_list_hands = "Could not list the hands";

std::expected<std::optional<queries::Clock>, std::string> clock_arg(const json::Value& args, const Context& context) {
    return optional_arg(args, context, "clock", queries::read_clock);
}

std::expected<std::optional<stats::GameFormat>, std::string> format_arg(const json::Value& args,
                                                                       const Context& context) {
    return optional_arg(args, context, "format", stats::read_game_format);
}

std::expected<std::optional<std::uint8_t>, std::string> seats_arg(const json::Value& args, const Context& context) {
    return optional_arg(args, context, "seats", queries::read_table_size);
}

// The arguments the hands list and its ids share: the filter, the order, the
// session the hands lie within, and the frame of the given clock.
struct HandsArgs {
    queries::HandFilter filter;
    queries::HandOrder order;
    std::optional<std::int64_t> within;
    QueryFrame frame;
};

std::expected<HandsArgs, std::string> hands_args(const json::Value& args, const Context& context) {
    HandsArgs read;
    read.filter = TRY(arg(args, context, "filter", queries::read_hand_filter));
    read.order = TRY(arg(args, context, "order", queries::read_hand_order));
    read.within = TRY(optional_arg(args, context, "within", json::as_i64));
    const auto clock = TRY(clock_arg(args, context));
    read.frame = TRY(query_frame(context, clock));
    return read;
}

Result hands_page(const json::Value& args, const Context& context) {
    const std::uint32_t page = TRY(arg(args, context, "page", json::as_u32));
    const std::uint32_t size = TRY(arg(args, context, "size", json::as_u32));
    const HandsArgs read = TRY(hands_args(args, context));
    return read_and_answer(
        context, could_not_list_hands,
        [&](db::sqlite::Connection& connection) {
            return queries::hands_page(connection, read.filter, read.order, page, size, read.within, read.frame.clock,
                                       read.frame.zone, read.frame.conversion);
        },
        queries::write_hands_page);
}

// "hand_ids" answers the ids alone, or with "sites" true {"id", "site"} for
// each, since two sites may use the same id and a lookup needs both.
Result hand_ids(const json::Value& args, const Context& context) {
    const std::uint32_t limit = TRY(arg(args, context, "limit", json::as_u32));
    const HandsArgs read = TRY(hands_args(args, context));
    const bool with_sites = TRY(optional_arg(args, context, "sites", json::as_bool)).value_or(false);
    return read_and_answer(
        context, could_not_list_hands,
        [&](db::sqlite::Connection& connection) {
            return queries::hand_ids(connection, read.filter, read.order, limit, read.within, read.frame.clock,
                                     read.frame.zone, read.frame.conversion);
        },
        list_writer<queries::HandKey>([with_sites](json::Writer& out, const queries::HandKey& key) {
            if (!with_sites) {
                out.value(key.id);
                return;
            }
            out.begin_object().key("id").value(key.id).key("site");
            sites::write_site(out, key.site);
            out.end_object();
        }));
}

Result sessions_page(const json::Value& args, const Context& context) {
    const auto filter = TRY(arg(args, context, "filter", queries::read_session_filter));
    const auto order = TRY(arg(args, context, "order", queries::read_session_order));
    const std::uint32_t page = TRY(arg(args, context, "page", json::as_u32));
    const std::uint32_t size = TRY(arg(args, context, "size", json::as_u32));
    const auto clock = TRY(clock_arg(args, context));
    const QueryFrame frame = TRY(query_frame(context, clock));
    return read_and_answer(
        context, "Could not list the sessions",
        [&](db::sqlite::Connection& connection) {
            return queries::sessions_page(connection, filter, order, page, size, frame.clock, frame.zone,
                                          frame.conversion);
        },
        queries::write_sessions_page);
}

Result get_session(const json::Value& args, const Context& context) {
    const std::int64_t id = TRY(arg(args, context, "id", json::as_i64));
    const QueryFrame frame = TRY(query_frame(context, queries::Clock{}));
    return read_and_answer(
        context, "Could not read the session",
        [&](db::sqlite::Connection& connection) { return queries::session(connection, id, frame.conversion); },
        optional_writer<queries::SessionRow>(queries::write_session_row));
}

Result dashboard(const json::Value& args, const Context& context) {
    const auto period = TRY(arg(args, context, "period", queries::read_period));
    const auto clock = TRY(clock_arg(args, context));
    const QueryFrame frame = TRY(query_frame(context, clock));
    return read_and_answer(
        context, "Could not read the dashboard",
        [&](db::sqlite::Connection& connection) {
            return queries::dashboard(connection, period, frame.clock, frame.zone, frame.conversion);
        },
        queries::write_dashboard);
}

Result tournaments(const json::Value& args, const Context& context) {
    const auto period = TRY(arg(args, context, "period", queries::read_period));
    const auto seats = TRY(seats_arg(args, context));
    const auto site = TRY(optional_arg(args, context, "site", sites::read_site));
    const auto clock = TRY(clock_arg(args, context));
    const QueryFrame frame = TRY(query_frame(context, clock));
    std::vector<sites::SiteId> site_list;
    if (site)
        site_list.push_back(*site);
    return read_and_answer(
        context, "Could not list the tournaments",
        [&](db::sqlite::Connection& connection) {
            return queries::tournaments(connection, period, seats, site_list, frame.clock, frame.zone,
                                        frame.conversion);
        },
        list_writer<queries::TournamentResult>(queries::write_tournament_result));
}

Result hand_matrix(const json::Value& args, const Context& context) {
    const auto game = TRY(arg(args, context, "game", queries::read_game_filter));
    const std::string position = TRY(arg(args, context, "position", json::as_string));
    const auto site = TRY(optional_arg(args, context, "site", sites::read_site));
    const auto site_choice = TRY(optional_arg(args, context, "sites", queries::read_site_list));
    const std::vector<sites::SiteId> chosen = queries::site_list(site, site_choice);
    return read_and_answer(
        context, "Could not read the hand matrix",
        [&](db::sqlite::Connection& connection) { return queries::hand_matrix(connection, game, position, chosen); },
        list_writer<queries::MatrixCell>(queries::write_matrix_cell));
}

Result players_page(const json::Value& args, const Context& context) {
    const auto query = TRY(arg(args, context, "query", queries::read_player_query));
    const auto format = TRY(format_arg(args, context));
    const auto seats = TRY(seats_arg(args, context));
    const std::uint32_t page = TRY(arg(args, context, "page", json::as_u32));
    const std::uint32_t size = TRY(arg(args, context, "size", json::as_u32));
    return read_and_answer(
        context, "Could not list the players",
        [&](db::sqlite::Connection& connection) {
            return queries::players_page(connection, query, format, seats, page, size);
        },
        queries::write_players_page);
}

Result get_player(const json::Value& args, const Context& context) {
    const auto site = TRY(arg(args, context, "site", sites::read_site));
    const std::string name = TRY(arg(args, context, "name", json::as_string));
    const auto format = TRY(format_arg(args, context));
    const auto seats = TRY(seats_arg(args, context));
    return read_and_answer(
        context, "Could not read the player",
        [&](db::sqlite::Connection& connection) { return queries::player(connection, site, name, format, seats); },
        optional_writer<queries::PlayerRow>(queries::write_player_row));
}

Result played_together(const json::Value& args, const Context& context) {
    const auto site = TRY(arg(args, context, "site", sites::read_site));
    const std::string player = TRY(arg(args, context, "player", json::as_string));
    return read_and_answer(
        context, "Could not read where you played together",
        [&](db::sqlite::Connection& connection) { return queries::played_together(connection, site, player); },
        queries::write_played_together);
}

std::expected<std::vector<std::string>, json::Error> read_names(const json::Value& value) {
    if (!value.is_array())
        return std::unexpected(json::Error{"invalid type: " + json::describe(value) + ", expected a sequence"});
    std::vector<std::string> names;
    for (const json::Value& item : value)
        names.push_back(TRY(json::as_string(item)));
    return names;
}

Result players_counters(const json::Value& args, const Context& context) {
    const auto players = TRY(arg(args, context, "players", read_names));
    const auto format = TRY(format_arg(args, context));
    const auto seats = TRY(seats_arg(args, context));
    const auto tournament = TRY(optional_arg(args, context, "tournament", queries::read_own_tournament));
    const auto site = TRY(optional_arg(args, context, "site", sites::read_site));
    return read_and_answer(
        context, "Could not read the players' stats",
        [&](db::sqlite::Connection& connection) {
            return queries::players_counters(connection, players, format, seats, tournament, site);
        },
        [](json::Writer& out, const stats::CountsByPlayer& counts) {
            out.begin_object();
            for (const auto& [name, counters] : counts) {
                out.key(name);
                stats::write_counters(out, counters);
            }
            out.end_object();
        });
}

Result hero_statistics(const json::Value& args, const Context& context) {
    queries::HeroScope scope;
    scope.game = TRY(arg(args, context, "game", queries::read_game_filter));
    scope.seats = TRY(seats_arg(args, context));
    scope.most = TRY(arg(args, context, "most", json::as_bool));
    scope.period = TRY(optional_arg(args, context, "period", queries::read_period));
    scope.preferred = TRY(optional_arg(args, context, "preferred", hands::read_currency));
    scope.money = TRY(optional_arg(args, context, "money", json::as_string));
    const auto site = TRY(optional_arg(args, context, "site", sites::read_site));
    const auto site_choice = TRY(optional_arg(args, context, "sites", queries::read_site_list));
    scope.sites = queries::site_list(site, site_choice);
    const auto clock = TRY(clock_arg(args, context));
    const QueryFrame frame = TRY(query_frame(context, clock));
    return read_and_answer(
        context, "Could not count the hero statistics",
        [&](db::sqlite::Connection& connection) {
            return queries::hero_statistics(connection, scope, frame.zone, frame.clock, frame.conversion);
        },
        queries::write_hero_statistics);
}

constexpr std::string_view could_not_make_report = "Could not make the report";

Result report(const json::Value& args, const Context& context) {
    const auto scope = TRY(arg(args, context, "scope", queries::read_report_scope));
    const auto grouping = TRY(arg(args, context, "grouping", queries::read_report_grouping));
    const auto clock = TRY(clock_arg(args, context));
    const QueryFrame frame = TRY(query_frame(context, clock));
    return read_and_answer(
        context, could_not_make_report,
        [&](db::sqlite::Connection& connection) {
            return queries::report(connection, scope, grouping, frame.clock, frame.zone, frame.conversion);
        },
        queries::write_report);
}

Result report_builder(const json::Value& args, const Context& context) {
    const auto scope = TRY(arg(args, context, "scope", queries::read_report_scope));
    const auto builder = TRY(arg(args, context, "builder", queries::read_builder_query));
    const auto clock = TRY(clock_arg(args, context));
    const QueryFrame frame = TRY(query_frame(context, clock));
    return read_and_answer(
        context, could_not_make_report,
        [&](db::sqlite::Connection& connection) {
            return queries::report_builder(connection, scope, builder, frame.clock, frame.zone, frame.conversion);
        },
        queries::write_builder_report);
}

Result results_chart(const json::Value& args, const Context& context) {
    const auto scope = TRY(arg(args, context, "scope", queries::read_report_scope));
    const auto clock = TRY(clock_arg(args, context));
    const QueryFrame frame = TRY(query_frame(context, clock));
    return read_and_answer(
        context, "Could not make the results chart",
        [&](db::sqlite::Connection& connection) {
            return queries::results_chart(connection, scope, frame.clock, frame.zone, frame.conversion);
        },
        queries::write_result_points);
}

Result habits(const json::Value& args, const Context& context) {
    const auto scope = TRY(arg(args, context, "scope", queries::read_habits_scope));
    const auto stretches = TRY(optional_arg(args, context, "stretches", queries::read_habit_stretches));
    const auto clock = TRY(clock_arg(args, context));
    const QueryFrame frame = TRY(query_frame(context, clock));
    return read_and_answer(
        context, "Could not count your habits",
        [&](db::sqlite::Connection& connection) {
            return queries::habits(connection, scope, stretches, frame.clock, frame.zone, frame.conversion);
        },
        queries::write_habits);
}

Result all_ins_pending(const json::Value& args, const Context& context) {
    constexpr std::string_view what = "Could not read the all-in hands";
    const std::uint32_t limit = TRY(arg(args, context, "limit", json::as_u32));
    const bool banned = TRY(equity_banned_now(context));
    auto database = TRY(context.state<db::Database>("database"));
    // Runs on the writer connection: a hand that no longer parses is settled at its net.
    auto outcome = database->with([&](db::sqlite::Connection& connection) {
        return banned ? std::expected<std::vector<hands::Hand>, db::sqlite::Error>()
                      : queries::all_ins_pending(connection, limit);
    });
    if (!outcome)
        return std::unexpected(support::failed(what, query_database_not_open, queries_log_target));
    if (!*outcome)
        return std::unexpected(support::failed(what, outcome->error().text(), queries_log_target));
    json::Writer out;
    out.begin_array();
    for (const hands::Hand& hand : **outcome)
        hands::write_hand(out, hand);
    out.end_array();
    return Answer::json_text(out.take());
}

Result keep_all_in_ev(const json::Value& args, const Context& context) {
    constexpr std::string_view what = "Could not keep the all-in EV";
    const auto worth = TRY(arg(args, context, "worth", queries::read_all_in_worth));
    const bool banned = TRY(equity_banned_now(context));
    auto database = TRY(context.state<db::Database>("database"));
    auto outcome = database->with([&](db::sqlite::Connection& connection) -> std::expected<void, std::string> {
        if (banned)
            return std::unexpected(queries::keep_all_in_ev_unless(connection, worth, true).error());
        auto kept = queries::keep_all_in_ev_unless(connection, worth, false);
        if (!kept)
            return std::unexpected(support::failed(what, kept.error(), queries_log_target));
        return {};
    });
    if (!outcome)
        return std::unexpected(support::failed(what, query_database_not_open, queries_log_target));
    if (!*outcome)
        return std::unexpected(outcome->error());
    return Answer::json_text("null");
}

}  // namespace

void add_query_commands(CommandTable& table) {
    table.add("hands_page", Mode::async, hands_page);
    table.add("hand_ids", Mode::async, hand_ids);
    table.add("sessions_page", Mode::async, sessions_page);
    table.add("get_session", Mode::async, get_session);
    table.add("dashboard", Mode::async, dashboard);
    table.add("tournaments", Mode::async, tournaments);
    table.add("hand_matrix", Mode::async, hand_matrix);
    table.add("currencies_played", Mode::async, currencies_played);
    table.add("sites_played", Mode::async, sites_played);
    table.add("players_page", Mode::async, players_page);
    table.add("get_player", Mode::async, get_player);
    table.add("played_together", Mode::async, played_together);
    table.add("players_counters", Mode::async, players_counters);
    table.add("hero_statistics", Mode::async, hero_statistics);
    table.add("report", Mode::async, report);
    table.add("report_builder", Mode::async, report_builder);
    table.add("results_chart", Mode::async, results_chart);
    table.add("habits", Mode::async, habits);
    table.add("all_ins_pending", Mode::async, all_ins_pending);
    table.add("keep_all_in_ev", Mode::async, keep_all_in_ev);
}

}  // namespace app

/*
 * Answers the commands that read played hands, sessions, tournaments, players, statistics and
 * reports from the database, plus a pair that hands out pending all-in hands and stores their
 * worth. Arguments arrive decoded in a struct; query_frame adds the time zone, clock and money
 * conversion where a query needs them; read_rows then runs the db::queries function on a read-only
 * connection and turns a failure into one sentence. The all-in pair uses Database::with instead
 * and first asks equity_banned_now. The table at the end ties names and argument fields to the
 * handlers.
 */
#include "app/commands/all.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/commands/query_codecs.hpp"
#include "app/declare.hpp"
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
    // Stays empty when the shared state holds no ExchangeRates. The queries still run then, and
    // are handed the empty optional.
    std::optional<rates::Conversion> conversion;
};

// Settles the zone, the clock (the given one, else the system's now on the
// user's clock) and the conversion from one settings snapshot.
std::expected<QueryFrame, std::string> query_frame(const Context& context,
                                                   const std::optional<db::queries::Clock>& clock) {
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    // One copy serves both the zone and the conversion, so a settings change in the middle of a
    // call cannot mix old and new values within one frame.
    const settings::Settings snapshot = store->get();
    QueryFrame frame;
    frame.zone = db::time::Zone::named(snapshot.time_zone);
    // The zone has to be set before this line, because the system clock is read in that zone. A
    // clock sent by the caller is taken as it is and the system's is not consulted.
    frame.clock = clock ? *clock : db::queries::Clock::system(frame.zone);
    // Missing rates are not a failure: the frame is still answered, only without a conversion. A
    // missing settings store, by contrast, ends the call at the TRY above.
    if (auto rates = context.shared_state().get<rates::ExchangeRates>())
        frame.conversion = rates->conversion(snapshot);
    return frame;
}

// Runs `work` on a read-only connection and answers its value; the failure
// sentence `what` with the cause otherwise.
template <typename Work>
auto read_rows(const Context& context, std::string_view what, Work&& work)
    -> std::expected<typename std::invoke_result_t<Work&, db::sqlite::Connection&>::value_type, std::string> {
    // The work must return a std::expected whose error offers text(). The declared return type
    // takes the value type out of it, so work giving expected<HandsPage, Error> makes read_rows
    // give expected<HandsPage, std::string>.
    auto database = TRY(context.state<db::Database>("database"));
    // The outcome is in hand when read returns, which is why the handlers' lambdas may capture
    // their arguments and frame by reference.
    auto outcome = database->read(std::forward<Work>(work));
    // The outer layer is empty when the database is not open, so it has to be tested before the
    // inner result is touched. The two cases share the sentence and differ in the cause.
    if (!outcome)
        return std::unexpected(support::failed(what, query_database_not_open, queries_log_target));
    if (!*outcome)
        return std::unexpected(support::failed(what, outcome->error().text(), queries_log_target));
    // Moves the rows out of both layers. Returning the plain expression would copy them, which
    // matters for long lists.
    return std::move(**outcome);
}

namespace queries = db::queries;

// Needs no QueryFrame, since the query depends on nothing but the connection. It therefore works
// without the settings store too.
std::expected<std::vector<queries::CurrencyPlayed>, std::string> currencies_played(const Context& context) {
    return read_rows(context, "Could not read the currencies played",
                     [](db::sqlite::Connection& connection) { return queries::currencies_played(connection); });
}

std::expected<std::vector<sites::SiteId>, std::string> sites_played(const Context& context) {
    return read_rows(context, "Could not read the sites played",
                     [](db::sqlite::Connection& connection) { return queries::sites_played(connection); });
}

// Shared by hands_page and hand_ids, so both report a failure to the user in the same words.
constexpr std::string_view could_not_list_hands = "Could not list the hands";

// The arguments the hands list and its ids share: the filter, the order, the
// session the hands lie within, and the clock.
struct HandsPageArgs {
    queries::HandFilter filter;
    queries::HandOrder order;
    // Page and size reach queries::hands_page as sent; their valid ranges are that query's
    // concern. Both are zero unless the caller's arguments set them.
    std::uint32_t page = 0;
    std::uint32_t size = 0;
    std::optional<std::int64_t> within;
    std::optional<queries::Clock> clock;
};

// The frame is settled before the connection is asked for, so a missing settings store is reported
// ahead of a database that is not open.
std::expected<queries::HandsPage, std::string> hands_page(const HandsPageArgs& args, const Context& context) {
    const QueryFrame frame = TRY(query_frame(context, args.clock));
    return read_rows(context, could_not_list_hands, [&](db::sqlite::Connection& connection) {
        return queries::hands_page(connection, args.filter, args.order, args.page, args.size, args.within,
                                   frame.clock, frame.zone, frame.conversion);
    });
}

// Takes a limit where HandsPageArgs takes a page and a size. The filter, order, within and clock
// have the same types, so a caller can send the values of the shown list and get the ids that
// belong to it.
struct HandIdsArgs {
    queries::HandFilter filter;
    queries::HandOrder order;
    std::uint32_t limit = 0;
    std::optional<std::int64_t> within;
    std::optional<queries::Clock> clock;
};

// Passes the same filter, order, within, clock, zone and conversion as hands_page. A condition
// added to one of the two has to be added to the other, or the ids stop matching the list.
std::expected<std::vector<std::uint64_t>, std::string> hand_ids(const HandIdsArgs& args, const Context& context) {
    const QueryFrame frame = TRY(query_frame(context, args.clock));
    return read_rows(context, could_not_list_hands, [&](db::sqlite::Connection& connection) {
        return queries::hand_ids(connection, args.filter, args.order, args.limit, args.within, frame.clock,
                                 frame.zone, frame.conversion);
    });
}

// Follows HandsPageArgs, but with the session filter and order and without a within, as sessions
// are not listed inside another session.
struct SessionsPageArgs {
    queries::SessionFilter filter;
    queries::SessionOrder order;
    std::uint32_t page = 0;
    std::uint32_t size = 0;
    std::optional<queries::Clock> clock;
};

std::expected<queries::SessionsPage, std::string> sessions_page(const SessionsPageArgs& args,
                                                                const Context& context) {
    const QueryFrame frame = TRY(query_frame(context, args.clock));
    return read_rows(context, "Could not list the sessions", [&](db::sqlite::Connection& connection) {
        return queries::sessions_page(connection, args.filter, args.order, args.page, args.size, frame.clock,
                                      frame.zone, frame.conversion);
    });
}

struct SessionArgs {
    std::int64_t id = 0;
};

std::expected<std::optional<queries::SessionRow>, std::string> get_session(const SessionArgs& args,
                                                                           const Context& context) {
    // queries::session takes neither clock nor zone; only the conversion of this frame is used.
    // Passing a default Clock fills the optional, so the system clock is not read for nothing.
    const QueryFrame frame = TRY(query_frame(context, queries::Clock{}));
    // An empty optional from the query is a success and travels on as such, so a session that was
    // not found differs from a read that failed.
    return read_rows(context, "Could not read the session", [&](db::sqlite::Connection& connection) {
        return queries::session(connection, args.id, frame.conversion);
    });
}

// The period may be a named one such as "7d" or a pair of days; its meaning depends on the clock,
// which is why the two travel together.
struct DashboardArgs {
    queries::Period period;
    std::optional<queries::Clock> clock;
};

// Clock and zone go along with the period so that the query can settle where days begin and end
// for the user, instead of using the machine's own now.
std::expected<queries::Dashboard, std::string> dashboard(const DashboardArgs& args, const Context& context) {
    const QueryFrame frame = TRY(query_frame(context, args.clock));
    return read_rows(context, "Could not read the dashboard", [&](db::sqlite::Connection& connection) {
        return queries::dashboard(connection, args.period, frame.clock, frame.zone, frame.conversion);
    });
}

struct TournamentsArgs {
    queries::Period period;
    // An empty seats or site means that the caller set no such condition. Both are optional, so
    // zero does not have to serve as a marker.
    std::optional<std::uint8_t> seats;
    std::optional<sites::SiteId> site;
    std::optional<queries::Clock> clock;
};

std::expected<std::vector<queries::TournamentResult>, std::string> tournaments(const TournamentsArgs& args,
                                                                               const Context& context) {
    const QueryFrame frame = TRY(query_frame(context, args.clock));
    // The query takes a list while the command takes at most one site. No site gives an empty
    // list, and one site gives a list of exactly one.
    std::vector<sites::SiteId> site_list;
    if (args.site)
        site_list.push_back(*args.site);
    return read_rows(context, "Could not list the tournaments", [&](db::sqlite::Connection& connection) {
        return queries::tournaments(connection, args.period, args.seats, site_list, frame.clock, frame.zone,
                                    frame.conversion);
    });
}

struct HandMatrixArgs {
    queries::GameFilter game;
    std::string position;
    std::optional<sites::SiteId> site;
    // A caller may name one site or several. queries::site_list settles the two fields into the
    // single list that the query takes.
    std::optional<std::vector<sites::SiteId>> sites;
};

std::expected<std::vector<queries::MatrixCell>, std::string> hand_matrix(const HandMatrixArgs& args,
                                                                         const Context& context) {
    // Computed outside the lambda, before a connection is taken. No frame is built, since the
    // matrix query uses no clock, zone or conversion.
    const std::vector<sites::SiteId> chosen = queries::site_list(args.site, args.sites);
    return read_rows(context, "Could not read the hand matrix", [&](db::sqlite::Connection& connection) {
        return queries::hand_matrix(connection, args.game, args.position, chosen);
    });
}

// Has no clock or period, so players_page skips query_frame and does not depend on the settings
// store.
struct PlayersPageArgs {
    queries::PlayerQuery query;
    std::optional<stats::GameFormat> format;
    std::optional<std::uint8_t> seats;
    std::uint32_t page = 0;
    std::uint32_t size = 0;
};

std::expected<queries::PlayersPage, std::string> players_page(const PlayersPageArgs& args, const Context& context) {
    return read_rows(context, "Could not list the players", [&](db::sqlite::Connection& connection) {
        return queries::players_page(connection, args.query, args.format, args.seats, args.page, args.size);
    });
}

struct PlayerArgs {
    // The braces zero the value before the arguments are read, so the member is never left
    // indeterminate. A player is looked up by site and name together.
    sites::SiteId site{};
    std::string name;
    std::optional<stats::GameFormat> format;
    std::optional<std::uint8_t> seats;
};

// An empty optional is the answer for a player the query does not find; the error side is kept for
// a database that is not open or a read that failed.
std::expected<std::optional<queries::PlayerRow>, std::string> get_player(const PlayerArgs& args,
                                                                         const Context& context) {
    return read_rows(context, "Could not read the player", [&](db::sqlite::Connection& connection) {
        return queries::player(connection, args.site, args.name, args.format, args.seats);
    });
}

struct PlayedTogetherArgs {
    sites::SiteId site{};
    std::string player;
};

// Takes the site next to the name, as get_player does, so the lookup does not rest on the name
// alone.
std::expected<queries::PlayedTogether, std::string> played_together(const PlayedTogetherArgs& args,
                                                                     const Context& context) {
    return read_rows(context, "Could not read where you played together", [&](db::sqlite::Connection& connection) {
        return queries::played_together(connection, args.site, args.player);
    });
}

// Asks for many players in one call, so a table of players costs one read instead of one for each
// seat.
struct PlayersCountersArgs {
    std::vector<std::string> players;
    std::optional<stats::GameFormat> format;
    std::optional<std::uint8_t> seats;
    std::optional<queries::OwnTournament> tournament;
    std::optional<sites::SiteId> site;
};

// The only command here that is also declared for the replay window, so a change to its arguments
// or answer touches both windows.
std::expected<stats::CountsByPlayer, std::string> players_counters(const PlayersCountersArgs& args,
                                                                  const Context& context) {
    return read_rows(context, "Could not read the players' stats", [&](db::sqlite::Connection& connection) {
        return queries::players_counters(connection, args.players, args.format, args.seats, args.tournament,
                                         args.site);
    });
}

struct HeroStatisticsArgs {
    queries::GameFilter game;
    std::optional<std::uint8_t> seats;
    bool most = false;
    std::optional<queries::Period> period;
    std::optional<hands::Currency> preferred;
    std::optional<std::string> money;
    std::optional<sites::SiteId> site;
    std::optional<std::vector<sites::SiteId>> sites;
    std::optional<queries::Clock> clock;
};

std::expected<queries::HeroStatistics, std::string> hero_statistics(const HeroStatisticsArgs& args,
                                                                    const Context& context) {
    // The scope gathers the caller's conditions in the form the query takes. The single site and
    // the site list do not survive separately: only their settled list is passed on.
    queries::HeroScope scope;
    scope.game = args.game;
    scope.seats = args.seats;
    scope.most = args.most;
    scope.period = args.period;
    scope.preferred = args.preferred;
    scope.money = args.money;
    scope.sites = queries::site_list(args.site, args.sites);
    const QueryFrame frame = TRY(query_frame(context, args.clock));
    return read_rows(context, "Could not count the hero statistics", [&](db::sqlite::Connection& connection) {
        // The zone comes before the clock here, the other way round from the other queries. The
        // types differ, so a mistaken swap does not go unnoticed by the compiler.
        return queries::hero_statistics(connection, scope, frame.zone, frame.clock, frame.conversion);
    });
}

// Shared by report and report_builder, which therefore fail with the same words and differ only in
// the cause.
constexpr std::string_view could_not_make_report = "Could not make the report";

struct ReportArgs {
    queries::ReportScope scope;
    // The braces give the grouping the value zero until the arguments are read, instead of leaving
    // it indeterminate.
    queries::ReportGrouping grouping{};
    std::optional<queries::Clock> clock;
};

std::expected<queries::Report, std::string> report(const ReportArgs& args, const Context& context) {
    const QueryFrame frame = TRY(query_frame(context, args.clock));
    return read_rows(context, could_not_make_report, [&](db::sqlite::Connection& connection) {
        return queries::report(connection, args.scope, args.grouping, frame.clock, frame.zone, frame.conversion);
    });
}

// Has the same scope and clock as ReportArgs, but a BuilderQuery in place of the fixed grouping.
struct ReportBuilderArgs {
    queries::ReportScope scope;
    queries::BuilderQuery builder;
    std::optional<queries::Clock> clock;
};

std::expected<queries::BuilderReport, std::string> report_builder(const ReportBuilderArgs& args,
                                                                  const Context& context) {
    const QueryFrame frame = TRY(query_frame(context, args.clock));
    return read_rows(context, could_not_make_report, [&](db::sqlite::Connection& connection) {
        return queries::report_builder(connection, args.scope, args.builder, frame.clock, frame.zone,
                                       frame.conversion);
    });
}

struct ResultsChartArgs {
    queries::ReportScope scope;
    std::optional<queries::Clock> clock;
};

// Answers a list of points. A point's time goes through point_time in the codecs, which bounds
// what is shown.
std::expected<std::vector<queries::ResultPoint>, std::string> results_chart(const ResultsChartArgs& args,
                                                                            const Context& context) {
    const QueryFrame frame = TRY(query_frame(context, args.clock));
    return read_rows(context, "Could not make the results chart", [&](db::sqlite::Connection& connection) {
        return queries::results_chart(connection, args.scope, frame.clock, frame.zone, frame.conversion);
    });
}

struct HabitsArgs {
    queries::HabitsScope scope;
    // Passed on as an optional, so queries::habits can tell stretches that were not given from
    // stretches that were.
    std::optional<queries::HabitStretches> stretches;
    std::optional<queries::Clock> clock;
};

std::expected<queries::Habits, std::string> habits(const HabitsArgs& args, const Context& context) {
    const QueryFrame frame = TRY(query_frame(context, args.clock));
    return read_rows(context, "Could not count your habits", [&](db::sqlite::Connection& connection) {
        return queries::habits(connection, args.scope, args.stretches, frame.clock, frame.zone, frame.conversion);
    });
}

struct AllInsArgs {
    std::uint32_t limit = 0;
};

// Hands out at most the pending hands that the query gives for this limit. The results come back
// through keep_all_in_ev, so the two commands form the halves of one round: read the hands, work
// out their worth, store it.
std::expected<std::vector<hands::Hand>, std::string> all_ins_pending(const AllInsArgs& args, const Context& context) {
    constexpr std::string_view what = "Could not read the all-in hands";
    // Asked before the database is fetched. If the ban cannot be determined, the TRY ends the call
    // rather than guessing either way.
    const bool banned = TRY(equity_banned_now(context));
    auto database = TRY(context.state<db::Database>("database"));
    // Runs on the writer connection: a hand that no longer parses is settled at its net.
    auto outcome = database->with([&](db::sqlite::Connection& connection) {
        // A default expected holds an empty vector, so a ban looks like having no work and not
        // like a failure. The type is spelled out because both arms of the conditional need a
        // common type. The branch sits inside the lambda, so a database that is not open is still
        // reported during a ban.
        return banned ? std::expected<std::vector<hands::Hand>, db::sqlite::Error>()
                      : queries::all_ins_pending(connection, args.limit);
    });
    if (!outcome)
        return std::unexpected(support::failed(what, query_database_not_open, queries_log_target));
    if (!*outcome)
        return std::unexpected(support::failed(what, outcome->error().text(), queries_log_target));
    return std::move(**outcome);
}

struct KeepAllInArgs {
    std::vector<queries::AllInWorth> worth;
};

// Unlike all_ins_pending, this fails during a ban: the caller gets an error instead of an empty
// success, so it cannot take the worth as stored.
std::expected<void, std::string> keep_all_in_ev(const KeepAllInArgs& args, const Context& context) {
    constexpr std::string_view what = "Could not keep the all-in EV";
    const bool banned = TRY(equity_banned_now(context));
    auto database = TRY(context.state<db::Database>("database"));
    // The lambda's error is a finished string, not a database error, because its two failing paths
    // word their errors differently.
    auto outcome = database->with([&](db::sqlite::Connection& connection) -> std::expected<void, std::string> {
        // The reason for the refusal comes from keep_all_in_ev_unless itself, called with true,
        // and is passed on bare, without the sentence in front.
        if (banned)
            return std::unexpected(queries::keep_all_in_ev_unless(connection, args.worth, true).error());
        auto kept = queries::keep_all_in_ev_unless(connection, args.worth, false);
        if (!kept)
            return std::unexpected(support::failed(what, kept.error(), queries_log_target));
        return {};
    });
    if (!outcome)
        return std::unexpected(support::failed(what, query_database_not_open, queries_log_target));
    // The message was already completed inside the lambda. Running it through support::failed
    // again would put the same sentence in front twice.
    if (!*outcome)
        return std::unexpected(outcome->error());
    return {};
}

}  // namespace

// The strings are what callers send, and each field name must stay paired with its own member: two
// members of one type, such as page and size, could be swapped without a compile error. A new
// command needs its argument struct, its handler and an entry here.
void add_query_commands(CommandTable& table) {
    // Held as Windows, the set type, so that single windows and combinations such as main | replay
    // fit the same place in a declaration.
    constexpr Windows main = WindowKind::main;
    declare(table, {"hands_page", Mode::async, main},
            arguments(field("filter", &HandsPageArgs::filter),
                      field("order", &HandsPageArgs::order), field("page", &HandsPageArgs::page),
                      field("size", &HandsPageArgs::size), field("within", &HandsPageArgs::within),
                      field("clock", &HandsPageArgs::clock)),
            hands_page);
    declare(table, {"hand_ids", Mode::async, main},
            arguments(field("filter", &HandIdsArgs::filter),
                      field("order", &HandIdsArgs::order), field("limit", &HandIdsArgs::limit),
                      field("within", &HandIdsArgs::within), field("clock", &HandIdsArgs::clock)),
            hand_ids);
    declare(table, {"sessions_page", Mode::async, main},
            arguments(field("filter", &SessionsPageArgs::filter),
                      field("order", &SessionsPageArgs::order),
                      field("page", &SessionsPageArgs::page), field("size", &SessionsPageArgs::size),
                      field("clock", &SessionsPageArgs::clock)),
            sessions_page);
    declare(table, {"get_session", Mode::async, main}, arguments(field("id", &SessionArgs::id)), get_session);
    declare(table, {"dashboard", Mode::async, main},
            arguments(field("period", &DashboardArgs::period),
                      field("clock", &DashboardArgs::clock)),
            dashboard);
    declare(table, {"tournaments", Mode::async, main},
            arguments(field("period", &TournamentsArgs::period), field("seats", &TournamentsArgs::seats),
                      field("site", &TournamentsArgs::site), field("clock", &TournamentsArgs::clock)),
            tournaments);
    declare(table, {"hand_matrix", Mode::async, main},
            arguments(field("game", &HandMatrixArgs::game),
                      field("position", &HandMatrixArgs::position), field("site", &HandMatrixArgs::site),
                      field("sites", &HandMatrixArgs::sites)),
            hand_matrix);
    // Declared without arguments, as the handler takes only the Context. The same holds for
    // sites_played.
    declare(table, {"currencies_played", Mode::async, main}, currencies_played);
    declare(table, {"sites_played", Mode::async, main}, sites_played);
    declare(table, {"players_page", Mode::async, main},
            arguments(field("query", &PlayersPageArgs::query),
                      field("format", &PlayersPageArgs::format),
                      field("seats", &PlayersPageArgs::seats), field("page", &PlayersPageArgs::page),
                      field("size", &PlayersPageArgs::size)),
            players_page);
    declare(table, {"get_player", Mode::async, main},
            arguments(field("site", &PlayerArgs::site), field("name", &PlayerArgs::name),
                      field("format", &PlayerArgs::format), field("seats", &PlayerArgs::seats)),
            get_player);
    declare(table, {"played_together", Mode::async, main},
            arguments(field("site", &PlayedTogetherArgs::site), field("player", &PlayedTogetherArgs::player)),
            played_together);
    // The replay window may call this as well; the other commands in this table are for the main
    // window only.
    declare(table, {"players_counters", Mode::async, WindowKind::main | WindowKind::replay},
            arguments(field("players", &PlayersCountersArgs::players),
                      field("format", &PlayersCountersArgs::format),
                      field("seats", &PlayersCountersArgs::seats),
                      field("tournament", &PlayersCountersArgs::tournament),
                      field("site", &PlayersCountersArgs::site)),
            players_counters);
    declare(table, {"hero_statistics", Mode::async, main},
            arguments(field("game", &HeroStatisticsArgs::game),
                      field("seats", &HeroStatisticsArgs::seats), field("most", &HeroStatisticsArgs::most),
                      field("period", &HeroStatisticsArgs::period),
                      field("preferred", &HeroStatisticsArgs::preferred), field("money", &HeroStatisticsArgs::money),
                      field("site", &HeroStatisticsArgs::site),
                      field("sites", &HeroStatisticsArgs::sites),
                      field("clock", &HeroStatisticsArgs::clock)),
            hero_statistics);
    declare(table, {"report", Mode::async, main},
            arguments(field("scope", &ReportArgs::scope),
                      field("grouping", &ReportArgs::grouping),
                      field("clock", &ReportArgs::clock)),
            report);
    declare(table, {"report_builder", Mode::async, main},
            arguments(field("scope", &ReportBuilderArgs::scope),
                      field("builder", &ReportBuilderArgs::builder),
                      field("clock", &ReportBuilderArgs::clock)),
            report_builder);
    declare(table, {"results_chart", Mode::async, main},
            arguments(field("scope", &ResultsChartArgs::scope),
                      field("clock", &ResultsChartArgs::clock)),
            results_chart);
    declare(table, {"habits", Mode::async, main},
            arguments(field("scope", &HabitsArgs::scope),
                      field("stretches", &HabitsArgs::stretches),
                      field("clock", &HabitsArgs::clock)),
            habits);
    declare(table, {"all_ins_pending", Mode::async, main}, arguments(field("limit", &AllInsArgs::limit)),
            all_ins_pending);
    // The whole list of worths arrives under one argument, read by the codec for vectors of
    // AllInWorth, which refuses the list if one entry is malformed.
    declare(table, {"keep_all_in_ev", Mode::async, main},
            arguments(field("worth", &KeepAllInArgs::worth)), keep_all_in_ev);
}

}  // namespace app

/*
 * Checks the queries behind the session list, the tournament list and the dashboard, partly on
 * values built by hand and partly on a small database. Time-dependent queries get one fixed clock
 * and the UTC zone, so the expected days hold whenever the tests run. The fixture inserts five
 * sessions and two hands, and some tests add, shift or delete rows on top. A lookup's outer result
 * tells whether the query ran, an inner optional whether it found anything. Passing a conversion
 * shows money in euros, passing none leaves it in its own currency.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "db/queries/dashboard.hpp"
#include "db/queries/money_played.hpp"
#include "db/queries/sessions_list.hpp"
#include "db/queries/tournaments.hpp"
#include "app/commands/query_codecs.hpp"
#include "queries/query_fixture.hpp"

namespace {

using namespace db::queries;
using query_test::SessionSpec;

constexpr std::int64_t sessions_day_ms = 86'400'000;
const std::int64_t sessions_now_ms = 1772600000000;  // 2026-03-04 04:53:20 UTC
const Clock sessions_clock{sessions_now_ms, "2026-03-04"};
const auto sessions_zone = db::time::Zone::named("UTC");

// EXPECT is used because ASSERT can't stand in a function that returns a value. After a failed
// parse a null value goes back, so the empty result is never dereferenced.
json::Value sessions_json(std::string_view text) {
    auto value = json::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value ? *value : json::Value();
}

// The one day in the table lies before the sessions of March 2026, so the expected amounts also
// rest on later days using an earlier rate.
std::shared_ptr<rates::Rates> half_dollar_rates() {
    auto table = std::make_shared<rates::Rates>();
    // 2 dollars per euro: a dollar is half a euro.
    table->days["2026-01-01"] = {2.0, 0.8, 1.5};
    return table;
}

TEST(SessionRowOf, ConvertsNetAtTheDaysRateAndRoundsAwayFromZero) {
    db::sessions::Session session;
    session.id = 4;
    session.site = "winamax";
    session.currency = hands::Currency::usd;
    session.started_ms = sessions_now_ms;
    session.ended_ms = sessions_now_ms + 89'999;
    session.net = 1001;
    session.net_bb = 12.5;
    const rates::Conversion to_euros{half_dollar_rates(), sessions_zone, hands::Currency::eur};
    SessionRow row = SessionRow::of(session, to_euros);
    // 1001 cents at 0.5 are 500.5, rounded to 501; further down -1001 gives -500.5 and -501, so a
    // win and a loss of equal size stay symmetric. Big blinds are not money and pass through
    // unchanged.
    EXPECT_EQ(row.net, 501);
    EXPECT_EQ(row.net_currency, hands::Currency::eur);
    EXPECT_EQ(row.net_bb, 12.5);
    // 89'999 ms is just under a minute and a half and rounds to 1; the 90'000 ms below is exactly
    // 1.5 and rounds to 2.
    EXPECT_EQ(row.duration_minutes, 1);
    session.net = -1001;
    session.ended_ms = sessions_now_ms + 90'000;
    row = SessionRow::of(session, to_euros);
    EXPECT_EQ(row.net, -501);
    EXPECT_EQ(row.duration_minutes, 2);
    row = SessionRow::of(session, std::nullopt);
    EXPECT_EQ(row.net, -1001);
    EXPECT_EQ(row.net_currency, hands::Currency::usd);
    EXPECT_EQ(row.site, sites::SiteId::winamax);
}

TEST(SessionOrderText, EndsInTheTieBreak) {
    // Start times can tie, so the unique id closes the order; without it, tied rows could swap
    // between two page queries and show twice or not at all. The tie break stays descending even
    // when the chosen column ascends.
    EXPECT_EQ(session_order_sql({SessionSort::when, true}), "started_ms DESC, id DESC");
    EXPECT_EQ(session_order_sql({SessionSort::hands, false}), "hands ASC, started_ms DESC, id DESC");
    auto order = app::Codec<SessionOrder>::read(sessions_json(R"(["time", true])"));
    ASSERT_TRUE(order);
    EXPECT_EQ(order->sort, SessionSort::time);
    EXPECT_FALSE(app::Codec<SessionOrder>::read(sessions_json(R"({"sort": "place", "descending": true})")));
}

TEST(SessionFilterClauses, FollowTheFields) {
    // Fields set to all add no condition. The period becomes an overlap test, so a session running
    // over midnight counts for both days. The stakes split into a big blind and a currency, which
    // takes two parameters. The number of players is looked up in the session's hands, so one
    // matching hand is enough.
    auto filter = app::Codec<SessionFilter>::read(sessions_json(
        R"({"period": "today", "game": "all", "stakes": "usd:10", "buyIn": "all", "players": "6", "result": "won",
            "site": "winamax", "sites": []})"));
    ASSERT_TRUE(filter) << filter.error().text();
    EXPECT_EQ(session_conditions(*filter, sessions_clock, sessions_zone).clause(),
              "ended_ms >= ?1 AND started_ms < ?2 AND EXISTS (SELECT 1 FROM json_each(sessions.stakes) WHERE "
              "json_extract(value, '$.bigBlind') = ?3) AND currency = ?4 AND EXISTS (SELECT 1 FROM hands WHERE "
              "hands.session_id = sessions.id AND hands.players = ?5) AND net > 0 AND sessions.site IN (?6)");
    // The array form must hold all eight fields, unset ones included; a short array is refused,
    // not padded.
    auto short_filter = app::Codec<SessionFilter>::read(sessions_json(R"(["all", "all", "all"])"));
    ASSERT_FALSE(short_filter);
    EXPECT_EQ(short_filter.error().text(), "invalid length 3, expected struct SessionFilter with 8 elements");
}

class SessionsDatabase : public query_test::QueryDatabase {
protected:
    void SetUp() override {
        // Cash: EUR +500 yesterday, USD -300 31 days ago, EUR +900 exactly
        // 30 days ago, play money; a tournament 2 days ago with one
        // re-entry and a final 3rd place.
        add_session({.id = 1, .currency = "eur", .started_ms = sessions_now_ms - sessions_day_ms, .ended_ms = sessions_now_ms - sessions_day_ms + 3'600'000,
                     .hands = 40, .net = 500, .net_bb = 25});
        add_session({.id = 2, .currency = "usd", .started_ms = sessions_now_ms - 31 * sessions_day_ms,
                     .ended_ms = sessions_now_ms - 31 * sessions_day_ms + 60'000, .hands = 10, .net = -300, .net_bb = -15});
        // Starts exactly on the thirty-day edge and ends a minute inside it, which lets the
        // dashboard test tell the start from the end.
        add_session({.id = 3, .currency = "eur", .started_ms = sessions_now_ms - 30 * sessions_day_ms,
                     .ended_ms = sessions_now_ms - 30 * sessions_day_ms + 60'000, .hands = 5, .net = 900, .net_bb = 45});
        add_session({.id = 4, .currency = std::nullopt, .started_ms = sessions_now_ms - 2 * sessions_day_ms,
                     .ended_ms = sessions_now_ms - 2 * sessions_day_ms + 60'000, .hands = 7, .net = 100, .net_bb = 5});
        // The first finish, an hour in, has no place; the second falls on the session's end with
        // place 3 and a prize. Together they make two entries.
        add_session({.id = 5, .format = "tournament", .currency = std::nullopt, .tournament_id = 900,
                     .started_ms = sessions_now_ms - 2 * sessions_day_ms, .ended_ms = sessions_now_ms - 2 * sessions_day_ms + 7'200'000, .hands = 60,
                     .finishes = R"([{"ms":)" + std::to_string(sessions_now_ms - 2 * sessions_day_ms + 3'600'000) +
                                 R"(},{"ms":)" + std::to_string(sessions_now_ms - 2 * sessions_day_ms + 7'200'000) +
                                 R"(,"place":3,"prize":2500}])",
                     .bounties = 100, .buy_in = "$10", .buy_in_cents = 1000, .buy_in_currency = "usd"});
        add_hand({.id = 1, .currency = "eur", .session_id = 1});
        add_hand({.id = 2, .format = "tournament", .currency = std::nullopt, .tournament_id = 900, .session_id = 5});
    }
};

TEST_F(SessionsDatabase, PagesByResultWithinCurrencyGroups) {
    auto filter = app::Codec<SessionFilter>::read(sessions_json(
        R"(["all", "all", "all", null, "any", "any", null, null])"));
    ASSERT_TRUE(filter);
    // Amounts in different currencies can't be ranked against each other, so the sort works within
    // groups: 900 and 500 in euros, then -300 in dollars, and the play money's +100 only after
    // that loss.
    auto page = sessions_page(connection, *filter, {SessionSort::result, true}, 0, 10, sessions_clock, sessions_zone, std::nullopt);
    ASSERT_TRUE(page) << page.error().text();
    std::vector<std::int64_t> ids;
    for (const auto& row : page->sessions)
        ids.push_back(row.id);
    // EUR from the biggest win, then USD, then play money, then the tournament.
    EXPECT_EQ(ids, (std::vector<std::int64_t>{3, 1, 2, 4, 5}));
    EXPECT_EQ(page->total, 5u);
    EXPECT_EQ(page->all, 5u);
    EXPECT_EQ(page->buy_ins, std::vector<std::string>{"$10"});
    EXPECT_TRUE(page->any_cash && page->any_tournament);
    ASSERT_TRUE(page->sessions[4].tournament);
    EXPECT_EQ(page->sessions[4].tournament->level, 3u);
    EXPECT_FALSE(page->sessions[4].tournament->title);

    // The two 2s are a page index counted from 0 and a page size, not a row offset. Newest first
    // the ids run 1, 5, 4, 3, 2, with 5 ahead of 4 on equal starts, so session 2 is alone on the
    // third page.
    auto second = sessions_page(connection, *filter, {SessionSort::when, true}, 2, 2, sessions_clock, sessions_zone, std::nullopt);
    ASSERT_TRUE(second);
    ASSERT_EQ(second->sessions.size(), 1u);
    EXPECT_EQ(second->sessions[0].id, 2);

    auto one = session(connection, 5, std::nullopt);
    ASSERT_TRUE(one && *one);
    EXPECT_EQ((*one)->hands, 60u);
    // An unknown id is no error: the query succeeds and holds an empty optional, hence the two
    // checks.
    auto missing = session(connection, 99, std::nullopt);
    ASSERT_TRUE(missing);
    EXPECT_FALSE(*missing);
}

TEST_F(SessionsDatabase, TournamentCountsEntriesPlaceAndNet) {
    exec("INSERT INTO tournament_summaries (site, tournament_id, hero, name, game, buy_in, players) VALUES "
         "('pokerstars', 900, 'anna', NULL, 'Hold''em', '$10', 180)");
    auto list = tournaments(connection, Period(Period::Named::all), std::nullopt, {}, sessions_clock, sessions_zone, std::nullopt);
    ASSERT_TRUE(list) << list.error().text();
    ASSERT_EQ(list->size(), 1u);
    const TournamentResult& result = list->front();
    EXPECT_EQ(result.entries, 2u);
    EXPECT_EQ(result.place, 3u);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.prize_cents, 2500u);
    // Cost is the buy-in times the entries, 2 x 1000. Net is prize plus bounties less cost: 2500 +
    // 100 - 2000 = 600.
    EXPECT_EQ(result.cost_cents, 2000u);
    EXPECT_EQ(result.net_cents, 2500 + 100 - 2000);
    ASSERT_TRUE(result.title);
    EXPECT_FALSE(result.title->name);
    EXPECT_EQ(result.title->players, 180u);
    EXPECT_TRUE(result.from_summary);

    // In euros at 2 dollars a euro every amount halves, and the net is
    // worked out again from the halves.
    const rates::Conversion to_euros{half_dollar_rates(), sessions_zone, hands::Currency::eur};
    // 9 drops the tournament and 6 keeps it although the summary says 180 players, so this number
    // is not compared with the size of the field.
    auto shown = tournaments(connection, Period(Period::Named::all), 9, {}, sessions_clock, sessions_zone, to_euros);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->empty());
    shown = tournaments(connection, Period(Period::Named::all), 6, {}, sessions_clock, sessions_zone, to_euros);
    ASSERT_TRUE(shown && shown->size() == 1u);
    // 2000, 2500 and 100 become 1000, 1250 and 50, and 1250 + 50 - 1000 gives 300. Summing
    // converted parts keeps the shown figures consistent where rounding could put them a cent
    // apart.
    EXPECT_EQ(shown->front().cost_cents, 1000u);
    EXPECT_EQ(shown->front().prize_cents, 1250u);
    EXPECT_EQ(shown->front().bounties_cents, 50u);
    EXPECT_EQ(shown->front().net_cents, 300);
    EXPECT_EQ(shown->front().currency, hands::Currency::eur);
}

TEST(TournamentResultOf, FinishesAndBuyIns) {
    db::sessions::Session session;
    session.id = 1;
    session.tournament_id = 5;
    session.format = stats::GameFormat::tournament;
    session.started_ms = 0;
    session.ended_ms = 7'200'000;
    session.tournament = db::sessions::TournamentFacts{"€10", 1000, std::nullopt, 0, 0};
    // With no finish recorded the session still counts as one entry that isn't over: the buy-in
    // stands as a loss and the prize is empty, not 0.
    auto none = TournamentResult::of(session);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->entries, 1u);
    EXPECT_FALSE(none->place);
    EXPECT_FALSE(none->finished);
    EXPECT_FALSE(none->prize_cents);
    EXPECT_EQ(none->net_cents, -1000);
    EXPECT_EQ(none->currency, hands::Currency::eur);  // cents above 0 without a currency

    // A first place with no prize on record is marked as unknown instead of passing for a win
    // worth nothing.
    session.finishes = {{7'200'000, 1, std::nullopt}};
    auto winner = TournamentResult::of(session);
    EXPECT_TRUE(winner->prize_unknown);
    EXPECT_FALSE(winner->prize_cents);

    session.tournament->buy_in_cents = 0;
    // This finish has no place and comes an hour before the session ends, so it counts as going
    // out and entering again: two entries, not finished. Its prize of 300 is kept.
    session.finishes = {{3'600'000, std::nullopt, 300}};
    auto freeroll = TournamentResult::of(session);
    EXPECT_EQ(freeroll->entries, 2u);
    EXPECT_FALSE(freeroll->finished);
    EXPECT_EQ(freeroll->prize_cents, 300u);
    EXPECT_FALSE(freeroll->currency);
    db::summaries::StoredSummary summary;
    summary.currency = hands::Currency::usd;
    // A buy-in of 0 gives no ground for assuming euros, so the currency stays empty until a
    // summary supplies one.
    EXPECT_EQ(freeroll->with_summary(summary).currency, hands::Currency::usd);

    session.tournament.reset();
    EXPECT_FALSE(TournamentResult::of(session));
}

TEST_F(SessionsDatabase, DashboardListsThePeriodAndLooksBackThirtyDays) {
    auto board = dashboard(connection, Period(Period::Named::all), sessions_clock, sessions_zone, std::nullopt);
    ASSERT_TRUE(board) << board.error().text();
    std::vector<std::int64_t> cash;
    for (const auto& row : board->cash)
        cash.push_back(row.id);
    // Oldest first, the reverse of the session list's newest-first order: the starts lie 31, 30, 2
    // and 1 days back.
    EXPECT_EQ(cash, (std::vector<std::int64_t>{2, 3, 4, 1}));
    EXPECT_EQ(board->tournaments.size(), 1u);
    EXPECT_TRUE(board->any_cash && board->any_tournaments && board->recent_cash && board->recent_tournaments);

    // Session 1 started 24 hours before the clock and ended an hour later, still on 3 March, so
    // today has no cash rows. recent_cash looks back from the clock whatever the period, and stays
    // true.
    auto today = dashboard(connection, Period(Period::Named::today), sessions_clock, sessions_zone, std::nullopt);
    ASSERT_TRUE(today);
    EXPECT_TRUE(today->cash.empty());
    EXPECT_TRUE(today->recent_cash);

    // Exactly thirty days back counts; a millisecond more does not.
    exec("DELETE FROM sessions WHERE id IN (1, 4, 5)");
    auto month = dashboard(connection, Period(Period::Named::all), sessions_clock, sessions_zone, std::nullopt);
    ASSERT_TRUE(month);
    EXPECT_TRUE(month->recent_cash);
    EXPECT_FALSE(month->recent_tournaments);
    // Moves the start alone. The end is still inside the thirty days, so the flag turning false
    // shows that the start decides.
    exec("UPDATE sessions SET started_ms = started_ms - 1 WHERE id = 3");
    month = dashboard(connection, Period(Period::Named::all), sessions_clock, sessions_zone, std::nullopt);
    ASSERT_TRUE(month);
    EXPECT_FALSE(month->recent_cash);
}

TEST_F(SessionsDatabase, CurrenciesAndSitesPlayed) {
    add_session({.id = 6, .site = "winamax", .format = "tournament", .currency = std::nullopt, .tournament_id = 901,
                  .hands = 3, .buy_in = "1€", .buy_in_cents = 100, .buy_in_currency = std::nullopt});
    add_session({.id = 7, .site = "winamax", .format = "tournament", .currency = std::nullopt, .tournament_id = 902,
                  .hands = 3, .buy_in = "0€", .buy_in_cents = 0});
    auto played = currencies_played(connection);
    ASSERT_TRUE(played) << played.error().text();
    // EUR: 40 + 5 hands and one paid tournament of unknown currency; USD:
    // 10 hands and one tournament; the freeroll and play money not at all.
    ASSERT_EQ(played->size(), 2u);
    // The second number counts cash hands and the third tournaments, so the tournament hands, 3 in
    // session 6 and 60 in session 5, are in neither total.
    EXPECT_EQ((*played)[0], (CurrencyPlayed{hands::Currency::eur, 45, 1}));
    EXPECT_EQ((*played)[1], (CurrencyPlayed{hands::Currency::usd, 10, 1}));
    auto sites = sites_played(connection);
    ASSERT_TRUE(sites);
    EXPECT_EQ(*sites, (std::vector<sites::SiteId>{sites::SiteId::pokerstars, sites::SiteId::winamax}));
}

TEST_F(SessionsDatabase, ShownRateOfOneHand) {
    const rates::Conversion to_euros{half_dollar_rates(), sessions_zone, hands::Currency::eur};
    add_hand({.id = 3, .currency = "usd"});
    add_hand({.site = "winamax", .id = 3, .currency = "eur"});
    auto usd = shown_rate(connection, sites::SiteId::pokerstars, 3, to_euros);
    ASSERT_TRUE(usd && *usd);
    EXPECT_EQ((*usd)->rate, 0.5);
    auto eur = shown_rate(connection, sites::SiteId::winamax, 3, to_euros);
    ASSERT_TRUE(eur && *eur);
    EXPECT_EQ((*eur)->rate, 1.0);
    // Without the site, a number two sites share names no hand.
    auto either = shown_rate(connection, std::nullopt, 3, to_euros);
    ASSERT_TRUE(either);
    EXPECT_FALSE(*either);
    // Number 2 names a single hand, so here it is being a tournament hand without a currency that
    // leaves the rate empty.
    auto tournament = shown_rate(connection, std::nullopt, 2, to_euros);
    ASSERT_TRUE(tournament);
    EXPECT_FALSE(*tournament);
}

TEST(EmptyDatabase, AnswersEmptyLists) {
    // TestBody is pure virtual in testing::Test and must be defined before the struct can be
    // created by hand. googletest doesn't run SetUp for such an object, so its connection has to
    // work from construction on.
    struct Empty : query_test::QueryDatabase {
        void TestBody() override {}
    } empty;
    auto board = dashboard(empty.connection_for_test(), Period(Period::Named::all), sessions_clock, sessions_zone, std::nullopt);
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->cash.empty() && board->tournaments.empty());
    EXPECT_FALSE(board->any_cash || board->any_tournaments || board->recent_cash || board->recent_tournaments);
    auto played = currencies_played(empty.connection_for_test());
    ASSERT_TRUE(played);
    EXPECT_TRUE(played->empty());
}

}  // namespace

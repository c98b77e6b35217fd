/*
 * Gives query tests a throwaway database and helpers that fill it from small spec structs. The
 * fixture opens a fresh SQLite file in its own temporary folder, and each helper then works
 * through that one shared connection. Adding a hand writes the hand row with a serialized summary,
 * then feeds the pre-summed results, then lists the dealt players. Database errors surface as test
 * failures carrying the error text.
 */
#include "db/fresh_database.hpp"
#include "queries/query_fixture.hpp"

#include "db/hero/results.hpp"
#include "hands/hand.hpp"
#include "sites/site_id.hpp"

namespace query_test {

namespace {

db::sqlite::Connection migrated_file(const db_test::TempFolder& folder) {
    auto opened = db_test::open_fresh(folder / "hands.sqlite");
    EXPECT_TRUE(opened.has_value());
    return std::move(*opened);
}

// Builds the serialized summary that add_hand stores beside the plain columns, from the same spec,
// so both describe one hand. Unknown names don't fail: an unrecognised site becomes pokerstars
// here, while the site column keeps the spec's own text.
std::string summary_of(const HandSpec& spec) {
    hands::library::HandSummary summary;
    summary.id = static_cast<std::uint64_t>(spec.id);
    summary.site = sites::from_name(spec.site).value_or(sites::SiteId::pokerstars);
    summary.table = spec.table;
    // The cast keeps only eight bits, so 6 stays 6 but 256 would become 0.
    summary.maxSeats = static_cast<std::uint8_t>(spec.max_seats);
    summary.smallBlind = static_cast<std::uint64_t>(spec.small_blind);
    summary.bigBlind = static_cast<std::uint64_t>(spec.big_blind);
    // Matching is exact and lower case; a missing or different code leaves the summary's default
    // currency.
    if (spec.currency) {
        if (*spec.currency == "eur")
            summary.currency = hands::Currency::eur;
        else if (*spec.currency == "usd")
            summary.currency = hands::Currency::usd;
        else if (*spec.currency == "gbp")
            summary.currency = hands::Currency::gbp;
        else if (*spec.currency == "cad")
            summary.currency = hands::Currency::cad;
    }
    summary.players = static_cast<std::uint8_t>(spec.players);
    // Without a position the summary carries no hero at all, although the row's hero column still
    // says anna. An unrecognised key counts as the button.
    if (spec.position) {
        hands::library::HeroSummary hero;
        hero.player = "anna";
        hero.position = hands::library::position_from_key(*spec.position).value_or(hands::library::Position::btn);
        hero.net = spec.net;
        summary.hero = hero;
    }
    return summary.serialize();
}

}  // namespace

// The folder must be constructed before the connection, because the database path is built from
// it.
QueryDatabase::QueryDatabase() : connection(migrated_file(folder)) {}

void QueryDatabase::exec(std::string_view sql) {
    auto done = connection.batch(sql);
    ASSERT_TRUE(done.has_value()) << done.error().text() << "\n" << sql;
}

void QueryDatabase::add_hand(const HandSpec& hand) {
    auto done = connection.execute(
        "INSERT INTO hands (site, id, played_at, table_name, small_blind, big_blind, hero, raw_text, source, "
        "played_at_ms, day, format, currency, max_seats, players, hero_position, hero_net, hero_net_bb, showdown, "
        "hero_cards, tournament_id, session_id, summary, hero_habit_did, hour, weekday) VALUES (?1, ?2, '', ?3, ?4, "
        "?5, 'anna', '', ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23)",
        hand.site, hand.id, hand.table, hand.small_blind, hand.big_blind, hand.source, hand.played_at_ms, hand.day,
        hand.format, hand.currency, hand.max_seats, hand.players, hand.position, hand.net, hand.net_bb, hand.showdown,
        hand.cards, hand.tournament_id, hand.session_id, summary_of(hand), hand.habit_did, hand.hour, hand.weekday);
    ASSERT_TRUE(done.has_value()) << done.error().text();
    // As the store does: the hand joins the user's pre-summed results.
    const db::sqlite::Value row[] = {connection.last_insert_rowid()};
    // The row id is read before the hand_players inserts below, since a later insert could change
    // what last_insert_rowid returns.
    auto summed = db::hero::add_results(connection, "rowid = ?1", row, 1);
    ASSERT_TRUE(summed.has_value()) << summed.error().text();
    for (const std::string& player : hand.dealt) {
        auto dealt = connection.execute(
            "INSERT INTO hand_players (player, dealt_at_ms, hand_id, site) VALUES (?1, ?2, ?3, ?4)", player,
            hand.played_at_ms, hand.id, hand.site);
        ASSERT_TRUE(dealt.has_value()) << dealt.error().text();
    }
}

// Needed after exec changes hands directly, as only add_hand adds to the sums itself.
void QueryDatabase::resum() {
    auto done = db::hero::refill_results(connection);
    ASSERT_TRUE(done.has_value()) << done.error().text();
}

// Writes the session row alone; hands join it through their own session_id. The table list and
// level are fixed.
void QueryDatabase::add_session(const SessionSpec& s) {
    auto done = connection.execute(
        "INSERT INTO sessions (id, site, format, currency, tournament_id, started_ms, ended_ms, hands, net, net_bb, "
        "tables, stakes, max_seats, finishes, bounties, buy_in, buy_in_cents, buy_in_currency, level) VALUES (?1, ?2, "
        "?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, '[\"Table A\"]', ?11, ?12, ?13, ?14, ?15, ?16, ?17, 3)",
        s.id, s.site, s.format, s.currency, s.tournament_id, s.started_ms, s.ended_ms, s.hands, s.net, s.net_bb,
        s.stakes, s.max_seats, s.finishes, s.bounties, s.buy_in, s.buy_in_cents, s.buy_in_currency);
    ASSERT_TRUE(done.has_value()) << done.error().text();
}

}  // namespace query_test

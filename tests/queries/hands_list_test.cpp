/*
 * Checks how a hand filter written as JSON becomes SQL conditions, and how those conditions page
 * through stored hands. The first tests need no rows: the text goes through the HandFilter codec
 * into hand_conditions, and the clause and its bound values are compared exactly, so a change of
 * wording or parameter order shows up here. The fixture tests then store a few hands and read them
 * back through hands_page, hand_ids and the two stakes queries. A fixed clock and the UTC zone are
 * shared, which keeps period bounds the same on every run. The last test asks SQLite for a query
 * plan instead of rows.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <tuple>

#include "db/queries/hand_filter.hpp"
#include "db/queries/hands_page.hpp"
#include "app/commands/query_codecs.hpp"
#include "queries/query_fixture.hpp"

namespace {

using namespace db::queries;
using query_test::HandSpec;

// The instant is 04:53:20 UTC on the day written beside it. The two must agree, and the seven-day
// bound expected further down is worked out from this number.
const Clock list_clock{1772600000000, "2026-03-04"};
const auto list_zone = db::time::Zone::named("UTC");

// Uses EXPECT because a function that returns a value cannot hold an ASSERT. Bad JSON is reported
// with its text and the test goes on with a null value.
json::Value list_json(std::string_view text) {
    auto value = json::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value ? *value : json::Value();
}

// Reads the filter through the application codec instead of filling the struct, so the JSON field
// names are covered too. A refused filter is reported and replaced by a default one, so a later
// comparison may fail as well.
HandFilter filter_of(std::string_view text) {
    auto filter = app::Codec<HandFilter>::read(list_json(text));
    EXPECT_TRUE(filter.has_value()) << (filter ? "" : filter.error().text());
    return filter ? *filter : HandFilter{};
}

// Holds the fields at their neutral values. `sites` is absent and the text still reads, so that
// field is optional, whereas stakes is not, as the missing-field check shows.
constexpr std::string_view default_filter =
    R"({"period": "all", "game": "all", "stakes": "all", "position": "any", "players": "any", "seats": "any",
        "result": "any", "showdown": "any", "heroCards": "", "source": "all", "importId": null,
        "tournamentId": null, "player": null, "report": null, "money": null, "habit": null, "site": null})";

// Changes one field of the default filter, or adds it when the default has none, as with sites.
// The value is parsed as JSON, so a string has to bring its own quotes.
std::string with(std::string_view key, std::string_view value) {
    json::Value filter = list_json(default_filter);
    filter[std::string(key)] = list_json(value);
    return json::write(filter);
}

// With nothing to restrict, the clause is still a true expression, so it can stand after WHERE or
// AND without a special case.
TEST(HandFilter, DefaultAddsNoClause) {
    EXPECT_EQ(hand_conditions(filter_of(default_filter), list_clock, list_zone).clause(), "1 = 1");
}

// One field set to one value, with the exact SQL it must give. Empty `values` means nothing is
// bound, either because the clause spells its constants out or because the input gave no clause.
struct FilterCase {
    std::string key;
    std::string value;  // JSON
    std::string clause;
    std::vector<std::string> values;
};

// Turns bound parameters into text so that one vector can hold both numbers and strings. A value
// of another kind is skipped without a report and would only show as a list that is too short.
std::vector<std::string> value_texts(const Conditions& conditions) {
    std::vector<std::string> out;
    for (const auto& value : conditions.params()) {
        if (auto* text = std::get_if<std::string>(&value))
            out.push_back(*text);
        else if (auto* number = std::get_if<std::int64_t>(&value))
            out.push_back(std::to_string(*number));
    }
    return out;
}

class FilterClauses : public testing::TestWithParam<FilterCase> {};

TEST_P(FilterClauses, AreTheFieldsClauses) {
    const FilterCase& c = GetParam();
    // The other fields stay neutral and add nothing, so the numbering starts at ?1 in each case.
    const Conditions conditions = hand_conditions(filter_of(with(c.key, c.value)), list_clock, list_zone);
    EXPECT_EQ(conditions.clause(), c.clause) << c.key << " " << c.value;
    EXPECT_EQ(value_texts(conditions), c.values) << c.key << " " << c.value;
}

// The 1 = 1 cases fix what happens to values that cannot be read: usd:abc, six and AKx are ignored
// and leave the list unfiltered. An unknown habit spot goes the other way and matches no hand. An
// empty currency before the colon counts as a value, so :10 asks for the empty text, while a bare
// 200 asks for no currency. Hero cards are trimmed and put high card first: ka becomes AK and,
// without a suffix, means both AKs and AKo. A pair takes no suffix, so aao is dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, FilterClauses,
    testing::Values(
        FilterCase{"stakes", R"("usd:10")", "format = 'cash' AND big_blind = ?1 AND currency = ?2", {"10", "usd"}},
        FilterCase{"stakes", R"("200")", "format = 'cash' AND big_blind = ?1 AND currency IS NULL", {"200"}},
        FilterCase{"stakes", R"("usd:abc")", "1 = 1", {}}, FilterCase{"stakes", R"("usd:")", "1 = 1", {}},
        FilterCase{"stakes", R"("cash")", "1 = 1", {}},
        FilterCase{"stakes", R"(":10")", "format = 'cash' AND big_blind = ?1 AND currency = ?2", {"10", ""}},
        FilterCase{"players", R"("6")", "players = ?1", {"6"}}, FilterCase{"players", R"("six")", "1 = 1", {}},
        FilterCase{"seats", R"("+9")", "max_seats = ?1", {"9"}},
        FilterCase{"position", R"("")", "hero_position = ?1", {""}},
        FilterCase{"position", R"("early")", "hero_position IN ('utg', 'utg1', 'utg2')", {}},
        FilterCase{"heroCards", R"("a")", "(substr(hero_cards, 1, 1) = ?1 OR substr(hero_cards, 2, 1) = ?2)",
                   {"A", "A"}},
        FilterCase{"heroCards", R"(" ka ")", "hero_cards IN (?1, ?2)", {"AKs", "AKo"}},
        FilterCase{"heroCards", R"("KAs")", "hero_cards = ?1", {"AKs"}},
        FilterCase{"heroCards", R"("qq")", "hero_cards = ?1", {"QQ"}},
        FilterCase{"heroCards", R"("aao")", "1 = 1", {}}, FilterCase{"heroCards", R"("AKx")", "1 = 1", {}},
        FilterCase{"heroCards", R"("10")", "1 = 1", {}}, FilterCase{"heroCards", R"("AKQ")", "1 = 1", {}},
        FilterCase{"habit", R"({"spot": "nothing"})", "0 = 1", {}},
        FilterCase{"habit", R"({"spot": "cbet", "label": "C-bet"})", "(hands.hero_habit_did >> 10) & 1 = 1", {}},
        FilterCase{"sites", R"(["ggpoker", "partypoker"])", "hands.site IN (?1, ?2)", {"ggpoker", "partypoker"}},
        FilterCase{"report",
                   R"({"cuts": [{"grouping": "month", "key": "2024-03"}, {"grouping": "sessionLength", "key": "3"}],
                       "positions": []})",
                   "CAST(substr(hands.day, 1, 7) AS TEXT) = ?1 AND hands.rowid IN (SELECT hands.rowid FROM hands "
                   "LEFT JOIN sessions ON sessions.id = hands.session_id WHERE CAST(min(3, (hands.played_at_ms - "
                   "sessions.started_ms) / 3600000) AS TEXT) = ?2)",
                   {"2024-03", "3"}}));

// Each step takes the next free numbers and binds its own values, so eur is bound twice, as ?4 for
// the stakes and as ?5 for the money. The stakes step writes format = 'cash' into the text, next
// to the ?2 that the game field binds.
TEST(HandFilter, ParametersAreNumberedInTheOrderOfTheSteps) {
    json::Value filter = list_json(default_filter);
    filter["period"] = "7d";
    filter["game"] = "cash";
    filter["stakes"] = "eur:50";
    filter["money"] = "eur";
    const Conditions conditions = hand_conditions(filter_of(json::write(filter)), list_clock, list_zone);
    EXPECT_EQ(conditions.clause(),
              "played_at_ms >= ?1 AND format = ?2 AND format = 'cash' AND big_blind = ?3 AND currency = ?4 AND "
              "(format <> 'cash' OR coalesce(shown_money(currency), 'play') = ?5)");
    // Seven days are 604800000 ms, so the lower bound is 1771995200000, counted back from the
    // clock's instant and not from a midnight.
    EXPECT_EQ(value_texts(conditions),
              (std::vector<std::string>{std::to_string(1772600000000 - 604800000), "cash", "50", "eur", "eur"}));
}

// The inner select repeats the conditions gathered so far, so the format appears twice but reuses
// ?1 and is bound once. The site stays outside: the 25 worst losing hands are taken over all sites
// and then cut down to winamax, so fewer than 25 may remain. Moving the site inside would give a
// different list, the 25 worst of that site. The text is compared to the letter, line break and
// indentation included.
TEST(HandFilter, WorstHabitHandsAreChosenBeforeTheSiteClause) {
    json::Value filter = list_json(default_filter);
    filter["game"] = "cash";
    filter["habit"] = list_json(R"({"spot": "open", "worst": 25})");
    filter["site"] = "winamax";
    const Conditions conditions = hand_conditions(filter_of(json::write(filter)), list_clock, list_zone);
    EXPECT_EQ(conditions.clause(),
              "format = ?1 AND hands.rowid IN (SELECT hands.rowid FROM hands WHERE format = ?1 AND "
              "(hands.hero_habit_did >> 0) & 1 = 1 AND hands.hero_net < 0\n                     ORDER BY "
              "hands.hero_net_bb ASC, hands.played_at_ms DESC, hands.id DESC LIMIT 25) AND hands.site IN (?2)");
}

TEST(HandFilter, ReadsTheArrayFormAndNamesWhatIsMissing) {
    // Two elements are too few, and the message counts the full 18, not the least number that
    // would do.
    auto short_array = app::Codec<HandFilter>::read(list_json(R"(["all", "all"])"));
    ASSERT_FALSE(short_array);
    EXPECT_EQ(short_array.error().text(), "invalid length 2, expected struct HandFilter with 18 elements");
    // Twelve elements are enough, so the tail after tournamentId may be left off. The position
    // decides the field, and 7 stands in the twelfth place.
    auto array = app::Codec<HandFilter>::read(
        list_json(R"(["all", "cash", "all", "any", "any", "any", "any", "any", "", "all", null, 7])"));
    ASSERT_TRUE(array) << array.error().text();
    EXPECT_EQ(array->tournament_id, 7);
    json::Value missing = list_json(default_filter);
    missing.erase("stakes");
    auto refused = app::Codec<HandFilter>::read(missing);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().text(), "missing field `stakes`");
}

// Four hands worked out by hand: two cash hands in dollars on one day, a
// euro hand the next day, a tournament hand.
class HandsList : public query_test::QueryDatabase {
protected:
    // The expectations below rest on these numbers. Ids rise with played_at_ms, so newest first is
    // 13, 12, 11, 10. Net is 150, -40 and 1000 for hands 10 to 12, or 75, -4 and 500 in big
    // blinds. Bob is dealt into 10, 12 and 13, anna into 10, 11 and 12.
    void SetUp() override {
        add_hand({.id = 10, .played_at_ms = 1000, .currency = "usd", .position = "btn", .net = 150, .net_bb = 75,
                  .session_id = 1, .dealt = {"anna", "bob"}});
        add_hand({.id = 11, .played_at_ms = 2000, .currency = "usd", .small_blind = 5, .big_blind = 10,
                  .position = "bb", .net = -40, .net_bb = -4, .session_id = 1, .dealt = {"anna"}});
        add_hand({.id = 12, .played_at_ms = 3000, .day = "2026-03-05", .currency = "eur", .position = "co",
                  .net = 1000, .net_bb = 500, .session_id = 2, .source = "imported", .dealt = {"anna", "bob"}});
        add_hand({.id = 13, .played_at_ms = 4000, .format = "tournament", .currency = std::nullopt,
                  .small_blind = 50, .big_blind = 100, .position = std::nullopt, .tournament_id = 77,
                  .session_id = 3, .dealt = {"bob"}});
        exec("INSERT INTO tournament_summaries (site, tournament_id, hero, name, game, buy_in) VALUES "
             "('pokerstars', 77, 'anna', 'Sunday', 'Hold''em', '$1'), ('winamax', 77, 'anna', 'Other', 'Hold''em', "
             "'1€')");
    }

    // Runs a filter with the shared clock and zone. `within` restricts the page to one session,
    // and without it the whole table is the scope. A failed query is reported and gives an empty
    // page.
    HandsPage page(std::string_view filter, HandOrder order, std::uint32_t page, std::uint32_t size,
                   std::optional<std::int64_t> within = std::nullopt,
                   const std::optional<rates::Conversion>& conversion = std::nullopt) {
        auto answer = hands_page(connection, filter_of(filter), order, page, size, within, list_clock, list_zone, conversion);
        EXPECT_TRUE(answer.has_value()) << (answer ? "" : answer.error().text());
        return answer ? std::move(*answer) : HandsPage{};
    }

    static std::vector<std::uint64_t> ids(const HandsPage& page) {
        std::vector<std::uint64_t> out;
        for (const auto& hand : page.hands)
            out.push_back(hand.id);
        return out;
    }
};

TEST_F(HandsList, PagesTheNewestFirstWithTheScopesFacts) {
    const HandsPage first = page(default_filter, HandOrder::newest, 0, 3);
    // Both counts cover the whole list and not the page: a size of 3 still reports 4.
    EXPECT_EQ(first.total, 4u);
    EXPECT_EQ(first.all, 4u);
    EXPECT_EQ(ids(first), (std::vector<std::uint64_t>{13, 12, 11}));
    // Pages count from 0, so page 1 of size 3 skips three hands and leaves the oldest. A size of 0
    // or a page past the end gives no hands and no error.
    EXPECT_EQ(ids(page(default_filter, HandOrder::newest, 1, 3)), (std::vector<std::uint64_t>{10}));
    EXPECT_TRUE(page(default_filter, HandOrder::newest, 0, 0).hands.empty());
    EXPECT_TRUE(page(default_filter, HandOrder::newest, 9, 3).hands.empty());
    EXPECT_TRUE(first.any_imported && first.any_cash && first.any_tournament);
    EXPECT_FALSE(first.shown_currency);
    // Known currencies first, biggest big blind first.
    ASSERT_EQ(first.stakes.size(), 3u);
    EXPECT_EQ(first.stakes[0], (StakesSeen{hands::Currency::usd, 5, 10}));
    EXPECT_EQ(first.stakes[1].big_blind, 2);
    EXPECT_EQ(first.hands[1].source, hands::library::HandSource::imported);
}

TEST_F(HandsList, CountsAFilterSessionAndPlayer) {
    const HandsPage won = page(with("result", R"("won")"), HandOrder::biggest_wins, 0, 10);
    EXPECT_EQ(won.total, 2u);
    EXPECT_EQ(ids(won), (std::vector<std::uint64_t>{12, 10}));
    // A session narrows the scope itself, so `all` drops to 2 along with `total`, and the facts
    // follow: the imported hand 12 belongs to session 2.
    const HandsPage session = page(default_filter, HandOrder::oldest, 0, 10, 1);
    EXPECT_EQ(session.all, 2u);
    EXPECT_EQ(session.total, 2u);
    EXPECT_EQ(ids(session), (std::vector<std::uint64_t>{10, 11}));
    EXPECT_FALSE(session.any_imported);
    const HandsPage bob = page(with("player", R"("bob")"), HandOrder::newest, 0, 10);
    EXPECT_EQ(bob.total, 3u);
    EXPECT_EQ(ids(bob), (std::vector<std::uint64_t>{13, 12, 10}));
    // `with` starts from the default filter each time, so only the game applies here and hands 10,
    // 11 and 12 remain.
    const HandsPage bob_cash = page(with("game", R"("cash")") , HandOrder::newest, 0, 10);
    EXPECT_EQ(bob_cash.total, 3u);
    // A session without hands is an empty page, not an error. The sum is 0 only when both unsigned
    // counts are.
    const HandsPage none = page(default_filter, HandOrder::newest, 0, 10, 99);
    EXPECT_EQ(none.all + none.total, 0u);
    EXPECT_TRUE(none.stakes.empty());
    EXPECT_FALSE(none.any_cash || none.any_tournament || none.any_imported);
}

TEST_F(HandsList, NamesTheTournamentOfItsSite) {
    // Two sites' summaries share the number: without a site none is named.
    EXPECT_FALSE(page(with("tournamentId", "77"), HandOrder::newest, 0, 10).tournament_title);
    // `with` returns text, so it is parsed again to set a second field.
    json::Value filter = list_json(with("tournamentId", "77"));
    filter["site"] = "pokerstars";
    const HandsPage named = page(json::write(filter), HandOrder::newest, 0, 10);
    ASSERT_TRUE(named.tournament_title);
    EXPECT_EQ(named.tournament_title->name, "Sunday");
    EXPECT_EQ(named.total, 1u);
}

TEST_F(HandsList, ShowsMoneyInTheChosenCurrency) {
    auto table = std::make_shared<rates::Rates>();
    // The rate of 1.1 is for the day of hand 12, whose net of 1000 in euros becomes 1100 in
    // dollars while netAsPlayed keeps the 1000. Hand 11 was played in dollars, so it is unchanged
    // and has no as-played amount.
    table->days["2026-03-05"] = {1.1, 0.8, 1.5};
    const rates::Conversion to_dollars{table, list_zone, hands::Currency::usd};
    const HandsPage shown = page(default_filter, HandOrder::newest, 0, 10, std::nullopt, to_dollars);
    EXPECT_EQ(shown.shown_currency, hands::Currency::usd);
    ASSERT_EQ(shown.hands.size(), 4u);
    EXPECT_EQ(shown.hands[1].hero->net, 1100);
    EXPECT_EQ(shown.hands[1].hero->netAsPlayed, 1000);
    EXPECT_EQ(shown.hands[2].hero->net, -40);
    EXPECT_FALSE(shown.hands[2].hero->netAsPlayed);
    // With every real currency shown in dollars, the money filter keeps all cash.
    EXPECT_EQ(page(with("money", R"("usd")"), HandOrder::newest, 0, 10, std::nullopt, to_dollars).total, 4u);
    // Without a conversion the euro hand drops out. Hands 10 and 11 remain, and so does tournament
    // hand 13, because the money clause lets through whatever is not cash.
    EXPECT_EQ(page(with("money", R"("usd")"), HandOrder::newest, 0, 10).total, 3u);
}

TEST_F(HandsList, IdsFollowThePagesOrder) {
    // Net from the lowest up is -40, 150, 1000, cut at three ids. The last check ties hand_ids to
    // hands_page, so changing the order in one of them alone fails here.
    auto ids_of = hand_ids(connection, filter_of(default_filter), HandOrder::biggest_losses, 3, std::nullopt,
                           list_clock, list_zone, std::nullopt);
    ASSERT_TRUE(ids_of) << ids_of.error().text();
    EXPECT_EQ(*ids_of, (std::vector<std::uint64_t>{11, 10, 12}));
    EXPECT_EQ(ids(page(default_filter, HandOrder::biggest_losses, 0, 3)), *ids_of);
}

TEST_F(HandsList, WorstHabitHandsUseTheSubSelect) {
    // The open spot is bit 0, as in (hero_habit_did >> 0) & 1, so the value 1 marks every hand.
    // Hand 11 has the only negative net and is therefore the only candidate.
    exec("UPDATE hands SET hero_habit_did = 1");
    json::Value filter = list_json(default_filter);
    filter["habit"] = list_json(R"({"spot": "open", "worst": 1})");
    const HandsPage worst = page(json::write(filter), HandOrder::biggest_losses, 0, 10);
    EXPECT_EQ(ids(worst), (std::vector<std::uint64_t>{11}));
    // A worst of 0 is taken as a limit of none, so it gives an empty list and does not lift the
    // limit.
    filter["habit"] = list_json(R"({"spot": "open", "worst": 0})");
    EXPECT_TRUE(page(json::write(filter), HandOrder::biggest_losses, 0, 10).hands.empty());
}

// The stakes of every hand are found by seeking through the stakes index; the
// list must be the one the plain DISTINCT statement gives, ties included.
class EveryStakes : public query_test::QueryDatabase {
protected:
    // The reference list: 1 = 1 keeps every hand and leaves the choice and order of stakes to
    // stakes_seen.
    std::vector<StakesSeen> plain() {
        auto seen = stakes_seen(connection, "1 = 1");
        EXPECT_TRUE(seen) << seen.error().text();
        return seen ? *seen : std::vector<StakesSeen>{};
    }
    std::vector<StakesSeen> sought() {
        auto seen = stakes_seen_everywhere(connection);
        EXPECT_TRUE(seen) << seen.error().text();
        return seen ? *seen : std::vector<StakesSeen>{};
    }
};

TEST_F(EveryStakes, EmptyDatabaseHasNone) {
    EXPECT_TRUE(sought().empty());
    // A tournament hand has blinds but no cash stakes, so a table with only such a hand gives the
    // same empty list.
    add_hand({.id = 1, .format = "tournament", .currency = std::nullopt, .small_blind = 10, .big_blind = 20});
    EXPECT_TRUE(sought().empty());
}

TEST_F(EveryStakes, AreTheDistinctCashStakesInThePlainOrder) {
    struct Stake {
        std::optional<std::string> currency;
        std::int64_t small_blind;
        std::int64_t big_blind;
        std::string format = "cash";
    };
    // Repeated stakes, equal blinds across currencies (stored ones the list
    // does not know among them), play money, a small blind that differs
    // under one big blind, and tournament blinds that must not show.
    const std::vector<Stake> stakes = {
        {"usd", 1, 2},  {"usd", 1, 2},  {"eur", 1, 2},   {"gbp", 1, 2},     {"xyz", 1, 2},  {std::nullopt, 1, 2},
        {"usd", 5, 10}, {"usd", 2, 5},  {"usd", 3, 5},   {"eur", 50, 100},  {"cad", 25, 50}, {std::nullopt, 100, 200},
        {std::nullopt, 100, 200}, {"", 1, 2}, {"usd", 500, 1000, "tournament"}, {std::nullopt, 7, 14, "tournament"},
    };
    std::int64_t id = 1;
    for (const Stake& stake : stakes)
        add_hand({.id = id++, .format = stake.format, .currency = stake.currency, .small_blind = stake.small_blind,
                  .big_blind = stake.big_blind});
    const std::vector<StakesSeen> seen = sought();
    EXPECT_EQ(seen, plain());
    using hands::Currency;
    // Sixteen hands give twelve stakes: two tournament hands and two repeats fall away. Rows with
    // a currency text come first, then those without. Within each group the bigger big blind
    // leads, then the bigger small blind, then the currency text, which puts the empty text before
    // eur and "xyz" after usd at 1/2. Stakes are distinct by their stored text, so the three 1/2
    // rows without a known currency stay apart although they read alike here.
    EXPECT_EQ(seen, (std::vector<StakesSeen>{
                        {Currency::eur, 50, 100},
                        {Currency::cad, 25, 50},
                        {Currency::usd, 5, 10},
                        {Currency::usd, 3, 5},
                        {Currency::usd, 2, 5},
                        {std::nullopt, 1, 2},  // the empty currency text
                        {Currency::eur, 1, 2},
                        {Currency::gbp, 1, 2},
                        {Currency::usd, 1, 2},
                        {std::nullopt, 1, 2},  // "xyz"
                        {std::nullopt, 100, 200},
                        {std::nullopt, 1, 2},
                    }));
}

TEST_F(EveryStakes, PageWithoutASessionListsTheSameStakes) {
    add_hand({.id = 1, .currency = "eur", .small_blind = 2, .big_blind = 5, .session_id = 1});
    add_hand({.id = 2, .currency = "usd", .small_blind = 1, .big_blind = 2, .session_id = 2});
    auto every = hands_page(connection, filter_of(default_filter), HandOrder::newest, 0, 10, std::nullopt, list_clock,
                            list_zone, std::nullopt);
    ASSERT_TRUE(every) << every.error().text();
    EXPECT_EQ(every->stakes, plain());
    EXPECT_EQ(every->all, 2u);
    // With a session the stakes must come from its hands alone, so a search over the whole table
    // cannot serve here: it would add the 2/5 euro stakes of session 1.
    auto one = hands_page(connection, filter_of(default_filter), HandOrder::newest, 0, 10, 2, list_clock, list_zone,
                          std::nullopt);
    ASSERT_TRUE(one) << one.error().text();
    EXPECT_EQ(one->stakes, (std::vector<StakesSeen>{{hands::Currency::usd, 1, 2}}));
    EXPECT_EQ(one->all, 1u);
}

// The position filter with the newest-first order walks the position index in
// order: no sort of every hand played from that position.
class PositionIndex : public query_test::QueryDatabase {};

TEST_F(PositionIndex, PositionAndPeriodAreReadInOrder) {
    // The statement is written out here and not taken from hands_page, so the two have to be kept
    // in step by hand. Its parameters can stay unbound, because EXPLAIN QUERY PLAN does not run
    // the query.
    auto plan = connection.prepare(
        "EXPLAIN QUERY PLAN SELECT summary, source, import_id, day FROM hands WHERE played_at_ms >= ?1 AND "
        "hero_position = ?2 ORDER BY played_at_ms DESC, id DESC LIMIT ?3 OFFSET ?4");
    ASSERT_TRUE(plan) << plan.error().text();
    std::string steps;
    // Column 3 of a plan row is the text of the step. SQLite names the index it uses there, and a
    // TEMP B-TREE when it has to sort.
    while (*plan->step())
        steps += *plan->get<std::string>(3) + "\n";
    EXPECT_NE(steps.find("hands_position_time"), std::string::npos) << steps;
    EXPECT_EQ(steps.find("TEMP B-TREE"), std::string::npos) << steps;
}

}  // namespace

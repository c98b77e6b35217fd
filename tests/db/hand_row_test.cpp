// Derived hand rows and the 35 derived columns of the hands table, from
// hand-written PokerStars hands, stored into a migrated database.
#include <set>

#include <gtest/gtest.h>

#include "db/fresh_database.hpp"
#include "db/columns/column_values.hpp"
#include "db/database.hpp"
#include "db/habits/habit_bits.hpp"
#include "db_test_support.hpp"
#include "hands/library/library_hands.hpp"
#include "hands/library/summarize.hpp"

namespace {

using namespace db::columns;
using db::sqlite::Value;
using hands::Card;
using hands::Hand;

// Day, hour and weekday depend on the zone, so the tests fix one instead of using the machine's.
const db::time::Zone paris = db::time::Zone::named("Europe/Paris");

// Reports a failed derivation with its error and returns an empty list, which the size checks of
// the first two tests then stop on.
std::vector<Value> values_of(const HandRow& row) {
    auto values = derived_values(row);
    EXPECT_TRUE(values) << values.error();
    return values ? *values : std::vector<Value>{};
}

// Builds a habit mask by setting one bit per name, so names at bits 0 and 2 would give 5. The
// order of names does not matter, but each must be known to bit_of, because its result is
// dereferenced unchecked.
std::int64_t row_bits(std::initializer_list<std::string_view> names) {
    std::int64_t set = 0;
    for (std::string_view name : names)
        set |= std::int64_t{1} << *db::habits::bit_of(name);
    return set;
}

// Every text must be a valid card, since the parse result is dereferenced unchecked.
std::vector<Card> cards(std::initializer_list<std::string_view> texts) {
    std::vector<Card> list;
    for (std::string_view text : texts)
        list.push_back(*Card::parse(text));
    return list;
}

TEST(DerivedColumns, OfAHandWithItsHero) {
    const Hand hand = library_test::library_hand("steal_check_raise");
    const HandRow row = HandRow::of(hand, paris);
    // One value per derived column, in the order of derived_columns, because the loop below
    // compares by position. A new column needs its value at the same place here, or later values
    // are compared with the wrong column. The win appears twice, as 75 and as 7.5 big blinds,
    // which fits a big blind of 10. The two masks differ in meaning: the first holds the habits
    // the hero could have shown, the second those he did, so the second is a subset of the first.
    const std::vector<Value> expected = {
        std::int64_t{1704161105000},  // 21:05:05 ET is 03:05:05 in Paris the next day
        std::string("2024-01-02"),
        std::int64_t{3},
        std::int64_t{1},  // a Tuesday
        std::string("cash"),
        std::string("usd"),
        std::int64_t{6},
        std::int64_t{6},
        std::string(R"(["anna","bob","carol","dave","hero","fay"])"),
        std::string("bb"),
        std::int64_t{75},
        7.5,
        std::int64_t{1},
        std::int64_t{0},
        std::string("98s"),
        nullptr,
        std::int64_t{0},
        hands::library::summarize(hand).serialize(),
        std::int64_t{1},
        std::string("call"),
        std::int64_t{1},
        std::int64_t{0},
        std::string("stealCall"),
        200.0,
        nullptr,
        std::int64_t{0},
        nullptr,
        nullptr,
        std::int64_t{1},
        std::int64_t{0},
        row_bits({"threeBet", "bbDefend", "bbFold", "flopFold", "flopCall", "flopRaise", "showdown", "wonNoShowdown",
              "allIn"}),
        row_bits({"bbDefend", "flopRaise", "wonNoShowdown"}),
        std::int64_t{1},
        std::int64_t{1},
        std::int64_t{0},
    };
    const std::vector<Value> values = values_of(row);
    // Stops here on a wrong count, since the loop indexes both the expected values and the column
    // names.
    ASSERT_EQ(values.size(), derived_columns.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(values[i], expected[i]) << derived_columns[i];
}

TEST(DerivedColumns, OfAHandOnlyWatched) {
    Hand hand = library_test::library_hand("walk");
    // Without a hero the same hand counts as only watched, which must still give a value for every
    // column.
    hand.hero.reset();
    const std::vector<Value> values = values_of(HandRow::of(hand, paris));
    ASSERT_EQ(values.size(), derived_columns.size());
    // Facts that do not exist without a hero are null, while the amounts and flags in the second
    // set are 0. Names must match derived_columns exactly, because the loop goes over the columns
    // and a name not found there is compared with nothing.
    const std::set<std::string_view> null_columns = {
        "hero_position", "hero_cards",      "tournament_id",   "hero_preflop_raises", "hero_first_move",
        "hero_spot",     "hero_stack_bb",   "hero_cbet",       "hero_flop_ip",        "hero_river_cbet",
        "hero_fold_to_xr", "hero_three_bet"};
    const std::set<std::string_view> zero_columns = {
        "hero_net",  "saw_flop",        "showdown",        "hero_all_in",    "hero_vpip",      "hero_pfr",
        "hero_aggressive", "hero_passive", "hero_habit_could", "hero_habit_did", "hero_collected", "hero_pfr_chance"};
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (null_columns.contains(derived_columns[i])) {
            EXPECT_EQ(values[i], Value(nullptr)) << derived_columns[i];
        }
        if (zero_columns.contains(derived_columns[i])) {
            EXPECT_EQ(values[i], Value(std::int64_t{0})) << derived_columns[i];
        }
    }
    // Checked apart from the zero set because this column holds a real 0.0, not an integer.
    EXPECT_EQ(values[11], Value(0.0));  // hero_net_bb
    // This value comes from the table and not from the hero, so it stays 6.
    EXPECT_EQ(values[7], Value(std::int64_t{6}));
}

TEST(DerivedColumns, OfATournamentHand) {
    const HandRow row = HandRow::of(library_test::fixture_hand("pokerstars/tournament_final.txt"), paris);
    EXPECT_TRUE(row.is_tournament);
    ASSERT_TRUE(row.hero);
    EXPECT_EQ(row.hero->bounties, 500u);
    const std::vector<Value> values = values_of(row);
    EXPECT_EQ(values[4], Value(std::string("tournament")));
    // A tournament hand has no currency, so the column is null.
    EXPECT_EQ(values[5], Value(nullptr));
    // A pair carries neither "s" nor "o".
    EXPECT_EQ(values[14], Value(std::string("99")));
    // This id is above 2147483647, so it also shows that the value is not cut to a signed 32-bit
    // integer.
    EXPECT_EQ(values[15], Value(std::uint64_t{3100000001}));
    EXPECT_EQ(values[16], Value(std::int64_t{1}));  // all-in and shown against carol
    EXPECT_EQ(values[19], Value(std::string("raise")));
    EXPECT_EQ(values[33], Value(std::int64_t{1}));

    // Play money is a cash game without a currency, so a null currency alone does not mark a
    // tournament.
    HandRow play_money = HandRow::of(library_test::fixture_hand("pokerstars/play_money.txt"), paris);
    const std::vector<Value> cash = values_of(play_money);
    EXPECT_EQ(cash[4], Value(std::string("cash")));
    EXPECT_EQ(cash[5], Value(nullptr));
}

TEST(DerivedColumns, FromAStoredSummaryAlone) {
    const Hand hand = library_test::library_hand("open_four_bet");
    const HandRow full = HandRow::of(hand, paris);
    // Goes through the serialized text, so a field lost on the way would make the comparison of
    // the rows below fail.
    const auto stored = hands::library::HandSummary::deserialize(full.summary.serialize());
    ASSERT_TRUE(stored);
    HandRow alone = HandRow::from_summary(*stored, {}, paris);
    EXPECT_EQ(alone.lines, db::lines::HeroLines{});
    EXPECT_TRUE(alone.dealt_in.empty());
    // The lines and the dealt-in names are not in the summary. Once they are copied over, full
    // equality shows that everything else was rebuilt from it.
    alone.lines = full.lines;
    alone.dealt_in = full.dealt_in;
    EXPECT_EQ(alone, full);
    EXPECT_EQ(values_of(alone)[8], Value(std::string(R"(["anna","bob","carol","dave","erin","hero"])")));
    // Without names the column holds an empty JSON array, not null.
    EXPECT_EQ(values_of(HandRow::from_summary(*stored, {}, paris))[8], Value(std::string("[]")));

    hands::library::HandSummary odd = *stored;
    // A time that cannot be read falls back to 0 milliseconds. In Paris that is 01:00 on
    // 1970-01-01, a Thursday, hence hour 1 and weekday 3 counted from Monday as 0.
    odd.playedAt = {"yesterday", "ET"};
    // With the net also 0, a plain floating-point division would give NaN, which is not equal to
    // the 0.0 expected below.
    odd.bigBlind = 0;
    odd.hero->net = 0;
    odd.hero->preflop = hands::library::PreflopSpot{2, 0, {}};  // a spot without moves is no spot
    const HandRow row = HandRow::from_summary(odd, {}, paris);
    EXPECT_EQ(row.played_at_ms, 0);
    EXPECT_EQ(row.day, "1970-01-01");
    EXPECT_EQ(row.hour, 1);
    EXPECT_EQ(row.weekday, 3);
    EXPECT_EQ(row.hero->net_bb, 0.0);
    EXPECT_FALSE(row.hero->collected);
    const std::vector<Value> values = values_of(row);
    // The spot without moves leaves both the raise count and the first move null, while the flag
    // after them becomes 0.
    EXPECT_EQ(values[18], Value(nullptr));
    EXPECT_EQ(values[19], Value(nullptr));
    EXPECT_EQ(values[20], Value(std::int64_t{0}));
    EXPECT_EQ(values[32], Value(std::int64_t{0}));
}

TEST(DerivedColumns, NamesThatAreNotTextAreNotStored) {
    HandRow row = HandRow::of(library_test::library_hand("walk"), paris);
    // The byte 0xff never occurs in UTF-8, so one bad name is enough to refuse the whole row.
    row.dealt_in.push_back("b\xff");
    EXPECT_FALSE(derived_values(row));
    // Removing the bad name first leaves the table name as the only cause of the second failure.
    // Its 0xc3 starts a two-byte character that never gets its second byte.
    row.dealt_in.pop_back();
    row.summary.table = "T\xc3";
    EXPECT_FALSE(derived_values(row));
}

TEST(StartingHand, HigherRankFirstThenSuitedOrOffsuit) {
    // The lower card is given first here, so the result shows that rank decides the order and not
    // the deal.
    EXPECT_EQ(starting_hand(cards({"Kh", "Ah"})), "AKs");
    EXPECT_EQ(starting_hand(cards({"Kd", "Ah"})), "AKo");
    EXPECT_EQ(starting_hand(cards({"7c", "7d"})), "77");
    EXPECT_EQ(starting_hand(cards({"2c", "Tc"})), "T2s");
    // Anything but exactly two cards has no starting hand.
    EXPECT_EQ(starting_hand(cards({"Ah", "Kh", "Qh"})), std::nullopt);
    EXPECT_EQ(starting_hand(cards({"Ah"})), std::nullopt);
    // Built directly instead of through cards(), which needs texts that parse; an unknown rank
    // gives no result even though the suits match.
    EXPECT_EQ(starting_hand({Card{U'X', U'h'}, Card{U'A', U'h'}}), std::nullopt);
}

TEST(PositionGroups, AndCurrencyKeys) {
    EXPECT_EQ(position_group_from_key("utg1"), PositionGroup::early);
    EXPECT_EQ(position_group_from_key("hj"), PositionGroup::middle);
    EXPECT_EQ(position_group_from_key("co"), PositionGroup::cutoff);
    EXPECT_EQ(position_group_from_key("sb"), PositionGroup::smallBlind);
    // Keys are matched in lower case only, as "EUR" shows for currencies below.
    EXPECT_EQ(position_group_from_key("BTN"), std::nullopt);
    EXPECT_EQ(position_group_from_key(""), std::nullopt);
    EXPECT_EQ(hands::currency_from_key("cad"), hands::Currency::cad);
    EXPECT_EQ(hands::currency_from_key("EUR"), std::nullopt);
}

// The values fit the hands table of a new database, column by column.
TEST(DerivedColumns, FitTheHandsTable) {
    // Declared before the connection, so the connection is closed before the folder is removed.
    db_test::TempFolder folder;
    auto connection = db_test::open_fresh(folder / "tarsk-hud.sqlite");
    ASSERT_TRUE(connection);
    std::string sql =
        "INSERT INTO hands (site, id, played_at, table_name, small_blind, big_blind, hero, raw_text, source";
    std::string placeholders;
    for (std::size_t i = 0; i < derived_columns.size(); ++i) {
        sql += ", " + std::string(derived_columns[i]);
        // The fixed columns take ?1 to ?9, so derived column 0 is ?10 and the last of the 35, at
        // index 34, is ?44.
        placeholders += ", ?" + std::to_string(i + 10);
    }
    sql += ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9" + placeholders + ")";

    for (const char* name : {"steal_check_raise", "walk", "limp_raise_all_in"}) {
        const Hand hand = library_test::library_hand(name);
        const HandRow row = HandRow::of(hand, paris);
        auto statement = connection->prepare(sql);
        ASSERT_TRUE(statement) << statement.error().message;
        // The first nine parameters are bound in the order of the column list above; the hands
        // used here must have a hero, whose name is one of them.
        ASSERT_TRUE(statement->bind("pokerstars", hand.id, hand.playedAt.local, hand.table, hand.smallBlind,
                                    hand.bigBlind, hand.hero->player, "text", "folder"));
        // Starts at parameter 10 and follows derived_columns, the same order in which the SQL
        // names them.
        const auto bound = statement->bind_list(10, values_of(row));
        ASSERT_TRUE(bound) << bound.error().message;
        const auto run = statement->run();
        ASSERT_TRUE(run) << run.error().message;
    }
    // The four storage classes are joined without separators: real, null, text and integer. A null
    // that was stored as 0 or as empty text would change the result.
    auto types = connection->query_value<std::string>(
        "SELECT typeof(hero_net_bb) || typeof(hero_cbet) || typeof(hero_spot) || typeof(hero_habit_could) "
        "FROM hands WHERE id = ?1",
        std::uint64_t{270000000102});
    ASSERT_TRUE(types);
    EXPECT_EQ(types->value_or(""), "realnulltextinteger");
    auto stored = connection->query_value<std::string>("SELECT summary FROM hands WHERE id = ?1",
                                                       std::uint64_t{270000000106});
    // The query must succeed and also find a row with a value before both levels are dereferenced
    // below.
    ASSERT_TRUE(stored && *stored);
    EXPECT_TRUE(hands::library::HandSummary::deserialize(**stored));
}

}  // namespace

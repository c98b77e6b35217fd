/*
 * Checks the hero's hand matrix, the list of players and the lookups of single or named players.
 * Counters, notes, labels and sightings are inserted as raw rows and read back through the query
 * functions, with list queries given as JSON for the PlayerQuery codec. A player's sums come from
 * counter rows split by format and table size, so many checks are about which rows a cut keeps.
 * The long tests work out the same answer a second way, by looking up each player alone or with
 * SQL written in the test, and require both to agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "db/hands/store.hpp"
#include "db/hero/counter_columns.hpp"
#include "db/queries/hand_matrix.hpp"
#include "db/queries/players.hpp"
#include "app/commands/query_codecs.hpp"
#include "queries/query_fixture.hpp"

namespace {

using namespace db::queries;

// Bad JSON is reported with its text and replaced by a null value, since a helper that returns
// something cannot use ASSERT.
json::Value players_json(std::string_view text) {
    auto value = json::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value ? *value : json::Value();
}

class MatrixDatabase : public query_test::QueryDatabase {
protected:
    // AA is spread over three rows that must be summed, two of them early positions. KK was dealt
    // 0 times and QQ sits in a position of no group, so neither may appear. 72o has a won value of
    // -1, which the matrix gives as 0.
    void SetUp() override {
        exec("INSERT INTO hero_holdings (site, format, position, hero_cards, dealt, net_bb, won) VALUES "
             "('pokerstars', 'cash', 'utg', 'AA', 2, 10.5, 2),"
             "('pokerstars', 'cash', 'utg1', 'AA', 1, -3, 0),"
             "('winamax', 'tournament', 'btn', 'AA', 4, 1, 1),"
             "('winamax', 'cash', 'bb', '72o', 3, -6, -1),"
             "('pokerstars', 'cash', 'bb', 'KK', 0, 0, 0),"
             "('pokerstars', 'cash', 'xx', 'QQ', 5, 5, 5)");
    }

    // The cells are sorted by hand, so these tests say nothing about the order in which
    // hand_matrix returns them. An error is reported and gives an empty list.
    std::vector<MatrixCell> matrix(GameFilter game, std::string_view position,
                                   std::vector<sites::SiteId> sites = {}) {
        auto cells = hand_matrix(connection, game, position, sites);
        EXPECT_TRUE(cells) << cells.error().text();
        std::vector<MatrixCell> out = cells ? *cells : std::vector<MatrixCell>{};
        std::ranges::sort(out, {}, &MatrixCell::hand);
        return out;
    }
};

TEST_F(MatrixDatabase, SumsTheHoldingsOfThePositionGroup) {
    // AA adds up to 2 + 1 + 4 dealt, 10.5 - 3 + 1 big blinds and 2 + 0 + 1 won.
    EXPECT_EQ(matrix(GameFilter::all, "all"),
              (std::vector<MatrixCell>{{"72o", 3, -6, 0}, {"AA", 7, 8.5, 3}}));
    // ep takes utg and utg1, and cash drops the tournament row: 3 dealt, 7.5 big blinds, 2 won.
    EXPECT_EQ(matrix(GameFilter::cash, "ep"), (std::vector<MatrixCell>{{"AA", 3, 7.5, 2}}));
    // The word for no restriction is "all" here, not "any" as in the hand filter. "any" names no
    // group and so matches nothing, without an error.
    EXPECT_TRUE(matrix(GameFilter::all, "any").empty());
    // An empty site list, the helper's default, means every site. Naming winamax leaves only its
    // own AA and 72o rows.
    EXPECT_EQ(matrix(GameFilter::all, "all", {sites::SiteId::winamax}),
              (std::vector<MatrixCell>{{"72o", 3, -6, 0}, {"AA", 4, 1, 1}}));
}

TEST(EmptyMatrix, HasNoCells) {
    // A local subclass lets a plain TEST use the fixture's database. TestBody has to be defined
    // because it is pure virtual in testing::Test. GoogleTest calls SetUp only on the tests it
    // creates itself, so an object made like this must not count on it.
    struct Empty : query_test::QueryDatabase {
        void TestBody() override {}
    } empty;
    auto cells = hand_matrix(empty.connection_for_test(), GameFilter::all, "all", {});
    ASSERT_TRUE(cells);
    EXPECT_TRUE(cells->empty());
}

// Four players: two who share letters apart from case outside ASCII.
class PlayersDatabase : public query_test::QueryDatabase {
protected:
    // Totals that the tests rely on: zoe has 50 hands with VPIP 40 of 50, Örjan 40 with 15 of 40
    // over two table sizes, björn 5 with no chance, Adam 2 with 2 of 2. Only zoe and Adam were
    // seen, only Adam and björn have notes, and label 2 is on zoe and björn, label 5 on Adam. The
    // other tests add to these rows, so a change here moves expectations throughout.
    void SetUp() override {
        add_counters("pokerstars", "cash", 6, "Örjan", 30, 10, 30);
        add_counters("pokerstars", "cash", 9, "Örjan", 10, 5, 10);
        add_counters("pokerstars", "tournament", 6, "zoe", 50, 40, 50);
        add_counters("winamax", "cash", 6, "björn", 5, 0, 0);
        add_counters("pokerstars", "cash", 6, "Adam", 2, 2, 2);
        exec("INSERT INTO players_seen (site, player, played_at, zone) VALUES "
             "('pokerstars', 'zoe', '2026-03-01 10:00:00', 'ET'), ('pokerstars', 'Adam', '2025-01-01 10:00:00', 'ET')");
        exec("INSERT INTO player_notes (site, player, note, updated_at) VALUES "
             "('pokerstars', 'Adam', 'Calls ÖVERALL too much', '2026-03-02T10:00:00Z'),"
             "('winamax', 'björn', 'tight', '2025-03-02T10:00:00Z')");
        exec("INSERT INTO player_labels (site, player, label_id, updated_at) VALUES "
             "('pokerstars', 'zoe', 2, 'x'), ('winamax', 'björn', 2, 'x'), ('pokerstars', 'Adam', 5, 'x')");
        // These rows feed hands_by_seats, which counts the hero's hands and not those of the
        // listed players: 7 + 3 at six seats and 4 at nine.
        exec("INSERT INTO hero_totals (site, format, max_seats, money, position, hands, net, net_bb, flops, showdowns, "
             "won_without_showdown, won_at_showdown) VALUES "
             "('pokerstars', 'cash', 9, 'usd', 'btn', 4, 0, 0, 0, 0, 0, 0),"
             "('pokerstars', 'cash', 6, 'usd', 'btn', 7, 0, 0, 0, 0, 0, 0),"
             "('winamax', 'tournament', 6, 'play', 'bb', 3, 0, 0, 0, 0, 0, 0)");
    }

    // Inserts one counter row; several rows for one name are what the queries add up. The chances
    // are separate from the hands, so a player can have hands without a chance, or even a count
    // without one.
    void add_counters(std::string_view site, std::string_view format, int seats, std::string_view name,
                      std::uint32_t hands, std::uint32_t vpip, std::uint32_t vpip_chances) {
        stats::PlayerCounters counters;
        counters.hands = hands;
        counters.vpip = {vpip, vpip_chances};
        // Only the name is bound, as ?1; the rest is written into the text. The counter values
        // must follow in the order of stat_columns.
        std::string sql = fmt::format("INSERT INTO counters (site, format, max_seats, player, {}) VALUES ('{}', '{}', {}, ?1",
                                      db::hero::stat_columns(), site, format, seats);
        for (std::int64_t value : db::hero::counters_values(counters, 1))
            sql += fmt::format(", {}", value);
        sql += ")";
        auto done = connection.execute(sql, name);
        // ASSERT is allowed because the function returns nothing, but it leaves only this helper:
        // the calling test goes on without the row.
        ASSERT_TRUE(done.has_value()) << done.error().text();
    }

    // Goes through the codec, so the JSON form of a query is covered too. Format and seats are
    // passed beside the query and are not part of it. The default size of 100 holds all players
    // these tests add.
    PlayersPage page(std::string_view query, std::optional<stats::GameFormat> format = std::nullopt,
                     std::optional<std::uint8_t> seats = std::nullopt, std::uint32_t page_number = 0,
                     std::uint32_t size = 100) {
        auto read = app::Codec<PlayerQuery>::read(players_json(query));
        EXPECT_TRUE(read) << read.error().text();
        auto answer = players_page(connection, *read, format, seats, page_number, size);
        EXPECT_TRUE(answer) << (answer ? "" : answer.error().text());
        return answer ? *answer : PlayersPage{};
    }

    static std::vector<std::string> names(const PlayersPage& page) {
        std::vector<std::string> out;
        for (const auto& row : page.players)
            out.push_back(row.name);
        return out;
    }
};

TEST_F(PlayersDatabase, ListsSortsAndCountsTheShelves) {
    const PlayersPage all = page(R"({"search": "", "minHands": 0, "sort": "hands", "descending": true})");
    EXPECT_EQ(names(all), (std::vector<std::string>{"zoe", "Örjan", "björn", "Adam"}));
    EXPECT_EQ(all.total, 4u);
    // players[1] is Örjan, with 30 + 10 hands and a VPIP count of 10 + 5 over both table sizes.
    EXPECT_EQ(all.players[1].counters.hands, 40u);
    EXPECT_EQ(all.players[1].counters.vpip.count, 15u);
    ASSERT_TRUE(all.players[0].last_seen);
    EXPECT_EQ(all.players[0].last_seen->zone, "ET");
    EXPECT_FALSE(all.players[1].last_seen);
    EXPECT_EQ(all.shelves.everyone, 4u);
    EXPECT_EQ(all.shelves.with_notes, 2u);
    ASSERT_EQ(all.shelves.labels.size(), 2u);
    // Label 2 comes first with zoe and björn, who play on different sites, so a shelf counts
    // across sites.
    EXPECT_EQ(all.shelves.labels[0].label, 2);
    EXPECT_EQ(all.shelves.labels[0].players, 2u);
    ASSERT_EQ(all.hands_by_seats.size(), 2u);
    EXPECT_EQ(all.hands_by_seats[0].seats, 6u);
    EXPECT_EQ(all.hands_by_seats[0].hands, 10u);

    // By VPIP, highest first: zoe 80 %, Örjan 37.5 %, Adam 100 %... and
    // björn, with no chance at all, last.
    EXPECT_EQ(names(page(R"({"search": "", "minHands": 0, "sort": "vpip", "descending": true})")),
              (std::vector<std::string>{"Adam", "zoe", "Örjan", "björn"}));
    // Ascending by last sighting gives Adam in 2025 and then zoe in 2026. The two who were never
    // seen come after them, the one with more hands first.
    EXPECT_EQ(names(page(R"({"search": "", "minHands": 0, "sort": "lastSeen", "descending": false})")),
              (std::vector<std::string>{"Adam", "zoe", "Örjan", "björn"}));
    // The array form is read as well. An unknown sort puts the most hands first, and the false for
    // descending does not turn that round.
    EXPECT_EQ(names(page(R"(["", 0, "nothing", false])")),
              (std::vector<std::string>{"zoe", "Örjan", "björn", "Adam"}));
    // The minimum applies to the hands left after the cut: at six-seat cash Örjan has 30 and björn
    // 5, while Adam's 2 fall short of 3.
    const PlayersPage cash_six = page(R"({"search": "", "minHands": 3, "sort": "name", "descending": false})",
                                      stats::GameFormat::cash, 6);
    EXPECT_EQ(names(cash_six), (std::vector<std::string>{"björn", "Örjan"}));
    // Page 5 lies past the end, and the total still counts the whole list.
    const PlayersPage past = page(R"({"search": "", "minHands": 0, "sort": "name", "descending": false})",
                                  std::nullopt, std::nullopt, 5, 100);
    EXPECT_TRUE(past.players.empty());
    EXPECT_EQ(past.total, 4u);
}

TEST_F(PlayersDatabase, SearchFoldsCaseOnBothSidesBeyondAscii) {
    // "ö" finds "Örjan" by name and Adam by his note's "ÖVERALL".
    const PlayersPage folded = page(R"({"search": " ö ", "minHands": 0, "sort": "name", "descending": false})");
    // The search is trimmed before matching, and björn is found by the ö in his own name. The
    // total follows the search, but the shelf of everyone stays at 4.
    EXPECT_EQ(names(folded), (std::vector<std::string>{"Adam", "björn", "Örjan"}));
    EXPECT_EQ(folded.total, 3u);
    EXPECT_EQ(folded.shelves.everyone, 4u);
    const PlayersPage upper = page(R"({"search": "BJÖRN", "minHands": 0, "sort": "name", "descending": false})");
    EXPECT_EQ(names(upper), std::vector<std::string>{"björn"});
    // Wildcards are plain text.
    EXPECT_TRUE(page(R"({"search": "%", "minHands": 0, "sort": "name", "descending": false})").players.empty());
}

TEST_F(PlayersDatabase, FiltersByLabelNotesAndSite) {
    const PlayersPage label = page(R"({"search": "", "minHands": 0, "sort": "name", "descending": false, "label": 2})");
    EXPECT_EQ(names(label), (std::vector<std::string>{"björn", "zoe"}));
    EXPECT_EQ(label.total, 2u);
    // Adam's note is from March 2026 and björn's from March 2025, so only Adam's falls after
    // notedSince.
    const PlayersPage recent = page(R"({"search": "", "minHands": 0, "sort": "name", "descending": false,
                                        "notes": "recent", "notedSince": "2026-01-01T00:00:00Z"})");
    EXPECT_EQ(names(recent), std::vector<std::string>{"Adam"});
    EXPECT_EQ(recent.total, 1u);
    EXPECT_EQ(recent.shelves.recently_noted, 1u);
    // Without notedSince no note is recent, so the list is empty and does not fall back to all
    // noted players.
    const PlayersPage never = page(R"({"search": "", "minHands": 0, "sort": "name", "descending": false,
                                       "notes": "recent"})");
    EXPECT_TRUE(never.players.empty());
    EXPECT_EQ(never.total, 0u);
    const PlayersPage without = page(R"({"search": "", "minHands": 0, "sort": "name", "descending": false,
                                         "notes": "without"})");
    EXPECT_EQ(without.total, 2u);
    EXPECT_EQ(names(without), (std::vector<std::string>{"zoe", "Örjan"}));
    // When both fields are given, `sites` decides and `site` is ignored.
    const PlayersPage winamax = page(R"({"search": "", "minHands": 0, "sort": "name", "descending": false,
                                         "site": "pokerstars", "sites": ["winamax"]})");
    EXPECT_EQ(names(winamax), std::vector<std::string>{"björn"});
}

// The page is chosen first and only its players have their statistics
// summed: each row must hold what the one-player view sums, a name on two
// sites must stay two players, and pages of one must follow the whole list.
TEST_F(PlayersDatabase, PagesChosenOnCountsHoldTheWholeSums) {
    // zoe now exists on two sites, with 50 and 7 hands, so grouping by name alone would merge them
    // into one row of 57.
    add_counters("winamax", "cash", 6, "zoe", 7, 3, 6);
    // "nothing" is no known sort and stands for the fallback order. The others sort by a sum, by
    // text, by a note's time or by a statistic.
    for (const char* sort : {"hands", "name", "noted", "nothing", "vpip", "af"}) {
        for (const bool descending : {false, true}) {
            for (const auto format : {std::optional<stats::GameFormat>(), std::optional(stats::GameFormat::cash)}) {
                SCOPED_TRACE(fmt::format("{} {} {}", sort, descending, format.has_value()));
                const std::string query = fmt::format(
                    R"({{"search": "", "minHands": 0, "sort": "{}", "descending": {}}})", sort, descending);
                const PlayersPage whole = page(query, format);
                // The whole list fits on one default page, so `at` below can serve both as an
                // index into it and as a page number.
                ASSERT_EQ(whole.players.size(), whole.total);
                // By VPIP the players with chances come by their ratio.
                if (std::string_view(sort) == "vpip")
                    for (std::size_t at = 1; at < whole.players.size(); ++at) {
                        const stats::Counter before = whole.players[at - 1].counters.vpip;
                        const stats::Counter after = whole.players[at].counters.vpip;
                        // A player without chances has no ratio, so pairs with one are skipped
                        // here. Where such players belong is checked by
                        // OrdersWorkedOutInMemoryMatchSql.
                        if (before.total == 0 || after.total == 0)
                            continue;
                        const double a = static_cast<double>(before.count) / before.total;
                        const double b = static_cast<double>(after.count) / after.total;
                        EXPECT_TRUE(descending ? a >= b : a <= b) << whole.players[at].name;
                    }
                for (std::uint32_t at = 0; at < whole.players.size(); ++at) {
                    const PlayerRow& row = whole.players[at];
                    // The same format is passed, so the list row and the single view sum the same
                    // counter rows. The outer result tells whether the query ran, the inner one
                    // whether the player was found.
                    auto one = player(connection, row.site, row.name, format, std::nullopt);
                    ASSERT_TRUE(one && *one) << row.name;
                    EXPECT_EQ(row.counters, (*one)->counters) << row.name;
                    EXPECT_EQ(row.last_seen.has_value(), (*one)->last_seen.has_value()) << row.name;
                    // With a size of 1, page `at` is the row at that place. This needs a fixed
                    // order among ties, or one player could appear on two pages and another on
                    // none.
                    const PlayersPage single = page(query, format, std::nullopt, at, 1);
                    ASSERT_EQ(single.players.size(), 1u);
                    EXPECT_EQ(single.players[0].name, row.name);
                }
            }
        }
    }
    const PlayersPage two_sites = page(R"({"search": "zoe", "minHands": 0, "sort": "hands", "descending": true})");
    ASSERT_EQ(two_sites.players.size(), 2u);
    EXPECT_EQ(two_sites.players[0].counters.hands, 50u);
    EXPECT_EQ(two_sites.players[1].site, sites::SiteId::winamax);
    EXPECT_EQ(two_sites.players[1].counters.hands, 7u);
}

// The list reads the notes, labels and sightings only where its order or a
// filter asks, and counts the noted and labelled shelves from their side:
// ordered by hands, by a statistic or by last sighting, it must agree on
// what every filter and cut keeps and on the shelves, and pages of one must
// walk the list.
TEST_F(PlayersDatabase, EveryOrderAgreesOnFiltersCutsAndShelves) {
    // A noted and labelled name that has no counters is listed by neither.
    exec("INSERT INTO player_notes (site, player, note, updated_at) VALUES "
         "('pokerstars', 'ghost', 'sat out', '2026-03-05T10:00:00Z')");
    exec("INSERT INTO player_labels (site, player, label_id, updated_at) VALUES ('pokerstars', 'ghost', 5, 'x')");
    // A cut chooses counter rows before they are summed, while the filters below look at the
    // player after summing.
    struct Cut {
        std::optional<stats::GameFormat> format;
        std::optional<std::uint8_t> seats;
    };
    const Cut cuts[] = {{}, {stats::GameFormat::cash, std::nullopt}, {stats::GameFormat::tournament, std::nullopt},
                        {stats::GameFormat::cash, 9}, {std::nullopt, 6}};
    // Each entry is the inside of a JSON object without its braces, so the same text can have a
    // sort added for the query or be parsed alone for the SQL.
    const char* filters[] = {
        R"("search": "", "minHands": 0)",
        R"("search": "ö", "minHands": 0)",
        R"("search": "O", "minHands": 10)",
        R"("search": "", "minHands": 0, "label": 2)",
        R"("search": "a", "minHands": 0, "label": 5)",
        R"("search": "", "minHands": 0, "notes": "with")",
        R"("search": "", "minHands": 0, "notes": "without")",
        R"("search": "", "minHands": 0, "notes": "recent", "notedSince": "2026-01-01T00:00:00Z")",
        R"("search": "", "minHands": 0, "notes": "recent")",
        R"("search": "", "minHands": 0, "site": "winamax")",
        R"("search": "", "minHands": 3, "notedSince": "2026-01-01T00:00:00Z")",
        R"("search": "", "minHands": 0, "sites": ["pokerstars"], "notedSince": "2026-01-01T00:00:00Z")",
        R"("search": "nobody", "minHands": 0)",
    };
    for (const Cut& cut : cuts)
    for (const char* filter : filters) {
        SCOPED_TRACE(fmt::format("{} {} {}", filter, cut.format.has_value(), cut.seats.value_or(0)));
        // In a format string {{ stands for one literal brace, so {{{} opens the object and then
        // puts the filter in.
        const PlayersPage by_hands =
            page(fmt::format(R"({{{}, "sort": "hands", "descending": true}})", filter), cut.format, cut.seats);
        const PlayersPage by_vpip =
            page(fmt::format(R"({{{}, "sort": "vpip", "descending": true}})", filter), cut.format, cut.seats);
        const PlayersPage by_sighting =
            page(fmt::format(R"({{{}, "sort": "lastSeen", "descending": true}})", filter), cut.format, cut.seats);
        // The VPIP order is the link: it is compared with the sighting order here and with the
        // hands order below, so all three are tied together.
        EXPECT_EQ(by_vpip.total, by_sighting.total);
        EXPECT_EQ(by_vpip.shelves.everyone, by_sighting.shelves.everyone);
        EXPECT_EQ(by_vpip.shelves.with_notes, by_sighting.shelves.with_notes);
        EXPECT_EQ(by_vpip.shelves.recently_noted, by_sighting.shelves.recently_noted);
        EXPECT_EQ(by_vpip.shelves.labels.size(), by_sighting.shelves.labels.size());
        // The same counts in SQL over the summed counters, notes and labels.
        const json::Value asked = players_json(fmt::format("{{{}}}", filter));
        const auto text_of = [&](const char* key) {
            return asked.contains(key) ? asked[key].get<std::string>() : std::string();
        };
        // These conditions bound the shelves as well as the list. The ones collected in `kept`
        // further down narrow only the list, which is why the shelves are counted without them.
        std::vector<std::string> where = {fmt::format("summed.hands >= {}", asked["minHands"].get<int>())};
        // The site is written out because the one filter with `sites` names pokerstars. Another
        // value there needs this clause changed as well.
        if (asked.contains("sites"))
            where.push_back("summed.site IN ('pokerstars')");
        else if (asked.contains("site"))
            where.push_back(fmt::format("summed.site = '{}'", text_of("site")));
        // A comparison with NULL is NULL, so nothing counts as recent when the filter has no
        // notedSince.
        const std::string since = asked.contains("notedSince") ? "'" + text_of("notedSince") + "'" : "NULL";
        std::string cut_clause = cut.format == stats::GameFormat::tournament ? "format = 'tournament'"
                                 : cut.format                               ? "format = 'cash'"
                                                                            : "1 = 1";
        if (cut.seats)
            cut_clause += fmt::format(" AND max_seats = {}", *cut.seats);
        // `what` over the listed players, with notes as n and labels as l.
        const auto sql_count = [&](const std::string& what, const std::string& more = "1 = 1") {
            // The cut works inside the sum, so the minimum in `where` tests the hands left after
            // it. The join on labels keeps one row per player only while a player has at most one
            // label, as in the rows here; a second would count the player twice.
            const std::string sql = fmt::format(
                "WITH summed AS (SELECT site, player, sum(hands) AS hands FROM counters WHERE {} GROUP BY site, "
                "player) SELECT {} FROM summed LEFT JOIN player_notes AS n ON n.site = summed.site AND n.player = "
                "summed.player LEFT JOIN player_labels AS l ON l.site = summed.site AND l.player = summed.player "
                "WHERE {} AND {}",
                cut_clause, what, fmt::join(where, " AND "), more);
            // Both levels have to hold: the query ran, and it gave a value.
            auto value = connection.query_value<std::int64_t>(sql);
            EXPECT_TRUE(value && *value) << sql;
            return value && *value ? static_cast<std::uint64_t>(**value) : 0u;
        };
        EXPECT_EQ(by_hands.shelves.everyone, sql_count("count(*)"));
        // count(n.site) skips the NULL of a player without a note, so it counts the noted ones.
        // The join starts from the summed counters, so ghost never enters it.
        EXPECT_EQ(by_hands.shelves.with_notes, sql_count("count(n.site)"));
        EXPECT_EQ(by_hands.shelves.recently_noted,
                  sql_count(fmt::format("count(CASE WHEN n.updated_at >= {} THEN 1 END)", since)));
        std::vector<std::string> kept;
        if (asked.contains("label"))
            kept.push_back(fmt::format("l.label_id = {}", asked["label"].get<int>()));
        const std::string notes = text_of("notes");
        if (notes == "with")
            kept.push_back("n.site IS NOT NULL");
        else if (notes == "without")
            kept.push_back("n.site IS NULL");
        else if (notes == "recent")
            kept.push_back(fmt::format("n.updated_at >= {}", since));
        // Both sides are folded, the search here in C++ and the name and note by the SQL function
        // of the same name. Without a note the second half is NULL, which leaves the decision to
        // the name.
        if (const std::string search = fold_case(text_of("search")); !search.empty())
            kept.push_back(fmt::format("(instr(fold_case(summed.player), '{0}') > 0 OR instr(fold_case(n.note), '{0}') > 0)",
                                       search));
        EXPECT_EQ(by_hands.total, sql_count("count(*)", kept.empty() ? "1 = 1" : fmt::format("{}", fmt::join(kept, " AND "))));
        ASSERT_EQ(by_hands.shelves.labels.size(),
                  sql_count("count(DISTINCT l.label_id)"));
        // Only shelves that were returned are visited, so the equal number asserted just before is
        // what catches a missing one.
        for (const LabelCount& shelf : by_hands.shelves.labels)
            EXPECT_EQ(shelf.players, sql_count("count(*)", fmt::format("l.label_id = {}", shelf.label)));
        EXPECT_EQ(by_hands.total, by_vpip.total);
        EXPECT_EQ(by_hands.players.size(), by_hands.total);
        EXPECT_EQ(by_hands.shelves.everyone, by_vpip.shelves.everyone);
        EXPECT_EQ(by_hands.shelves.with_notes, by_vpip.shelves.with_notes);
        EXPECT_EQ(by_hands.shelves.recently_noted, by_vpip.shelves.recently_noted);
        ASSERT_EQ(by_hands.shelves.labels.size(), by_vpip.shelves.labels.size());
        for (std::size_t at = 0; at < by_hands.shelves.labels.size(); ++at) {
            EXPECT_EQ(by_hands.shelves.labels[at].label, by_vpip.shelves.labels[at].label);
            EXPECT_EQ(by_hands.shelves.labels[at].players, by_vpip.shelves.labels[at].players);
        }
        // The two orders may differ, so the names are sorted first and only who is listed is
        // compared.
        std::vector<std::string> hands_names = names(by_hands);
        std::vector<std::string> vpip_names = names(by_vpip);
        std::ranges::sort(hands_names);
        std::ranges::sort(vpip_names);
        EXPECT_EQ(hands_names, vpip_names);
        // Runs one step past the last player, where the page must be empty while the total stays
        // the same.
        for (std::uint32_t at = 0; at <= by_hands.total; ++at) {
            const PlayersPage single = page(fmt::format(R"({{{}, "sort": "hands", "descending": true}})", filter),
                                            cut.format, cut.seats, at, 1);
            EXPECT_EQ(single.total, by_hands.total);
            if (at < by_hands.total) {
                ASSERT_EQ(single.players.size(), 1u);
                EXPECT_EQ(single.players[0].name, by_hands.players[at].name);
            } else {
                EXPECT_TRUE(single.players.empty());
            }
        }
    }
}

// The list is put in order in memory. SQLite's ORDER BY over the same sums,
// sightings and notes must place every player alike, through ties on the
// ratio, the hands and the last-seen and note times, names equal but for
// ASCII case, one name on two sites, names equal but for a letter NOCASE
// does not fold, chances without a count or a count without chances,
// players never seen or without a note, and a sighting and a note of a
// player who has no counters.
TEST_F(PlayersDatabase, OrdersWorkedOutInMemoryMatchSql) {
    // Each row sets up a tie or an edge. adam on winamax and ADAM have the same 2 hands and 2 of 2
    // as Adam, and later the same note time. örjan equals Örjan at 40 hands and 15 of 40. Ad has
    // two rows that add up to 8 hands and 2 of 4, zed and Zed differ only in case, and nochance
    // has a count of 1 with 0 chances.
    add_counters("winamax", "cash", 6, "adam", 2, 2, 2);
    add_counters("pokerstars", "cash", 9, "ADAM", 2, 2, 2);
    add_counters("pokerstars", "cash", 6, "adam", 1, 1, 1);
    add_counters("pokerstars", "cash", 6, "örjan", 40, 15, 40);
    add_counters("pokerstars", "cash", 6, "Ad", 4, 1, 2);
    add_counters("pokerstars", "tournament", 9, "Ad", 4, 1, 2);
    add_counters("winamax", "cash", 9, "zed", 3, 0, 3);
    add_counters("winamax", "cash", 9, "nochance", 3, 1, 0);
    add_counters("winamax", "cash", 9, "Zed", 3, 0, 3);
    exec("INSERT INTO players_seen (site, player, played_at, zone) VALUES "
         "('winamax', 'adam', '2026-03-01 10:00:00', 'ET'), ('pokerstars', 'ADAM', '2026-03-01 10:00:00', 'ET'),"
         "('pokerstars', 'örjan', '2024-05-05 10:00:00', 'ET'), ('winamax', 'zed', '2026-03-01 10:00:00', 'ET'),"
         "('winamax', 'ghost', '2027-01-01 10:00:00', 'ET')");
    exec("INSERT INTO player_notes (site, player, note, updated_at) VALUES "
         "('winamax', 'adam', 'x', '2026-03-02T10:00:00Z'), ('pokerstars', 'ADAM', 'x', '2026-03-02T10:00:00Z'),"
         "('winamax', 'Zed', 'x', '2020-01-01T00:00:00Z'), ('winamax', 'ghost', 'x', '2027-01-01T00:00:00Z')");
    // Puts the site before the name, in the form the SQL below builds, because a name alone does
    // not identify a player here.
    const auto listed = [](const PlayersPage& page) {
        std::vector<std::string> out;
        for (const auto& row : page.players)
            out.push_back(fmt::format("{}:{}", db::hands::site_name(row.site), row.name));
        return out;
    };
    // Each sort's terms, as SQL over the summed rows ("{0}" the direction).
    const std::string ties = "summed.hands DESC, summed.player COLLATE NOCASE, summed.site, summed.player";
    // In the ratio sorts the first term has no direction, so players with neither count nor
    // chances stay last both ways. The second ranks a count without chances, like the 1 of 0 of
    // nochance, above every ratio: before them when descending, after them when ascending.
    // Multiplying by 1.0 avoids integer division, which would turn 15 of 40 into 0. Each list of
    // terms ends in site and exact name, so no two rows tie and there is only one expected order.
    const std::map<std::string, std::string> sql_orders = {
        {"hands", "summed.hands {0}, summed.player COLLATE NOCASE, summed.site, summed.player"},
        {"name", "summed.player COLLATE NOCASE {0}, summed.site, summed.player"},
        {"vpip", "(vt = 0 AND vc = 0), (vt = 0) {0}, CASE WHEN vt = 0 THEN 0 ELSE vc * 1.0 / vt END {0}, " + ties},
        {"vpipBtn", "(bt = 0 AND bc = 0), (bt = 0) {0}, CASE WHEN bt = 0 THEN 0 ELSE bc * 1.0 / bt END {0}, " + ties},
        {"lastSeen", "seen.played_at IS NULL, seen.played_at {0}, " + ties},
        {"noted", "notes.updated_at IS NULL, notes.updated_at {0}, " + ties},
        {"nothing", ties},
    };
    for (const auto& [sort, sql_order] : sql_orders)
        for (const bool descending : {false, true})
            for (const auto format : {std::optional<stats::GameFormat>(), std::optional(stats::GameFormat::cash)})
                for (const std::uint32_t least : {0u, 3u}) {
                    SCOPED_TRACE(fmt::format("{} {} {} {}", sort, descending, format.has_value(), least));
                    // fmt::runtime is needed because the pattern comes from the map and is not
                    // known at compile time. Its result goes in as an argument, so it is not
                    // searched for braces again.
                    auto rows = connection.prepare(fmt::format(
                        "WITH summed AS (SELECT site, player, sum(hands) AS hands, sum(vpip_count) AS vc, "
                        "sum(vpip_total) AS vt, sum(vpip_btn_count) AS bc, sum(vpip_btn_total) AS bt FROM counters "
                        "WHERE {} GROUP BY site, player)\n"
                        "SELECT summed.site || ':' || summed.player FROM summed\n"
                        "LEFT JOIN players_seen AS seen ON seen.site = summed.site AND seen.player = summed.player\n"
                        "LEFT JOIN player_notes AS notes ON notes.site = summed.site AND notes.player = summed.player\n"
                        "WHERE summed.hands >= {} ORDER BY {}",
                        format ? "format = 'cash'" : "1 = 1", least,
                        fmt::format(fmt::runtime(sql_order), descending ? "DESC" : "ASC")));
                    ASSERT_TRUE(rows) << rows.error().text();
                    std::vector<std::string> expected;
                    // A failing step ends the loop just as the last row does. The comparison with
                    // the page below then fails for the rows that were lost.
                    while (rows->step().value_or(false))
                        expected.push_back(rows->get<std::string>(0).value_or(""));
                    const std::string query = fmt::format(
                        R"({{"search": "", "minHands": {}, "sort": "{}", "descending": {}}})", least, sort, descending);
                    const PlayersPage whole = page(query, format);
                    ASSERT_GT(whole.players.size(), 3u);
                    EXPECT_EQ(listed(whole), expected);
                    EXPECT_EQ(whole.total, expected.size());
                    // A page further down agrees with the whole list.
                    const PlayersPage third = page(query, format, std::nullopt, 1, 3);
                    // The smallest case is cash with at least 3 hands, which leaves seven players:
                    // Örjan, örjan, björn, Ad, zed, Zed and nochance. Page 1 of size 3 is
                    // therefore full and covers places 3 to 5, counted from 0.
                    ASSERT_EQ(third.players.size(), 3u);
                    for (std::size_t at = 0; at < 3; ++at)
                        EXPECT_EQ(listed(third)[at], expected[3 + at]);
                }
}

TEST_F(PlayersDatabase, OnePlayerAndWhereWePlayedTogether) {
    auto orjan = player(connection, sites::SiteId::pokerstars, "Örjan", std::nullopt, std::nullopt);
    ASSERT_TRUE(orjan && *orjan);
    EXPECT_EQ((*orjan)->counters.hands, 40u);
    auto nine = player(connection, sites::SiteId::pokerstars, "Örjan", std::nullopt, 9);
    ASSERT_TRUE(nine && *nine);
    EXPECT_EQ((*nine)->counters.hands, 10u);
    // A cut without any counters for the player is an empty answer and not an error, so the outer
    // and the inner result are checked apart.
    auto eight = player(connection, sites::SiteId::pokerstars, "Örjan", std::nullopt, 8);
    ASSERT_TRUE(eight);
    EXPECT_FALSE(*eight);
    // The name is matched exactly, unlike in the search, so a different case finds no player.
    auto lower = player(connection, sites::SiteId::pokerstars, "örjan", std::nullopt, std::nullopt);
    ASSERT_TRUE(lower);
    EXPECT_FALSE(*lower);

    exec("INSERT INTO player_tournaments (site, player, tournament_id, hands) VALUES "
         "('pokerstars', 'zoe', 1, 12), ('pokerstars', 'zoe', 2, 8), ('winamax', 'zoe', 3, 1)");
    // The session gives tournament 2 its start, 1000 ms after the epoch. Tournament 1 has neither
    // a session nor a summary, so its buy-in and title stay empty below.
    add_session({.id = 1, .format = "tournament", .currency = std::nullopt, .tournament_id = 2, .started_ms = 1000,
                 .ended_ms = 2000, .buy_in = "$5"});
    exec("INSERT INTO tournament_summaries (site, tournament_id, hero, name, game, buy_in, players) VALUES "
         "('pokerstars', 2, 'anna', NULL, 'Hold''em', '$5', 9)");
    auto together = played_together(connection, sites::SiteId::pokerstars, "zoe");
    ASSERT_TRUE(together) << together.error().text();
    ASSERT_EQ(together->tables.size(), 1u);
    EXPECT_EQ(together->tables[0].hands, 50u);
    EXPECT_EQ(together->tables[0].format, stats::GameFormat::tournament);
    // Only the site asked for counts, so tournament 3 on winamax is missing. Tournament 2 comes
    // first although tournament 1 has more hands, 12 against 8.
    ASSERT_EQ(together->tournaments.size(), 2u);
    EXPECT_EQ(together->tournaments[0].tournament_id, 2);
    EXPECT_EQ(together->tournaments[0].buy_in, "$5");
    EXPECT_EQ(together->tournaments[0].started_at, "1970-01-01T00:00:01.000Z");
    // A summary without a name still gives a title, whose name is then empty; without a summary
    // there is no title at all.
    ASSERT_TRUE(together->tournaments[0].title);
    EXPECT_FALSE(together->tournaments[0].title->name);
    EXPECT_EQ(together->tournaments[1].tournament_id, 1);
    EXPECT_FALSE(together->tournaments[1].buy_in);
    EXPECT_FALSE(together->tournaments[1].title);
}

TEST_F(PlayersDatabase, CountersOfNamedPlayers) {
    auto counts = players_counters(connection, {"zoe", "Adam", "nobody", "zoe"}, stats::GameFormat::cash,
                                   std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(counts) << counts.error().text();
    // In cash games only Adam has counters, as zoe's are from tournaments. A name without counters
    // gets no entry, not one of zeros, so a caller has to check before reading it.
    EXPECT_EQ(counts->size(), 1u);
    EXPECT_EQ(counts->at("Adam").hands, 2u);
    // An empty list of names means no players, not all of them.
    auto none = players_counters(connection, {}, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    // A tournament without stored hands takes the user's entry away.
    auto own = players_counters(connection, {"zoe"}, std::nullopt, std::nullopt,
                                OwnTournament{sites::SiteId::pokerstars, 5, "zoe"}, std::nullopt);
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->empty());
}

TEST(FoldCase, FoldsBeyondAscii) {
    EXPECT_EQ(fold_case("ÖRJAN"), fold_case("örjan"));
    // ß folds to ss, so folding can change the letters and not only their case. Text should be
    // compared folded on both sides, never folded against raw.
    EXPECT_EQ(fold_case("Straße"), fold_case("STRASSE"));
    EXPECT_EQ(fold_case("RiverRat 42_X"), "riverrat 42_x");
    // The text begins in ASCII and ends outside it, and both parts must be folded. A shortcut for
    // plain ASCII would have to look at the whole text before it is taken.
    EXPECT_EQ(fold_case("RiverRÖ"), "riverrö");
    EXPECT_EQ(fold_case(""), "");
}

}  // namespace

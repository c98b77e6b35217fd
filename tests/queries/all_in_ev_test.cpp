/*
 * Checks how the EV of all-in hands is worked off: which hands are pending, what becomes of those
 * whose text cannot be parsed, and how computed values are written back. The fixture stores hands
 * with a chosen text and all-in flag, and prints the EV of the whole table as one string to
 * compare. The last test needs no database and reads the JSON form of the computed values.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "db/queries/all_in_ev.hpp"
#include "overlay/hand_files.hpp"
#include "app/commands/query_codecs.hpp"
#include "queries/query_fixture.hpp"

namespace {

using namespace db::queries;

class AllInEvStore : public query_test::QueryDatabase {
protected:
    void add_all_in(std::string site, std::int64_t id, std::int64_t played_at, std::string text, int all_in = 1,
                    std::int64_t net = -50) {
        query_test::HandSpec hand;
        hand.site = site;
        hand.id = id;
        hand.played_at_ms = played_at;
        hand.net = net;
        add_hand(hand);
        // Site and id together pick the row, since two sites may use the same hand id.
        auto done = connection.execute("UPDATE hands SET hero_all_in = ?1, raw_text = ?2 WHERE site = ?3 AND id = ?4",
                                       all_in, text, site, id);
        ASSERT_TRUE(done.has_value()) << done.error().text();
        resum();
    }

    // Sorting by site and id keeps the string stable. Joining text with NULL gives NULL, which
    // group_concat leaves out, so coalesce is what keeps hands without an EV visible. An empty
    // table yields NULL and comes back as an empty string.
    std::string evs() {
        auto text = connection.query_value<std::string>(
            "SELECT group_concat(site || ':' || id || '=' || coalesce(hero_all_in_ev, 'null'), ' ') FROM "
            "(SELECT * FROM hands ORDER BY site, id)");
        EXPECT_TRUE(text.has_value());
        return text && *text ? **text : "";
    }
};

TEST_F(AllInEvStore, PendingHandsSkipWhatNoLongerParses) {
    add_all_in("pokerstars", 1, 100, overlay::testing::cash_hand(1, "Alpha"));
    add_all_in("pokerstars", 2, 200, "not a hand", 1, -50);
    add_all_in("pokerstars", 5, 500, "", 1, 75);
    add_all_in("winamax", 3, 300, overlay::testing::cash_hand(3, "Beta"));
    add_all_in("pokerstars", 4, 400, overlay::testing::cash_hand(4, "Gamma"), 0);
    // One hand a round: the two newest are refused and settled, then the oldest parses.
    auto pending = all_ins_pending(connection, 1);
    ASSERT_TRUE(pending.has_value()) << pending.error().text();
    ASSERT_EQ(pending->size(), 1u);
    EXPECT_EQ(pending->front().id, 1u);
    // Hands 2 and 5 cannot be parsed, so each settles at its own net, -50 and 75, and is no longer
    // pending. Hand 1 has been handed out but has no value yet, and hand 4 is not all-in.
    EXPECT_EQ(evs(), "pokerstars:1=null pokerstars:2=-50.0 pokerstars:4=null pokerstars:5=75.0 winamax:3=null");

    // Only id 1 matches a hand that awaits a value: 3 is a Winamax hand and no site is given, 4 is
    // not all-in, and 99 does not exist. The others are passed over without an error.
    auto kept = std::vector<AllInWorth>{{1, 12.5, std::nullopt}, {3, 4, std::nullopt}, {4, 5, std::nullopt},
                                        {99, 1, std::nullopt}};
    ASSERT_TRUE(keep_all_in_ev(connection, kept).has_value());
    EXPECT_EQ(evs(), "pokerstars:1=12.5 pokerstars:2=-50.0 pokerstars:4=null pokerstars:5=75.0 winamax:3=null");
    // The Winamax hand is all-in and still null, yet it is not offered as pending even with room
    // for 50.
    pending = all_ins_pending(connection, 50);
    ASSERT_TRUE(pending.has_value());
    EXPECT_TRUE(pending->empty());
}

TEST_F(AllInEvStore, KeepingCarriesTheSiteAndStopsWhileEquityIsBanned) {
    add_all_in("pokerstars", 7, 100, "");
    add_all_in("ggpoker", 7, 100, "");
    const std::vector<AllInWorth> one{{7, 3.0, sites::SiteId::ggpoker}};
    // The last argument is the ban. While it is true the call fails and writes nothing, as the two
    // nulls below show.
    auto refused = keep_all_in_ev_unless(connection, one, true);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "No equity while Winamax, Party Poker or GGPoker is open");
    EXPECT_EQ(evs(), "ggpoker:7=null pokerstars:7=null");
    ASSERT_TRUE(keep_all_in_ev_unless(connection, one, false));
    // Both sites hold a hand 7, so the site in the value decides which row gets the 3.0.
    EXPECT_EQ(evs(), "ggpoker:7=3.0 pokerstars:7=null");
}

TEST(AllInWorthReader, ReadsPairsWithAnOptionalSite) {
    auto worth = app::Codec<std::vector<AllInWorth>>::read(json::Value::parse(R"([[5, -1.5], [6, 2, "winamax"]])"));
    ASSERT_TRUE(worth) << worth.error().text();
    ASSERT_EQ(worth->size(), 2u);
    EXPECT_EQ((*worth)[0].ev, -1.5);
    EXPECT_FALSE((*worth)[0].site);
    EXPECT_EQ((*worth)[1].site, sites::SiteId::winamax);
    // An id without an EV is refused, and so is a negative id.
    EXPECT_FALSE(app::Codec<std::vector<AllInWorth>>::read(json::Value::parse(R"([[5]])")));
    EXPECT_FALSE(app::Codec<std::vector<AllInWorth>>::read(json::Value::parse(R"([[-5, 1.0]])")));
}

}  // namespace

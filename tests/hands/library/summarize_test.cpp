// Summarising parsed hands: positions round the table, what players put in
// and won, the hero's preflop spot and later moves, the three preflop flags
// and whole summaries of hand-written PokerStars hands.
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "hands/library/hero_moves.hpp"
#include "hands/library/invested.hpp"
#include "hands/library/positions.hpp"
#include "hands/library/preflop_chances.hpp"
#include "hands/library/summarize.hpp"
#include "library_hands.hpp"

namespace {

using namespace hands;
using namespace hands::library;
using library_test::act;
using library_test::library_hand;
using library_test::pre;
using library_test::table;

using Seats = std::vector<std::pair<std::uint8_t, std::string>>;

// Seats named "s<number>"; the blinds posted as given, then one fold each.
Hand seated(std::uint8_t button, std::vector<std::uint8_t> numbers, std::optional<std::uint8_t> small_blind,
            std::optional<std::uint8_t> big_blind) {
    Seats seats;
    std::vector<Action> actions;
    for (std::uint8_t number : numbers)
        seats.emplace_back(number, "s" + std::to_string(number));
    // Posts go in before the folds because positions are read from the actions. A missing blind
    // adds no post, which is how the cases without a small or big blind are built.
    if (small_blind)
        actions.push_back(pre("s" + std::to_string(*small_blind), ActionKind::post_small_blind(50)));
    if (big_blind)
        actions.push_back(pre("s" + std::to_string(*big_blind), ActionKind::post_big_blind(100)));
    // Everyone folds once, blinds included, so each listed number has at least one action. Without
    // one a seated player would not count as dealt in and would vanish from the position list.
    for (std::uint8_t number : numbers)
        actions.push_back(pre("s" + std::to_string(number), ActionKind::fold()));
    return table(button, seats, actions);
}

// Flattens the positions into one line such as "s2:btn s5:bb", in the order positions() returns
// them. One comparison then checks players, names and order together, and an empty result gives an
// empty string.
std::string position_list(const Hand& hand) {
    std::string list;
    for (const PlayerPosition& entry : positions(hand))
        list += (list.empty() ? "" : " ") + entry.player + ":" + std::string(position_key(entry.position));
    return list;
}

TEST(Positions, GoRoundTheTableFromTheButton) {
    struct Case {
        const char* name;
        Hand hand;
        const char* expected;
    };
    // The list starts at the button and goes up the seat numbers, wrapping to the lowest. When the
    // button seat is empty, the nearest occupied seat before it takes the button: with button 4
    // and seats 1, 2, 3, 5, 6 that is s3, and with button 1 and seats 2, 3, 4 the search wraps
    // back to s4. A missing small blind moves the big blind next to the button, while with neither
    // blind posted the two seats after the button get the names anyway. Seats after the big blind
    // are named so that the last is the cutoff, hence "co" and not "utg" with four players.
    const Case cases[] = {
        {"six handed", seated(3, {1, 2, 3, 4, 5, 6}, 4, 5), "s3:btn s4:sb s5:bb s6:utg s1:hj s2:co"},
        {"heads-up: the button posts the small blind", seated(2, {2, 5}, 2, 5), "s2:btn s5:bb"},
        {"empty button seat", seated(4, {1, 2, 3, 5, 6}, 5, 6), "s3:btn s5:sb s6:bb s1:utg s2:co"},
        {"empty button seat, no small blind", seated(4, {1, 2, 3, 5, 6}, std::nullopt, 5),
         "s3:btn s5:bb s6:utg s1:hj s2:co"},
        {"button seat below every seat", seated(1, {2, 3, 4}, 2, 3), "s4:btn s2:sb s3:bb"},
        {"no big blind", seated(2, {1, 2, 3, 4}, std::nullopt, std::nullopt), "s2:btn s3:sb s4:bb s1:co"},
        {"five handed", seated(1, {1, 2, 3, 4, 5}, 2, 3), "s1:btn s2:sb s3:bb s4:utg s5:co"},
        {"nine handed", seated(1, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 2, 3),
         "s1:btn s2:sb s3:bb s4:utg s5:utg1 s6:utg2 s7:lj s8:hj s9:co"},
        {"ten handed", seated(10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1, 2),
         "s10:btn s1:sb s2:bb s3:utg s4:utg1 s5:utg2 s6:mp s7:lj s8:hj s9:co"},
        {"one player", seated(3, {3}, std::nullopt, 3), "s3:btn"},
        {"nobody dealt in", seated(3, {}, std::nullopt, std::nullopt), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(position_list(c.hand), c.expected) << c.name;
}

TEST(Positions, OnlyPlayersWithAnActionAreDealtIn) {
    // s2 sits without acting; s4 only posted the big blind.
    Hand hand = table(1, {{1, "s1"}, {2, "s2"}, {3, "s3"}, {4, "s4"}},
                      {pre("s3", ActionKind::post_small_blind(50)), pre("s4", ActionKind::post_big_blind(100)),
                       pre("s1", ActionKind::fold()), pre("s3", ActionKind::fold())});
    // Three players remain after s2 is dropped, so the small blind goes to s3, the next dealt-in
    // seat after the button. A lone blind post is enough of an action to keep s4 in.
    EXPECT_EQ(position_list(hand), "s1:btn s3:sb s4:bb");
    EXPECT_EQ(position_list(library_hand("open_four_bet")), "carol:btn dave:sb erin:bb hero:utg anna:hj bob:co");
}

// The net is what a player collected minus what he put in, after taking off any uncalled bet
// returned to him. A loss is negative.
TEST(Invested, CountsWhatEachPlayerPutInOnEveryStreet) {
    const Hand fast_fold = library_test::fixture_hand("pokerstars/fast_fold.txt");
    // The three results add up to -2 and not to zero, so one player's net cannot be worked out
    // from what the others lost.
    EXPECT_EQ(net(fast_fold, "anna"), 33);
    EXPECT_EQ(net(fast_fold, "bob"), -5);
    EXPECT_EQ(net(fast_fold, "carol"), -30);
    // A name that is not in the hand put in and collected nothing, which gives zero and not an
    // error.
    EXPECT_EQ(net(fast_fold, "nobody"), 0);

    const Hand final_hand = library_test::fixture_hand("pokerstars/tournament_final.txt");
    EXPECT_EQ(net(final_hand, "bob"), 4500);  // put in 100 + 600 + 8300, less 4500 returned
    EXPECT_EQ(net(final_hand, "carol"), -4500);

    // The second number of a raise is the player's total for that street, so only the part above
    // what he already has in there is new money. Antes stay out of that total: anna's raise to 600
    // adds 600 - 100 = 500, not 475. The total starts again on the flop, where bob's raise to 1200
    // adds all 1200 although he put in 1600 before it.
    Hand hand = table(1, {{1, "anna"}, {2, "bob"}},
                      {pre("anna", ActionKind::post_ante(25)), pre("bob", ActionKind::post_ante(25)),
                       pre("anna", ActionKind::post_small_blind(100)), pre("bob", ActionKind::post_big_blind(200)),
                       pre("anna", ActionKind::raise(400, 600)), pre("bob", ActionKind::raise(1000, 1600)),
                       pre("anna", ActionKind::call(1000)), act(Street::flop, "bob", ActionKind::check()),
                       act(Street::flop, "anna", ActionKind::bet(500)),
                       act(Street::flop, "bob", ActionKind::raise(700, 1200)),
                       act(Street::flop, "anna", ActionKind::fold())});
    // The entry for carol, who has no seat, must not change anyone else's result. Bob's 700 comes
    // off his 2825, leaving 2125 put in.
    hand.uncalled = {{"bob", 700}, {"carol", 50}};
    // Bob collects twice, as with a main and a side pot, and both amounts count: 4250 - 2125 gives
    // the 2125 below.
    hand.collected = {{"bob", 2000}, {"bob", 2250}};
    // anna: 25 ante, 100 blind, raise to 600 adds 500, call 1000, bet 500.
    // bob: 25, 200, raise to 1600 adds 1400, raise to 1200 on the flop, less 700 returned.
    EXPECT_EQ(net(hand, "bob"), 2125);
    EXPECT_EQ(net(hand, "anna"), -2125);

    // More returned than put in leaves nothing put in.
    hand.uncalled = {{"anna", 999999}};
    // Anna put in 2125, so an unbounded subtraction would turn the surplus into a profit or wrap
    // round. She collected nothing either, hence exactly zero.
    EXPECT_EQ(net(hand, "anna"), 0);
}

// Amounts are summed as unsigned 64-bit numbers but the net is signed, so both the sums and the
// final difference have to stop at the ends of their ranges.
TEST(Invested, StopsAtTheLimitsInsteadOfWrapping) {
    constexpr auto most = std::numeric_limits<std::uint64_t>::max();
    // Anna's total passes the top of the range: wrapping would turn most - 5 plus 100 into 94 and
    // make a huge loss look like a tiny one.
    Hand hand = table(1, {{1, "anna"}, {2, "bob"}},
                      {pre("anna", ActionKind::bet(most - 5)), pre("anna", ActionKind::post_ante(100)),
                       pre("bob", ActionKind::post_ante(10))});
    // Two collections of the largest value would wrap to most - 1. Even after bob's ante of 10 the
    // amount is far above what the signed result can hold.
    hand.collected = {{"bob", most}, {"bob", most}};
    EXPECT_EQ(net(hand, "anna"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(net(hand, "bob"), std::numeric_limits<std::int64_t>::max());
}

// The raises and callers describe what stood before the hero at his first decision, while the
// moves list all his preflop decisions, including those after later raises.
TEST(PreflopSpot, RecordsWhatTheHeroFacedAndEveryDecision) {
    auto spot = preflop_spot(library_hand("iso_raise_four_bet"), "hero");
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->raises, 0);
    EXPECT_EQ(spot->callers, 2);  // two limpers before the hero's raise
    // The middle number is the size of the raise in bets, with the big blind as the first: an
    // opening raise is 2, and the hero's raise over one earlier raise in the next hand is 3. Other
    // moves carry 0. The last member tells whether the move was all-in.
    EXPECT_EQ(spot->moves, (std::vector<PreflopMove>{{PreflopMove::Kind::raise, 2, false},
                                                     {PreflopMove::Kind::call, 0, false}}));

    spot = preflop_spot(library_hand("limp_raise_all_in"), "hero");
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->raises, 1);
    // Each raise starts the count of callers again, so only calls of the latest raise matter to
    // the hero.
    EXPECT_EQ(spot->callers, 0);  // the limper called before the raise
    EXPECT_EQ(spot->moves, (std::vector<PreflopMove>{{PreflopMove::Kind::raise, 3, false},
                                                     {PreflopMove::Kind::call, 0, true}}));

    // In a walk everyone folds to the big blind, who never decides anything. Posting a blind is no
    // decision, so there is no spot at all, the same answer as for a name not in the hand.
    EXPECT_EQ(preflop_spot(library_hand("walk"), "hero"), std::nullopt);
    EXPECT_EQ(preflop_spot(library_hand("walk"), "nobody"), std::nullopt);

    // Three-handed, the button acts first: anna limps, bob completes his small blind and carol
    // checks her option.
    const Hand limp = table(1, {{1, "anna"}, {2, "bob"}, {3, "carol"}},
                            {pre("bob", ActionKind::post_small_blind(50)), pre("carol", ActionKind::post_big_blind(100)),
                             pre("anna", ActionKind::call(100)), pre("bob", ActionKind::call(50)),
                             pre("carol", ActionKind::check())});
    EXPECT_EQ(preflop_spot(limp, "anna")->moves, (std::vector<PreflopMove>{{PreflopMove::Kind::call, 0, false}}));
    // Bob's completion for 50 counts as a call just like anna's full 100, which makes two callers.
    // A check closing an unraised pot is still a decision, so carol has a spot although she put in
    // nothing more.
    EXPECT_EQ(preflop_spot(limp, "carol"), (PreflopSpot{0, 2, {{PreflopMove::Kind::check}}}));
}

// Each street keeps its own list in the order played, and a street without a decision stays empty.
// Checks and folds have no all-in mark to give.
TEST(PostflopMoves, ListTheHeroesDecisionsStreetByStreet) {
    using K = StreetMove::Kind;
    EXPECT_EQ(postflop_moves(library_hand("steal_check_raise"), "hero"),
              (PostflopMoves{{{K::check}, {K::raise, false}}, {}, {}}));
    EXPECT_EQ(postflop_moves(library_hand("heads_up_river_lead"), "hero"),
              (PostflopMoves{{{K::bet, false}}, {{K::bet, false}}, {{K::fold}}}));
    // The same hand seen from the other side: anna's calls answer the hero's bets on flop and
    // turn, and her river bet is what he folds to. The player is an argument and need not be the
    // hand's hero.
    EXPECT_EQ(postflop_moves(library_hand("heads_up_river_lead"), "anna"),
              (PostflopMoves{{{K::check}, {K::call, false}}, {{K::check}, {K::call, false}}, {{K::bet, false}}}));
}

// The three flags are, in order, raised preflop, three-bet and folded to a three-bet. Each has
// three states: true when the chance was taken, false when it was there but not taken, and empty
// when it never came. Treating empty as false would spoil any percentage made from them.
TEST(PreflopChances, FollowTheCountingRules) {
    struct Case {
        const char* hand;
        const char* player;
        PreflopChances expected;
    };
    // A three-bet chance needs exactly one raise in front of the player, so dave, facing two, has
    // none, and neither has an opener. The fold flag needs a player who raised and was then
    // three-bet when his turn came back. The big blind in a walk still counts as dealt a hand in
    // which he did not raise, while an unknown name gets three empty flags.
    const Case cases[] = {
        {"iso_raise_four_bet", "hero", {true, std::nullopt, std::nullopt}},  // re-raised twice before acting again
        {"iso_raise_four_bet", "carol", {true, true, std::nullopt}},
        {"iso_raise_four_bet", "dave", {false, std::nullopt, std::nullopt}},  // faced two raises
        {"open_four_bet", "hero", {true, std::nullopt, false}},
        {"open_four_bet", "carol", {true, true, std::nullopt}},
        {"steal_check_raise", "hero", {false, false, std::nullopt}},
        {"limp_raise_all_in", "hero", {true, true, std::nullopt}},
        {"limp_raise_all_in", "anna", {true, std::nullopt, false}},  // four-bet rather than fold
        {"walk", "hero", {false, std::nullopt, std::nullopt}},
        {"walk", "nobody", {std::nullopt, std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(preflop_chances(library_hand(c.hand), c.player), c.expected) << c.hand << " " << c.player;
}

TEST(PreflopChances, SittingOutAndShortStacksGiveNoChance) {
    // carol sits out, posts and folds: no preflop-raise chance; her 1,090
    // chips behind do not cover the 1,390 to call, so no three-bet chance.
    const Hand hand = library_test::fixture_hand("pokerstars/tournament_bounties.txt");
    EXPECT_EQ(preflop_chances(hand, "carol"), (PreflopChances{std::nullopt, std::nullopt, std::nullopt}));
    // Bob could have re-raised and only called, so both flags are false and not empty.
    EXPECT_EQ(preflop_chances(hand, "bob"), (PreflopChances{false, false, std::nullopt}));

    // A re-raise when everyone else is all-in cannot be called: a chance not taken.
    Hand shove = table(1, {{1, "anna"}, {2, "bob"}, {3, "carol"}},
                       {pre("bob", ActionKind::post_small_blind(50)), pre("carol", ActionKind::post_big_blind(100)),
                        pre("anna", ActionKind::raise(900, 1000), true), pre("bob", ActionKind::fold()),
                        pre("carol", ActionKind::raise(1000, 2000))});
    // Seat index 2 is carol. Her stack must cover the 900 more she needs to call, or the missing
    // three-bet chance could come from a short stack instead of from the all-in opponent.
    shove.seats[2].stack = 5000;
    // Her raise still counts as raising preflop. Only the three-bet flag turns false, since anna
    // is all-in and bob has folded.
    EXPECT_EQ(preflop_chances(shove, "carol"), (PreflopChances{true, false, std::nullopt}));
}

// Comparing the whole text pins the order of the keys as well as the values. In the first hand the
// fold flag is missing from the text because the hero never raised before the flop and so could
// not be three-bet.
TEST(Summarize, WritesTheWholeSummaryOfAHand) {
    EXPECT_EQ(summarize(library_hand("steal_check_raise")).serialize(),
              R"({"id":270000000102,"site":"pokerstars","playedAt":{"local":"2024-01-01T21:05:05","zone":"ET"},)"
              R"("table":"Kepler II","format":"regular","maxSeats":6,"smallBlind":5,"bigBlind":10,"currency":"usd",)"
              R"("players":6,"hero":{"player":"hero","cards":["9h","8h"],"position":"bb","net":75,"sawFlop":true,)"
              R"("showdown":false,"finish":null,"bounties":0,"allInShown":false,"preflop":{"raises":1,"callers":0,)"
              R"("moves":[{"kind":"call","allIn":false}]},"postflop":{"flop":[{"kind":"check"},)"
              R"({"kind":"raise","allIn":false}],"turn":[],"river":[]},"threeBet":false,"pfr":false,"collected":true},)"
              R"("source":"folder","importId":null,"tournament":null,"board":["9c","8c","2h"]})");

    // A tournament hand plays for chips, so the hand's own currency is null and the money sits in
    // the tournament part, where 4.40 + 0.40 + 0.20 gives 500 cents. Bob saw the flop and reached
    // showdown with empty postflop lists, since he made no decision after his preflop call.
    EXPECT_EQ(summarize(library_test::fixture_hand("pokerstars/tournament_bounties.txt")).serialize(),
              R"({"id":230000000001,"site":"pokerstars","playedAt":{"local":"2024-01-01T21:04:05","zone":"ET"},)"
              R"("table":"3100000001 7","format":"regular","maxSeats":9,"smallBlind":50,"bigBlind":100,)"
              R"("currency":null,"players":3,"hero":{"player":"bob","cards":["Ah","Kd"],"position":"sb","net":1610,)"
              R"("sawFlop":true,"showdown":true,"finish":null,"bounties":125,"allInShown":true,"preflop":{"raises":1,)"
              R"("callers":0,"moves":[{"kind":"call","allIn":false}]},"postflop":{"flop":[],"turn":[],"river":[]},)"
              R"("threeBet":false,"pfr":false,"collected":true},"source":"folder","importId":null,)"
              R"("tournament":{"id":3100000001,"buyIn":"$4.40+$0.40+$0.20 USD","level":4,"buyInCents":500,)"
              R"("currency":"usd"},"board":["2c","7d","9h","Ts","Kc"]})");
}

TEST(Summarize, HeroFieldsOfTheHandWrittenHands) {
    struct Case {
        const char* hand;
        const char* hero;
        Position position;
        std::int64_t net;
        bool saw_flop;
        bool showdown;
        bool all_in_shown;
        bool collected;
    };
    // The flags follow the player and not the board: dave folded before the flop, so a full board
    // gives him neither a flop nor a showdown. Winning without a showdown still counts as
    // collected, as in the walk, where the net of 5 is the small blind. The two views of the
    // heads-up hand mirror each other at -170 and 170.
    const Case cases[] = {
        {"iso_raise_four_bet", "hero", Position::co, -500, true, false, false, false},
        {"steal_check_raise", "hero", Position::bb, 75, true, false, false, true},
        {"walk", "hero", Position::bb, 5, false, false, false, true},
        {"heads_up_river_lead", "hero", Position::btn, -170, true, false, false, false},
        {"heads_up_river_lead", "anna", Position::bb, 170, true, false, false, true},
        {"open_four_bet", "hero", Position::utg, 285, true, false, false, true},
        {"limp_raise_all_in", "hero", Position::bb, 2015, true, true, true, true},
        {"limp_raise_all_in", "dave", Position::sb, -5, false, false, false, false},  // folded, board of five
        {"call_open_checked_down", "hero", Position::bb, 60, true, true, false, true},
        {"call_open_checked_down", "carol", Position::btn, -30, true, true, false, false},
    };
    for (const Case& c : cases) {
        // The second argument makes another player the hero of the same hand, which lets one hand
        // serve several rows.
        const HandSummary summary = summarize(library_hand(c.hand, c.hero));
        // Must stop the test here, because the reference below would otherwise be taken from an
        // empty optional.
        ASSERT_TRUE(summary.hero) << c.hand;
        const HeroSummary& hero = *summary.hero;
        EXPECT_EQ(hero.player, c.hero) << c.hand;
        EXPECT_EQ(hero.position, c.position) << c.hand << " " << c.hero;
        EXPECT_EQ(hero.net, c.net) << c.hand << " " << c.hero;
        EXPECT_EQ(hero.sawFlop, c.saw_flop) << c.hand << " " << c.hero;
        EXPECT_EQ(hero.showdown, c.showdown) << c.hand << " " << c.hero;
        EXPECT_EQ(hero.allInShown, c.all_in_shown) << c.hand << " " << c.hero;
        EXPECT_EQ(hero.collected, c.collected) << c.hand << " " << c.hero;
        // Summarising leaves this field unset; a value in it has to come from elsewhere.
        EXPECT_EQ(hero.netAsPlayed, std::nullopt);
    }
}

TEST(Summarize, HandsWithoutHeroOrWithAFinish) {
    Hand watched = library_hand("walk");
    // Without a hero the summary must still describe the table, and the missing hero is written as
    // null and not left out.
    watched.hero.reset();
    const HandSummary summary = summarize(watched);
    EXPECT_EQ(summary.hero, std::nullopt);
    EXPECT_EQ(summary.players, 6u);  // still counts everyone dealt in
    EXPECT_NE(summary.serialize().find(R"("players":6,"hero":null,"source":"folder","importId":null,)"),
              std::string::npos);

    const HandSummary final_summary = summarize(library_test::fixture_hand("pokerstars/tournament_final.txt", "carol"));
    ASSERT_TRUE(final_summary.hero);
    // Second place with its prize. The finish belongs to the chosen hero, as do the bounties:
    // carol gets none here, while the hand's usual hero gets 500.
    EXPECT_EQ(final_summary.hero->finish, (HeroFinish{2, 1188}));
    EXPECT_EQ(final_summary.hero->bounties, 0u);
    EXPECT_EQ(summarize(library_test::fixture_hand("pokerstars/tournament_final.txt")).hero->bounties, 500u);

    // All-in players whose cards were shown, but not the hero's.
    const HandSummary side_pots = summarize(library_test::fixture_hand("pokerstars/side_pots.txt"));
    EXPECT_EQ(side_pots.hero, std::nullopt);
    Hand shown_without_hero = library_test::fixture_hand("pokerstars/side_pots.txt");
    // Dora becomes hero with no cards and no part in the hand. Other players' shown all-ins must
    // not set her flag, and her position falls back to the button because the position list has no
    // entry for her.
    shown_without_hero.hero = HoleCards{"dora", {}};
    EXPECT_FALSE(summarize(shown_without_hero).hero->allInShown);
    EXPECT_EQ(summarize(shown_without_hero).hero->position, Position::btn);  // not dealt in
}

}  // namespace

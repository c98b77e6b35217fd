// The hero's lines and habit bits of hand-written PokerStars hands, the
// continuation-bet walk of one street, and habit bits that never claim a
// spot taken without the spot arising.
#include <set>

#include <gtest/gtest.h>

#include "db/habits/habit_bits.hpp"
#include "db/lines/hero_lines.hpp"
#include "hands/library/library_hands.hpp"
#include "hands/library/summarize.hpp"

namespace {

using namespace hands;
using db::habits::habit_bits;
using db::habits::HabitBits;
using db::lines::HeroLines;
using db::lines::street_cbet;
using db::lines::StreetCbet;

// Checks what is derived from a hand for its hero, from whole library hands down to single
// streets. A hand goes straight to hero_lines for the spot and street facts, and through summarize
// to habit_bits for two masks, what could have been done and what was done. Masks are written and
// compared by habit name through line_bits and names_of. Other tests build action lists or hero
// summaries by hand, to reach one rule at a time or to sweep many combinations.
constexpr std::optional<bool> none = std::nullopt;

// Each name is looked up and its bit set, so "open" (bit 0) and "cbetCheck" (bit 11) give 1 + 2048
// = 2049. An unknown name makes value() throw, so a misspelled habit fails the test instead of
// quietly leaving its bit out.
std::uint32_t line_bits(std::initializer_list<std::string_view> names) {
    std::uint32_t set = 0;
    for (std::string_view name : names)
        set |= 1u << db::habits::bit_of(name).value();
    return set;
}

// Lists the set bits in bit order whatever order they were given in, so two equal masks give equal
// text and a failed comparison shows habit names instead of a number. An empty mask gives an empty
// string.
std::string names_of(std::uint32_t set) {
    std::string names;
    for (std::size_t bit = 0; bit < db::habits::habit_names.size(); ++bit)
        if (set & (1u << bit))
            names += (names.empty() ? "" : " ") + std::string(db::habits::habit_names[bit]);
    return names;
}

// One hand seen from one seat: hero names the player whose view is taken, so the same hand can
// appear twice with different results. Whatever is in did must also be in could.
struct Expected {
    const char* hand;
    const char* hero;
    HeroLines lines;
    std::uint32_t could;
    std::uint32_t did;
};

// Two hands are read from both sides of the same pot. In steal_check_raise the hero has the spot
// stealCall and the habit flopRaise, while carol has the spot open and the habit cbet. In the walk
// the hero has no decision to make before the flop, so the spot is nullopt.
TEST(HeroLines, OfTheHandWrittenHands) {
    const Expected cases[] = {
        {"iso_raise_four_bet", "hero", {200.0, "isoRaise", 0, 1, none, true, none, none},
         line_bits({"limp", "flopFold", "flopCall", "flopRaise", "showdown", "wonNoShowdown", "allIn"}), line_bits({"flopFold"})},
        {"iso_raise_four_bet", "dave", {200.0, "coldFold", 0, 0, none, none, none, none},
         line_bits({"allIn"}), 0},
        {"steal_check_raise", "hero", {200.0, "stealCall", 1, 0, none, false, none, none},
         line_bits({"threeBet", "bbDefend", "bbFold", "flopFold", "flopCall", "flopRaise", "showdown", "wonNoShowdown",
               "allIn"}),
         line_bits({"bbDefend", "flopRaise", "wonNoShowdown"})},
        {"steal_check_raise", "carol", {200.0, "open", 1, 1, true, true, none, true},
         line_bits({"open", "limp", "cbet", "cbetCheck", "showdown", "wonNoShowdown", "allIn"}), line_bits({"open", "cbet"})},
        {"walk", "hero", {72.5, std::nullopt, 0, 0, none, none, none, none}, line_bits({"wonNoShowdown", "allIn"}),
         line_bits({"wonNoShowdown"})},
        {"heads_up_river_lead", "hero", {200.0, "open", 2, 1, true, true, none, none},
         line_bits({"open", "limp", "cbet", "cbetCheck", "showdown", "wonNoShowdown", "allIn"}), line_bits({"open", "cbet"})},
        {"open_four_bet", "hero", {200.0, "openFourBet", 1, 0, true, false, none, none},
         line_bits({"open", "limp", "reRaisedCall", "reRaisedFold", "reRaisedRaise", "cbet", "cbetCheck", "showdown",
               "wonNoShowdown", "allIn"}),
         line_bits({"open", "reRaisedRaise", "cbet", "wonNoShowdown"})},
        {"limp_raise_all_in", "hero", {200.0, "threeBet", 0, 0, none, false, none, none},
         line_bits({"threeBet", "bbDefend", "bbFold", "showdown", "wonShowdown", "wonNoShowdown", "allIn"}),
         line_bits({"threeBet", "bbDefend", "showdown", "wonShowdown", "allIn"})},
        {"call_open_checked_down", "hero", {200.0, "callOpen", 0, 0, none, false, none, none},
         line_bits({"threeBet", "bbDefend", "bbFold", "showdown", "wonShowdown", "wonNoShowdown", "allIn"}),
         line_bits({"bbDefend", "showdown", "wonShowdown"})},
        {"call_open_checked_down", "carol", {200.0, "open", 0, 0, false, true, none, none},
         line_bits({"open", "limp", "cbet", "cbetCheck", "showdown", "wonShowdown", "wonNoShowdown", "allIn"}),
         line_bits({"open", "cbetCheck", "showdown"})},
    };
    for (const Expected& c : cases) {
        const Hand hand = library_test::library_hand(c.hand, c.hero);
        EXPECT_EQ(db::lines::hero_lines(hand), c.lines) << c.hand << " " << c.hero;
        // The habit bits come from the summary and not from hero_lines, so each case checks two
        // separate readings of the same hand.
        const auto summary = hands::library::summarize(hand);
        // habit_bits takes the hero by reference out of an optional, so a missing hero has to end
        // the test here, before it is dereferenced.
        ASSERT_TRUE(summary.hero);
        const HabitBits habits = habit_bits(*summary.hero);
        EXPECT_EQ(names_of(habits.could), names_of(c.could)) << c.hand << " " << c.hero;
        EXPECT_EQ(names_of(habits.did), names_of(c.did)) << c.hand << " " << c.hero;
    }
}

// A hand without a hero and a hand whose hero has no seat at the table must both give a default
// HeroLines, not an error or another player's lines.
TEST(HeroLines, EmptyWithoutAHeroDealtIn) {
    Hand watched = library_test::library_hand("walk");
    watched.hero.reset();
    EXPECT_EQ(db::lines::hero_lines(watched), HeroLines{});
    watched.hero = HoleCards{"nobody", {}};
    EXPECT_EQ(db::lines::hero_lines(watched), HeroLines{});
}

// The spot depends on what was done before the hero's first decision and on how the hero answered,
// including a second answer when the action comes back. Each line changes little from its
// neighbours, so a failure points to one distinction.
TEST(HeroLines, SpotsOfOpenersLimpersAndSteals) {
    using library_test::pre;
    using library_test::table;
    // With d and e posting the blinds, f acts first, followed by a, then b in the cutoff and c on
    // the button.
    const std::vector<std::pair<std::uint8_t, std::string>> six = {{1, "a"}, {2, "b"}, {3, "c"},
                                                                   {4, "d"}, {5, "e"}, {6, "f"}};
    // Puts the two blind posts in front of the given play, so the cases list only what follows
    // them. A hand without a spot comes back as "", which matches none of the expected names.
    auto spot_of = [&](std::vector<Action> play, const char* hero) {
        std::vector<Action> actions = {pre("d", ActionKind::post_small_blind(50)),
                                       pre("e", ActionKind::post_big_blind(100))};
        actions.insert(actions.end(), play.begin(), play.end());
        Hand hand = table(3, six, actions);
        hand.hero = HoleCards{hero, {}};
        return db::lines::hero_lines(hand).spot.value_or("");
    };
    const auto fold = ActionKind::fold();
    const auto call = ActionKind::call(100);
    // The two numbers are the size of the raise and the total it reaches. The first raise goes by
    // 200 to 300, the reraise by 600 to 900, and the later four-bet by 1800 to 2700.
    const auto raise = ActionKind::raise(200, 300);
    const auto reraise = ActionKind::raise(600, 900);
    // A limper, then a raise: nobody opened, so the hero's raise is a plain three-bet.
    EXPECT_EQ(spot_of({pre("f", call), pre("a", raise), pre("b", fold), pre("c", reraise)}, "c"), "threeBet");
    // The call by b between the open and the hero's raise is what turns a three-bet into a
    // squeeze.
    EXPECT_EQ(spot_of({pre("f", fold), pre("a", raise), pre("b", call), pre("c", reraise)}, "c"), "squeeze");
    EXPECT_EQ(spot_of({pre("f", fold), pre("a", raise), pre("b", call), pre("c", call)}, "c"), "callOpen");
    EXPECT_EQ(spot_of({pre("f", call), pre("a", call), pre("b", fold), pre("c", ActionKind::check())}, "c"),
              "checkOption");
    // The limp by f makes this foldLimped; with nobody in before the hero, the same fold is
    // foldFirst.
    EXPECT_EQ(spot_of({pre("f", call), pre("a", fold)}, "a"), "foldLimped");
    EXPECT_EQ(spot_of({pre("f", call), pre("a", call)}, "a"), "overLimp");
    EXPECT_EQ(spot_of({pre("f", fold)}, "f"), "foldFirst");
    EXPECT_EQ(spot_of({pre("f", call)}, "f"), "limp");
    // The hero acts twice here, and the spot joins both: the open and the fold to the reraise.
    EXPECT_EQ(spot_of({pre("f", raise), pre("a", fold), pre("b", fold), pre("c", fold), pre("d", fold),
                       pre("e", reraise), pre("f", fold)},
                      "f"),
              "openFold");
    // Two raises are already in before b acts for the first time, which makes the call a cold one.
    EXPECT_EQ(spot_of({pre("f", raise), pre("a", reraise), pre("b", call)}, "b"), "coldCall");
    EXPECT_EQ(spot_of({pre("f", raise), pre("a", reraise), pre("b", ActionKind::raise(1800, 2700))}, "b"),
              "coldFourBet");
    // A small-blind open against the hero's big blind is a steal; a cutoff open is not.
    EXPECT_EQ(spot_of({pre("f", fold), pre("a", fold), pre("b", fold), pre("c", fold), pre("d", raise),
                       pre("e", reraise)},
                      "e"),
              "stealThreeBet");
    EXPECT_EQ(spot_of({pre("f", fold), pre("a", fold), pre("b", fold), pre("c", raise), pre("d", fold),
                       pre("e", fold)},
                      "e"),
              "stealFold");
    EXPECT_EQ(spot_of({pre("f", fold), pre("a", fold), pre("b", raise), pre("c", fold), pre("d", fold),
                       pre("e", fold)},
                      "e"),
              "foldOpen");
}

// The three expected values are, in order: whether the hero bet when nobody had bet before,
// whether that bet was raised, and whether the hero folded to a raise by a player who had checked.
// The first is none when the hero had no such chance, the third when no check-raise was answered.
TEST(StreetCbet, FollowsTheHeroesBetThroughTheStreet) {
    using library_test::act;
    const auto flop = [](const char* player, ActionKind kind) { return act(Street::flop, player, kind); };
    const auto bet = ActionKind::bet(100);
    const auto raise = ActionKind::raise(200, 300);
    struct Case {
        const char* name;
        std::vector<Action> actions;
        StreetCbet expected;
    };
    // When two players raise, the last raise before the hero's answer counts. In the case with w,
    // v check-raised first but w had not checked, so the third value is none even though the hero
    // folded.
    const Case cases[] = {
        {"check-raised by a player who checked, folds",
         {flop("v", ActionKind::check()), flop("h", bet), flop("v", raise), flop("h", ActionKind::fold())},
         {true, true, true}},
        {"check-raised, calls",
         {flop("v", ActionKind::check()), flop("h", bet), flop("v", raise), flop("h", ActionKind::call(200))},
         {true, true, false}},
        {"raised by a player who had not acted",
         {flop("h", bet), flop("v", raise), flop("h", ActionKind::fold())},
         {true, true, none}},
        {"a later raise by a player who had not checked decides",
         {flop("v", ActionKind::check()), flop("h", bet), flop("v", raise), flop("w", ActionKind::raise(600, 900)),
          flop("h", ActionKind::fold())},
         {true, true, none}},
        {"called", {flop("h", bet), flop("v", ActionKind::call(100))}, {true, false, none}},
        {"checked", {flop("v", ActionKind::check()), flop("h", ActionKind::check()), flop("v", bet)},
         {false, false, none}},
        {"somebody bet first", {flop("v", bet), flop("h", raise)}, {none, false, none}},
        {"the hero never acted", {flop("v", ActionKind::check())}, {none, false, none}},
        {"the bet was raised and the hand went no further", {flop("h", bet), flop("v", raise)}, {true, true, none}},
        {"other streets do not count",
         {act(Street::turn, "h", bet), act(Street::flop, "v", ActionKind::check())},
         {none, false, none}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(street_cbet(c.actions, Street::flop, "h"), c.expected) << c.name;
}

// Runs habit_bits over every combination of the lists below, including ones no real hand could
// produce, such as a preflop fold followed by a flop bet. The rule that did is a subset of could
// must hold for those too.
TEST(HabitBits, WhatWasDoneAlwaysArose) {
    using hands::library::HeroSummary;
    using hands::library::Position;
    using hands::library::PreflopMove;
    using hands::library::PreflopSpot;
    using hands::library::StreetMove;
    using PK = PreflopMove::Kind;
    using SK = StreetMove::Kind;
    const std::vector<std::vector<PreflopMove>> preflops = {
        {}, {{PK::fold}}, {{PK::check}}, {{PK::call, 0, true}}, {{PK::raise, 2, false}},
        {{PK::raise, 2, false}, {PK::fold}}, {{PK::call}, {PK::raise, 4, true}}, {{PK::raise, 3}, {PK::call}}};
    const std::vector<std::vector<StreetMove>> flops = {
        {}, {{SK::fold}}, {{SK::bet, true}}, {{SK::check}, {SK::raise}}, {{SK::check}, {SK::call}}, {{SK::call}}};
    std::size_t checked = 0;
    for (const auto& moves : preflops)
        for (const auto& flop : flops)
            for (unsigned raises : {0u, 1u, 2u})
                for (Position position : {Position::bb, Position::co})
                    for (bool flags : {false, true})
                        for (bool saw_flop_and_showdown : {false, true}) {
                            HeroSummary hero;
                            hero.position = position;
                            // Without moves preflop stays unset, which covers a hero who never had
                            // to act before the flop.
                            if (!moves.empty())
                                hero.preflop = PreflopSpot{static_cast<std::uint8_t>(raises), 1, moves};
                            hero.postflop.flop = flop;
                            // The optional separates no chance (nullopt) from a chance not taken
                            // (false). With flags on, only one earlier raise counts as a three-bet
                            // made.
                            hero.threeBet = flags ? std::optional<bool>(raises == 1) : std::nullopt;
                            hero.foldToThreeBet = flags ? std::optional<bool>(false) : std::nullopt;
                            // Flop moves imply a flop seen, so the flag is forced on when there
                            // are any.
                            hero.sawFlop = saw_flop_and_showdown || !flop.empty();
                            hero.showdown = saw_flop_and_showdown;
                            // Won and lost hands are both needed, since the habits include winning
                            // with and without a showdown.
                            hero.net = flags ? 10 : -10;
                            const HabitBits habits = habit_bits(hero);
                            // Masking out could leaves exactly the habits done without a chance,
                            // and the message names them.
                            EXPECT_EQ(habits.did & ~habits.could, 0u) << names_of(habits.did & ~habits.could);
                            EXPECT_TRUE(habits.could & line_bits({"allIn"}));
                            ++checked;
                        }
    // 8 preflop lists, 6 flop lists, 3 raise counts, 2 positions and 2 values for each of the two
    // flags make 1152 rounds. A list that grows or shrinks has to be matched here.
    EXPECT_EQ(checked, 8u * 6u * 3u * 2u * 2u * 2u);

    // Facing a raise, a call is no limp and a raise is no open: the spots did not arise.
    HeroSummary caller;
    caller.position = Position::co;
    // The leading 1 is the number of raises before the hero, the same field the sweep fills from
    // raises.
    caller.preflop = PreflopSpot{1, 0, {{PK::call}}};
    const HabitBits habits = habit_bits(caller);
    EXPECT_EQ(habits.did & line_bits({"limp", "open"}), 0u);
    EXPECT_EQ(habits.did & line_bits({"callRaise"}), line_bits({"callRaise"}));
}

// Fixes bit numbers at the start, in the middle and at the end, so moving a habit within the list
// is noticed. The lookup is case-sensitive, and an unknown or empty name gives nullopt instead of
// a default bit.
TEST(HabitBits, NamesAndBitNumbers) {
    EXPECT_EQ(db::habits::bit_of("open"), 0);
    EXPECT_EQ(db::habits::bit_of("cbetCheck"), 11);
    EXPECT_EQ(db::habits::bit_of("allIn"), 18);
    EXPECT_EQ(db::habits::bit_of("CbetCheck"), std::nullopt);
    EXPECT_EQ(db::habits::bit_of(""), std::nullopt);
}

}  // namespace

// The stored JSON form of a hand summary: exact writing, defaults of absent
// keys, skipped unknown keys, refused duplicates and placed faults.
#include <gtest/gtest.h>

#include "hands/library/hand_summary.hpp"

namespace {

using namespace hands;
using namespace hands::library;

// Left without its closing brace so that tests can add keys, or repeat one of these, before the
// object ends. Its length also serves to work out an expected column in the nesting test, so it
// must stay on one line of text.
constexpr std::string_view required_keys =
    R"({"id":1,"site":"pokerstars","playedAt":{"local":"2024-03-07T09:05:00","zone":"ET"},"table":"Donati",)"
    R"("format":"regular","maxSeats":6,"smallBlind":5,"bigBlind":10,"players":3)";

// The nine required keys followed by `more` (which starts with a comma when not empty).
std::string summary_with(std::string_view more) {
    // The comma has to come with the added text: a closing brace straight after a comma would be
    // invalid JSON and the test would fail for the wrong reason.
    return std::string(required_keys) + std::string(more) + "}";
}

// A hero object with its six required keys followed by `more`.
std::string hero_with(std::string_view more) {
    // The values here are valid, so a fault found in a test comes from what was added. Repeating
    // one of the six keys in the added text gives a duplicate.
    return R"({"player":"anna","cards":["Td","9d"],"position":"btn","net":33,"sawFlop":true,"showdown":false)" +
           std::string(more) + "}";
}

// A summary with its optional parts filled in, so that a key lost in writing or reading shows up.
// Negative numbers, false flags that must not be mistaken for unset ones, and a table name that
// needs escaping are there on purpose for the exact comparison.
HandSummary full_summary() {
    HandSummary summary;
    summary.id = 240000000002;
    summary.site = sites::SiteId::winamax;
    summary.playedAt = {"2024-03-07T15:05:00", "CET"};
    summary.table = "Donati \"6\"";
    summary.format = TableFormat::fastFold;
    summary.maxSeats = 6;
    summary.smallBlind = 5;
    summary.bigBlind = 10;
    summary.currency = Currency::eur;
    summary.players = 3;
    summary.source = HandSource::imported;
    summary.importId = -4;
    summary.tournament = Tournament{31, "$4.40+$0.40", 4, 480, Currency::usd};
    summary.board = {*Card::parse("Jd"), *Card::parse("8d"), *Card::parse("2s")};
    HeroSummary hero;
    hero.player = "anna";
    hero.cards = {*Card::parse("Td"), *Card::parse("9d")};
    hero.position = Position::utg2;
    hero.net = -150;
    hero.sawFlop = true;
    hero.showdown = true;
    // A known place with an unknown prize: the finish is written as an object whose prize is null,
    // unlike a hero without any finish.
    hero.finish = HeroFinish{3, std::nullopt};
    hero.bounties = 250;
    hero.allInShown = true;
    // One move of each written shape: a raise has a bet size and an all-in mark, a call only the
    // mark, and a fold neither. The zeros and false given for the other members never reach the
    // text.
    hero.preflop = PreflopSpot{1, 2,
                               {{PreflopMove::Kind::raise, 3, false},
                                {PreflopMove::Kind::call, 0, true},
                                {PreflopMove::Kind::fold, 0, false}}};
    // Streets have no bet size, so a raise here is written with its all-in mark alone. The turn is
    // left empty to show that it is still written, as an empty list.
    hero.postflop.flop = {{StreetMove::Kind::check, false}, {StreetMove::Kind::raise, true}};
    hero.postflop.river = {{StreetMove::Kind::bet, false}};
    hero.threeBet = true;
    hero.foldToThreeBet = false;
    hero.pfr = true;
    hero.collected = false;
    hero.netAsPlayed = -140;
    summary.hero = hero;
    return summary;
}

// The text is compared as a whole, so moving, renaming or adding a key breaks this test even when
// the reader would still accept the result.
TEST(SummaryWriting, WritesEveryKeyInItsOrder) {
    EXPECT_EQ(full_summary().serialize(),
              R"({"id":240000000002,"site":"winamax","playedAt":{"local":"2024-03-07T15:05:00","zone":"CET"},)"
              R"("table":"Donati \"6\"","format":"fastFold","maxSeats":6,"smallBlind":5,"bigBlind":10,)"
              R"("currency":"eur","players":3,"hero":{"player":"anna","cards":["Td","9d"],"position":"utg2",)"
              R"("net":-150,"sawFlop":true,"showdown":true,"finish":{"place":3,"prize":null},"bounties":250,)"
              R"("allInShown":true,"preflop":{"raises":1,"callers":2,"moves":[{"kind":"raise","bet":3,"allIn":false},)"
              R"({"kind":"call","allIn":true},{"kind":"fold"}]},"postflop":{"flop":[{"kind":"check"},)"
              R"({"kind":"raise","allIn":true}],"turn":[],"river":[{"kind":"bet","allIn":false}]},)"
              R"("threeBet":true,"foldToThreeBet":false,"pfr":true,"collected":false,"netAsPlayed":-140},)"
              R"("source":"imported","importId":-4,"tournament":{"id":31,"buyIn":"$4.40+$0.40","level":4,)"
              R"("buyInCents":480,"currency":"usd"},"board":["Jd","8d","2s"]})");
}

// Two kinds of missing value are written differently. The five trailing hero members disappear
// when unset, whereas finish, preflop, currency, importId and tournament stay as null.
TEST(SummaryWriting, LeavesOutUnknownFlagsButWritesNulls) {
    HandSummary summary = full_summary();
    summary.currency.reset();
    summary.importId.reset();
    summary.tournament.reset();
    summary.source = HandSource::folder;
    HeroSummary& hero = *summary.hero;
    hero.finish.reset();
    hero.preflop.reset();
    hero.threeBet.reset();
    hero.foldToThreeBet.reset();
    hero.pfr.reset();
    hero.collected.reset();
    hero.netAsPlayed.reset();
    const std::string text = summary.serialize();
    EXPECT_NE(text.find(R"("finish":null,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("preflop":null,)"), std::string::npos) << text;
    // The hero's closing brace comes straight after the postflop part, which proves that the
    // left-out flags leave no stray comma behind.
    EXPECT_NE(text.find(R"("river":[{"kind":"bet","allIn":false}]}},"source":"folder","importId":null,)"
                        R"("tournament":null,)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("currency":null,"players":3,)"), std::string::npos) << text;
    // Bare names are enough here because no value in this summary contains them. The search minds
    // case, so "threeBet" would not be found inside "foldToThreeBet", and each needs its own
    // entry.
    for (std::string_view key : {"threeBet", "foldToThreeBet", "pfr", "collected", "netAsPlayed"})
        EXPECT_EQ(text.find(key), std::string::npos) << key;

    summary.hero.reset();
    EXPECT_NE(summary.serialize().find(R"("players":3,"hero":null,"source")"), std::string::npos);
}

// Compares the summaries and not their texts, which catches a member that is written but dropped
// in reading. The second round does the same for a summary without a hero.
TEST(SummaryReading, ReadsBackWhatWasWritten) {
    HandSummary summary = full_summary();
    EXPECT_EQ(HandSummary::deserialize(summary.serialize()).value(), summary);
    summary.hero->collected.reset();
    summary.hero->preflop.reset();
    summary.hero.reset();
    EXPECT_EQ(HandSummary::deserialize(summary.serialize()).value(), summary);
}

// Only the nine required keys are given, so everything checked below comes from defaults. The
// source falls back to folder, while currency, hero, importId and tournament stay empty.
TEST(SummaryReading, AbsentKeysTakeTheirDefaults) {
    auto bare = HandSummary::deserialize(summary_with(""));
    ASSERT_TRUE(bare) << bare.error().text();
    EXPECT_EQ(bare->currency, std::nullopt);
    EXPECT_EQ(bare->hero, std::nullopt);
    EXPECT_EQ(bare->source, HandSource::folder);
    EXPECT_EQ(bare->importId, std::nullopt);
    EXPECT_EQ(bare->tournament, std::nullopt);
    EXPECT_TRUE(bare->board.empty());
    EXPECT_EQ(bare->playedAt, (SiteTime{"2024-03-07T09:05:00", "ET"}));

    // An explicit null means the same as leaving the key out for these three. That does not hold
    // for every key: a null source or board is refused.
    EXPECT_EQ(HandSummary::deserialize(summary_with(R"(,"hero":null,"currency":null,"importId":null)"))->hero,
              std::nullopt);

    // The same for the hero: bounties become 0, the all-in flag false and the three streets empty,
    // but the chance flags stay unknown, because a false would claim that a chance was missed.
    auto hero = HandSummary::deserialize(summary_with(R"(,"hero":)" + hero_with("")));
    ASSERT_TRUE(hero) << hero.error().text();
    ASSERT_TRUE(hero->hero);
    EXPECT_EQ(hero->hero->bounties, 0u);
    EXPECT_FALSE(hero->hero->allInShown);
    EXPECT_EQ(hero->hero->postflop, PostflopMoves{});
    EXPECT_EQ(hero->hero->finish, std::nullopt);
    EXPECT_EQ(hero->hero->preflop, std::nullopt);
    EXPECT_EQ(hero->hero->collected, std::nullopt);  // unknown, not false
    EXPECT_EQ(hero->hero->threeBet, std::nullopt);

    // An empty finish object is a finish with no details, which differs from having no finish.
    // Null flags and a null preflop spot read as unset.
    auto nulls = HandSummary::deserialize(summary_with(
        R"(,"hero":)" + hero_with(R"(,"finish":{},"threeBet":null,"netAsPlayed":null,"preflop":null)")));
    ASSERT_TRUE(nulls) << nulls.error().text();
    EXPECT_EQ(nulls->hero->finish, HeroFinish{});
    EXPECT_EQ(nulls->hero->threeBet, std::nullopt);
}

// A move's kind decides which other members are read, yet it may come after them, so the members
// have to be kept until the kind is known.
TEST(SummaryReading, MovesNameTheirKindAnywhere) {
    // Puts one text into the preflop moves and the other into the flop moves of an otherwise valid
    // hero. Either may be empty, giving an empty list, so a case can put its fault in just one of
    // them.
    auto with_moves = [](std::string_view preflop, std::string_view flop) {
        return HandSummary::deserialize(summary_with(
            R"(,"hero":)" + hero_with(R"(,"preflop":{"raises":0,"callers":0,"moves":[)" + std::string(preflop) +
                                      R"(]},"postflop":{"flop":[)" + std::string(flop) + R"(],"turn":[],"river":[]})")));
    };
    // The same text goes to both lists. Before the flop the bet size is read as 3; on the flop it
    // is an unknown key and is skipped.
    const std::string raise = R"({"kind":"raise","bet":3,"allIn":false})";
    auto both = with_moves(raise, raise);
    ASSERT_TRUE(both) << both.error().text();
    EXPECT_EQ(both->hero->preflop->moves, (std::vector<PreflopMove>{{PreflopMove::Kind::raise, 3, false}}));
    EXPECT_EQ(both->hero->postflop.flop, (std::vector<StreetMove>{{StreetMove::Kind::raise, false}}));

    // The call gives its kind last. The fold has an all-in member of the wrong type, which goes
    // unnoticed because a fold does not read it, and the result keeps false.
    auto tag_last = with_moves(R"({"allIn":true,"kind":"call"})", R"({"extra":[1],"kind":"fold","allIn":1})");
    ASSERT_TRUE(tag_last) << tag_last.error().text();
    EXPECT_EQ(tag_last->hero->preflop->moves, (std::vector<PreflopMove>{{PreflopMove::Kind::call, 0, true}}));
    EXPECT_EQ(tag_last->hero->postflop.flop, (std::vector<StreetMove>{{StreetMove::Kind::fold, false}}));

    struct Case {
        std::string_view preflop;
        std::string_view flop;
        std::string_view message;
    };
    // The two lists know different kinds: "bet" is refused before the flop, where the big blind
    // already is the first bet, but allowed on the flop. Members that a kind does need are checked
    // for being there, given once and in range, so a bet of 256 does not fit its 8 bits.
    const Case refused[] = {
        {R"({"kind":"raise","allIn":false})", "", "missing field `bet`"},
        {R"({"kind":"bet","allIn":true})", "",
         "unknown variant `bet`, expected one of `fold`, `check`, `call`, `raise`"},
        {"", R"({"kind":"shove","allIn":true})",
         "unknown variant `shove`, expected one of `fold`, `check`, `call`, `bet`, `raise`"},
        {R"({"allIn":true})", "", "missing field `kind`"},
        {R"({"kind":"call","kind":"call","allIn":true})", "", "duplicate field `kind`"},
        {"", R"({"kind":"call","allIn":true,"allIn":false})", "duplicate field `allIn`"},
        {"", R"({"kind":"bet"})", "missing field `allIn`"},
        {R"({"kind":"raise","bet":256,"allIn":false})", "", "invalid value: integer `256`, expected u8"},
    };
    for (const Case& c : refused) {
        auto summary = with_moves(c.preflop, c.flop);
        // Stops before the error is read, since a summary that was accepted has none.
        ASSERT_FALSE(summary) << c.message;
        EXPECT_EQ(summary.error().message, c.message);
    }
}

// A text may break several rules at once, and the message shows which one is met first. Faults are
// found while reading from left to right, and missing keys only when an object closes.
TEST(SummaryReading, RefusesWithTheFaultOfTheFirstBrokenRule) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Complete except for the last required key, so the missing one must be named although the
    // eight before it are all there.
    const std::string all_but_players =
        R"({"id":1,"site":"pokerstars","playedAt":{"local":"x","zone":"ET"},"table":"t","format":"regular",)"
        R"("maxSeats":6,"smallBlind":5,"bigBlind":10})";
    // A bad maxSeats is reported even though the id is missing too, because the value is read
    // before the object closes. A repeated position gives the duplicate fault and not the bad
    // "BTN", as the key is checked before its value. Names must match in case, 1.0 is no integer
    // although it is a whole number, and text after the closing brace is refused even when the
    // summary before it is complete.
    const Case cases[] = {
        {"{}", "missing field `id`"},
        {all_but_players, "missing field `players`"},
        {summary_with(R"(,"site":"pokerstars")"), "duplicate field `site`"},
        {summary_with(R"(,"hero":)" + hero_with(R"(,"net":1)")), "duplicate field `net`"},
        {R"({"maxSeats":256})", "invalid value: integer `256`, expected u8"},
        {R"({"id":-1})", "invalid value: integer `-1`, expected u64"},
        {R"({"id":1.0})", "invalid type: floating point `1.0`, expected u64"},
        {R"({"site":"PokerStars"})",
         "unknown variant `PokerStars`, expected one of `pokerstars`, `winamax`, `partypoker`, `ggpoker`"},
        {summary_with(R"(,"source":null)"), "invalid type: null, expected a string"},
        {summary_with(R"(,"source":"watched")"), "unknown variant `watched`, expected one of `folder`, `imported`"},
        {summary_with(R"(,"board":null)"), "invalid type: null, expected a sequence"},
        {summary_with(R"(,"board":["1c"])"), R"(not a card: "1c")"},
        {summary_with(R"(,"hero":{"player":"a","cards":[],"position":"btn","net":1,"sawFlop":true})"),
         "missing field `showdown`"},
        {summary_with(R"(,"hero":)" + hero_with(R"(,"position":"BTN")")),
         "duplicate field `position`"},
        {summary_with(R"(,"hero":)" + hero_with(R"(,"bounties":null)")), "invalid type: null, expected u64"},
        {summary_with(R"(,"hero":)" + hero_with(R"(,"postflop":{"flop":[],"turn":[]})")), "missing field `river`"},
        {summary_with(R"(,"hero":)" + hero_with(R"(,"preflop":{"raises":0,"moves":[]})")),
         "missing field `callers`"},
        {summary_with(R"(,"hero":)" + hero_with(R"(,"finish":{"place":-1})")),
         "invalid value: integer `-1`, expected u32"},
        {summary_with("") + " x", "trailing characters"},
        {"[1]", "invalid type: sequence, expected a map"},
    };
    for (const Case& c : cases) {
        auto summary = HandSummary::deserialize(c.text);
        ASSERT_FALSE(summary) << c.text;
        EXPECT_EQ(summary.error().message, c.message) << c.text;
        // Lines count from 1, so a zero would mean that the fault was never given a place.
        EXPECT_NE(summary.error().line, 0u) << c.text;
    }
    // Here "BTN" is the first position in the hero, so its value is really read and refused, with
    // the full list of accepted names.
    auto position = HandSummary::deserialize(
        summary_with(R"(,"hero":{"player":"a","cards":[],"position":"BTN","net":1,"sawFlop":true,"showdown":true})"));
    ASSERT_FALSE(position);
    EXPECT_EQ(position.error().message,
              "unknown variant `BTN`, expected one of `btn`, `sb`, `bb`, `utg`, `utg1`, `utg2`, `mp`, `lj`, `hj`, `co`");
}

TEST(SummaryReading, RefusesDeepNestingAtTheLimit) {
    // Brackets that are never closed. The reader has to give up at its depth limit, since
    // following a million levels by recursion could exhaust the stack.
    const std::string deep(1'000'000, '[');
    // 127 open levels are accepted and the 128th is refused, which is column 128 when each bracket
    // takes one column. The text is no map either, but the depth is what gets reported.
    EXPECT_EQ(HandSummary::deserialize(deep).error().text(), "recursion limit exceeded at line 1 column 128");
    // Under a key the summary does not know, which the reader would otherwise skip.
    std::string text = summary_with(",\"extra\":" + deep);
    // Skipping an unknown value still counts its depth. The added key with its comma and colon
    // takes 9 characters, and the summary's own brace is already one open level, so the limit is
    // reached at the 127th bracket and not the 128th.
    EXPECT_EQ(HandSummary::deserialize(text).error().text(),
              "recursion limit exceeded at line 1 column " + std::to_string(required_keys.size() + 9 + 127));
}

// Only keys that the reader knows are checked for repeats. Unknown ones may come twice, with
// different types, and may hold repeated keys themselves.
TEST(SummaryReading, SkipsUnknownKeysEvenWhenRepeated) {
    auto summary = HandSummary::deserialize(summary_with(
        R"(,"extra":1,"extra":{"a":1,"a":2},"hero":)" +
        hero_with(R"(,"extra":[1,2,3],"finish":{"rank":1,"rank":2},"net":-150)")));
    ASSERT_FALSE(summary);  // "net" is given twice in the hero: a member the hero reads
    EXPECT_EQ(summary.error().message, "duplicate field `net`");

    // The same unknown keys without the second net. The finish holds nothing but an unknown key
    // given twice, so it reads as a finish without details.
    auto skipped = HandSummary::deserialize(summary_with(
        R"(,"extra":1,"extra":{"a":1,"a":2},"hero":{"player":"anna","cards":[],"position":"sb","net":-150,)"
        R"("sawFlop":false,"showdown":false,"extra":[1,2,3],"finish":{"rank":1,"rank":2}})"));
    ASSERT_TRUE(skipped) << skipped.error().text();
    EXPECT_EQ(skipped->hero->net, -150);
    EXPECT_EQ(skipped->hero->position, Position::sb);
    EXPECT_EQ(skipped->hero->finish, HeroFinish{});
}

// A place is the last character read when the fault was noticed, with columns starting again at 1
// on each new line.
TEST(SummaryReading, PlacesFaultsWhereTheTextShowsThem) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"{}", "missing field `id` at line 1 column 2"},
        {"{\n  \"id\": 7,\n  \"site\": \"pokerstars\",\n  \"site\": \"winamax\"\n}",
         "duplicate field `site` at line 4 column 8"},
        {"{\"id\":1,\n\"maxSeats\": 300 }", "invalid value: integer `300`, expected u8 at line 2 column 15"},
        {summary_with(",\n\"hero\": {\"player\":\"a\"}\n"), "missing field `cards` at line 2 column 22"},
        {summary_with(",\"hero\":" + hero_with(",\"preflop\":{\"raises\":0,\"callers\":0,\"moves\":[\n"
                                               "{\"kind\":\"fold\"},\n{\"kind\":\"limp\",\"x\":1}]}")),
         "unknown variant `limp`, expected one of `fold`, `check`, `call`, `raise` at line 3 column 21"},
        {summary_with("") + "\n x", "trailing characters at line 2 column 2"},
    };
    for (const Case& c : cases) {
        auto summary = HandSummary::deserialize(c.text);
        ASSERT_FALSE(summary) << c.text;
        // Compares the message together with its line and column, where the tests above look at
        // the message alone.
        EXPECT_EQ(summary.error().text(), c.error) << c.text;
    }
}

}  // namespace

/*
 * Runs tournament summaries through parse_summary and checks the fields that come back, along with
 * the helpers that split the first line, decode its escapes and tell a summary from other text.
 * One good summary, summary_text, serves as the base, and tests swap lines in it so that a changed
 * field can be traced to its line. Place, prize and bounties are filled only when the summary's
 * player is among the names passed in. A bad first line, a missing buy-in or an overflowing sum
 * refuses the whole summary, while an unreadable prize pool or start time only leaves its field
 * absent.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hands/winamax/summary/summary_reader.hpp"
#include "hands/winamax/summary/unicode_escapes.hpp"
#include "winamax_fixtures.hpp"

namespace hands::winamax::summary {
namespace {

using winamax_fixtures::lines;
using winamax_fixtures::replaced;

const std::vector<std::string> user = {"anna"};

// The text opens with a UTF-8 byte order mark and spells é as an escape of six plain characters,
// hence the doubled backslash. The name has parentheses of its own ahead of those around the
// number.
const std::string summary_text = lines({
    "\xEF\xBB\xBFWinamax Poker - Tournament summary : Sp\\u00e9cial (Deep) (123456789)",
    "Player : anna",
    "Buy-In : 4.50€ + 0.50€",
    "Registered players : 250",
    "Mode : tt",
    "Prizepool : 1250€",
    "Tournament started 2017/1/2 3:04:05 UTC",
    "",
    "You played 1h 02min ",
    "You finished in 3rd place",
    "You won 12.50€ + Bounty 2.50€ + Ticket 5€",
});

TournamentSummary read(const std::string& text, const std::vector<std::string>& names = user) {
    auto summary = parse_summary(text, names);
    // The message is built only when the check fails, so error() is not read on success. A failed
    // reading then yields an empty summary, which lets the calling test go on.
    EXPECT_TRUE(summary) << summary.error().reason << " at line " << summary.error().line;
    return summary ? *summary : TournamentSummary{};
}

TEST(WinamaxSummary, ReadsEveryField) {
    TournamentSummary summary = read(summary_text);
    EXPECT_EQ(summary.id, 123456789u);
    EXPECT_EQ(summary.name, "Spécial (Deep)");
    // No line of summary_text states the game; the reader supplies this itself.
    EXPECT_EQ(summary.game, "Holdem no limit");
    EXPECT_EQ(summary.players, 250u);
    EXPECT_EQ(summary.buyIn, "4.50€ + 0.50€");
    // Both parts of the buy-in are added, 450 + 50, while the text above stays as written.
    EXPECT_EQ(summary.buyInCents, 500u);
    EXPECT_EQ(summary.currency, Currency::eur);
    EXPECT_EQ(summary.prizePool, 125000u);
    // Month, day and hour are padded to two digits: 2017/1/2 3:04:05 becomes 2017-01-02T03:04:05.
    EXPECT_EQ(summary.started, (SiteTime{"2017-01-02T03:04:05", "UTC"}));
    EXPECT_EQ(summary.hero, "anna");
    EXPECT_EQ(summary.place, 3u);
    // The ticket counts as prize, the bounty apart.
    EXPECT_EQ(summary.prize, 1750u);
    // The prize of 1750 is 1250 + 500, and these 250 are in neither part.
    EXPECT_EQ(summary.bounties, 250u);
    // A single entry leaves the count absent rather than 0.
    EXPECT_FALSE(summary.reEntries);
}

TEST(WinamaxSummary, LateRegistrationAndTheLastParenthesis) {
    auto plain = name_and_id("Sunday (Deep) (42)");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->id, 42u);
    // The space before the last parenthesis stays in the name here, while parse_summary returns
    // the name without it.
    EXPECT_EQ(plain->name, "Sunday (Deep) ");
    EXPECT_EQ(name_and_id("Sunday (Deep) (42) - Late Registration"), plain);
    EXPECT_EQ(name_and_id("Sunday(+42)")->id, 42u);
    // The number must close the line, apart from the late registration note, and needs at least
    // one digit with nothing between the digits.
    for (std::string_view bad : {"Sunday (42) now", "Sunday (42", "Sunday ()", "Sunday (+)", "Sunday (4 2)", "Sunday"})
        EXPECT_FALSE(name_and_id(bad)) << bad;

    TournamentSummary late = read(replaced(summary_text, "(123456789)", "(123456789) - Late Registration"));
    EXPECT_EQ(late.id, 123456789u);
    EXPECT_EQ(late.name, "Spécial (Deep)");
}

TEST(WinamaxSummary, UnicodeEscapes) {
    EXPECT_EQ(decode_unicode_escapes("Sp\\u00e9cial"), "Spécial");
    // Hex digits may be in either case, and a plus sign may take the first of the four places:
    // "+0e9" reads as e9.
    EXPECT_EQ(decode_unicode_escapes("\\u20AC \\u+0e9"), "€ é");
    // A surrogate, too few digits or no digits stay as written.
    EXPECT_EQ(decode_unicode_escapes("a\\ud83d b"), "a\\ud83d b");
    EXPECT_EQ(decode_unicode_escapes("a\\u00e"), "a\\u00e");
    EXPECT_EQ(decode_unicode_escapes("a\\u00g9"), "a\\u00g9");
    // Reading goes on right after a "\u" that stays.
    EXPECT_EQ(decode_unicode_escapes("\\u\\u00e9"), "\\ué");
}

TEST(WinamaxSummary, BuyIns) {
    TournamentSummary ticket = read(replaced(summary_text, "Buy-In : 4.50€ + 0.50€", "Buy-In : Ticket"));
    EXPECT_EQ(ticket.buyIn, "Ticket");
    // A ticket has no amount, so only the text is kept. The buy-in of 0€ below is different: its
    // amount is present and is 0.
    EXPECT_FALSE(ticket.buyInCents);
    EXPECT_FALSE(ticket.currency);

    TournamentSummary free = read(replaced(summary_text, "Buy-In : 4.50€ + 0.50€", "Buy-In : 0€"));
    EXPECT_EQ(free.buyInCents, 0u);
    EXPECT_EQ(free.currency, Currency::eur);

    // "Buy-In :" with nothing after the colon is no buy-in line once trimmed.
    for (const std::string& text : {replaced(summary_text, "Buy-In : 4.50€ + 0.50€", "Buy-In : "),
                                    lines({"Winamax Poker - Tournament summary : T(1)"})}) {
        auto summary = parse_summary(text, user);
        ASSERT_FALSE(summary) << text;
        EXPECT_EQ(summary.error().reason, "no buy-in");
        // With no buy-in line to point at, the error names the first line, even in the longer
        // text.
        EXPECT_EQ(summary.error().line, 1u);
    }
}

TEST(WinamaxSummary, LinesThatDoNotReadLeaveTheirFieldAbsent) {
    std::string text = replaced(summary_text, "Registered players : 250", "Registered players : many");
    text = replaced(text, "Prizepool : 1250€", "Prizepool : 1250");
    text = replaced(text, "Tournament started 2017/1/2 3:04:05 UTC", "Tournament started yesterday");
    text = replaced(text, "You finished in 3rd place", "You finished in last place");
    // read() expects success, so none of the four unreadable lines may refuse the summary.
    TournamentSummary summary = read(text);
    EXPECT_FALSE(summary.players);
    EXPECT_FALSE(summary.prizePool);
    EXPECT_FALSE(summary.started);
    EXPECT_FALSE(summary.place);
    // The winnings do not depend on the place: 1250 + 500 still comes from the "You won" line.
    EXPECT_EQ(summary.prize, 1750u);
}

TEST(WinamaxSummary, PlaceWithoutWinnings) {
    TournamentSummary summary = read(replaced(summary_text, "You won 12.50€ + Bounty 2.50€ + Ticket 5€", "You played well"));
    EXPECT_EQ(summary.place, 3u);
    // A stated place without winnings means a prize of 0, but it says nothing about bounties,
    // which stay absent.
    EXPECT_EQ(summary.prize, 0u);
    EXPECT_FALSE(summary.bounties);

    // A bounty alone makes only the bounties present.
    TournamentSummary bounty = read(replaced(summary_text, "You won 12.50€ + Bounty 2.50€ + Ticket 5€", "You won Bounty 2.50€"));
    EXPECT_EQ(bounty.bounties, 250u);
    EXPECT_EQ(bounty.prize, 0u);  // from the place
    // A part that does not read still makes its field present.
    TournamentSummary unread = read(replaced(summary_text, "You won 12.50€ + Bounty 2.50€ + Ticket 5€", "You won a trophy"));
    EXPECT_EQ(unread.prize, 0u);
}

TEST(WinamaxSummary, ReEntries) {
    std::string text = lines({
        "Winamax Poker - Tournament summary : Sunday(7)",
        "Player : anna",
        "Buy-In : 5€",
        "You finished in 40th place",
        "Winamax Poker - Tournament summary : Sunday(7)",
        "You finished in 30th place",
        "Winamax Poker - Tournament summary : Sunday(7) - Late Registration",
        "You won 1€",
    });
    TournamentSummary summary = read(text);
    // Three first lines with the number 7 make one entry and two re-entries, and the late
    // registration note does not turn the last into another tournament. The player and the buy-in
    // stand in the first entry only and hold for the later ones.
    EXPECT_EQ(summary.reEntries, 2u);
    EXPECT_FALSE(summary.place);  // stated before the last entry only
    EXPECT_EQ(summary.prize, 100u);

    // A first line of another tournament ends the reading.
    TournamentSummary other = read(replaced(text, "Sunday(7) - Late Registration", "Monday(8)"));
    // Only two first lines now carry the number 7. The place comes from the second of them, and
    // the 1€ below Monday(8) is not reached, so the prize is the 0 that follows from the place.
    EXPECT_EQ(other.reEntries, 1u);
    EXPECT_EQ(other.place, 30u);
    EXPECT_EQ(other.prize, 0u);
}

TEST(WinamaxSummary, OnlyTheUsersResults) {
    // Names are compared with their case, so "Anna" does not stand for "anna". What concerns the
    // tournament itself is still read, as the id below shows.
    TournamentSummary summary = read(summary_text, {"bob", "Anna"});
    EXPECT_FALSE(summary.hero);
    EXPECT_FALSE(summary.place);
    EXPECT_FALSE(summary.prize);
    EXPECT_FALSE(summary.bounties);
    EXPECT_EQ(summary.id, 123456789u);

    // Without a "Player : " line nobody is the user, not even an empty name.
    TournamentSummary nameless = read(replaced(summary_text, "Player : anna\n", ""), {""});
    EXPECT_FALSE(nameless.hero);
}

TEST(WinamaxSummary, Refusals) {
    struct Case {
        std::string text;
        ParseError error;
    };
    // An error holds the line's text, the reason and the line number. The text is trimmed, as the
    // third case shows, and blank lines count towards the number. In the last case
    // 184467440737095516.15€ is 18446744073709551615 cents, the most that 64 bits hold, so adding
    // 100 overflows.
    const Case cases[] = {
        {"", {"", "an empty tournament summary", 1}},
        {"\xEF\xBB\xBF \n\t\n", {"", "an empty tournament summary", 1}},
        {"\n  Winamax Poker - Tournament summary: T(1)\nBuy-In : 1€",
         {"Winamax Poker - Tournament summary: T(1)", "not a tournament summary", 2}},
        {"Winamax Poker - Tournament summary : T(1) x\nBuy-In : 1€",
         {"Winamax Poker - Tournament summary : T(1) x", "no tournament number", 1}},
        {"Winamax Poker - Tournament summary : T(1)\nYou won 184467440737095516.15€ + 1€",
         {"You won 184467440737095516.15€ + 1€", "amounts too large to add up", 2}},
    };
    for (const Case& c : cases) {
        auto summary = parse_summary(c.text, user);
        ASSERT_FALSE(summary) << c.text;
        EXPECT_EQ(summary.error(), c.error) << c.text;
    }
}

TEST(WinamaxSummary, RecognisesSummaries) {
    // substr(3) cuts off the three bytes of the text's own mark, leaving the two written in front.
    // Both are skipped, and then the blank space.
    EXPECT_TRUE(is_summary("\xEF\xBB\xBF\xEF\xBB\xBF\n  " + summary_text.substr(3)));
    // A mark after the start is no longer skipped.
    EXPECT_FALSE(is_summary("\n" + summary_text));
    EXPECT_TRUE(is_summary(summary_text));
    // The space before the colon is part of what is looked for.
    EXPECT_FALSE(is_summary("Winamax Poker - Tournament summary: T(1)"));
    EXPECT_FALSE(is_summary("Player : anna\nWinamax Poker - Tournament summary : T(1)"));
    EXPECT_FALSE(is_summary(winamax_fixtures::tournament));
    EXPECT_FALSE(is_summary(""));
}

}  // namespace
}  // namespace hands::winamax::summary

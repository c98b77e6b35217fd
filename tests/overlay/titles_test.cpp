// Table window titles: which titles look like tables, which name a live
// table, which print an amount, and the one-to-one assignment with its doubts.
#include <gtest/gtest.h>

#include "overlay/titles/titles.hpp"

namespace overlay::titles {
namespace {

using sites::SiteId;

// Blinds are given in hundredths when cents is true, so 5 and 10 stand for 0.05/0.10. With false
// the currency stays unset and the same numbers are whole chips.
tables::LiveTable table(std::string name, std::uint64_t small_blind, std::uint64_t big_blind, bool cents = true,
                        SiteId site = SiteId::pokerstars) {
    tables::LiveTable t;
    t.table = std::move(name);
    t.small_blind = small_blind;
    t.big_blind = big_blind;
    if (cents)
        t.currency = hands::Currency::eur;
    t.site = site;
    return t;
}

// The tournament number is 1 whatever the name says, so a match in these tests comes from the name
// and not from this field.
tables::LiveTable tournament(std::string name, SiteId site = SiteId::pokerstars) {
    tables::LiveTable t = table(std::move(name), 50, 100, false, site);
    t.in_tournament = true;
    t.tournament = 1;
    return t;
}

TEST(Titles, ShowsATable) {
    struct Case {
        SiteId site;
        std::string_view title;
        bool shows;
    };
    // The cases come in near pairs. "Tournament" must be a whole word and "Table" must be followed
    // by a separate number, but the tournament's own number may be missing. A cash title needs an
    // amount, and the words lobby and cashier rule it out in any letter case. For Winamax a name
    // must stand between the site and the number, and "07b" is no number. The last two titles
    // follow PokerStars patterns but fail because of their site.
    const Case cases[] = {
        {SiteId::pokerstars, "Tournament 3100000001 Table 7 - 50/100 - Logged In as anna", true},
        {SiteId::pokerstars, "Tournaments 3100000001 Table 7", false},
        {SiteId::pokerstars, "Tournament Table 7 x", true},
        {SiteId::pokerstars, "Tournament 3100000001 Table7", false},
        {SiteId::pokerstars, "Kepler - $0.05/$0.10 USD - Logged In as anna", true},
        {SiteId::pokerstars, "Kepler - Play Money - Logged In as anna", false},
        {SiteId::pokerstars, "PokerStars LOBBY - Kepler - $0.05/$0.10 - Logged In as anna", false},
        {SiteId::pokerstars, "Kepler - $0.05/$0.10 - CaShIeR - Logged In as anna", false},
        {SiteId::winamax, "Winamax Mykonos 07", true},
        {SiteId::winamax, "Winamax Mykonos 07b", false},
        {SiteId::winamax, "Winamax 07", false},
        {SiteId::winamax, "Freeroll(#002) - 50-100", true},
        {SiteId::winamax, "Mykonos - 0.05\xE2\x82\xAC-0.10\xE2\x82\xAC", true},
        {SiteId::winamax, "Mykonos - nothing", false},
        {SiteId::partypoker, "Kepler - $0.05/$0.10 USD - Logged In as anna", false},
        {SiteId::ggpoker, "Tournament 1 Table 2", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shows_a_table(c.site, c.title), c.shows) << c.title;
}

TEST(Titles, NamesATable) {
    struct Case {
        std::string_view title;
        tables::LiveTable table;
        bool named;
    };
    // A name must match whole words, so "Kepler" isn't found in "Keplerian". A tournament name
    // such as "3100000001 7" holds two numbers and both must match: table 1 isn't found in "Table
    // 12". For Winamax the part before the # is compared and the title needs a closed "(#...)",
    // but the number inside may differ: "Big Freeroll(#7)" names the table Freeroll#002.
    const Case cases[] = {
        {"Kepler II - $0.05/$0.10", table("Kepler II", 5, 10), true},
        {"Keplerian - $0.05/$0.10", table("Kepler", 5, 10), false},
        {"Kepler - $0.05/$0.10", table("", 5, 10), false},
        {"Tournament 3100000001 Table 7 - 50/100", tournament("3100000001 7"), true},
        {"Tournament 3100000001 Table 12 - 50/100", tournament("3100000001 1"), false},
        {"Tournament 3100000001 Table 7", tournament("3100000001"), false},
        {"Tournament 3100000001 Table 7", tournament(" 3100000001 7"), false},
        {"Freeroll(#002) - 50-100", tournament("Freeroll#002", SiteId::winamax), true},
        {"Freeroll(#002 - 50-100", tournament("Freeroll#002", SiteId::winamax), false},
        {"Big Freeroll(#7)", tournament("Freeroll#002", SiteId::winamax), true},
        {"BigFreeroll(#002)", tournament("Freeroll#002", SiteId::winamax), false},
        {"Freeroll(#002)", tournament("Freeroll", SiteId::winamax), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names(c.title, c.table), c.named) << c.title << " / " << c.table.table;
}

TEST(Titles, HoldsTheAmount) {
    struct Case {
        std::string_view title;
        std::uint64_t amount;
        bool in_cents;
        bool holds;
    };
    // The amount must be a whole number in the title, so 1 isn't found in "21", "1.5" or "1,5". In
    // cents, 150 matches both "1.5" and "1.50", and 200 matches "$2" as well as "2.00". In chips a
    // comma may group thousands, and a dot with no digit after it, as in "1.", ends the number.
    const Case cases[] = {
        {"Kepler 1.5", 1, false, false},   {"Kepler 1.5", 100, true, false},  {"Kepler 1.50", 150, true, true},
        {"Kepler 1.5", 150, true, true},   {"Kepler 1,000", 1000, false, true}, {"Kepler 0.05/0.10", 5, true, true},
        {"Kepler 0.05/0.10", 10, true, true}, {"Kepler 1,5", 1, false, false}, {"Kepler 1.", 1, false, true},
        {"Kepler 21", 1, false, false},    {"Kepler $2", 200, true, true},     {"Kepler 2.00", 200, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(holds_the_amount(c.title, c.amount, c.in_cents), c.holds) << c.title << " " << c.amount;
    // Both spellings are given, plain and grouped by thousands, since a title may print either.
    EXPECT_EQ(amount_in_chips(1234567), (std::vector<std::string>{"1234567", "1,234,567"}));
}

TEST(Titles, FirstNumber) {
    EXPECT_EQ(first_number(" Table 12 - x"), "12");
    EXPECT_EQ(first_number("12"), "12");
    EXPECT_EQ(first_number("12b"), std::nullopt);
    // A decimal isn't cut down to its whole part, so "1.5" gives nothing. In "1. 5" the dot is
    // followed by a space and the number ends there, giving "1".
    EXPECT_EQ(first_number("1.5"), std::nullopt);
    EXPECT_EQ(first_number("1. 5"), "1");
    EXPECT_EQ(first_number("none"), std::nullopt);
}

TEST(Assignment, ScreenTiesBlindsAndDoubts) {
    const auto kepler = table("Kepler", 5, 10);
    const auto kepler_big = table("Kepler", 10, 20);
    const auto other = table("Halley", 5, 10);

    // Two windows name one table: the one on screen wins; both on screen is a doubt.
    std::vector<std::pair<std::uint64_t, std::string_view>> two = {{1, "Kepler 0.05/0.10"}, {2, "Kepler 0.05/0.10"}};
    // The last argument holds the window numbers on screen. A pair is a window number and then an
    // index into the list of tables, so {2, 0} gives window 2 the first table.
    auto one_seen = assign_seeing(two, {&kepler}, {2});
    EXPECT_EQ(one_seen.pairs, (std::vector<std::pair<std::uint64_t, std::size_t>>{{2, 0}}));
    auto both_seen = assign_seeing(two, {&kepler}, {1, 2});
    EXPECT_TRUE(both_seen.pairs.empty());
    // A doubt assigns nothing, not even the first window, and records the table's name with how
    // many windows claimed it.
    EXPECT_EQ(both_seen.doubts, std::vector{Doubt::windows("Kepler", 2)});

    // Of two windows, the only one that prints the blinds wins.
    std::vector<std::pair<std::uint64_t, std::string_view>> blinds = {{1, "Kepler"}, {2, "Kepler 0.05/0.10"}};
    // Both windows are on screen, so the screen can't settle it; the printed blinds are what
    // decides for window 2.
    EXPECT_EQ(assign_seeing(blinds, {&kepler}, {1, 2}).pairs, (std::vector<std::pair<std::uint64_t, std::size_t>>{{2, 0}}));

    // One window naming two tables of one name: the blinds tell them apart, or it is a doubt.
    std::vector<std::pair<std::uint64_t, std::string_view>> one = {{1, "Kepler 0.10/0.20"}};
    // Both blinds must be printed: 0.10 is also the big blind of the first table, but its 0.05 is
    // missing, so the table at index 1 wins.
    EXPECT_EQ(assign_seeing(one, {&kepler, &kepler_big}, {1}).pairs,
              (std::vector<std::pair<std::uint64_t, std::size_t>>{{1, 1}}));
    std::vector<std::pair<std::uint64_t, std::string_view>> vague = {{1, "Kepler and Halley"}};
    // This table too is called "Kepler" and has the same blinds as the first. The title prints no
    // amount, so nothing tells the two apart, and the doubt lists the name twice.
    auto halley = table("Kepler", 5, 10);
    auto doubt = assign_seeing(vague, {&kepler, &halley}, {1});
    EXPECT_TRUE(doubt.pairs.empty());
    EXPECT_EQ(doubt.doubts, std::vector{Doubt::several_tables({"Kepler", "Kepler"})});

    // Names of different lengths: only the longer is considered.
    const auto kepler_two = table("Kepler II", 5, 10);
    std::vector<std::pair<std::uint64_t, std::string_view>> longer = {{1, "Kepler II 0.05/0.10"}};
    // "Kepler II" contains "Kepler", so the title names the tables at index 0 and 1, both at the
    // printed blinds. The longer name settles it without a doubt.
    EXPECT_EQ(assign_seeing(longer, {&kepler, &kepler_two, &other}, {1}).pairs,
              (std::vector<std::pair<std::uint64_t, std::size_t>>{{1, 1}}));
}

}  // namespace
}  // namespace overlay::titles

/*
 * Checks how hand-history text finds its way to a site's reader and back. The first line with
 * content decides the site, that site's reader splits a file into hands, and each hand comes back
 * as a result or a refusal, with or without the text to store. A stored text must lead to the same
 * site and the same hand again. One sample per site feeds both this round trip and the test with
 * damaged bytes. The later tests cover what a refusal puts in the log and which shown players
 * count as having mucked.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture_text.hpp"
#include "ggpoker/fixture.hpp"
#include "partypoker/fixtures.hpp"
#include "hands/dispatch.hpp"
#include "hands/mucked.hpp"
#include "hands/refusal_log.hpp"
#include "logging/capture_scope.hpp"
#include "winamax_fixtures.hpp"

namespace hands {
namespace {

using sites::SiteId;

struct SiteFile {
    SiteId site;
    std::string text;
    std::size_t hands;  // hands in the file
};

// One hand-written file per site.
std::vector<SiteFile> site_files() {
    // Each sample holds two hands, framed differently: by extra blank lines, by a byte order mark
    // and CRLF breaks, or by a session around its games. The PartyPoker sample uses one game
    // twice, with the gamecode changed from 1001 to 1002 so that the two have different numbers.
    return {
        {SiteId::pokerstars,
         hands_test::fixture("pokerstars/fast_fold.txt") + "\n\n\n" + hands_test::fixture("pokerstars/play_money.txt"), 2},
        {SiteId::winamax, "\xEF\xBB\xBF" + winamax_fixtures::cash_game + "\r\n\r\n" + winamax_fixtures::tournament, 2},
        {SiteId::partypoker,
         partypoker_fixtures::session(partypoker_fixtures::cash_general,
                                      std::string(partypoker_fixtures::cash_game) + "\n  " +
                                          partypoker_fixtures::replaced(std::string(partypoker_fixtures::cash_game),
                                                                        "gamecode=\"1001\"", "gamecode=\"1002\"")),
         2},
        {SiteId::ggpoker, ggpoker_test::fixture("rush_and_cash.txt"), 2},
    };
}

TEST(Dispatch, EachSitesFileReadsAndItsStoredTextsReadBack) {
    for (const SiteFile& file : site_files()) {
        SCOPED_TRACE(sites::name(file.site));
        ASSERT_FALSE(file.text.empty());
        EXPECT_EQ(site_of_text(file.text), file.site);
        HandsWithText with_text = parse_file_with_text(file.site, file.text);
        HandResults plain = parse_file(file.site, file.text);
        ASSERT_EQ(with_text.size(), file.hands);
        ASSERT_EQ(plain.size(), file.hands);
        for (std::size_t i = 0; i < file.hands; ++i) {
            ASSERT_TRUE(with_text[i].second) << with_text[i].second.error().reason;
            EXPECT_EQ(with_text[i].second->site, file.site);
            EXPECT_EQ(plain[i], with_text[i].second);
            // The stored text is recognised as the same site and reads to the same hand.
            EXPECT_EQ(site_of_text(with_text[i].first), file.site);
            // parse_stored is not told the site and has to find it from the text, so a stored text
            // must keep the line the site is told by.
            EXPECT_EQ(parse_stored(with_text[i].first), with_text[i].second);
        }
    }
}

TEST(Dispatch, GGPokerTextsAreStoredNamedBySeat) {
    const std::string file = ggpoker_test::fixture("rush_and_cash.txt");
    // The fixture must contain this player's code to begin with; otherwise its absence from the
    // stored texts would prove nothing.
    ASSERT_NE(file.find("5f3c2a: posts small blind"), std::string::npos);
    HandsWithText with_text = parse_file_with_text(SiteId::ggpoker, file);
    ASSERT_EQ(with_text.size(), 2u);
    for (const auto& [text, result] : with_text) {
        EXPECT_EQ(text.find("5f3c2a"), std::string::npos);
        EXPECT_EQ(text.find("\n\n"), std::string::npos);
        EXPECT_FALSE(text.ends_with('\n'));
        EXPECT_TRUE(text.starts_with("Poker Hand #"));
    }
    EXPECT_NE(with_text[0].first.find("Seat 2: posts small blind"), std::string::npos);
}

TEST(Dispatch, SiteOfText) {
    const std::string winamax_line = "Winamax Poker - CashGame - HandId: #1-2-3";
    EXPECT_EQ(site_of_text("\xEF\xBB\xBF\xEF\xBB\xBF\n" + winamax_line), SiteId::winamax);
    EXPECT_EQ(site_of_text("  \t" + winamax_line + "  "), SiteId::winamax);
    EXPECT_EQ(site_of_text("\r\n   \r\n" + winamax_line), SiteId::winamax);
    // Only the first non-empty line counts.
    EXPECT_EQ(site_of_text("Something else\n" + winamax_line), SiteId::pokerstars);
    // The space before the dash is missing, so this is no Winamax line. Here and below PokerStars
    // is the fallback, even for empty text, so that answer alone does not show that the text holds
    // a PokerStars hand.
    EXPECT_EQ(site_of_text("Winamax Poker-"), SiteId::pokerstars);
    EXPECT_EQ(site_of_text(""), SiteId::pokerstars);
    EXPECT_EQ(site_of_text(" \n\t\n"), SiteId::pokerstars);
}

TEST(Dispatch, TextsNoSiteClaimsGetThePokerStarsRefusal) {
    for (std::string_view text : {"", "   \n  ", "hello"}) {
        auto stored = parse_stored(text);
        ASSERT_FALSE(stored) << text;
        EXPECT_EQ(stored, site_readers(SiteId::pokerstars).parse_hand(text));
    }
    // A file without hands gives an empty list, whereas a stored text with nothing in it gives a
    // refusal.
    EXPECT_TRUE(parse_file(SiteId::winamax, "").empty());
    EXPECT_TRUE(parse_file_with_text(SiteId::pokerstars, "\n\n").empty());
}

TEST(Dispatch, FileRefusalsStayInPlace) {
    // The middle hand is a header with nothing after it. Its refusal keeps the second of three
    // places, so a result's index still tells which hand of the file it belongs to.
    const std::string text = winamax_fixtures::escape + "\n\nWinamax Poker - CashGame - HandId: #1-2-3\n\n" +
                              winamax_fixtures::play_money;
    HandResults results = parse_file(SiteId::winamax, text);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0]);
    ASSERT_FALSE(results[1]);
    EXPECT_EQ(results[1].error().reason, "the hand ends after its first line");
    EXPECT_TRUE(results[2]);
}

// Every byte of `text` after each `every`-th one replaced by `with`.
std::string spoiled(std::string text, std::size_t every, std::string_view with) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Positions are counted in the input, so a replacement of several bytes does not shift the
        // next one: with a step of 67, the bytes at 66, 133 and so on are replaced.
        if (i % every == every - 1)
            out += with;
        else
            out += text[i];
    }
    return out;
}

// NUL bytes, bytes that are no UTF-8 and one line of many megabytes give
// each site's own refusals (or hands), never a crash; what is kept of a
// refused hand reads the same way again.
TEST(Dispatch, HostileBytesGiveRefusalsNeverACrash) {
    const std::string huge_line(2 * 1024 * 1024, 'x');
    for (const SiteFile& file : site_files()) {
        SCOPED_TRACE(sites::name(file.site));
        // The NUL needs its length spelled out, since a string view made from the literal alone
        // would be empty. The sixth text keeps the file's real first line in front of the long
        // run, while the last has nothing of the site in it.
        const std::vector<std::pair<std::string, std::string>> texts = {
            {"NUL bytes", spoiled(file.text, 41, std::string_view("\0", 1))},
            {"a lone continuation byte", spoiled(file.text, 53, "\x80")},
            {"a cut sequence", spoiled(file.text, 67, "\xC3(")},
            {"a surrogate", spoiled(file.text, 71, "\xED\xA0\x80")},
            {"0xFF", spoiled(file.text, 29, "\xFF")},
            {"one huge line", file.text.substr(0, file.text.find('\n')) + huge_line},
            {"one huge line alone", huge_line},
        };
        for (const auto& [name, text] : texts) {
            SCOPED_TRACE(name);
            // The site is passed in, so its reader gets the bytes even where the damage would make
            // site_of_text choose another. Some hands may still read, but a refused one must say
            // why. The calls of parse_stored and site_of_text that follow only have to return.
            for (const auto& [kept, result] : parse_file_with_text(file.site, text)) {
                if (!result) {
                    EXPECT_FALSE(result.error().reason.empty());
                }
                (void)parse_stored(kept);
            }
            (void)site_of_text(text);
        }
    }
}

// The reason holds three numbers and two kinds of line break for the masking test. The first text
// holds a name, which must not turn up in the log.
const ParseError refusal{"Seat 1: anna (12.50€) 4711", "1250 put in is not the pot of 1300\nand 0\r\n rake", 17};

TEST(RefusalLog, WinamaxAndGGPokerStayLocalWithDigitsMasked) {
    for (SiteId site : {SiteId::winamax, SiteId::ggpoker}) {
        logging::testing_support::CaptureScope capture;
        log_parse_error(site, logging::Level::warn, parser_refused_a_hand, refusal);
        auto events = capture.events();
        ASSERT_EQ(events.size(), 1u);
        const logging::Event& event = events[0];
        EXPECT_EQ(event.level, logging::Level::warn);
        EXPECT_EQ(event.target, "local_only");
        EXPECT_EQ(event.message, "The parser refused a hand");
        ASSERT_EQ(event.fields.size(), 2u);
        EXPECT_EQ(event.fields[0].name, "site");
        EXPECT_EQ(event.fields[0].value, sites::name(site));
        EXPECT_EQ(event.fields[1].name, "reason");
        // Each run of digits becomes one N and each line-break character one space: "0\r\n rake"
        // turns into an N, three spaces and "rake", as one space was there already.
        EXPECT_EQ(event.fields[1].value, "N put in is not the pot of N and N   rake");
        EXPECT_TRUE(event.fields[1].is_text);
    }
}

TEST(RefusalLog, PokerStarsAndPartyPokerKeepTheReason) {
    for (SiteId site : {SiteId::pokerstars, SiteId::partypoker}) {
        logging::testing_support::CaptureScope capture;
        log_parse_error(site, logging::Level::error, stored_hand_no_longer_parses, refusal);
        auto events = capture.events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].level, logging::Level::error);
        EXPECT_EQ(events[0].target, log_target);
        EXPECT_EQ(events[0].message, "A stored hand no longer parses");
        ASSERT_EQ(events[0].fields.size(), 2u);
        EXPECT_EQ(events[0].fields[0].value, sites::name(site));
        EXPECT_EQ(events[0].fields[1].value, refusal.reason);
    }
}

TEST(RefusalLog, LevelsAndNoHandText) {
    logging::testing_support::CaptureScope capture;
    // These levels lie below warn, and each must come out raised to warn.
    for (logging::Level level : {logging::Level::trace, logging::Level::debug, logging::Level::info})
        log_parse_error(SiteId::pokerstars, level, could_not_read_summary, refusal);
    auto events = capture.events();
    ASSERT_EQ(events.size(), 3u);
    for (const logging::Event& event : events) {
        EXPECT_EQ(event.level, logging::Level::warn);
        // Neither the hand's line nor its number is logged.
        for (const logging::Field& field : event.fields) {
            EXPECT_EQ(field.value.find("anna"), std::string::npos);
            EXPECT_NE(field.name, "line");
            EXPECT_NE(field.name, "text");
        }
    }
}

Hand with_shown(std::initializer_list<const char*> players) {
    Hand hand;
    for (const char* player : players)
        hand.shown.push_back(HoleCards{player, {}});
    return hand;
}

TEST(MuckedIn, MuckedLinesAndSummarySeats) {
    EXPECT_EQ(mucked_in(with_shown({"anna"}), "  anna: mucks hand \n"), (std::vector<std::string>{"anna"}));
    EXPECT_EQ(mucked_in(with_shown({"anna"}), "Seat 3: anna (button) mucked [Ah Kd]"),
              (std::vector<std::string>{"anna"}));
    // Near misses from here on: a letter in the seat number, no number, a longer name that starts
    // with the shown one, cards showed instead of mucked, and a word after the muck line.
    EXPECT_TRUE(mucked_in(with_shown({"anna"}), "Seat 3a: anna (button) mucked [Ah Kd]").empty());
    EXPECT_TRUE(mucked_in(with_shown({"anna"}), "Seat : anna (button) mucked [Ah Kd]").empty());
    EXPECT_TRUE(mucked_in(with_shown({"anna"}), "Seat 3: annabel (button) mucked [Ah Kd]").empty());
    EXPECT_TRUE(mucked_in(with_shown({"anna"}), "Seat 3: anna (button) showed [Ah Kd] and won ($1)").empty());
    EXPECT_TRUE(mucked_in(with_shown({"anna"}), "anna: mucks hand now").empty());
    // Only shown players are listed, in shown order, once per entry.
    const std::string text = "bob: mucks hand\nanna: mucks hand\ncarl: mucks hand\n";
    // bob mucks but is not among the shown, and dave is shown but does not muck, so both are
    // missing. carl has two entries and is listed twice, with anna between them although her line
    // comes before his.
    EXPECT_EQ(mucked_in(with_shown({"carl", "dave", "anna", "carl"}), text),
              (std::vector<std::string>{"carl", "anna", "carl"}));
}

}  // namespace
}  // namespace hands

// Texts no client writes, given to every site's reader through the dispatch:
// a file of one very long line, NUL bytes and bytes that are no UTF-8. Each
// must give the reader's own refusal, never a crash or a hand.
#include <gtest/gtest.h>

#include <string>

#include "hands/dispatch.hpp"

namespace hands {
namespace {

using sites::SiteId;

struct Hostile {
    const char* name;
    SiteId site;
    std::string text;
    std::string reason;
};

void PrintTo(const Hostile& hostile, std::ostream* out) {
    *out << hostile.name;
}

// A file of one line: the site's start of a hand, then 16 MiB without a line break.
std::string one_line(std::string_view start) {
    std::string text(start);
    text.append(std::size_t{16} << 20, 'x');
    return text;
}

class HostileText : public testing::TestWithParam<Hostile> {};

TEST_P(HostileText, IsRefusedAtItsFirstLine) {
    const Hostile& hostile = GetParam();
    HandsWithText read = parse_file_with_text(hostile.site, hostile.text);
    ASSERT_EQ(read.size(), 1u);
    ASSERT_FALSE(read[0].second.has_value());
    EXPECT_EQ(read[0].second.error().reason, hostile.reason);
    EXPECT_EQ(read[0].second.error().line, 1u);
}

const std::string nul_bytes(4096, '\0');
const std::string not_utf8 = "\xff\xfe\xc0\x80\xed\xa0\x80";

INSTANTIATE_TEST_SUITE_P(
    Sites, HostileText,
    testing::Values(
        Hostile{"pokerstars_one_line", SiteId::pokerstars,
                one_line("PokerStars Hand #1: Hold'em No Limit ($0.01/$0.02 USD) - "),
                "the hand ends after its first line"},
        Hostile{"winamax_one_line", SiteId::winamax,
                one_line("Winamax Poker - CashGame - HandId: #1-1-1 - Holdem no limit (0.01\xE2\x82\xAC/0.02\xE2\x82\xAC) - "),
                "the hand ends after its first line"},
        Hostile{"ggpoker_one_line", SiteId::ggpoker, one_line("Poker Hand #RC1: Hold'em No Limit ($0.01/$0.02) - "),
                "the hand ends after its first line"},
        Hostile{"partypoker_one_line", SiteId::partypoker,
                one_line("<?xml version=\"1.0\"?><session sessioncode=\"1\"><general><title>"),
                "the file ends too soon"},
        Hostile{"pokerstars_nul", SiteId::pokerstars, nul_bytes, "the hand ends after its first line"},
        Hostile{"winamax_nul", SiteId::winamax, nul_bytes, "the hand ends after its first line"},
        Hostile{"ggpoker_nul", SiteId::ggpoker, nul_bytes, "the hand ends after its first line"},
        Hostile{"partypoker_nul", SiteId::partypoker, nul_bytes, "text where an element should be"},
        Hostile{"pokerstars_not_utf8", SiteId::pokerstars, not_utf8, "the hand ends after its first line"},
        Hostile{"winamax_not_utf8", SiteId::winamax, not_utf8, "the hand ends after its first line"},
        Hostile{"ggpoker_not_utf8", SiteId::ggpoker, not_utf8, "the hand ends after its first line"},
        Hostile{"partypoker_not_utf8", SiteId::partypoker, not_utf8, "text where an element should be"}),
    [](const testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hands

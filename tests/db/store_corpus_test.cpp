// The store corpus builder: fresh numbers and moved dates whatever the
// files' line ends.
#include <gtest/gtest.h>

#include "corpus/store_corpus.hpp"
#include "hand_texts.hpp"

namespace {

// Replaces each '\n' by the given end and leaves other characters alone, so input and expected
// text are changed in the same way.
std::string with_line_ends(std::string text, std::string_view end) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += end;
        else
            out += c;
    }
    return out;
}

TEST(StoreCorpus, RenumbersAndMovesTheHeadersWhateverTheLineEnds) {
    // The hands lie on the last day of January, so moving them by one day must also carry into the
    // next month.
    const std::string text =
        store_test::cash_hand(7, "2024/01/31 20:00:00") + store_test::cash_hand(8, "2024/01/31 21:00:00");
    const std::string expected = store_test::cash_hand(100, "2024/02/01 20:00:00") +
                                 store_test::cash_hand(101, "2024/02/01 21:00:00");
    for (std::string_view end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(end == "\r" ? "CR" : end == "\n" ? "LF" : "CR LF");
        std::uint64_t next_id = 100;
        EXPECT_EQ(hand_corpus::renumbered(with_line_ends(text, end), next_id, 1), with_line_ends(expected, end));
        // The counter is passed by reference and ends at the first unused number: 100 and 101 were
        // given out, so 102 is next.
        EXPECT_EQ(next_id, 102u);
    }
}

TEST(StoreCorpus, EveryNumberOfALongLineIsRenewed) {
    std::string line;
    std::string expected;
    for (int i = 0; i < 1000; ++i) {
        line += "PokerStars Hand #5: x HandId: #6-1-2 ";
        // Each pass holds two numbers, the hand's and the first part of the HandId, whose "-1-2"
        // stays. Pass 0 gets 1 and 2, pass 999 gets 1999 and 2000, leaving 2001 as the next.
        expected += fmt::format("PokerStars Hand #{}: x HandId: #{}-1-2 ", 2 * i + 1, 2 * i + 2);
    }
    std::uint64_t next_id = 1;
    EXPECT_EQ(hand_corpus::with_numbers_renewed(line, next_id), expected);
    EXPECT_EQ(next_id, 2001u);
}

}  // namespace

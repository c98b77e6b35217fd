/*
 * Reads bracketed card lists. read_card_list parses one list and the others build on it:
 * parse_cards takes a single list, street_cards splits a text into the cards before and those
 * added, and extend_board checks the first list against the board and appends the second. Failure
 * to read is an error; a board that differs is the answer false.
 */
#include "hands/pokerstars/cards.hpp"

#include <algorithm>
#include <string>

#include "hands/cut.hpp"
#include "hands/pokerstars/refusals.hpp"

namespace hands::pokerstars {

namespace {

// Reads the list between the brackets into `cards`; false when it does not read.
bool read_card_list(std::string_view text, std::vector<Card>& cards) {
    if (text.size() < 2 || text.front() != '[' || text.back() != ']')
        return false;
    std::string_view inner = text.substr(1, text.size() - 2);
    if (inner.empty())
        return false;
    // Cards are appended as they are read, so a failure later in the list leaves the earlier ones
    // in the vector.
    while (true) {
        std::size_t blank = inner.find(' ');
        auto card = Card::parse(inner.substr(0, blank));
        if (!card)
            return false;
        cards.push_back(*card);
        if (blank == std::string_view::npos)
            return true;
        inner.remove_prefix(blank + 1);
    }
}

// Whether the list reads and, if so, whether it is exactly `expected`.
enum class ListMatch { unreadable, equal, different };

ListMatch match_card_list(std::string_view text, const std::vector<Card>& expected, BoardOrder order) {
    std::vector<Card> cards;
    if (!read_card_list(text, cards))
        return ListMatch::unreadable;
    // Dealt order demands the same sequence; otherwise Ah Kd also matches Kd Ah.
    const bool same = order == BoardOrder::dealt ? cards == expected : std::ranges::is_permutation(cards, expected);
    return same ? ListMatch::equal : ListMatch::different;
}

}  // namespace

std::expected<std::vector<Card>, std::string_view> parse_cards(std::string_view text) {
    std::vector<Card> cards;
    if (!read_card_list(text, cards))
        return std::unexpected(refusals::unreadable_cards);
    return cards;
}

std::expected<StreetCards, std::string_view> street_cards(std::string_view text) {
    StreetCards cards;
    std::size_t split = rfind_text(text, "] [");
    // One list alone holds new cards, so the list before stays empty.
    if (split == std::string_view::npos) {
        if (!read_card_list(text, cards.added))
            return std::unexpected(refusals::unreadable_cards);
        return cards;
    }
    // The left list keeps its "]", the right one its "[".
    if (!read_card_list(text.substr(0, split + 1), cards.before) ||
        !read_card_list(text.substr(split + 2), cards.added))
        return std::unexpected(refusals::unreadable_cards);
    return cards;
}

}  // namespace hands::pokerstars

namespace hands::pokerstars {

std::expected<bool, std::string_view> extend_board(std::vector<Card>& board, std::string_view text, BoardOrder order) {
    std::size_t split = rfind_text(text, "] [");
    ListMatch before = ListMatch::equal;
    std::string_view added = text;
    if (split != std::string_view::npos) {
        // The comparison must come before the new cards are appended to the same vector. With [Ah
        // Kd 2c] [7s] split is 9: the left list is bytes 0 to 9, the right one starts at 11.
        before = match_card_list(text.substr(0, split + 1), board, order);
        added = text.substr(split + 2);
    } else if (!board.empty()) {
        // A single list repeats nothing, which fits an empty board alone.
        before = ListMatch::different;
    }
    std::size_t old_size = board.size();
    bool added_reads = read_card_list(added, board);
    if (before == ListMatch::unreadable || !added_reads)
        return std::unexpected(refusals::unreadable_cards);
    if (before == ListMatch::different) {
        // The added cards went straight into the board, so they are taken off again.
        board.resize(old_size);
        return false;
    }
    return true;
}

}  // namespace hands::pokerstars

/*
 * Builds the second board of a hand run twice, marker by marker, and checks the finished boards
 * against the summary. The first-run markers must be read before those of the second run, which
 * lean on the board they fill. A marker that does not follow leaves the second board untouched.
 */
#include "hands/pokerstars/run_twice.hpp"

#include <algorithm>

#include "hands/pokerstars/cards.hpp"
#include "hands/pokerstars/refusals.hpp"

namespace hands::pokerstars {

std::expected<void, std::string_view> read_second_run(const Hand& hand, Summary& summary, std::string_view cards_text,
                                                      std::size_t cards_before, bool on_a_street) {
    auto cards = street_cards(cards_text);
    if (!cards)
        return std::unexpected(cards.error());
    const std::vector<Card>& board = hand.board;
    std::vector<Card>& second = summary.second_board;
    const std::vector<Card>& before = cards->before;
    // The first run must have dealt this street already: a turn adding 1 card to 3 needs at least
    // 4 on the board.
    bool follows = board.size() >= cards->added.size() + cards_before;
    if (second.empty())
        follows = follows && summary.first_run_seen && before.size() <= board.size() &&
                  std::equal(before.begin(), before.end(), board.begin());
    else
        follows = follows && before == second;
    follows = follows && before.size() == cards_before && on_a_street;
    if (!follows)
        return std::unexpected(refusals::second_run_does_not_follow);
    // On the first marker this copies the cards both runs share; later the board already equals
    // them and the range is empty.
    second.insert(second.end(), before.begin() + static_cast<std::ptrdiff_t>(second.size()), before.end());
    second.insert(second.end(), cards->added.begin(), cards->added.end());
    return {};
}

bool run_twice_adds_up(const Hand& hand, const Summary& summary) {
    bool run_twice = summary.first_run_seen || !summary.second_board.empty();
    // A hand run once must show no trace of a second run.
    if (!run_twice)
        return !summary.second_showdown_seen && !summary.run_twice_stated;
    return summary.second_board.size() == 5 && hand.board.size() == 5 && summary.run_twice_stated &&
           summary.summary_second_board && *summary.summary_second_board == summary.second_board;
}

}  // namespace hands::pokerstars

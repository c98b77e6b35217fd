#include "equity/count_pots.hpp"

#include <array>
#include <span>

#include <fmt/format.h>

#include "equity/cards.hpp"
#include "equity/hand_value.hpp"

namespace equity {

namespace {

constexpr int max_players = 10;
// Every split is among at most ten entries, so counting each board's pot in
// 2520ths (the least common multiple of 1 to 10) keeps the sums exact.
constexpr std::uint64_t whole_pot = 2520;

struct CountedSpot {
    int players = 0;
    std::array<CardMask, max_players> hands{};
    CardMask board = 0;
    int missing = 0;
    std::vector<Card> deck;  // the cards nobody holds, ascending
};

// Pots as flat entry lists, and the sums of each pot's 2520ths per player.
struct PotTally {
    std::vector<std::vector<int>> entries;
    std::vector<std::array<std::uint64_t, max_players>> sums;

    void add_board(const std::array<HandValue, max_players>& values) {
        for (std::size_t pot = 0; pot < entries.size(); ++pot) {
            const std::vector<int>& players = entries[pot];
            if (players.empty())
                continue;
            HandValue best = 0;
            for (int player : players)
                best = values[player] > best ? values[player] : best;
            std::uint64_t winners = 0;
            for (int player : players)
                winners += values[player] == best;
            const std::uint64_t part = whole_pot / winners;
            for (int player : players)
                if (values[player] == best)
                    sums[pot][player] += part;
        }
    }
};

std::expected<CountedSpot, std::string> read_spot(const std::vector<std::vector<std::string>>& holdings,
                                                  const std::vector<std::string>& board,
                                                  const std::vector<std::vector<std::uint64_t>>& pots) {
    std::vector<Card> used;
    for (const std::vector<std::string>& hand : holdings) {
        if (hand.size() != 2)
            return std::unexpected(std::string("Each player holds two cards"));
        for (const std::string& text : hand) {
            const auto card = parse_card(text);
            if (!card)
                return std::unexpected(fmt::format("Not a card: {}", text));
            used.push_back(*card);
        }
    }
    for (const std::string& text : board) {
        const auto card = parse_card(text);
        if (!card)
            return std::unexpected(fmt::format("Not a card: {}", text));
        used.push_back(*card);
    }
    const std::size_t players = holdings.size();
    if (players < 2 || players > max_players || board.size() > 5)
        return std::unexpected(std::string("Two to ten players, and at most five cards on the board"));
    if (pots.size() > players)
        return std::unexpected(std::string("More pots than players"));
    for (const auto& pot : pots)
        if (pot.size() > players)
            return std::unexpected(std::string("More pots than players"));
    for (const auto& pot : pots)
        for (std::uint64_t position : pot)
            if (position >= players)
                return std::unexpected(std::string("A pot names a player who is not there"));
    CardMask seen = 0;
    for (Card card : used) {
        if ((seen & card_bit(card)) != 0)
            return std::unexpected(std::string("A card is there twice"));
        seen |= card_bit(card);
    }

    CountedSpot spot;
    spot.players = static_cast<int>(players);
    for (std::size_t player = 0; player < players; ++player)
        spot.hands[player] = card_bit(used[2 * player]) | card_bit(used[2 * player + 1]);
    for (std::size_t i = 2 * players; i < used.size(); ++i)
        spot.board |= card_bit(used[i]);
    spot.missing = 5 - static_cast<int>(board.size());
    for (int card = 0; card < 52; ++card)
        if ((seen & card_bit(static_cast<Card>(card))) == 0)
            spot.deck.push_back(static_cast<Card>(card));
    return spot;
}

// Calls `visit(board mask)` for every way to add `missing` cards of the deck
// to the known board, in lexicographic order of deck positions. Each level
// keeps the union of the cards chosen so far, so a board costs one OR.
template <typename Visit>
std::uint64_t each_board(const CountedSpot& spot, Visit&& visit) {
    std::array<CardMask, 64> bits{};
    const int n = static_cast<int>(spot.deck.size());
    for (int i = 0; i < n; ++i)
        bits[i] = card_bit(spot.deck[i]);
    std::uint64_t boards = 0;
    auto deal = [&](auto&& self, int depth, int from, CardMask board) -> void {
        if (depth == spot.missing) {
            visit(board);
            ++boards;
            return;
        }
        const int last = n - (spot.missing - depth);
        if (depth + 1 == spot.missing) {
            for (int i = from; i <= last; ++i) {
                visit(board | bits[i]);
                ++boards;
            }
            return;
        }
        for (int i = from; i <= last; ++i)
            self(self, depth + 1, i + 1, board | bits[i]);
    };
    deal(deal, 0, 0, spot.board);
    return boards;
}

}  // namespace

std::expected<Shares, std::string> count_pots(const std::vector<std::vector<std::string>>& holdings,
                                              const std::vector<std::string>& board,
                                              const std::vector<std::vector<std::uint64_t>>& pots) {
    auto spot = read_spot(holdings, board, pots);
    if (!spot)
        return std::unexpected(std::move(spot.error()));

    PotTally tally;
    for (const auto& pot : pots) {
        std::vector<int>& entries = tally.entries.emplace_back();
        for (std::uint64_t position : pot)
            entries.push_back(static_cast<int>(position));
    }
    tally.sums.assign(pots.size(), {});

    const int players = spot->players;
    const std::span<const CardMask> hands(spot->hands.data(), players);
    std::array<HandValue, max_players> values{};
    const std::uint64_t boards = each_board(*spot, [&](CardMask full_board) {
        for (int player = 0; player < players; ++player)
            values[player] = hand_value(full_board | hands[player]);
        tally.add_board(values);
    });

    Shares shares(pots.size(), std::vector<double>(players, 0.0));
    const double total = static_cast<double>(boards) * static_cast<double>(whole_pot);
    for (std::size_t pot = 0; pot < pots.size(); ++pot)
        for (int player = 0; player < players; ++player)
            shares[pot][player] = static_cast<double>(tally.sums[pot][player]) / total;
    return shares;
}

}  // namespace equity

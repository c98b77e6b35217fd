#include "equity/count_pots.hpp"

#include <algorithm>
#include <array>
#include <bit>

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
    std::array<std::array<Card, 2>, max_players> hole_cards{};
    std::vector<Card> board_cards;
    int missing = 0;
    std::vector<Card> deck;  // the cards nobody holds, ascending
};

// The pots' tally. Each board adds one to the count of its winner set (the
// players holding the best value among a pot's players, as a bit set), so a
// board costs a maximum and a few comparisons per pot and no division; the
// shares come from the counts at the end.
class PotTally {
public:
    explicit PotTally(const std::vector<std::vector<std::uint64_t>>& pots) {
        for (const auto& pot : pots) {
            Pot& counted = pots_.emplace_back();
            for (std::uint64_t position : pot) {
                const int player = static_cast<int>(position);
                if (counted.entries[player]++ == 0)
                    counted.players[counted.size++] = player;
            }
        }
        winner_sets_.assign(pots_.size() << max_players, 0);
    }

    // `boards` boards where the players' values are `values`.
    void add_boards(const std::array<HandValue, max_players>& values, std::uint32_t boards) {
        std::uint64_t* counts = winner_sets_.data();
        for (const Pot& pot : pots_) {
            HandValue best = 0;
            for (int i = 0; i < pot.size; ++i)
                best = std::max(best, values[pot.players[i]]);
            std::uint32_t winners = 0;
            for (int i = 0; i < pot.size; ++i)
                winners |= static_cast<std::uint32_t>(values[pot.players[i]] == best) << pot.players[i];
            counts[winners] += boards;
            counts += 1u << max_players;
        }
    }

    // Each pot's share per player in 2520ths of a pot, summed over the boards:
    // a winner set's players split each of its boards by their entries.
    std::vector<std::array<std::uint64_t, max_players>> sums() const {
        std::vector<std::array<std::uint64_t, max_players>> sums(pots_.size());
        for (std::size_t pot = 0; pot < pots_.size(); ++pot) {
            const std::uint64_t* counts = winner_sets_.data() + (pot << max_players);
            for (std::uint32_t set = 1; set < (1u << max_players); ++set) {
                if (counts[set] == 0)
                    continue;
                std::uint64_t winners = 0;
                for (int player = 0; player < max_players; ++player)
                    if (set >> player & 1)
                        winners += pots_[pot].entries[player];
                for (int player = 0; player < max_players; ++player)
                    if (set >> player & 1)
                        sums[pot][player] += counts[set] * pots_[pot].entries[player] * (whole_pot / winners);
            }
        }
        return sums;
    }

private:
    struct Pot {
        std::array<std::uint64_t, max_players> entries{};  // how often each player is listed
        std::array<int, max_players> players{};            // the players listed, each once
        int size = 0;
    };
    std::vector<Pot> pots_;
    std::vector<std::uint64_t> winner_sets_;  // per pot, a count per winner set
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
        spot.hole_cards[player] = {used[2 * player], used[2 * player + 1]};
    spot.board_cards.assign(used.begin() + static_cast<std::ptrdiff_t>(2 * players), used.end());
    spot.missing = 5 - static_cast<int>(board.size());
    for (int card = 0; card < 52; ++card)
        if ((seen & card_bit(static_cast<Card>(card))) == 0)
            spot.deck.push_back(static_cast<Card>(card));
    return spot;
}

// A set of cards as the ranking adds them up: the cards' mask, their rank
// pattern and the number of cards of each suit (one byte each, s lowest).
struct Dealt {
    CardMask mask = 0;
    ranking::Pattern pattern = 0;
    std::uint32_t suits = 0;

    static Dealt of(Card card) {
        return {card_bit(card), ranking::rank_patterns[card >> 2], 1u << (8 * (card & 3))};
    }
    Dealt operator+(const Dealt& other) const {
        return {mask | other.mask, pattern + other.pattern, suits + other.suits};
    }
};

// The value of a player's seven cards: the board's sums and the hole cards' add up.
inline HandValue seven_card_value(const ranking::PatternTable& table, const Dealt& board, const Dealt& hole) {
    const std::uint32_t suits = board.suits + hole.suits;
    if (const std::uint32_t flushes = ranking::flush_lanes(suits)) [[unlikely]] {
        const int suit = std::countr_zero(flushes) / 8;
        return flush_value(static_cast<std::uint32_t>((board.mask | hole.mask) >> (16 * suit)) & 0x1FFF);
    }
    return pattern_value(table, board.pattern + hole.pattern);
}

// Ranks every player on every board and tallies the pots. The boards come
// from nested loops over the deck, each level adding its card to the sums of
// the level above, so the shared part of the boards is added up once. At the
// innermost level only the last card changes; unless it may complete a
// flush, the players' values depend on its rank alone, and the deck is in
// rank order, so the last cards of one rank are ranked and tallied once,
// weighted by how many they are.
class BoardCounter {
public:
    BoardCounter(const CountedSpot& spot, PotTally& tally)
        : players_(spot.players), tally_(tally), table_(ranking::pattern_table()) {
        for (int player = 0; player < players_; ++player)
            holes_[player] = Dealt::of(spot.hole_cards[player][0]) + Dealt::of(spot.hole_cards[player][1]);
        for (Card card : spot.deck) {
            deck_.push_back(Dealt::of(card));
            deck_cards_.push_back(card);
        }
    }

    // Every board: the known cards and each way to add `missing` cards.
    std::uint64_t count(const Dealt& known, int missing) {
        switch (missing) {
        case 0: board(known); break;
        case 1: deal<1>(0, known); break;
        case 2: deal<2>(0, known); break;
        case 3: deal<3>(0, known); break;
        case 4: deal<4>(0, known); break;
        default: deal<5>(0, known); break;
        }
        return boards_;
    }

private:
    template <int left>
    void deal(int from, const Dealt& dealt) {
        const int n = static_cast<int>(deck_.size());
        if constexpr (left == 1) {
            last_cards(from, dealt);
        } else {
            for (int i = from; i <= n - left; ++i)
                deal<left - 1>(i + 1, dealt + deck_[i]);
        }
    }

    void board(const Dealt& full) {
        for (int player = 0; player < players_; ++player)
            values_[player] = seven_card_value(table_, full, holes_[player]);
        tally_.add_boards(values_, 1);
        ++boards_;
    }

    void last_cards(int from, const Dealt& dealt) {
        // Suits where some player holds four cards or more with the board so
        // far: a last card of such a suit may make a flush and is ranked
        // whole. A player who holds a flush already has one with any card.
        std::uint32_t flush_suits = 0;
        for (int player = 0; player < players_; ++player) {
            const std::uint32_t suits = dealt.suits + holes_[player].suits;
            six_[player] = dealt.pattern + holes_[player].pattern;
            const std::uint32_t fours = (suits + 0x04040404u) & 0x08080808u;
            flush_suits |= (fours >> 3 | fours >> 10 | fours >> 17 | fours >> 24) & 0xF;
            if (ranking::flush_lanes(suits) != 0)
                flush_suits = 0xF;
        }
        const int n = static_cast<int>(deck_.size());
        for (int i = from; i < n;) {
            const int rank = deck_cards_[i] >> 2;
            std::uint32_t same_rank = 0;
            for (; i < n && deck_cards_[i] >> 2 == rank; ++i) {
                if ((flush_suits >> (deck_cards_[i] & 3) & 1) != 0)
                    board(dealt + deck_[i]);
                else
                    ++same_rank;
            }
            if (same_rank == 0)
                continue;
            for (int player = 0; player < players_; ++player)
                values_[player] = pattern_value(table_, six_[player] + ranking::rank_patterns[rank]);
            tally_.add_boards(values_, same_rank);
            boards_ += same_rank;
        }
    }

    int players_;
    PotTally& tally_;
    const ranking::PatternTable& table_;
    std::array<Dealt, max_players> holes_{};
    std::vector<Dealt> deck_;
    std::vector<Card> deck_cards_;
    std::array<ranking::Pattern, max_players> six_{};  // each player's pattern without the last card
    std::array<HandValue, max_players> values_{};
    std::uint64_t boards_ = 0;
};

}  // namespace

std::expected<Shares, std::string> count_pots(const std::vector<std::vector<std::string>>& holdings,
                                              const std::vector<std::string>& board,
                                              const std::vector<std::vector<std::uint64_t>>& pots) {
    auto spot = read_spot(holdings, board, pots);
    if (!spot)
        return std::unexpected(std::move(spot.error()));

    const int players = spot->players;
    Dealt known;
    for (Card card : spot->board_cards)
        known = known + Dealt::of(card);
    PotTally tally(pots);
    const std::uint64_t boards = BoardCounter(*spot, tally).count(known, spot->missing);

    const auto sums = tally.sums();
    Shares shares(pots.size(), std::vector<double>(players, 0.0));
    const double total = static_cast<double>(boards) * static_cast<double>(whole_pot);
    for (std::size_t pot = 0; pot < pots.size(); ++pot)
        for (int player = 0; player < players; ++player)
            shares[pot][player] = static_cast<double>(sums[pot][player]) / total;
    return shares;
}

}  // namespace equity

// A play line is a seated player's name, a blank and what the player did.
// The name is found first (names may hold blanks, so the longest seated name
// that fits wins); the rest is matched against the fixed phrases. Every
// action but an ante adds what it puts in to the player's street and hand
// totals: folds and checks add 0, so that the end of a street sees every
// player who acted on it when it returns an uncalled bet.
#include "hands/winamax/play_lines.hpp"

#include "hands/cut.hpp"
#include "hands/winamax/amounts.hpp"
#include "hands/winamax/cards.hpp"
#include "hands/winamax/refusals.hpp"
#include "support/try.hpp"

namespace hands::winamax {

namespace {

using Result = std::expected<void, std::string_view>;

constexpr std::string_view all_in_ending = " and is all-in";
constexpr std::string_view out_of_position = " out of position";
constexpr std::string_view posts_ante = "posts ante ";
constexpr std::string_view posts_small_blind = "posts small blind ";
constexpr std::string_view posts_big_blind = "posts big blind ";

using refusals::refuse;

// An action read from a line, with what it puts in: the amount of a posting,
// call or bet, what a raise adds, 0 for a fold or check.
struct Move {
    ActionKind kind;
    std::uint64_t put_in = 0;
};

std::expected<std::uint64_t, std::string_view> read_amount(std::string_view text, AmountKind kind) {
    auto value = amount(text, kind);
    if (!value)
        return refuse(refusals::unreadable_amount);
    return *value;
}

// A raise "by" the first amount "to" the second: what it adds is the new
// total less what the player already has in on the street.
std::expected<Move, std::string_view> read_raise(std::string_view text, const Reading& reading,
                                                 std::string_view player) {
    auto amounts = cut_first(text, " to ");
    if (!amounts)
        return refuse(refusals::unreadable_raise);
    std::uint64_t by = TRY(read_amount(amounts->before, reading.kind));
    std::uint64_t to = TRY(read_amount(amounts->after, reading.kind));
    auto already = reading.this_street.find(player);
    std::uint64_t before = already == reading.this_street.end() ? 0 : already->second;
    if (to < before || to - before < by)
        return refuse(refusals::raise_does_not_add_up);
    return Move{ActionKind::raise(by, to), to - before};
}

// The postings, tried before the bets: they are the longer phrases.
std::optional<std::expected<Move, std::string_view>> read_posting(std::string_view rest, AmountKind kind) {
    std::string_view text = rest;
    if (take_prefix(text, posts_ante)) {
        auto value = read_amount(text, kind);
        if (!value)
            return std::unexpected(value.error());
        return Move{ActionKind::post_ante(*value), 0};
    }
    if (take_prefix(text, posts_small_blind)) {
        // A small blind posted out of position is dead money, like an ante.
        bool dead = text.size() >= out_of_position.size() && take_suffix(text, out_of_position);
        auto value = read_amount(text, kind);
        if (!value)
            return std::unexpected(value.error());
        if (dead)
            return Move{ActionKind::post_ante(*value), 0};
        return Move{ActionKind::post_small_blind(*value), *value};
    }
    if (take_prefix(text, posts_big_blind)) {
        if (text.size() >= out_of_position.size())
            take_suffix(text, out_of_position);
        auto value = read_amount(text, kind);
        if (!value)
            return std::unexpected(value.error());
        return Move{ActionKind::post_big_blind(*value), *value};
    }
    return std::nullopt;
}

std::expected<Move, std::string_view> read_move(std::string_view rest, bool all_in, const Reading& reading,
                                                std::string_view player) {
    if (rest.size() < 5)
        return refuse(refusals::unknown_line);
    if (!all_in && rest == "folds")
        return Move{ActionKind::fold(), 0};
    if (!all_in && rest == "checks")
        return Move{ActionKind::check(), 0};
    if (rest.size() >= posts_ante.size())
        if (auto posting = read_posting(rest, reading.kind))
            return *posting;
    std::string_view text = rest;
    if (take_prefix(text, "calls ")) {
        std::uint64_t value = TRY(read_amount(text, reading.kind));
        return Move{ActionKind::call(value), value};
    }
    if (take_prefix(text, "bets ")) {
        std::uint64_t value = TRY(read_amount(text, reading.kind));
        return Move{ActionKind::bet(value), value};
    }
    if (take_prefix(text, "raises "))
        return read_raise(text, reading, player);
    return refuse(refusals::unknown_line);
}

// "shows [Ah Kd] (a description)": the first cards a player shows are kept.
Result read_shows(Hand& hand, std::string_view player, std::string_view text, bool all_in) {
    if (all_in)
        return refuse(refusals::unknown_line);
    auto cards_text = cut_first(text, " (");
    if (!cards_text)
        return refuse(refusals::unreadable_cards);
    std::vector<Card> cards = TRY(parse_cards(cards_text->before));
    for (const HoleCards& shown : hand.shown)
        if (shown.player == player)
            return {};
    hand.shown.push_back(HoleCards{std::string(player), std::move(cards)});
    return {};
}

bool is_known_pot(std::string_view pot) {
    if (pot == "pot" || pot == "main pot")
        return true;
    if (!take_prefix(pot, "side pot ") || pot.empty())
        return false;
    for (char c : pot)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// "collected 12.50€ from pot": the pot may be "pot", "main pot" or "side pot N".
Result read_collected(Hand& hand, const Reading& reading, std::string_view player, std::string_view text,
                      bool all_in) {
    auto from = cut_first(text, " from ");
    if (!from)
        return refuse(refusals::unreadable_pot);
    if (all_in || !is_known_pot(from->after))
        return refuse(refusals::unknown_pot);
    std::uint64_t value = TRY(read_amount(from->before, reading.kind));
    hand.collected.push_back(Payout{std::string(player), value});
    return {};
}

bool is_bet(ActionKind::Tag tag) {
    return tag == ActionKind::Tag::call || tag == ActionKind::Tag::bet || tag == ActionKind::Tag::raise;
}

}  // namespace

std::optional<std::string_view> seated_name(std::span<const Seat> seats, std::string_view text) {
    const std::string* best = nullptr;
    for (const Seat& seat : seats) {
        const std::string& name = seat.player;
        if (text.size() > name.size() && text[name.size()] == ' ' && begins(text, name) &&
            (!best || name.size() >= best->size()))
            best = &name;
    }
    if (!best)
        return std::nullopt;
    return std::string_view(*best);
}

Result parse_play_line(Hand& hand, Reading& reading, Street street, std::string_view line) {
    auto found = seated_name(hand.seats, line);
    if (!found)
        return refuse(refusals::not_seated);
    std::string_view player = *found;
    std::string_view rest = line.substr(player.size() + 1);
    bool all_in = rest.size() >= all_in_ending.size() && take_suffix(rest, all_in_ending);

    std::string_view text = rest;
    if (take_prefix(text, "shows "))
        return read_shows(hand, player, text, all_in);
    if (take_prefix(text, "collected "))
        return read_collected(hand, reading, player, text, all_in);

    Move move = TRY(read_move(rest, all_in, reading, player));
    if (street == Street::preflop && is_bet(move.kind.tag) && hand.actions.empty())
        return refuse(refusals::bet_before_blind);
    if (move.kind.tag == ActionKind::Tag::postAnte) {
        if (!reading.put_in.add(player, move.kind.amount))
            return refuse(refusals::amounts_too_large);
    } else if (!reading.this_street.add(player, move.put_in) || !reading.put_in.add(player, move.put_in)) {
        return refuse(refusals::amounts_too_large);
    }
    hand.actions.push_back(Action{street, std::string(player), move.kind, all_in});
    return {};
}

}  // namespace hands::winamax

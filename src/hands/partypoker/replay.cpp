// The second phase of reading a game. iPoker files give each action only as
// a type code and a sum, and each player's totals only on the player
// element; playing the actions through in their numbered order turns the
// sums into calls, bets and raises, follows every stack, and lets the totals
// be checked before the hand is made.
#include <algorithm>
#include <utility>

#include "hands/partypoker/amounts.hpp"
#include "hands/partypoker/game_facts.hpp"
#include "hands/partypoker/refusal.hpp"
#include "hands/partypoker/refusals.hpp"
#include "support/try.hpp"
#include "text/text.hpp"

namespace hands::partypoker {

namespace {

constexpr std::string_view small_blind_code = "1";
constexpr std::string_view all_in_code = "7";

// The running state of the replay, one entry per player of the file.
struct Table {
    std::vector<std::uint64_t> stacks;       // chips left
    std::vector<std::uint64_t> street_bets;  // put in on the current street, antes excepted
    std::vector<std::uint64_t> put_in;       // put in during the whole hand, antes included
    Street street = Street::preflop;
};

struct Move {
    ActionKind kind;
    std::uint64_t chips = 0;  // what the action puts in
    bool counts_on_street = true;
};

// What the action's code does, given the bets on its street.
std::expected<Move, std::string_view> move_of(const CollectedAction& action, std::uint64_t highest,
                                              std::uint64_t own) {
    const std::string& type = action.type;
    std::uint64_t sum = action.sum;
    if (type == "0" || type == "4") {
        if (sum != 0)
            return std::unexpected(refusals::fold_or_check_with_money);
        return Move{type == "0" ? ActionKind::fold() : ActionKind::check(), 0};
    }
    if (type == "1")
        return Move{ActionKind::post_small_blind(sum), sum};
    if (type == "2")
        return Move{ActionKind::post_big_blind(sum), sum};
    if (type == "3")
        return Move{ActionKind::call(sum), sum};
    if (type == "5")
        return Move{ActionKind::bet(sum), sum};
    if (type == "15")
        return Move{ActionKind::post_ante(sum), sum, false};
    if (type == "23") {
        if (sum <= highest || sum <= own)
            return std::unexpected(refusals::raise_to_no_more);
        return Move{ActionKind::raise(sum - highest, sum), sum - own};
    }
    if (type == all_in_code) {
        // An all-in states only what it adds: it is a call when it does not
        // pass the bet, a bet on an open street, else a raise.
        std::optional<std::uint64_t> total = text::checked_add(own, sum);
        if (!total)
            return std::unexpected(refusals::sum_too_large);
        if (*total <= highest)
            return Move{ActionKind::call(sum), sum};
        if (highest == 0)
            return Move{ActionKind::bet(sum), sum};
        return Move{ActionKind::raise(*total - highest, *total), sum};
    }
    return std::unexpected(refusals::action_type_not_read);
}

// Plays one action, adding it to the hand; the refusal phrase when it does not play.
std::expected<void, std::string_view> play(const CollectedAction& action, const GameFacts& facts, Table& table,
                                           Hand& hand) {
    if (action.street != table.street) {
        std::fill(table.street_bets.begin(), table.street_bets.end(), 0);
        table.street = action.street;
    }
    std::size_t p = action.player;
    std::uint64_t highest = *std::max_element(table.street_bets.begin(), table.street_bets.end());
    Move move = TRY(move_of(action, highest, table.street_bets[p]));
    if (table.stacks[p] < move.chips)
        return std::unexpected(refusals::more_than_had);
    table.stacks[p] -= move.chips;
    bool all_in = move.chips > 0 && table.stacks[p] == 0;
    if (action.type == all_in_code && table.stacks[p] > 0)
        return std::unexpected(refusals::all_in_leaves_chips);
    if (move.counts_on_street) {
        std::optional<std::uint64_t> street_bet = text::checked_add(table.street_bets[p], move.chips);
        if (!street_bet)
            return std::unexpected(refusals::sum_too_large);
        table.street_bets[p] = *street_bet;
    }
    std::optional<std::uint64_t> put_in = text::checked_add(table.put_in[p], move.chips);
    if (!put_in)
        return std::unexpected(refusals::sum_too_large);
    table.put_in[p] = *put_in;
    hand.actions.push_back(Action{table.street, facts.players[p].display_name, move.kind, all_in});
    return {};
}

std::optional<std::uint64_t> checked_sum(const std::vector<std::uint64_t>& values) {
    std::uint64_t sum = 0;
    for (std::uint64_t value : values) {
        std::optional<std::uint64_t> next = text::checked_add(sum, value);
        if (!next)
            return std::nullopt;
        sum = *next;
    }
    return sum;
}

// The uncalled bet: what the biggest contributor put in over the next one.
std::optional<Payout> uncalled_bet(const GameFacts& facts, const Table& table) {
    std::size_t largest = 0;
    for (std::size_t i = 1; i < table.put_in.size(); ++i)
        if (table.put_in[i] > table.put_in[largest])
            largest = i;
    std::uint64_t second = 0;
    for (std::size_t i = 0; i < table.put_in.size(); ++i)
        if (i != largest)
            second = std::max(second, table.put_in[i]);
    if (table.put_in.empty() || table.put_in[largest] <= second)
        return std::nullopt;
    return Payout{facts.players[largest].display_name, table.put_in[largest] - second};
}

// The button's seat: the dealer's, else the seat before the first small blind's.
std::optional<std::uint8_t> button_seat(const GameFacts& facts) {
    for (const PlayerRecord& player : facts.players)
        if (player.dealer)
            return player.seat;
    for (const CollectedAction& action : facts.actions)
        if (action.type == small_blind_code) {
            std::uint8_t seat = facts.players[action.player].seat;
            return seat > 1 ? static_cast<std::uint8_t>(seat - 1) : facts.table_size;
        }
    return std::nullopt;
}

std::optional<std::size_t> user_index(const GameFacts& facts) {
    for (std::size_t i = 0; i < facts.players.size(); ++i)
        if (facts.players[i].name == facts.nickname)
            return i;
    return std::nullopt;
}

bool known(const std::optional<DealtCards>& pocket) {
    return pocket && !pocket->hidden;
}

// The user's cards, and the cards shown at the end: everybody else's known
// cards, and the user's too when somebody else showed and the user had not folded.
void add_cards(const GameFacts& facts, std::optional<std::size_t> user, Hand& hand) {
    if (user && known(facts.players[*user].pocket))
        hand.hero = HoleCards{facts.players[*user].display_name, facts.players[*user].pocket->cards};
    bool others_known = false;
    for (std::size_t i = 0; i < facts.players.size(); ++i)
        if (i != user && known(facts.players[i].pocket))
            others_known = true;
    bool user_folded = false;
    if (user)
        for (const Action& action : hand.actions)
            if (action.player == facts.players[*user].display_name && action.kind.tag == ActionKind::Tag::fold)
                user_folded = true;
    for (std::size_t i = 0; i < facts.players.size(); ++i) {
        const PlayerRecord& player = facts.players[i];
        if (!known(player.pocket))
            continue;
        if (i != user || (others_known && !user_folded))
            hand.shown.push_back(HoleCards{player.display_name, player.pocket->cards});
    }
}

// The user's finish in a tournament, when the hand took the user's last chips.
std::expected<std::optional<Finish>, std::string_view> user_finish(const GameFacts& facts,
                                                                  std::optional<std::size_t> user,
                                                                  const Table& table,
                                                                  const std::optional<Payout>& uncalled) {
    if (!facts.tournament || !user)
        return std::nullopt;
    const Element& general = *facts.session_general;
    std::optional<std::string> place_text = child_text(general, "place");
    std::optional<std::uint32_t> place = place_text ? text::parse_uint<std::uint32_t>(*place_text) : std::nullopt;
    if (!place)
        return std::nullopt;
    const PlayerRecord& player = facts.players[*user];
    std::uint64_t returned = uncalled && uncalled->player == player.display_name ? uncalled->amount : 0;
    std::optional<std::uint64_t> left = checked_sum({table.stacks[*user], returned, player.win});
    if (!left)
        return std::unexpected(refusals::sum_too_large);
    if (*left > 0)
        return std::nullopt;
    std::optional<std::string> prize_text = child_text(general, "win");
    std::optional<std::uint64_t> prize = prize_text ? amount(*prize_text, true) : std::nullopt;
    return Finish{player.display_name, place, prize};
}

Hand hand_of(const GameFacts& facts) {
    Hand hand;
    hand.site = sites::SiteId::partypoker;
    hand.id = facts.id;
    hand.format = TableFormat::regular;
    hand.smallBlind = facts.small_blind;
    hand.bigBlind = facts.big_blind;
    hand.currency = facts.currency;
    hand.playedAt = facts.played_at;
    hand.table = facts.table;
    hand.maxSeats = facts.table_size;
    hand.board = facts.board;
    hand.tournament = facts.tournament;
    for (const PlayerRecord& player : facts.players)
        hand.seats.push_back(Seat{player.seat, player.display_name, player.chips, !player.pocket.has_value()});
    return hand;
}

}  // namespace

std::expected<ReadGame, ParseError> replay(std::string_view text, GameFacts facts) {
    std::stable_sort(facts.actions.begin(), facts.actions.end(),
                     [](const CollectedAction& a, const CollectedAction& b) { return a.number < b.number; });
    Hand hand = hand_of(facts);
    Table table;
    for (const PlayerRecord& player : facts.players)
        table.stacks.push_back(player.chips);
    table.street_bets.assign(facts.players.size(), 0);
    table.put_in.assign(facts.players.size(), 0);
    for (const CollectedAction& action : facts.actions)
        if (std::expected<void, std::string_view> played = play(action, facts, table, hand); !played)
            return refused(text, action.offset, played.error());

    std::size_t at_players = facts.players_offset;
    if (!facts.tournament)
        for (std::size_t i = 0; i < facts.players.size(); ++i)
            if (table.put_in[i] != facts.players[i].bet)
                return refused(text, at_players, refusals::bets_do_not_add_up);

    std::optional<Payout> uncalled = uncalled_bet(facts, table);
    std::optional<std::uint64_t> put_in = checked_sum(table.put_in);
    if (!put_in)
        return refused(text, at_players, refusals::sum_too_large);
    hand.totalPot = *put_in - (uncalled ? uncalled->amount : 0);
    if (uncalled)
        hand.uncalled.push_back(*uncalled);
    std::vector<std::uint64_t> won_and_raked;
    std::vector<std::uint64_t> rakes;
    for (const PlayerRecord& player : facts.players) {
        if (player.win > 0)
            hand.collected.push_back(Payout{player.display_name, player.win});
        won_and_raked.push_back(player.win);
        rakes.push_back(player.rake);
    }
    std::optional<std::uint64_t> rake = checked_sum(rakes);
    if (!rake)
        return refused(text, at_players, refusals::sum_too_large);
    hand.rake = *rake;
    won_and_raked.push_back(*rake);
    std::optional<std::uint64_t> paid_out = checked_sum(won_and_raked);
    if (!paid_out)
        return refused(text, at_players, refusals::sum_too_large);
    if (*paid_out != hand.totalPot)
        return refused(text, at_players, refusals::pot_does_not_add_up);

    std::optional<std::uint8_t> button = button_seat(facts);
    if (!button)
        return refused(text, at_players, refusals::no_button);
    hand.buttonSeat = *button;

    std::optional<std::size_t> user = user_index(facts);
    add_cards(facts, user, hand);
    std::expected<std::optional<Finish>, std::string_view> finish = user_finish(facts, user, table, uncalled);
    if (!finish)
        return refused(text, at_players, finish.error());
    if (*finish)
        hand.finishes.push_back(std::move(**finish));

    ReadGame read{std::move(hand), {}};
    for (const PlayerRecord& player : facts.players)
        read.renames.push_back(Rename{player.raw_name, player.name, player.display_name});
    return read;
}

}  // namespace hands::partypoker

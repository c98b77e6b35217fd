/*
 * Turns one play line into changes on the hand, or into a refusal phrase. Table events and chat
 * are dropped first, then the two forms with a fixed beginning are tried, and what remains is
 * taken as a player's line. For that, seated names are matched at the start, read_player_line
 * interprets the text behind the name, and apply stores the outcome in the hand's lists. Lines
 * must arrive in the order of the hand, because later readings look at the actions and the hero
 * stored by earlier ones.
 */
#include "hands/pokerstars/play_lines.hpp"

#include <algorithm>
#include <vector>

#include "hands/cut.hpp"
#include "hands/pokerstars/amounts.hpp"
#include "hands/pokerstars/cards.hpp"
#include "hands/pokerstars/player_lines.hpp"
#include "hands/pokerstars/refusals.hpp"
#include "hands/seated_names.hpp"
#include "text/text.hpp"

namespace hands::pokerstars {

namespace {

using Result = std::expected<void, std::string_view>;

bool is_chat(std::string_view line, const Phrases& p) {
    if (!line.ends_with('"'))
        return false;
    // The phrase needs at least one byte in front of it, for the speaker, and one behind it.
    std::size_t at = find_text(line, p.said);
    return at != std::string_view::npos && at > 0 && line.size() > at + p.said.size();
}

// "Uncalled bet (" AMOUNT ") returned to " PLAYER
Result uncalled_bet(Hand& hand, std::string_view rest, const Phrases& p) {
    auto cut = cut_first(rest, p.returned_to);
    if (!cut)
        return std::unexpected(refusals::no_returned_amount);
    // The text behind the phrase is looked up whole as a name, so anything trailing the name
    // refuses the line. Nothing is stored until both the name and the amount have read, which
    // leaves the hand unchanged on refusal.
    if (!hand.seat_of(cut->after))
        return std::unexpected(refusals::not_at_table);
    auto returned = amount(cut->before, hand.currency);
    if (!returned)
        return std::unexpected(refusals::no_returned_amount);
    hand.uncalled.push_back(Payout{std::string(cut->after), *returned});
    return {};
}

// "Dealt to " PLAYER " [" CARDS "]"
Result dealt_to(Hand& hand, std::string_view rest) {
    // The search runs from the right because a name may hold " [" itself: "a [b] [Ah Kd]" gives
    // the player "a [b]".
    std::size_t at = rfind_text(rest, " [");
    if (at == std::string_view::npos)
        return std::unexpected(refusals::no_hole_cards);
    std::string_view player = rest.substr(0, at);
    if (!hand.seat_of(player))
        return std::unexpected(refusals::not_at_table);
    // Skipping one byte drops the blank but keeps the opening bracket, the same form in which
    // shown cards reach parse_cards.
    auto cards = parse_cards(rest.substr(at + 1));
    if (!cards)
        return std::unexpected(cards.error());
    // A later line of this form replaces the hero. The cash-out check in apply compares against
    // this name, so it takes effect just for lines read afterwards.
    hand.hero = HoleCards{std::string(player), std::move(*cards)};
    return {};
}

// Stores a line's meaning through one overload per alternative of the variant. The line is taken
// as an rvalue because the overloads move card vectors out of it.
Result apply(Hand& hand, Street street, std::string_view player, PlayerLine&& line) {
    struct Apply {
        Hand& hand;
        Street street;
        std::string_view player;

        void add_action(ActionKind kind, bool all_in) {
            hand.actions.push_back(Action{street, std::string(player), kind, all_in});
        }
        Result operator()(PlayerLine::Act& act) {
            add_action(act.kind, act.allIn);
            return {};
        }
        // Both blinds at once: the small blind's share is dead money, kept as
        // an ante; the rest is the big blind.
        Result operator()(PlayerLine::BothBlinds& both) {
            // With a small blind of 50, a posting of 150 becomes an ante of 50 and a big blind of
            // 100. A posting of 30 becomes an ante of 30 alone. The all-in mark goes to the last
            // action added, since chips are still to come after the first.
            bool big_too = both.amount > hand.smallBlind;
            add_action(ActionKind::post_ante(std::min(both.amount, hand.smallBlind)), both.allIn && !big_too);
            if (big_too)
                add_action(ActionKind::post_big_blind(both.amount - hand.smallBlind), both.allIn);
            return {};
        }
        // The same player showing the same cards in the same order again adds nothing; different
        // cards add a second entry.
        Result operator()(PlayerLine::Shows& shows) {
            for (const HoleCards& shown : hand.shown)
                if (shown.player == player && shown.cards == shows.cards)
                    return {};
            hand.shown.push_back(HoleCards{std::string(player), std::move(shows.cards)});
            return {};
        }
        Result operator()(PlayerLine::Collects& collects) {
            hand.collected.push_back(Payout{std::string(player), collects.amount});
            return {};
        }
        // Another player's cash out is accepted without a trace in the hand; the hero's refuses
        // the hand.
        Result operator()(PlayerLine::CashOut&) {
            if (hand.hero && hand.hero->player == player)
                return std::unexpected(refusals::hero_cash_out);
            return {};
        }
        Result operator()(PlayerLine::Nothing&) { return {}; }
        Result operator()(PlayerLine::FoldShowing& fold) {
            // One line leaves two records, the fold among the actions and the cards among those
            // shown.
            add_action(ActionKind::fold(), false);
            hand.shown.push_back(HoleCards{std::string(player), std::move(fold.cards)});
            return {};
        }
        Result operator()(PlayerLine::Finished& finished) {
            hand.finishes.push_back(Finish{std::string(player), finished.place, finished.prize});
            return {};
        }
        Result operator()(PlayerLine::WinsBounty& bounty) {
            hand.bounties.push_back(Payout{std::string(player), bounty.amount});
            return {};
        }
    };
    return std::visit(Apply{hand, street, player}, line.meaning);
}

// Tries the seated names that begin the line, longest first (equal lengths
// in seat order), so that "anna2: folds" is not read as anna's line.
Result player_line(Hand& hand, Street street, std::string_view line, const Phrases& p) {
    // The two layers of the result differ: an empty optional means the line did not fit this name,
    // while a refusal inside it is a final answer for the line.
    auto applied = read_by_seated_name(hand.seats, line, [&](std::string_view player) -> std::optional<Result> {
        if (auto meaning = read_player_line(line.substr(player.size()), hand, p))
            return apply(hand, street, player, std::move(*meaning));
        return std::nullopt;
    });
    if (applied)
        return *applied;
    return std::unexpected(refusals::unknown_line);
}

}  // namespace

// Gathers the last byte of the endings so that table_event_player can dismiss a line by one look.
// The phrases are held by reference and must outlive the reader.
PlayLineReader::PlayLineReader(const Phrases& phrases) : phrases_(phrases) {
    for (std::string_view ending : phrases.table_events)
        event_last_bytes_.add_last_of(ending);
    event_last_bytes_.add_last_of(phrases.removed_from_table);
}

std::optional<std::string_view> PlayLineReader::table_event_player(std::string_view line) const {
    const Phrases& p = phrases_;
    if (auto joins = cut_last(line, p.joins_table)) {
        // What follows the joining phrase must be a number that fits in 8 bits. If it does not,
        // the line is no table event and the other endings are not tried.
        if (!text::parse_uint<std::uint8_t>(joins->after))
            return std::nullopt;
        return joins->before;
    }
    // The empty test must come first, as back() needs a byte. The set merely filters; a line that
    // passes is still compared with the full endings.
    if (line.empty() || !event_last_bytes_.has(line.back()))
        return std::nullopt;
    for (std::string_view ending : p.table_events)
        if (ends(line, ending))
            return line.substr(0, line.size() - ending.size());
    if (ends(line, p.removed_from_table))
        return line.substr(0, line.size() - p.removed_from_table.size());
    return std::nullopt;
}

std::expected<void, std::string_view> PlayLineReader::read(Hand& hand, Street street, std::string_view line) const {
    const Phrases& p = phrases_;
    // These go before the seat checks because someone joining or chatting need not hold a seat in
    // this hand, and player_line would refuse such a line.
    if (table_event_player(line) || is_chat(line, p))
        return {};
    std::string_view rest = line;
    if (take_prefix(rest, p.uncalled_bet))
        return uncalled_bet(hand, rest, p);
    rest = line;
    if (take_prefix(rest, p.dealt_to))
        return dealt_to(hand, rest);
    return player_line(hand, street, line, p);
}

}  // namespace hands::pokerstars

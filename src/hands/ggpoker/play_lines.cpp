/*
 * Sorts one line of play into a fixed-start form or a line that begins with a seated player's
 * name, and records what it says in the hand. The hand's seats and currency must be filled in
 * first: names are matched against the seats, and a missing currency makes amounts read as chips.
 * For player lines, an empty optional means the text fits no form and another name may be tried,
 * whereas a Result, good or refused, settles the line. Values are checked before they are stored,
 * so a refused line leaves the hand unchanged.
 */
#include "hands/ggpoker/play_lines.hpp"

#include <optional>
#include <vector>

#include "hands/cut.hpp"
#include "hands/ggpoker/amounts.hpp"
#include "hands/ggpoker/refusals.hpp"
#include "hands/pokerstars/cards.hpp"
#include "hands/seated_names.hpp"
#include "text/text.hpp"

namespace hands::ggpoker {

namespace {

using Result = std::expected<void, std::string_view>;

constexpr std::string_view hero_name = "Hero";
constexpr std::string_view all_in_ending = " and is all-in";

// "Cash Drop to Pot : total " AMOUNT: the site's money added to the pot.
Result cash_drop(Hand& hand, std::string_view rest) {
    auto dropped = amount(rest, !hand.currency);
    if (!dropped)
        return std::unexpected(refusals::no_cash_drop);
    // Several drops in one hand add up, 100 then 50 giving 150; a sum that overflows is refused
    // and the earlier total stays.
    auto total = text::checked_add<std::uint64_t>(hand.cashDrop.value_or(0), *dropped);
    if (!total)
        return std::unexpected(refusals::no_cash_drop);
    hand.cashDrop = *total;
    return {};
}

// "Uncalled bet (" AMOUNT ") returned to " PLAYER
Result uncalled_bet(Hand& hand, std::string_view rest) {
    auto cut = cut_first(rest, ") returned to ");
    if (!cut)
        return std::unexpected(refusals::no_returned_amount);
    if (!hand.seat_of(cut->after))
        return std::unexpected(refusals::not_at_table);
    auto returned = amount(cut->before, !hand.currency);
    if (!returned)
        return std::unexpected(refusals::no_returned_amount);
    hand.uncalled.push_back(Payout{std::string(cut->after), *returned});
    return {};
}

// "Dealt to " PLAYER [" [" CARDS "]"]: only the user's cards are known.
Result dealt_to(Hand& hand, std::string_view rest) {
    // When cards follow, searching from the end keeps a " [" inside the name from being taken for
    // their start.
    std::size_t bracket = rfind_text(rest, " [");
    if (bracket == std::string_view::npos) {
        if (!hand.seat_of(rest))
            return std::unexpected(refusals::not_at_table);
        return {};
    }
    std::string_view player = rest.substr(0, bracket);
    if (!hand.seat_of(player))
        return std::unexpected(refusals::not_at_table);
    if (player != hero_name)
        return std::unexpected(refusals::cards_to_someone_else);
    // Adding 1 skips only the blank, so parse_cards gets the brackets too, as in "[Ah Kd]".
    auto cards = pokerstars::parse_cards(rest.substr(bracket + 1));
    if (!cards)
        return std::unexpected(refusals::unreadable_cards);
    hand.hero = HoleCards{std::string(player), std::move(*cards)};
    return {};
}

// AMOUNT between `prefix` and a closing bracket that ends the rest.
bool bracketed_amount(std::string_view rest, std::string_view prefix, bool in_chips) {
    // rest is a local copy, so a failed try leaves the caller's text whole for the next form; ":
    // Pays Cashout Risk (120)" shrinks to "120" here.
    if (!take_prefix(rest, prefix) || !take_suffix(rest, ")"))
        return false;
    return !rest.empty() && amount(rest, in_chips).has_value();
}

bool is_ev_cashout(std::string_view rest, bool in_chips) {
    return rest == ": Chooses to EV Cashout" || bracketed_amount(rest, ": Pays Cashout Risk (", in_chips) ||
           bracketed_amount(rest, ": Receives Cashout (", in_chips);
}

// The action of the rest after a player's name; nothing when it is none.
std::optional<Action> read_action(std::string_view rest, std::string_view line, bool in_chips) {
    Action action;
    // The ending is looked for in the whole line, and the size test makes sure it lies inside rest
    // instead of reaching back into the name.
    if (rest.size() >= all_in_ending.size() && ends(line, all_in_ending)) {
        action.allIn = true;
        rest.remove_suffix(all_in_ending.size());
    }
    if (rest == ": folds" || rest == ": checks") {
        // Neither action puts chips in, so with an all-in ending the line does not count as an
        // action.
        if (action.allIn)
            return std::nullopt;
        action.kind = rest == ": folds" ? ActionKind::fold() : ActionKind::check();
        return action;
    }
    struct Amounted {
        std::string_view prefix;
        ActionKind (*kind)(std::uint64_t);
    };
    static constexpr Amounted amounted[] = {
        {": calls ", ActionKind::call},
        {": bets ", ActionKind::bet},
        {": posts the ante ", ActionKind::post_ante},
        {": posts small blind ", ActionKind::post_small_blind},
        {": posts big blind ", ActionKind::post_big_blind},
    };
    for (const Amounted& form : amounted) {
        // A match shortens value, so each form starts from a fresh copy; once a prefix matches, an
        // unreadable amount ends the search.
        std::string_view value = rest;
        if (!take_prefix(value, form.prefix))
            continue;
        auto put_in = amount(value, in_chips);
        if (!put_in)
            return std::nullopt;
        action.kind = form.kind(*put_in);
        return action;
    }
    std::string_view raise = rest;
    if (!take_prefix(raise, ": raises "))
        return std::nullopt;
    // For ": raises 200 to 600" this gives by = 200 and to = 600, and both must read.
    auto cut = cut_first(raise, " to ");
    if (!cut)
        return std::nullopt;
    auto by = amount(cut->before, in_chips);
    auto to = amount(cut->after, in_chips);
    if (!by || !to)
        return std::nullopt;
    action.kind = ActionKind::raise(*by, *to);
    return action;
}

// What the rest after one player's name means: added to the hand, refused,
// or (nothing) fitting no form, so that the next name may be tried.
std::optional<Result> read_player_rest(Hand& hand, Street street, std::string_view player, std::string_view rest,
                                       std::string_view line) {
    bool in_chips = !hand.currency;
    if (rest == ": mucks hand" || rest == ": doesn't show hand" || rest == ": does not show hand")
        return Result{};
    if (is_ev_cashout(rest, in_chips)) {
        // A cashout by another player is accepted without being recorded, while one by Hero
        // refuses the line.
        if (player == hero_name)
            return Result(std::unexpected(refusals::hero_ev_cashout));
        return Result{};
    }
    if (begins(rest, ": straddle "))
        return Result(std::unexpected(refusals::straddle));
    if (begins(rest, ": posts missed blind "))
        return Result(std::unexpected(refusals::missed_blind));
    if (begins(rest, ": shows [")) {
        // Only the text through the first closing bracket is read, so words after the cards are
        // ignored.
        std::string_view cards_text = rest.substr(rest.find('['));
        std::size_t close = cards_text.find(']');
        if (close == std::string_view::npos)
            return std::nullopt;
        auto cards = pokerstars::parse_cards(cards_text.substr(0, close + 1));
        if (!cards)
            return std::nullopt;
        hand.shown.push_back(HoleCards{std::string(player), std::move(*cards)});
        return Result{};
    }
    constexpr std::string_view collected = " collected ";
    constexpr std::string_view from_pot = " from pot";
    // In " collected from pot" the two ends share a blank, making 19 characters where 20 are
    // needed; the size test rejects it, since the subtraction below would wrap around. For "
    // collected 500 from pot" that subtraction leaves 23 - 20 = 3 characters, "500".
    if (rest.size() >= collected.size() + from_pot.size() && begins(rest, collected) && ends(line, from_pot)) {
        auto won = amount(rest.substr(collected.size(), rest.size() - collected.size() - from_pot.size()), in_chips);
        if (!won)
            return std::nullopt;
        hand.collected.push_back(Payout{std::string(player), *won});
        return Result{};
    }
    auto action = read_action(rest, line, in_chips);
    if (!action)
        return std::nullopt;
    // read_action sets neither the street nor the player, so both are filled in before the action
    // is stored.
    action->street = street;
    action->player = std::string(player);
    hand.actions.push_back(std::move(*action));
    return Result{};
}

// Tries the seated names that begin the line, longest first (equal lengths
// in seat order), so that "5f3c2a: folds" is not read as 5f3c's line.
// Reading a line never changes the seats, so the names stay valid.
Result player_line(Hand& hand, Street street, std::string_view line) {
    auto read = read_by_seated_name(hand.seats, line, [&](std::string_view player) {
        return read_player_rest(hand, street, player, line.substr(player.size()), line);
    });
    if (read)
        return *read;
    return std::unexpected(refusals::unknown_line);
}

}  // namespace

std::expected<void, std::string_view> parse_play_line(Hand& hand, Street street, std::string_view line) {
    std::string_view rest = line;
    // Fixed starts are tried before names, and rest can be reused because a prefix that does not
    // match leaves it whole. The insurance phrase refuses a line wherever it stands, except in a
    // cash drop line, which has already returned.
    if (take_prefix(rest, "Cash Drop to Pot : total "))
        return cash_drop(hand, rest);
    if (find_text(line, "all-in insurance") != std::string_view::npos)
        return std::unexpected(refusals::insurance);
    if (take_prefix(rest, "Uncalled bet ("))
        return uncalled_bet(hand, rest);
    if (take_prefix(rest, "Dealt to "))
        return dealt_to(hand, rest);
    return player_line(hand, street, line);
}

}  // namespace hands::ggpoker

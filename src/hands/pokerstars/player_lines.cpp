/*
 * Turns the text behind a player's name into one meaning, or into nothing when no form fits.
 * read_player_line tries the forms in a fixed order, from whole phrases and tournament events
 * through shown cards and money collected to postings and bets. The hand is read but not changed:
 * its currency serves to read amounts, its seats to check an eliminated player, and its actions to
 * tell a first blind from a dead one. Storing the meaning is left to the caller.
 */
#include "hands/pokerstars/player_lines.hpp"

#include "hands/cut.hpp"
#include "hands/pokerstars/amounts.hpp"
#include "hands/pokerstars/cards.hpp"
#include "text/text.hpp"

namespace hands::pokerstars {

namespace {

using Line = std::optional<PlayerLine>;

bool is_seated(const Hand& hand, std::string_view player) {
    return hand.seat_of(player) != nullptr;
}

bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// " finished the tournament" [" in " ORDINAL " place"] [" and received " PRIZE "."]
Line finish(std::string_view after, const Phrases& p) {
    std::string_view place_text = after;
    std::optional<std::string_view> prize_text;
    // The prize is split off first, so " in 3rd place and received €12.50." leaves " in 3rd place"
    // for the place and "€12.50." for the prize. With neither part present, the result is a finish
    // without place or prize.
    if (auto cut = cut_first(after, p.and_received)) {
        place_text = cut->before;
        prize_text = cut->after;
    }
    PlayerLine::Finished finished;
    if (!place_text.empty()) {
        // A place text that is not empty must have both its beginning and its ending; " in 3rd
        // place" leaves "3rd" for ordinal.
        if (place_text.size() < p.finish_in.size() + p.finish_place.size() || !take_prefix(place_text, p.finish_in) ||
            !take_suffix(place_text, p.finish_place))
            return std::nullopt;
        finished.place = ordinal(place_text);
        if (!finished.place)
            return std::nullopt;
    }
    if (prize_text) {
        // The full stop that closes the sentence is required, and is removed so that it does not
        // reach the amount.
        if (!take_suffix(*prize_text, "."))
            return std::nullopt;
        finished.prize = euros(*prize_text);
        if (!finished.prize)
            return std::nullopt;
    }
    return PlayerLine{finished};
}

// " wins the " AMOUNT " bounty for eliminating " PLAYER
Line plain_bounty(std::string_view after_wins_the, const Hand& hand, const Phrases& p) {
    auto cut = cut_first(after_wins_the, p.bounty_for_eliminating);
    // The name runs to the end of the line and must be seated, which keeps other text from passing
    // as an elimination.
    if (!cut || !is_seated(hand, cut->after))
        return std::nullopt;
    auto amount = euros(cut->before);
    if (!amount)
        return std::nullopt;
    return PlayerLine{PlayerLine::WinsBounty{*amount}};
}

// " wins " AMOUNT " for eliminating " PLAYER " and their own bounty increases by " X " to " Y
Line progressive_bounty(std::string_view after_wins, const Hand& hand, const Phrases& p) {
    // Cuts the text from left to right into prize, eliminated player, increase and new bounty. In
    // " wins €5 for eliminating bob and their own bounty increases by €2 to €12", the €5 is
    // returned; the €2 and €12 must read as amounts but are then dropped.
    auto amount_cut = cut_first(after_wins, p.for_eliminating);
    if (!amount_cut)
        return std::nullopt;
    auto eliminated_cut = cut_first(amount_cut->after, p.own_bounty_increases);
    if (!eliminated_cut)
        return std::nullopt;
    auto increase_cut = cut_first(eliminated_cut->after, p.raise_to);
    if (!increase_cut || !euros(increase_cut->before) || !euros(increase_cut->after))
        return std::nullopt;
    if (!is_seated(hand, eliminated_cut->before))
        return std::nullopt;
    auto amount = euros(amount_cut->before);
    if (!amount)
        return std::nullopt;
    return PlayerLine{PlayerLine::WinsBounty{*amount}};
}

// Forms 2 to 6: the tournament's events. A form that claims the line but
// does not read ends the search here, so the forms after it are not tried.
Line tournament_event(std::string_view rest, const Hand& hand, const Phrases& p) {
    // take_prefix shortens its argument, so each form starts again from a copy of the full text.
    std::string_view after = rest;
    if (take_prefix(after, p.finished_tournament))
        return finish(after, p);
    // The winner's line states no place, so first place is filled in here, with the prize left
    // absent.
    if (rest == p.wins_tournament)
        return PlayerLine{PlayerLine::Finished{1, std::nullopt}};
    after = rest;
    if (take_prefix(after, p.wins_tournament_and_receives) && take_suffix(after, p.congratulations)) {
        if (auto prize = euros(after))
            return PlayerLine{PlayerLine::Finished{1, prize}};
        return std::nullopt;
    }
    after = rest;
    // The length test demands some text between the beginning and the ending. A ticket is
    // recognized so that the line is not refused, but the hand keeps nothing of it.
    if (take_prefix(after, p.wins_ticket) && after.size() > p.ticket.size() && ends(after, p.ticket))
        return PlayerLine{PlayerLine::Nothing{}};
    after = rest;
    if (take_prefix(after, p.wins_entry) && text::parse_uint<std::uint64_t>(after))
        return PlayerLine{PlayerLine::Nothing{}};
    after = rest;
    // The bounty phrase is looked for before this form claims the line, so a text without it goes
    // on to the next form.
    if (take_prefix(after, p.wins_the) && find_text(after, p.bounty_for_eliminating) != std::string_view::npos)
        return plain_bounty(after, hand, p);
    after = rest;
    // This must stay behind the " wins the " form, which begins with the same word and would
    // otherwise be claimed here.
    if (take_prefix(after, p.wins))
        return progressive_bounty(after, hand, p);
    return std::nullopt;
}

// ": folds " CARDS: a fold that shows what was folded.
Line fold_showing(std::string_view rest, const Phrases& p) {
    std::string_view after = rest;
    if (!take_prefix(after, p.folds) || !take_prefix(after, " ") || after.empty())
        return std::nullopt;
    // Unreadable cards give no meaning instead of a refusal, so the caller can still try a shorter
    // name.
    auto cards = parse_cards(after);
    if (!cards)
        return std::nullopt;
    return PlayerLine{PlayerLine::FoldShowing{std::move(*cards)}};
}

// ": shows [" CARDS "]" and whatever follows (the hand's description).
Line shows(std::string_view rest, const Phrases& p) {
    // The caller has checked that the text begins with the phrase, so this index lies inside it.
    // For ": shows [Ah Kd] (a pair)", open is 8 and close is 14, and the 7 bytes "[Ah Kd]" go to
    // parse_cards with both brackets.
    std::size_t open = p.shows.size() - 1;  // keep the bracket
    std::size_t close = rest.find(']', open);
    if (close == std::string_view::npos)
        return std::nullopt;
    auto cards = parse_cards(rest.substr(open, close + 1 - open));
    if (!cards)
        return std::nullopt;
    return PlayerLine{PlayerLine::Shows{std::move(*cards)}};
}

// " cashed out the hand for " AMOUNT [" | Cash Out Fee " FEE]
Line cash_out(std::string_view after, const Hand& hand, const Phrases& p) {
    // The amounts are read just to prove that the line has this form; the meaning carries none of
    // them.
    if (auto cut = cut_first(after, p.cash_out_fee)) {
        if (!amount(cut->before, hand.currency) || !amount(cut->after, hand.currency))
            return std::nullopt;
    } else if (!amount(after, hand.currency)) {
        return std::nullopt;
    }
    return PlayerLine{PlayerLine::CashOut{}};
}

// " collected " AMOUNT " from pot" (or main pot, side pot, side pot-N)
Line collects(std::string_view after, const Hand& hand, const Phrases& p) {
    // Drops the number of a side pot, so that "side pot-2" is compared as "side pot-" and one
    // ending serves for any number.
    while (!after.empty() && after.back() >= '0' && after.back() <= '9')
        after.remove_suffix(1);
    for (std::string_view ending : p.collected_from) {
        if (!ends(after, ending))
            continue;
        // The first ending that fits decides: if the text before it is no amount, the line has no
        // meaning and the other endings are not tried.
        auto collected = amount(after.substr(0, after.size() - ending.size()), hand.currency);
        if (!collected)
            return std::nullopt;
        return PlayerLine{PlayerLine::Collects{*collected}};
    }
    return std::nullopt;
}

// The text after `phrase` read as an amount.
std::optional<std::uint64_t> amount_after(std::string_view rest, std::string_view phrase, const Hand& hand) {
    if (!begins(rest, phrase))
        return std::nullopt;
    return amount(rest.substr(phrase.size()), hand.currency);
}

// Either blind counts, whoever posted it. A small blind read after a big blind is therefore
// treated as dead too.
bool has_blind_posted(const Hand& hand) {
    for (const Action& action : hand.actions)
        if (action.kind.tag == ActionKind::Tag::postSmallBlind || action.kind.tag == ActionKind::Tag::postBigBlind)
            return true;
    return false;
}

// Form 11: postings and betting actions, with an optional all-in mark.
Line action(std::string_view rest, const Hand& hand, const Phrases& p) {
    // The mark comes off first, so that the comparisons and amounts below see the bare action.
    bool all_in = take_suffix(rest, p.all_in);
    auto act = [all_in](ActionKind kind) { return PlayerLine{PlayerLine::Act{kind, all_in}}; };
    // The sum stays whole here; apply splits it by the hand's small blind.
    if (auto both = amount_after(rest, p.posts_both_blinds, hand))
        return PlayerLine{PlayerLine::BothBlinds{*both, all_in}};
    if (rest == p.folds || rest == p.checks) {
        // A fold or a check puts in no chips, so one marked all-in fits no form.
        if (all_in)
            return std::nullopt;
        return act(rest == p.folds ? ActionKind::fold() : ActionKind::check());
    }
    if (auto called = amount_after(rest, p.calls, hand))
        return act(ActionKind::call(*called));
    if (auto bet = amount_after(rest, p.bets, hand))
        return act(ActionKind::bet(*bet));
    if (auto ante = amount_after(rest, p.posts_ante, hand))
        return act(ActionKind::post_ante(*ante));
    if (auto small = amount_after(rest, p.posts_small_blind, hand)) {
        // A second small blind in one hand is a dead posting, kept as an ante.
        if (has_blind_posted(hand))
            return act(ActionKind::post_ante(*small));
        return act(ActionKind::post_small_blind(*small));
    }
    if (auto big = amount_after(rest, p.posts_big_blind, hand))
        return act(ActionKind::post_big_blind(*big));
    std::string_view raise = rest;
    if (take_prefix(raise, p.raises)) {
        auto cut = cut_first(raise, p.raise_to);
        if (!cut)
            return std::nullopt;
        // Both numbers of a raise must read and both are kept: "100 to 300" raises by 100 to a bet
        // of 300.
        auto by = amount(cut->before, hand.currency);
        auto to = amount(cut->after, hand.currency);
        if (!by || !to)
            return std::nullopt;
        return act(ActionKind::raise(*by, *to));
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::uint32_t> ordinal(std::string_view text) {
    // Walks back over the letters at the end, so "23rd" splits into "23" and "rd". A letter among
    // the digits stays in the number part.
    std::size_t digits_end = text.size();
    while (digits_end > 0 && is_ascii_letter(text[digits_end - 1]))
        --digits_end;
    std::string_view letters = text.substr(digits_end);
    if (letters != "st" && letters != "nd" && letters != "rd" && letters != "th")
        return std::nullopt;
    std::string_view digits = text.substr(0, digits_end);
    // Refuses a sign as well as missing digits, so neither "+3rd" nor "rd" is a place.
    if (digits.empty() || digits.front() == '+')
        return std::nullopt;
    return text::parse_uint<std::uint32_t>(digits);
}

std::optional<PlayerLine> read_player_line(std::string_view rest, const Hand& hand, const Phrases& p) {
    if (rest == p.mucks_hand || rest == p.does_not_show)
        return PlayerLine{PlayerLine::Nothing{}};
    // An event that does not read falls through to the forms below. From there on, a matching
    // beginning settles the form, and a failure inside it is the final answer for this name.
    if (Line event = tournament_event(rest, hand, p))
        return event;
    // The blank tells a fold with text behind it from the plain fold, which goes on to action.
    if (begins(rest, p.folds) && rest.size() > p.folds.size() && rest[p.folds.size()] == ' ')
        return fold_showing(rest, p);
    if (begins(rest, p.shows))
        return shows(rest, p);
    std::string_view after = rest;
    if (take_prefix(after, p.cashed_out))
        return cash_out(after, hand, p);
    after = rest;
    if (take_prefix(after, p.collected))
        return collects(after, hand, p);
    return action(rest, hand, p);
}

}  // namespace hands::pokerstars

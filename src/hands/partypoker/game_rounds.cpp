// The rounds of a game: pocket cards, board cards and actions, each action
// collected with its street for the replay.
#include <string>

#include "hands/partypoker/amounts.hpp"
#include "hands/partypoker/game_facts.hpp"
#include "hands/partypoker/refusal.hpp"
#include "hands/partypoker/refusals.hpp"
#include "support/try.hpp"
#include "text/text.hpp"

namespace hands::partypoker {

namespace {

// The street of a round number: "0" (blinds and antes) and "1" are the preflop.
std::optional<Street> street_of_round(const std::optional<std::string>& number) {
    // The length test comes first so that the index below is never taken on an empty string; it
    // also refuses longer numbers such as "02" or "10".
    if (!number || number->size() != 1)
        return std::nullopt;
    switch ((*number)[0]) {
    case '0':
    case '1': return Street::preflop;
    case '2': return Street::flop;
    case '3': return Street::turn;
    case '4': return Street::river;
    default: return std::nullopt;
    }
}

// The index of the player whose name is `name`, or nothing.
std::optional<std::size_t> player_named(const GameFacts& facts, std::string_view name) {
    // The comparison is exact and uses names with their references replaced. read_players has
    // already refused two players of one name, so the first match is the only one; it must have
    // run before, or nobody would be found.
    for (std::size_t i = 0; i < facts.players.size(); ++i)
        if (facts.players[i].name == name)
            return i;
    return std::nullopt;
}

std::expected<void, ParseError> read_cards_element(std::string_view text, const Element& cards, GameFacts& facts) {
    // The cards are read before their type is looked at, so cards that do not read are refused as
    // such whatever their type.
    std::optional<DealtCards> dealt = read_cards(cards.text());
    if (!dealt)
        return refused(text, cards.start, refusals::cards_do_not_read);
    std::optional<std::string> type = cards.attribute("type");
    // An absent type equals none of the literals here and below, so it falls through to the
    // refusal at the end.
    if (type == "Pocket") {
        std::optional<std::string> owner = cards.attribute("player");
        if (!owner)
            return refused(text, cards.start, refusals::cards_of_nobody);
        std::optional<std::size_t> player = player_named(facts, *owner);
        if (!player)
            return refused(text, cards.start, refusals::not_at_table);
        // Hidden pocket cards are accepted, as the `hidden` flag is tested for board cards only. A
        // later "Pocket" element for the same player overwrites this one.
        facts.players[*player].pocket = std::move(*dealt);
        return {};
    }
    if (type == "Flop" || type == "Turn" || type == "River") {
        if (dealt->hidden)
            return refused(text, cards.start, refusals::board_card_hidden);
        // The board grows in document order: a flop of three cards followed by a turn of one
        // leaves four.
        facts.board.insert(facts.board.end(), dealt->cards.begin(), dealt->cards.end());
        return {};
    }
    return refused(text, cards.start, refusals::cards_of_unread_kind);
}

std::expected<CollectedAction, ParseError> read_action(std::string_view text, const Element& action, Street street,
                                                       const GameFacts& facts) {
    CollectedAction collected;
    collected.street = street;
    collected.offset = action.start;
    std::optional<std::string> number_text = action.attribute("no");
    std::optional<std::uint32_t> number =
        number_text ? text::parse_uint<std::uint32_t>(*number_text) : std::nullopt;
    if (!number)
        return refused(text, action.start, refusals::action_without_number);
    collected.number = *number;
    std::optional<std::string> player = action.attribute("player");
    if (!player)
        return refused(text, action.start, refusals::action_of_nobody);
    std::optional<std::string> sum = action.attribute("sum");
    if (!sum)
        return refused(text, action.start, refusals::action_without_sum);
    // Depends on the money flag set from the session facts, so that sums are in the same unit as
    // the stacks and blinds.
    std::optional<std::uint64_t> chips = amount(*sum, facts.money);
    if (!chips)
        return refused(text, action.start, refusals::amount_does_not_read);
    collected.sum = *chips;
    std::optional<std::string> type = action.attribute("type");
    if (!type)
        return refused(text, action.start, refusals::action_without_type);
    // Kept as written; no type is accepted or refused here, only its absence.
    collected.type = std::move(*type);
    std::optional<std::size_t> index = player_named(facts, *player);
    if (!index)
        return refused(text, action.start, refusals::not_at_table);
    // An index stays good when GameFacts is moved on to replay, and read_rounds adds no players
    // that could shift it.
    collected.player = *index;
    return collected;
}

}  // namespace

std::expected<void, ParseError> read_rounds(std::string_view text, const Element& game, GameFacts& facts) {
    // Children of the game other than rounds, such as its general part, are skipped. Inside a
    // round the rule is strict: a part that is neither cards nor an action refuses the game, so
    // nothing that might change the play is dropped unnoticed.
    for (const Element& round : game.children) {
        if (round.name != "round")
            continue;
        // The street found here is given to the round's actions only; cards go to the board or to
        // a player by their own type attribute.
        std::optional<Street> street = street_of_round(round.attribute("no"));
        if (!street)
            return refused(text, round.start, refusals::round_does_not_read);
        for (const Element& part : round.children) {
            if (part.name == "cards")
                TRY(read_cards_element(text, part, facts));
            else if (part.name == "action")
                facts.actions.push_back(TRY(read_action(text, part, *street, facts)));
            else
                return refused(text, part.start, refusals::round_part_not_read);
        }
    }
    // A game without rounds also gets here, with its board and actions empty.
    return {};
}

}  // namespace hands::partypoker

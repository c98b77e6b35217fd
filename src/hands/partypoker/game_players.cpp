// The players of a game: each player element's fields, the seat numbering,
// and the names the hand gives them.
#include <string>
#include <vector>

#include "hands/partypoker/amounts.hpp"
#include "hands/partypoker/game_facts.hpp"
#include "hands/partypoker/refusal.hpp"
#include "hands/partypoker/refusals.hpp"
#include "hands/partypoker/seat_numbers.hpp"
#include "support/try.hpp"
#include "text/text.hpp"

namespace hands::partypoker {

namespace {

std::expected<std::string, ParseError> field(std::string_view text, const Element& player, std::string_view key) {
    std::optional<std::string> value = player.attribute(key);
    if (!value)
        return refused(text, player.start, refusals::player_missing_field);
    return std::move(*value);
}

// A field that holds "1" for yes; read from the attribute in place, as a copy
// moved out of an expected value made the optimiser warn of an unset string.
std::expected<bool, ParseError> flag_field(std::string_view text, const Element& player, std::string_view key) {
    const std::optional<std::string> value = player.attribute(key);
    if (!value)
        return refused(text, player.start, refusals::player_missing_field);
    return *value == "1";
}

std::expected<std::uint64_t, ParseError> amount_field(std::string_view text, const Element& player,
                                                      std::string_view key, bool money) {
    std::optional<std::uint64_t> value = amount(TRY(field(text, player, key)), money);
    if (!value)
        return refused(text, player.start, refusals::amount_does_not_read);
    return *value;
}

std::expected<PlayerRecord, ParseError> read_player(std::string_view text, const Element& player, bool money) {
    PlayerRecord record;
    std::optional<std::string_view> raw_name = player.raw_attribute("name");
    if (!raw_name)
        return refused(text, player.start, refusals::player_missing_field);
    record.raw_name = *raw_name;
    record.name = TRY(field(text, player, "name"));
    std::optional<std::uint8_t> seat = text::parse_uint<std::uint8_t>(TRY(field(text, player, "seat")));
    if (!seat)
        return refused(text, player.start, refusals::seat_does_not_read);
    record.file_seat = *seat;
    record.chips = TRY(amount_field(text, player, "chips", money));
    record.dealer = TRY(flag_field(text, player, "dealer"));
    record.bet = TRY(amount_field(text, player, "bet", money));
    record.win = TRY(amount_field(text, player, "win", money));
    if (std::optional<std::string> rake = player.attribute("rakeamount")) {
        std::optional<std::uint64_t> value = amount(*rake, money);
        if (!value)
            return refused(text, player.start, refusals::amount_does_not_read);
        record.rake = *value;
    }
    return record;
}

// The first refusal among the checks that no two players share a name, a
// seat or the name the hand gives them; nothing when all differ. Two players
// under one display name would have each other's chips replayed against them.
std::optional<std::string_view> clash(const std::vector<PlayerRecord>& players) {
    for (std::size_t i = 0; i < players.size(); ++i)
        for (std::size_t j = i + 1; j < players.size(); ++j)
            if (players[i].name == players[j].name)
                return refusals::same_name;
    for (std::size_t i = 0; i < players.size(); ++i)
        for (std::size_t j = i + 1; j < players.size(); ++j)
            if (players[i].file_seat == players[j].file_seat)
                return refusals::same_seat;
    for (std::size_t i = 0; i < players.size(); ++i)
        for (std::size_t j = i + 1; j < players.size(); ++j)
            if (players[i].display_name == players[j].display_name)
                return refusals::named_like_a_seat;
    return std::nullopt;
}

}  // namespace

std::expected<void, ParseError> read_players(std::string_view text, const Element& players, GameFacts& facts) {
    facts.players_offset = players.start;
    for (const Element& player : players.children)
        if (player.name == "player")
            facts.players.push_back(TRY(read_player(text, player, facts.money)));

    std::vector<std::uint8_t> seats;
    for (const PlayerRecord& player : facts.players)
        seats.push_back(player.file_seat);
    std::optional<SeatNumbers> numbers = seat_numbers(seats, facts.table_size);
    if (!numbers)
        return refused(text, players.start, refusals::seats_of_no_table);

    for (PlayerRecord& player : facts.players) {
        player.seat = numbers->at(player.file_seat);
        player.display_name =
            player.name == facts.nickname ? player.name : "Seat " + std::to_string(player.seat);
    }
    if (std::optional<std::string_view> reason = clash(facts.players))
        return refused(text, players.start, *reason);
    return {};
}

}  // namespace hands::partypoker

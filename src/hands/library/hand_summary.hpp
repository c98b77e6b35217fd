// The compact record of one stored hand as the hand lists show it: the hand's
// identity, stakes and board, and the user's (the hero's) side of it:
// position, result, what he faced preflop and what he did on every street.
// The summariser makes it from a parsed hand; the hand store keeps its JSON
// in the hands table's `summary` column, and the hands list and the session
// regrouping read it back, so the JSON form is a stored format: keys, their
// order, the enum texts and the rules for absent keys are fixed. Plain values
// that own everything they hold; safe to copy and read from any thread.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hands/hand.hpp"
#include "json/json.hpp"
#include "sites/site_id.hpp"

namespace hands::library {

// A seat's place at the table relative to the button, from the button round.
enum class Position : std::uint8_t { btn, sb, bb, utg, utg1, utg2, mp, lj, hj, co };

// "btn", "sb", "bb", "utg", "utg1", "utg2", "mp", "lj", "hj" or "co".
std::string_view position_key(Position position);

// The position of that exact key; nothing for any other text.
std::optional<Position> position_from_key(std::string_view text);

// Where a stored hand came from: a watched folder or an import.
enum class HandSource : std::uint8_t { folder, imported };

// "folder" or "imported".
std::string_view source_key(HandSource source);

// One decision of the hero on the flop, turn or river.
struct StreetMove {
    enum class Kind : std::uint8_t { fold, check, call, bet, raise };

    Kind kind = Kind::fold;
    bool allIn = false;  // call, bet and raise only

    friend bool operator==(const StreetMove&, const StreetMove&) = default;
};

// One preflop decision of the hero. An opening bet is a raise too; `bet` is
// the raise's level: 2 for an open, 3 for a three-bet, 4 for a four-bet.
struct PreflopMove {
    enum class Kind : std::uint8_t { fold, check, call, raise };

    Kind kind = Kind::fold;
    std::uint8_t bet = 0;  // raise only
    bool allIn = false;    // call and raise only

    friend bool operator==(const PreflopMove&, const PreflopMove&) = default;
};

// "fold", "check", "call", "bet" or "raise".
std::string_view move_key(StreetMove::Kind kind);
// "fold", "check", "call" or "raise".
std::string_view move_key(PreflopMove::Kind kind);

// What the hero faced before his first preflop decision, and his decisions.
struct PreflopSpot {
    std::uint8_t raises = 0;   // bets and raises before his first decision (255 at most)
    std::uint8_t callers = 0;  // distinct callers since the last of those raises
    std::vector<PreflopMove> moves;

    friend bool operator==(const PreflopSpot&, const PreflopSpot&) = default;
};

// The hero's decisions on each street after the flop, in order.
struct PostflopMoves {
    std::vector<StreetMove> flop;
    std::vector<StreetMove> turn;
    std::vector<StreetMove> river;

    friend bool operator==(const PostflopMoves&, const PostflopMoves&) = default;
};

// The hero's tournament finish announced in the hand.
struct HeroFinish {
    std::optional<std::uint32_t> place;
    std::optional<std::uint64_t> prize;

    friend bool operator==(const HeroFinish&, const HeroFinish&) = default;
};

// The user's side of one hand. Amounts are cents, or chips in tournaments.
// The four three-valued flags are absent when the hero had no chance (or the
// summary was written without them); `netAsPlayed` only ever comes from a
// reader that converts `net` into another currency.
struct HeroSummary {
    std::string player;
    std::vector<Card> cards;
    Position position = Position::btn;
    std::int64_t net = 0;
    bool sawFlop = false;
    bool showdown = false;
    std::optional<HeroFinish> finish;
    std::uint64_t bounties = 0;
    bool allInShown = false;
    std::optional<PreflopSpot> preflop;  // none when the hero made no preflop decision
    PostflopMoves postflop;
    std::optional<bool> threeBet;
    std::optional<bool> foldToThreeBet;
    std::optional<bool> pfr;
    std::optional<bool> collected;
    std::optional<std::int64_t> netAsPlayed;

    friend bool operator==(const HeroSummary&, const HeroSummary&) = default;
};

struct HandSummary {
    std::uint64_t id = 0;
    sites::SiteId site = sites::SiteId::pokerstars;
    SiteTime playedAt;
    std::string table;
    TableFormat format = TableFormat::regular;
    std::uint8_t maxSeats = 0;
    std::uint64_t smallBlind = 0;
    std::uint64_t bigBlind = 0;
    std::optional<Currency> currency;
    std::uint8_t players = 0;  // players dealt in
    std::optional<HeroSummary> hero;
    HandSource source = HandSource::folder;
    std::optional<std::int64_t> importId;
    std::optional<Tournament> tournament;
    std::vector<Card> board;

    // The summary as compact JSON, keys in their fixed order.
    std::string serialize() const;

    // The summary read from its JSON text, or the first fault, placed at a
    // line and column of the text. Nothing partly read is ever returned.
    static std::expected<HandSummary, json::Error> deserialize(std::string_view text);

    friend bool operator==(const HandSummary&, const HandSummary&) = default;
};

// Writes the summary as one JSON object at the writer's position.
void write_summary(json::Writer& out, const HandSummary& summary);

}  // namespace hands::library

// One parsed hand of poker, the same record for every site, with its parts.
// Site readers build it from a hand's text (or refuse the hand with a
// hands::ParseError); statistics, summaries, derived columns and the JSON for
// the front-end are computed from it. Plain values: a Hand may be copied and
// read from any thread; nothing in it is shared.
#pragma once

#include <array>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sites/site_id.hpp"

namespace hands {

// The money of a hand's amounts.
enum class Currency : std::uint8_t { eur, usd, gbp, cad };

inline constexpr std::array<Currency, 4> all_currencies = {Currency::eur, Currency::usd, Currency::gbp, Currency::cad};

// A regular table or a fast-fold pool (such as Zoom).
enum class TableFormat : std::uint8_t { regular, fastFold };

enum class Street : std::uint8_t { preflop, flop, turn, river };

// One card: rank from "23456789TJQKA", suit from "cdhs".
struct Card {
    char32_t rank = U'2';
    char32_t suit = U'c';

    // The card spelled by exactly two characters, rank then suit (case
    // matters: "Ah", "Td"); nothing for any other text.
    static std::optional<Card> parse(std::string_view text);

    // The two characters, rank first ("Ah").
    std::string text() const;

    friend bool operator==(const Card&, const Card&) = default;
};

struct Seat {
    std::uint8_t number = 0;  // as printed, counted from 1
    std::string player;
    std::uint64_t stack = 0;  // chips or cents in front of the player when the hand began
    bool sittingOut = false;

    friend bool operator==(const Seat&, const Seat&) = default;
};

struct HoleCards {
    std::string player;
    std::vector<Card> cards;  // in the order printed

    friend bool operator==(const HoleCards&, const HoleCards&) = default;
};

// What an action did. `amount` is what the action puts in; a raise carries
// `by` (the raise over the bet faced) and `to` (the player's total bet on the
// street after it). Fold and check carry nothing.
struct ActionKind {
    enum class Tag : std::uint8_t { postAnte, postSmallBlind, postBigBlind, fold, check, call, bet, raise };

    Tag tag = Tag::fold;
    std::uint64_t amount = 0;  // postAnte to bet; zero for fold and check
    std::uint64_t by = 0;      // raise only
    std::uint64_t to = 0;      // raise only

    static constexpr ActionKind post_ante(std::uint64_t amount) { return {Tag::postAnte, amount}; }
    static constexpr ActionKind post_small_blind(std::uint64_t amount) { return {Tag::postSmallBlind, amount}; }
    static constexpr ActionKind post_big_blind(std::uint64_t amount) { return {Tag::postBigBlind, amount}; }
    static constexpr ActionKind fold() { return {Tag::fold}; }
    static constexpr ActionKind check() { return {Tag::check}; }
    static constexpr ActionKind call(std::uint64_t amount) { return {Tag::call, amount}; }
    static constexpr ActionKind bet(std::uint64_t amount) { return {Tag::bet, amount}; }
    static constexpr ActionKind raise(std::uint64_t by, std::uint64_t to) { return {Tag::raise, 0, by, to}; }

    // Whether this is one of the three postings (ante, small or big blind).
    constexpr bool is_posting() const {
        return tag == Tag::postAnte || tag == Tag::postSmallBlind || tag == Tag::postBigBlind;
    }

    friend bool operator==(const ActionKind&, const ActionKind&) = default;
};

struct Action {
    Street street = Street::preflop;
    std::string player;
    ActionKind kind;
    bool allIn = false;  // this action put the player all-in

    friend bool operator==(const Action&, const Action&) = default;
};

struct Payout {
    std::string player;
    std::uint64_t amount = 0;

    friend bool operator==(const Payout&, const Payout&) = default;
};

struct Finish {
    std::string player;
    std::optional<std::uint32_t> place;  // 1 = the winner
    std::optional<std::uint64_t> prize;  // cents of the tournament's currency, or chips

    friend bool operator==(const Finish&, const Finish&) = default;
};

// A time on the site's own clock: `local` as 2024-03-07T09:05:00, `zone` the
// clock's label as the site prints it. Turning it into UTC is the database's job.
struct SiteTime {
    std::string local;
    std::string zone;

    friend bool operator==(const SiteTime&, const SiteTime&) = default;
};

struct Tournament {
    std::uint64_t id = 0;
    std::string buyIn;  // exactly as printed in the hand's header
    std::uint32_t level = 0;
    std::optional<std::uint64_t> buyInCents;  // the whole buy-in, where it reads as money
    std::optional<Currency> currency;         // the buy-in's currency

    friend bool operator==(const Tournament&, const Tournament&) = default;
};

// Amounts are cents in real-money cash games, chips in tournaments and in
// play-money games. Lists keep the order of the hand's text.
struct Hand {
    sites::SiteId site = sites::SiteId::pokerstars;
    std::uint64_t id = 0;
    std::optional<std::string> siteNumber;  // the number as printed, where it is not the decimal of `id`
    TableFormat format = TableFormat::regular;
    std::uint64_t smallBlind = 0;
    std::uint64_t bigBlind = 0;
    std::optional<Currency> currency;  // absent where the amounts are chips
    SiteTime playedAt;
    std::string table;
    std::uint8_t maxSeats = 0;
    std::uint8_t buttonSeat = 0;
    std::vector<Seat> seats;
    std::optional<HoleCards> hero;  // the player dealt known hole cards (the user)
    std::vector<Action> actions;
    std::vector<Card> board;
    std::vector<HoleCards> shown;
    std::vector<Payout> uncalled;
    std::vector<Payout> collected;
    std::uint64_t totalPot = 0;
    std::uint64_t rake = 0;
    std::optional<Tournament> tournament;  // present exactly for tournament hands
    std::vector<Finish> finishes;
    std::vector<Payout> bounties;
    std::optional<std::uint64_t> cashDrop;  // money the site added to the pot

    // The players of the hand: every seat's player with at least one action
    // (postings included), in seat-list order.
    std::vector<std::string> dealt_in() const;

    // The seat whose player is exactly `player`, or null.
    const Seat* seat_of(std::string_view player) const;

    friend bool operator==(const Hand&, const Hand&) = default;
};

// The lower-case key of a currency: "eur", "usd", "gbp", "cad".
std::string_view currency_key(Currency currency);

// The currency whose key is exactly `key`; nothing for any other text.
std::optional<Currency> currency_from_key(std::string_view key);

// The upper-case code hand histories print after amounts: "EUR", "USD",
// "GBP", "CAD".
std::string_view currency_code(Currency currency);

// "regular" or "fastFold".
std::string_view format_key(TableFormat format);

// "preflop", "flop", "turn" or "river".
std::string_view street_key(Street street);

// The variant's name as written under "kind": "postAnte", ..., "raise".
std::string_view action_key(ActionKind::Tag tag);

}  // namespace hands

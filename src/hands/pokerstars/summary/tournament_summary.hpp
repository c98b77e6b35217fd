// One tournament as the user saw it, read from a site's tournament summary:
// number, name, game, buy-in, prize pool, start, and the user's place, prize,
// bounties and re-entries. The summary readers of every site fill this one
// record and the hand database stores it. Plain value, safe to share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "hands/hand.hpp"

namespace hands::pokerstars::summary {

// Amounts are cents of `currency`.
struct TournamentSummary {
    std::uint64_t id = 0;
    std::optional<std::string> name;
    std::string game;  // as printed, possibly empty
    std::optional<std::uint32_t> players;
    std::string buyIn;  // as printed, in the reader's standard form
    std::optional<std::uint64_t> buyInCents;  // absent for play money
    std::optional<Currency> currency;
    std::optional<std::uint64_t> prizePool;
    std::optional<SiteTime> started;
    std::optional<std::string> hero;  // the user's screen name as the summary writes it
    std::optional<std::uint32_t> place;  // 1 = winner
    std::optional<std::uint64_t> prize;  // bounties apart
    std::optional<std::uint64_t> bounties;
    std::optional<std::uint32_t> reEntries;

    friend bool operator==(const TournamentSummary&, const TournamentSummary&) = default;
};

}  // namespace hands::pokerstars::summary

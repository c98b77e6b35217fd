// Exact pot equity of a Texas hold'em spot: every completion of the board is
// dealt, each player's best hand is ranked once per board, and each pot goes
// to the best hand among its own players (equal hands split it). The answer
// is the part of each pot each player wins, averaged over all boards. Pure
// computation with no shared state: several calls may run at once.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

namespace equity {

// One list per pot, in the pots' order, each with one share per player in
// the holdings' order; players outside a pot get 0.
using Shares = std::vector<std::vector<double>>;

// The shares of the pots (each a list of player positions, a position listed
// twice counting twice) when the board (0 to 5 known cards) is completed in
// every way from the cards nobody holds. Refused, with the first failing
// rule's text, when a player does not hold exactly two cards, a text is not a
// card, there are not 2 to 10 players or the board holds more than five
// cards, there are more pots (or pot entries) than players, a pot names a
// player who is not there, or a card is there twice.
std::expected<Shares, std::string> count_pots(const std::vector<std::vector<std::string>>& holdings,
                                              const std::vector<std::string>& board,
                                              const std::vector<std::vector<std::uint64_t>>& pots);

}  // namespace equity

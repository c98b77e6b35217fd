// What the table simulator plays: the hands (two samples built into the
// program, one per imitated client), their copies for a numbered table, the
// window title each client gives such a table, and the player that appends
// one hand at a time to the hand-history file the way a client does. Pure
// functions, except `play`, which writes its file and lines and never ends.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hands/hand.hpp"
#include "table_sim/options.hpp"

namespace table_sim {

struct PlayedHand {
    std::string text;  // the hand's own lines
    hands::Hand hand;
};

struct HandsToPlay {
    std::string file_name;
    std::vector<PlayedHand> hands;  // never empty
};

// The built-in samples: "table-6.txt" (PokerStars) and "table-winamax-6.txt" (Winamax).
std::pair<std::string_view, std::string_view> sample_of(sites::SiteId site);

// The sample the options name (Winamax's for Winamax, PokerStars' otherwise).
std::expected<HandsToPlay, std::string> hands_to_play(const Options& options);

// The hands of `text` that the parser reads, in order; "{name} holds no hand
// the parser reads" when there are none.
std::expected<HandsToPlay, std::string> hands_of_text(std::string_view name, std::string_view text);

// The hands of the table numbered `copy`: its own file name and table names.
HandsToPlay copied(HandsToPlay hands, std::uint32_t copy);

// The user's name in the hand: the player of its hole cards, else "Hero".
std::string hero_of(const hands::Hand& hand);

// The title the hand's client gives the window of a table whose first hand it is.
std::string title_of(const hands::Hand& hand);

// <folder>/HandHistory/<user> for PokerStars, <folder>/WinamaxHistory/<user> for Winamax.
std::filesystem::path hand_history_folder(const std::filesystem::path& folder, const hands::Hand& first);

// Where the player's lines go: false for standard output, true for standard error.
using Say = std::function<void(bool problem, const std::string& line)>;

// Starts the file afresh (a byte-order mark), then appends each hand in turn,
// starting over after the last, each followed by four line feeds, pausing
// `interval` after each. Returns only when the file cannot be started, the
// list is empty, or `rounds` (when given) have been played.
void play(const std::filesystem::path& file, const std::vector<PlayedHand>& hands,
          std::chrono::duration<double> interval, const Say& say, std::optional<std::uint64_t> rounds = std::nullopt);

}  // namespace table_sim

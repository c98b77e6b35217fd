// The reader of live tables: lists the hand-history folders, reads the
// newest hand of every file changed within the last 600 seconds, and keeps
// each file's result until the file's stamp changes, so a file is parsed
// once however often the reader runs. Owned by one thread (the follow loop);
// not shared.
#pragma once

#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hands/hand.hpp"
#include "hands/library/stamp_folder.hpp"
#include "overlay/tables/live_table.hpp"
#include "settings/accounts.hpp"

namespace overlay::tables {

// How long a file stays live after its last change.
inline constexpr std::chrono::seconds live_for{600};

class LiveTables {
public:
    // The live tables of the folders, one per key (the one from the newest
    // file), sorted by key; the last folder error when every folder failed.
    std::expected<std::vector<LiveTable>, std::error_code> current_all(
        const std::vector<std::filesystem::path>& folders, const settings::Accounts& accounts, bool heroes_from_hand,
        std::chrono::system_clock::time_point now);

    // How many files the cache holds.
    std::size_t cached() const { return cache_.size(); }

private:
    struct Read {
        hands::library::FileStamp stamp;
        std::optional<hands::Hand> last_hand;
    };
    std::unordered_map<std::string, Read> cache_;
};

// Whether a file modified at `modified` is live at `now`: at most 600 s ago, or in the future.
bool is_live(hands::library::FileTime modified, std::chrono::system_clock::time_point now);

// The newest hand of a hand-history text: Winamax's reader for a Winamax
// text, PokerStars' for any other; nothing for Party Poker and GGPoker texts,
// texts without a hand and refused hands.
std::optional<hands::Hand> last_hand_of(std::string_view text);

}  // namespace overlay::tables

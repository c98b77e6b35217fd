// The user's notes on other players, kept in the hand database's table
// "player_notes", one per player of a site, never empty. Both operations take
// the database's one read-write connection, held by the caller under the
// database's lock; nothing is cached in memory.
#pragma once

#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "db/sqlite.hpp"
#include "json/json.hpp"
#include "sites/site_id.hpp"

namespace db::notes {

// A note keeps this many characters after trimming.
inline constexpr std::size_t longest_note = 2000;

struct PlayerNote {
    std::string note;
    std::string updated_at;  // UTC to the second, "2026-10-14T19:42:10Z"
    bool operator==(const PlayerNote&) const = default;
};

// The note as it would be kept: trimmed at both ends, cut to 2,000 characters.
std::string kept_note(std::string_view typed);

// Every note of a known site, by player key ("site/name").
std::expected<std::map<std::string, PlayerNote>, sqlite::Error> all(sqlite::Connection& connection);

// Writes the player's note, or clears it when nothing is left after trimming;
// answers the note as stored, or none when it was cleared.
std::expected<std::optional<PlayerNote>, sqlite::Error> set(sqlite::Connection& connection, sites::SiteId site,
                                                            std::string_view player, std::string_view note);

}  // namespace db::notes

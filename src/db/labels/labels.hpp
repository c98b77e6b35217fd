// The colours the user puts on other players, kept in the hand database's
// tables "label_colors" (the labels, seven presets to start with) and
// "player_labels" (who wears which, one label per player of a site). Every
// operation takes the database's one read-write connection, held by the
// caller under the database's lock; nothing is cached in memory.
#pragma once

#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "db/sqlite.hpp"
#include "json/json.hpp"
#include "sites/site_id.hpp"

namespace db::labels {

// At most this many labels, presets included.
inline constexpr std::int64_t most_labels = 12;
// A label's name keeps this many characters after trimming.
inline constexpr std::size_t longest_label_name = 24;

// One label as stored.
struct LabelColor {
    std::int64_t id = 0;
    std::optional<std::string> name;    // none while a preset keeps its preset's name
    std::optional<std::string> preset;  // the preset's key, none for a label the user added
    std::string color;                  // "#rrggbb", lower case
    std::uint32_t position = 0;         // the place in every list, ascending
    bool operator==(const LabelColor&) const = default;
};

// Every label, in list order, and every labelled player of a known site by
// its player key ("site/name").
struct PlayerLabels {
    std::vector<LabelColor> colors;
    std::map<std::string, std::int64_t> players;
};

// Why a label could not be saved.
struct BadColor {};
struct NoSuchLabel {};
struct TooMany {};
struct LabelProblem {
    std::variant<BadColor, NoSuchLabel, TooMany, sqlite::Error> kind;
    // The cause as the commands show it.
    std::string text() const;
};

// The key of a player in the label and note maps: the site's text, "/", the
// screen name (which may itself hold "/").
std::string player_key(sites::SiteId site, std::string_view player);

// Every label and every labelled player.
std::expected<PlayerLabels, sqlite::Error> all(sqlite::Connection& connection);

// Puts the label on the player, or takes any label off when none is given;
// false (and nothing written) when no label has the id.
std::expected<bool, sqlite::Error> set(sqlite::Connection& connection, sites::SiteId site, std::string_view player,
                                       std::optional<std::int64_t> label);

// Changes the label of that id, or adds one after all others when no id is
// given; answers the label as stored.
std::expected<LabelColor, LabelProblem> save(sqlite::Connection& connection, std::optional<std::int64_t> id,
                                             std::string_view name, std::string_view color);

// Deletes the label and takes it off every player wearing it, both or neither.
std::expected<void, sqlite::Error> remove(sqlite::Connection& connection, std::int64_t id);

}  // namespace db::labels

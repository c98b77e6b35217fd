// The ideas board's three closed vocabularies (the kind of a post, its
// status, the order of a list) with their fixed wire names, and the two
// records the pages hand to the board's commands: the list query and the new
// post. Values travel only as their wire names. Pure functions, any thread.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"

namespace ideas {

enum class Kind { idea, bug };
enum class IdeaStatus { review, planned, progress, shipped, declined, confirmed, fixed, cant_reproduce, not_bug };
enum class IdeasSort { top, new_, updated };

inline constexpr std::array<std::string_view, 2> kind_names = {"idea", "bug"};
inline constexpr std::array<std::string_view, 9> status_names = {
    "review", "planned", "progress", "shipped", "declined", "confirmed", "fixed", "cantReproduce", "notBug"};
inline constexpr std::array<std::string_view, 3> sort_names = {"top", "new", "updated"};

std::string_view name_of(Kind kind);
std::string_view name_of(IdeaStatus status);
std::string_view name_of(IdeasSort sort);

// The question behind one page of a list.
struct IdeasQuery {
    Kind kind = Kind::idea;
    std::optional<IdeaStatus> status;
    IdeasSort sort = IdeasSort::top;
    std::string query;
    bool mine = false;
    std::optional<std::string> cursor;
};

// A post to publish.
struct NewIdea {
    Kind kind = Kind::idea;
    std::string title;
    std::string description;
    std::vector<std::string> attachment_ids;
    bool follow = false;
    std::optional<std::uint32_t> scale;
};

// A member of a vocabulary from its wire name as a JSON string, or from an
// object whose one member is the wire name with a null value. The reader's
// errors: "unknown variant `x`, expected ...", "invalid type: ..., expected
// string or map", "invalid value: map, expected map with a single key".
std::expected<Kind, json::Error> read_kind(const json::Value& value);
std::expected<IdeaStatus, json::Error> read_status(const json::Value& value);
std::expected<IdeasSort, json::Error> read_sort(const json::Value& value);
// A status inside a history entry, where the one member's value may also be
// an empty object.
std::expected<IdeaStatus, json::Error> read_entry_status(const json::Value& value);

// The two records from a command's JSON argument: members in any order,
// unknown members skipped, "missing field `x`" for the first required one
// missing, "invalid type: ..., expected struct IdeasQuery" for a non-object.
std::expected<IdeasQuery, json::Error> read_query(const json::Value& value);
std::expected<NewIdea, json::Error> read_new_idea(const json::Value& value);

// The post as the body of its request: two-space indented JSON, all six
// members in order, "scale" null when none.
std::string write_new_idea(const NewIdea& idea);

}  // namespace ideas

/*
 * Turns wire names into enum values and back, and reads and writes the records built on them. The
 * vocabulary readers go through read_member to read_word, which finds a name's index in its table;
 * that index is cast to the enum, and name_of makes the same trip backwards. Each enum's
 * declaration order must therefore match its table's order.
 */
#include "ideas/vocabulary.hpp"

#include <nlohmann/json.hpp>

#include "ideas/reading.hpp"

namespace ideas {

namespace {

using reading::Fault;
using reading::Read;

// The index of the wire name the value gives; `empty_object_member` lets the
// one member's value be {} besides null.
Read<std::size_t> read_word(const json::Value& value, std::span<const std::string_view> names,
                            bool empty_object_member) {
    // Points at the value itself or at the local key, so one lookup below serves both forms. The
    // key is declared out here because the pointer still refers to it after the branch ends.
    const json::Value* name = &value;
    json::Value key;
    if (value.is_object()) {
        if (value.size() != 1)
            return std::unexpected(Fault{"invalid value: map, expected map with a single key"});
        const auto only = value.begin();
        const json::Value& inner = only.value();
        // The inner value is checked before the name, so {"nope": 1} is refused for the integer,
        // not for the unknown word. {"shipped": {}} passes only with the flag set.
        const bool unit = inner.is_null() || (empty_object_member && inner.is_object() && inner.empty());
        if (!unit)
            return std::unexpected(json::invalid_type(inner, "unit"));
        key = only.key();
        name = &key;
    } else if (!value.is_string()) {
        return std::unexpected(json::invalid_type(value, "string or map"));
    }
    // Both branches above leave a string here; get_ref would throw on any other kind.
    const auto& text = name->get_ref<const std::string&>();
    for (std::size_t index = 0; index < names.size(); ++index)
        if (names[index] == text)
            return index;
    return std::unexpected(json::unknown_variant(*name, names));
}

template <typename T, std::size_t N>
Read<T> read_member(const json::Value& value, const std::array<std::string_view, N>& names,
                    bool empty_object_member = false) {
    // Index 7 of status_names, "cantReproduce", becomes IdeaStatus::cant_reproduce. A name
    // inserted in the table but not in the enum would shift every later value.
    return static_cast<T>(TRY(read_word(value, names, empty_object_member)));
}

}  // namespace

std::string_view name_of(Kind kind) {
    // The index is unchecked, so a Kind cast from a number outside the enum would read past the
    // table.
    return kind_names[static_cast<std::size_t>(kind)];
}
std::string_view name_of(IdeaStatus status) {
    return status_names[static_cast<std::size_t>(status)];
}
std::string_view name_of(IdeasSort sort) {
    return sort_names[static_cast<std::size_t>(sort)];
}

std::expected<Kind, json::Error> read_kind(const json::Value& value) {
    return read_member<Kind>(value, kind_names);
}
std::expected<IdeaStatus, json::Error> read_status(const json::Value& value) {
    return read_member<IdeaStatus>(value, status_names);
}
std::expected<IdeasSort, json::Error> read_sort(const json::Value& value) {
    return read_member<IdeasSort>(value, sort_names);
}
std::expected<IdeaStatus, json::Error> read_entry_status(const json::Value& value) {
    return read_member<IdeaStatus>(value, status_names, true);
}

std::expected<IdeasQuery, json::Error> read_query(const json::Value& value) {
    using namespace reading;
    // Checked before any member, so that a non-object is reported under the record's name.
    TRY(object(value, "struct IdeasQuery"));
    IdeasQuery query;
    // Reading stops at the first fault, so the order of these lines decides which one is reported:
    // with both "kind" and "sort" missing, the error names "kind".
    query.kind = TRY(required(value, "kind", read_kind));
    query.status = TRY(optional(value, "status", read_status));
    query.sort = TRY(required(value, "sort", read_sort));
    query.query = TRY(required(value, "query", json::as_string));
    query.mine = TRY(required(value, "mine", json::as_bool));
    query.cursor = TRY(optional(value, "cursor", json::as_string));
    return query;
}

std::expected<NewIdea, json::Error> read_new_idea(const json::Value& value) {
    using namespace reading;
    TRY(object(value, "struct NewIdea"));
    NewIdea idea;
    idea.kind = TRY(required(value, "kind", read_kind));
    idea.title = TRY(required(value, "title", json::as_string));
    idea.description = TRY(required(value, "description", json::as_string));
    idea.attachment_ids = TRY(required(value, "attachmentIds", list(json::as_string)));
    idea.follow = TRY(required(value, "follow", json::as_bool));
    idea.scale = TRY(optional(value, "scale", json::as_u32));
    return idea;
}

std::string write_new_idea(const NewIdea& idea) {
    json::Writer out(json::Style::pretty);
    out.begin_object();
    out.key("kind").value(name_of(idea.kind));
    out.key("title").value(idea.title);
    out.key("description").value(idea.description);
    // With no attachments the loop adds nothing and the key still gets an empty array.
    out.key("attachmentIds").begin_array();
    for (const std::string& id : idea.attachment_ids)
        out.value(id);
    out.end_array();
    out.key("follow").value(idea.follow);
    out.key("scale").value(idea.scale);
    out.end_object();
    return out.take();
}

}  // namespace ideas

#include "stats/player_counters.hpp"

#include <nlohmann/json.hpp>

#include "support/try.hpp"

namespace stats {

void PlayerCounters::add(const PlayerCounters& other) {
    hands += other.hands;
#define TARSK_STATS_ADD(field, stem) \
    field.count += other.field.count; \
    field.total += other.field.total;
    TARSK_STATS_COUNTERS(TARSK_STATS_ADD)
#undef TARSK_STATS_ADD
}

const std::array<std::string_view, counter_count> counter_names = {
#define TARSK_STATS_NAME(field, stem) #field,
    TARSK_STATS_COUNTERS(TARSK_STATS_NAME)
#undef TARSK_STATS_NAME
};

namespace {

constexpr std::array<Counter PlayerCounters::*, counter_count> members = {
#define TARSK_STATS_MEMBER(field, stem) &PlayerCounters::field,
    TARSK_STATS_COUNTERS(TARSK_STATS_MEMBER)
#undef TARSK_STATS_MEMBER
};

std::unexpected<json::Error> format_error(std::string message) {
    return std::unexpected(json::Error{std::move(message)});
}

std::optional<GameFormat> format_named(std::string_view word) {
    if (word == "cash")
        return GameFormat::cash;
    if (word == "tournament")
        return GameFormat::tournament;
    return std::nullopt;
}

std::expected<GameFormat, json::Error> format_from_word(const std::string& word) {
    if (auto format = format_named(word))
        return *format;
    return format_error("unknown variant `" + word + "`, expected `cash` or `tournament`");
}

}  // namespace

Counter& counter_at(PlayerCounters& counters, std::size_t index) {
    return counters.*members[index];
}

const Counter& counter_at(const PlayerCounters& counters, std::size_t index) {
    return counters.*members[index];
}

std::optional<std::size_t> counter_index(std::string_view name) {
    for (std::size_t i = 0; i < counter_count; ++i)
        if (counter_names[i] == name)
            return i;
    return std::nullopt;
}

void write_counters(json::Writer& out, const PlayerCounters& counters) {
    out.begin_object().key("hands").value(unsigned{counters.hands});
    for (std::size_t i = 0; i < counter_count; ++i) {
        const Counter& counter = counters.*members[i];
        out.key(counter_names[i])
            .begin_object()
            .key("count")
            .value(unsigned{counter.count})
            .key("total")
            .value(unsigned{counter.total})
            .end_object();
    }
    out.end_object();
}

std::string counters_json(const PlayerCounters& counters) {
    json::Writer out;
    write_counters(out, counters);
    return out.take();
}

std::string_view format_key(GameFormat format) {
    return format == GameFormat::tournament ? "tournament" : "cash";
}

std::expected<GameFormat, json::Error> read_game_format(const json::Value& value) {
    if (value.is_string())
        return format_from_word(value.get<std::string>());
    if (value.is_object()) {
        if (value.size() != 1)
            return format_error("invalid value: map, expected map with a single key");
        auto only = value.begin();
        GameFormat format = TRY(format_from_word(only.key()));
        if (!only.value().is_null())
            return format_error("invalid type: " + json::describe(only.value()) + ", expected unit variant");
        return format;
    }
    return format_error("invalid type: " + json::describe(value) + ", expected string or map");
}

std::expected<std::optional<GameFormat>, json::Error> read_optional_game_format(const json::Value& arguments,
                                                                                std::string_view key) {
    const json::Value* value = TRY(json::optional_field(arguments, key));
    if (value == nullptr)
        return std::optional<GameFormat>();
    return std::optional<GameFormat>(TRY(read_game_format(*value)));
}

}  // namespace stats

/*
 * Turns a page's JSON into a game format and builds the TypeScript text for a game format and for
 * a player's counters. A plain string and a one-key object both end in the same word check, so the
 * two forms accept the same two words and share one refusal message.
 */
#include "app/commands/shared_codecs.hpp"

#include <nlohmann/json.hpp>

namespace app {

namespace {

std::unexpected<json::Error> format_error(std::string message) {
    return std::unexpected(json::Error{std::move(message)});
}

std::expected<stats::GameFormat, json::Error> format_from_word(const std::string& word) {
    if (word == "cash")
        return stats::GameFormat::cash;
    if (word == "tournament")
        return stats::GameFormat::tournament;
    return format_error("unknown variant `" + word + "`, expected `cash` or `tournament`");
}

}  // namespace

std::expected<stats::GameFormat, json::Error> Codec<stats::GameFormat>::read(const json::Value& value) {
    if (value.is_string())
        return format_from_word(value.get<std::string>());
    if (value.is_object()) {
        // An empty object is refused here too, so begin() below points at a real member.
        if (value.size() != 1)
            return format_error("invalid value: map, expected map with a single key");
        auto only = value.begin();
        auto format = format_from_word(only.key());
        if (!format)
            return format;
        // The key is judged before its value: {"cash": 1} is refused for the type of its value,
        // {"poker": 1} as an unknown variant.
        if (!only.value().is_null())
            return std::unexpected(json::invalid_type(only.value(), "unit variant"));
        return format;
    }
    return std::unexpected(json::invalid_type(value, "string or map"));
}

std::string Codec<stats::GameFormat>::type(TypeScript& ts) {
    return ts.named("GameFormat", [](TypeScript&) { return R"("cash" | "tournament")"; });
}

std::string Codec<stats::PlayerCounters>::type(TypeScript& ts) {
    return ts.interface("PlayerCounters", [](TypeScript& inner) {
        // Asked for inside the callback because the returned text serves as the type of every
        // counter member below.
        const std::string counter = inner.interface("Counter", [](TypeScript&) {
            return std::string("{\n  count: number;\n  total: number;\n}");
        });
        std::string members = "  hands: number;\n";
        for (std::string_view name : stats::counter_names)
            members += "  " + std::string(name) + ": " + counter + ";\n";
        return "{\n" + members + "}";
    });
}

}  // namespace app

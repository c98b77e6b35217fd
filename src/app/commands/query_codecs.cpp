/*
 * Translates between JSON and the query types for periods, session sorts and all-in worths, and
 * gives the TypeScript text for each, which has to accept the same shapes as its reader. The free
 * functions at the end derive text fields for tournament results and chart points.
 */
#include "app/commands/query_codecs.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "db/time.hpp"
#include "support/try.hpp"

namespace app {

namespace {

// A word's place here is the numeric value of its q::SessionSort, so the order must follow the
// enum. "stakes" stands at index 2 and becomes the sort with value 2.
constexpr std::array<std::string_view, 5> session_sorts = {"when", "result", "stakes", "hands", "time"};

// The times a point may show: the years 1 to 9999.
constexpr std::int64_t chart_earliest_ms = -62'135'596'800'000;
// Both bounds are included: this is the last millisecond of the year 9999 in UTC, and one more
// counts as out of range.
constexpr std::int64_t chart_latest_ms = 253'402'300'799'999;

}  // namespace

// Accepts one of five words or an object with from and to. An unknown word, another JSON type or
// an incomplete object all fall through to the one error at the end.
std::expected<q::Period, json::Error> Codec<q::Period>::read(const json::Value& value) {
    if (value.is_string()) {
        const auto& word = value.get_ref<const std::string&>();
        if (word == "today")
            return q::Period(q::Period::Named::today);
        if (word == "7d")
            return q::Period(q::Period::Named::last_7_days);
        if (word == "30d")
            return q::Period(q::Period::Named::last_30_days);
        if (word == "year")
            return q::Period(q::Period::Named::year);
        if (word == "all")
            return q::Period(q::Period::Named::all);
    } else if (value.is_object()) {
        auto from = value.find("from");
        auto to = value.find("to");
        // Both ends must be present and be strings. Their text is kept without being parsed as a
        // date here, and extra keys are ignored.
        if (from != value.end() && to != value.end() && from->is_string() && to->is_string())
            return q::Period(q::Period::Days{from->get<std::string>(), to->get<std::string>()});
    }
    return std::unexpected(json::Error{"data did not match any variant of untagged enum Period"});
}

std::string Codec<q::Period>::type(TypeScript& ts) {
    // Has to list the same words as read; a word added to only one of them makes callers and
    // reader disagree.
    return ts.named("Period", [](TypeScript&) {
        return R"("today" | "7d" | "30d" | "year" | "all" | { from: string; to: string })";
    });
}

std::expected<q::SessionSort, json::Error> Codec<q::SessionSort>::read(const json::Value& value) {
    const json::Value* word = &value;
    // A null pointer marks the object form, in which the single key is the word and its value is
    // ignored: {"hands": null} reads as "hands", index 3. Objects with no key or several keep the
    // pointer and end in the error below.
    if (value.is_object() && value.size() == 1)
        word = nullptr;
    std::string name;
    if (word != nullptr && word->is_string())
        name = word->get<std::string>();
    else if (word == nullptr)
        name = value.begin().key();
    else
        return std::unexpected(json::unknown_variant(value, session_sorts));
    for (std::size_t index = 0; index < session_sorts.size(); ++index)
        if (session_sorts[index] == name)
            return static_cast<q::SessionSort>(index);
    return std::unexpected(json::unknown_variant(json::Value(name), session_sorts));
}

std::string Codec<q::SessionSort>::type(TypeScript& ts) {
    return ts.named("SessionSort", [](TypeScript&) { return codec_detail::word_union(session_sorts); });
}

std::expected<std::vector<q::AllInWorth>, json::Error> Codec<std::vector<q::AllInWorth>>::read(
    const json::Value& value) {
    if (!value.is_array())
        return std::unexpected(json::invalid_type(value, "a sequence"));
    std::vector<q::AllInWorth> worth;
    for (const json::Value& pair : value) {
        // The third element is optional, and null there means the same as leaving it out. One bad
        // entry ends the read, so no partial list comes back, while an empty array gives an empty
        // list.
        if (!pair.is_array() || pair.size() < 2 || pair.size() > 3)
            return std::unexpected(json::invalid_type(pair, "a tuple of size 2"));
        q::AllInWorth one;
        one.id = TRY(json::as_u64(pair[0]));
        one.ev = TRY(json::as_f64(pair[1]));
        if (pair.size() == 3 && !pair[2].is_null())
            one.site = TRY(sites::read_site(pair[2]));
        worth.push_back(one);
    }
    return worth;
}

std::string Codec<std::vector<q::AllInWorth>>::type(TypeScript& ts) {
    const std::string site = Codec<sites::SiteId>::type(ts);
    return "([number, number] | [number, number, " + site + " | null])[]";
}

std::string tournament_key(const q::TournamentResult& result) {
    // The prefix keeps the key apart from bare numbers: id 42 gives "tournament:42".
    return fmt::format("tournament:{}", result.tournament_id);
}

std::string tournament_start(const q::TournamentResult& result) {
    return db::time::iso(result.started_ms);
}

std::optional<std::string> point_time(const q::ResultPoint& point) {
    if (!point.at_ms)
        return std::nullopt;
    // A time outside the bounds is shown as the time of 0 ms, so the point stays in the chart.
    // Only a point without a time gives an empty optional.
    if (*point.at_ms < chart_earliest_ms || *point.at_ms > chart_latest_ms)
        return db::time::iso(0);
    return db::time::iso(*point.at_ms);
}

}  // namespace app

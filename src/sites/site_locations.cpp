/*
 * Converts the two chosen places to JSON and back, with one helper for each direction. An empty
 * optional is written as null, and null reads back as an empty optional. TRY passes the first
 * error straight to the caller.
 */
#include "sites/site_locations.hpp"

#include <nlohmann/json.hpp>

#include "support/try.hpp"
#include "text/text.hpp"

namespace sites {
namespace {

constexpr std::string_view invalid_path = "path contains invalid UTF-8 characters";

std::expected<std::optional<std::string>, json::Error> read_place(const json::Value* value) {
    // A key the object lacks arrives as a null pointer, so it must be tested before the value is
    // looked at.
    if (value == nullptr || value->is_null())
        return std::nullopt;
    return TRY(json::as_string(*value));
}

std::expected<void, std::string> write_place(json::Writer& out, const std::optional<std::string>& place) {
    if (!place) {
        out.value(nullptr);
        return {};
    }
    if (!text::is_valid_utf8(*place))
        return std::unexpected(std::string(invalid_path));
    out.value(*place);
    return {};
}

}  // namespace

std::expected<void, std::string> write_site_locations(json::Writer& out, const SiteLocations& locations) {
    out.begin_object().key("client");
    // A failure returns with the object still open and its key without a value, so the writer's
    // text is unusable from then on.
    TRY(write_place(out, locations.client));
    out.key("handHistory");
    TRY(write_place(out, locations.hand_history));
    out.end_object();
    return {};
}

std::expected<SiteLocations, json::Error> read_site_locations(const json::Value& value) {
    SiteLocations locations;
    if (value.is_array()) {
        // Position decides the meaning here: ["/a", null] gives the client "/a" and no
        // hand-history folder. An absent place still needs its null, so an array of one is
        // refused.
        if (value.size() != 2)
            return std::unexpected(json::Error{"invalid length " + std::to_string(value.size()) +
                                               ", expected struct SiteLocations with 2 elements"});
        locations.client = TRY(read_place(&value[0]));
        locations.hand_history = TRY(read_place(&value[1]));
        return locations;
    }
    locations.client = TRY(read_place(TRY(json::optional_field(value, "client"))));
    locations.hand_history = TRY(read_place(TRY(json::optional_field(value, "handHistory"))));
    return locations;
}

}  // namespace sites

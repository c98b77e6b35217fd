#include "sites/site_id.hpp"

#include <nlohmann/json.hpp>

#include "support/try.hpp"

namespace sites {

std::string_view name(SiteId site) {
    switch (site) {
    case SiteId::pokerstars: return "pokerstars";
    case SiteId::winamax: return "winamax";
    case SiteId::partypoker: return "partypoker";
    case SiteId::ggpoker: return "ggpoker";
    }
    return "pokerstars";
}

std::optional<SiteId> from_name(std::string_view text) {
    for (SiteId site : all_sites)
        if (name(site) == text)
            return site;
    return std::nullopt;
}

std::string_view log_name(SiteId site) {
    switch (site) {
    case SiteId::pokerstars: return "PokerStars";
    case SiteId::winamax: return "Winamax";
    case SiteId::partypoker: return "Partypoker";
    case SiteId::ggpoker: return "GgPoker";
    }
    return "PokerStars";
}

std::expected<SiteId, json::Error> read_site(const json::Value& value) {
    std::string text = TRY(json::as_string(value));
    if (auto site = from_name(text))
        return *site;
    return std::unexpected(json::Error{fmt::format(
        "unknown variant `{}`, expected one of `pokerstars`, `winamax`, `partypoker`, `ggpoker`", text)});
}

namespace {

std::expected<std::optional<std::string>, json::Error> optional_text(const json::Value& object, std::string_view key) {
    const json::Value* member = TRY(json::optional_field(object, key));
    if (member == nullptr)
        return std::nullopt;
    return TRY(json::as_string(*member));
}

}  // namespace

std::expected<SiteLocations, json::Error> read_site_locations(const json::Value& value) {
    SiteLocations locations;
    locations.client = TRY(optional_text(value, "client"));
    locations.hand_history = TRY(optional_text(value, "handHistory"));
    return locations;
}

void write_site_locations(json::Writer& writer, const SiteLocations& locations) {
    writer.begin_object();
    writer.key("client").value(locations.client);
    writer.key("handHistory").value(locations.hand_history);
    writer.end_object();
}

}  // namespace sites

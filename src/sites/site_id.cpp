/*
 * Converts a site to and from text, with one spelling for JSON and another for logs. The JSON
 * spelling is kept in name alone: from_name compares against it, write_site writes it and
 * read_site lists it in its error. Reading walks all_sites, so a site left out of that array could
 * be written but not read back.
 */
#include "sites/site_id.hpp"

#include <string>

#include <nlohmann/json.hpp>

namespace sites {

std::string_view name(SiteId site) {
    switch (site) {
    case SiteId::pokerstars: return "pokerstars";
    case SiteId::winamax: return "winamax";
    case SiteId::partypoker: return "partypoker";
    case SiteId::ggpoker: return "ggpoker";
    }
    // Reached only by a value outside the enum, as the switch covers all four sites.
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

void write_site(json::Writer& out, SiteId site) {
    out.value(name(site));
}

std::expected<SiteId, json::Error> read_site(const json::Value& value) {
    auto text = json::as_string(value);
    if (!text)
        return std::unexpected(text.error());
    if (auto site = from_name(*text))
        return *site;
    std::string message = "unknown variant `" + *text + "`, expected one of ";
    for (SiteId site : all_sites) {
        // Only the first site goes without the comma, giving `pokerstars`, `winamax` and so on.
        message += site == all_sites.front() ? "`" : ", `";
        message += name(site);
        message += '`';
    }
    return std::unexpected(json::Error{std::move(message)});
}

std::expected<std::optional<SiteId>, json::Error> read_optional_site(const json::Value& value) {
    if (value.is_null())
        return std::nullopt;
    auto site = read_site(value);
    if (!site)
        return std::unexpected(site.error());
    return *site;
}

}  // namespace sites

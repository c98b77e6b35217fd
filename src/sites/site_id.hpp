// The four poker sites the application knows, and the places the user chose
// for one site's client and hand histories. Every per-site map of the
// settings is ordered by SiteId, so the enumerators keep the sites' order.
// Plain values and pure functions, safe from any thread.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "json/json.hpp"

namespace sites {

enum class SiteId : std::uint8_t { pokerstars, winamax, partypoker, ggpoker };

inline constexpr std::array<SiteId, 4> all_sites = {SiteId::pokerstars, SiteId::winamax, SiteId::partypoker,
                                                    SiteId::ggpoker};

// The site's JSON text: "pokerstars", "winamax", "partypoker" or "ggpoker".
std::string_view name(SiteId site);

// The site named by its JSON text; nothing for any other text (case matters).
std::optional<SiteId> from_name(std::string_view text);

// The site's name in log lines: "PokerStars", "Winamax", "Partypoker", "GgPoker".
std::string_view log_name(SiteId site);

// Reads a site from a JSON text value; anything else is an error naming it.
std::expected<SiteId, json::Error> read_site(const json::Value& value);

// The places the user chose for one site, each optional.
struct SiteLocations {
    std::optional<std::string> client;
    std::optional<std::string> hand_history;

    bool operator==(const SiteLocations&) const = default;
};

// Reads {"client": ..., "handHistory": ...}; a missing or null member is no
// place, members it does not know are skipped.
std::expected<SiteLocations, json::Error> read_site_locations(const json::Value& value);

// Writes both members, null for a missing place.
void write_site_locations(json::Writer& writer, const SiteLocations& locations);

}  // namespace sites

// Sites appear in log fields by their log names.
template <>
struct fmt::formatter<sites::SiteId> : fmt::formatter<std::string_view> {
    auto format(sites::SiteId site, fmt::format_context& context) const {
        return fmt::formatter<std::string_view>::format(sites::log_name(site), context);
    }
};

// The poker sites the application reads, in their fixed order; the key of
// every per-site map and of the site fields of stored records. The key text
// ("pokerstars", ...) is also the site's form in the database, the settings
// file and every JSON exchanged with the front-end. Plain values, safe to
// share between threads.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>

#include "json/json.hpp"

namespace sites {

enum class SiteId : std::uint8_t { pokerstars, winamax, partypoker, ggpoker };

inline constexpr std::array<SiteId, 4> all_sites = {
    SiteId::pokerstars, SiteId::winamax, SiteId::partypoker, SiteId::ggpoker};

// The site's key string: "pokerstars", "winamax", "partypoker" or "ggpoker".
std::string_view key(SiteId site);

// The site whose key string is `text` exactly; nothing for any other text.
std::optional<SiteId> site_from_key(std::string_view text);

// The site's name in log lines: "PokerStars", "Winamax", "Partypoker", "GgPoker".
std::string_view log_name(SiteId site);

// Writes the site as its key string.
void write_site(json::Writer& out, SiteId site);

// The site named by a JSON string, compared exactly; any other value is an
// error ("unknown variant `x`, expected one of `pokerstars`, ...").
std::expected<SiteId, json::Error> read_site(const json::Value& value);

// As read_site, but JSON null reads as no site.
std::expected<std::optional<SiteId>, json::Error> read_optional_site(const json::Value& value);

}  // namespace sites

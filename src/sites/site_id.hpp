// The four poker sites the application knows, in their fixed order; the key of
// every per-site map and of the site fields of stored records. The name text
// ("pokerstars", ...) is also the site's form in the database, the settings
// file and every JSON exchanged with the front-end. Plain values and pure
// functions, safe from any thread.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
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

// Writes the site as its JSON text.
void write_site(json::Writer& out, SiteId site);

// The site named by a JSON string, compared exactly; any other value is an
// error ("unknown variant `x`, expected one of `pokerstars`, ...").
std::expected<SiteId, json::Error> read_site(const json::Value& value);

// As read_site, but JSON null reads as no site.
std::expected<std::optional<SiteId>, json::Error> read_optional_site(const json::Value& value);

}  // namespace sites

// Sites appear in log fields by their log names.
template <>
struct fmt::formatter<sites::SiteId> : fmt::formatter<std::string_view> {
    auto format(sites::SiteId site, fmt::format_context& context) const {
        return fmt::formatter<std::string_view>::format(sites::log_name(site), context);
    }
};

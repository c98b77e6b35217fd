// The poker sites the application reads, in their fixed order; the key of
// every per-site map and of the site fields of stored records. Plain values,
// safe to share between threads.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace sites {

enum class SiteId : std::uint8_t { pokerstars, winamax, partypoker, ggpoker };

inline constexpr std::array<SiteId, 4> all_sites = {
    SiteId::pokerstars, SiteId::winamax, SiteId::partypoker, SiteId::ggpoker};

// The site's key string: "pokerstars", "winamax", "partypoker" or "ggpoker".
std::string_view key(SiteId site);

// The site whose key string is `text` exactly; nothing for any other text.
std::optional<SiteId> site_from_key(std::string_view text);

}  // namespace sites

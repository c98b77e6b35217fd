#include "db/hero/counted.hpp"

namespace db::hero {

std::string_view money_key(const std::optional<::hands::Currency>& currency) {
    return currency ? ::hands::currency_key(*currency) : std::string_view("play");
}

void Counted::see(std::string_view player, const ::hands::SiteTime& played_at, std::int64_t played_at_ms) {
    auto found = seen.find(player);
    if (found == seen.end())
        seen.emplace(std::string(player), Seen{played_at, played_at_ms});
    else if (found->second.played_at_ms < played_at_ms)
        found->second = Seen{played_at, played_at_ms};
}

}  // namespace db::hero

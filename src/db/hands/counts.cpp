#include "db/hands/counts.hpp"

#include <array>

#include "db/hands/store.hpp"
#include "support/try.hpp"

namespace db::hands {

namespace {

// The sites whose folders are read are always listed; GGPoker, whose hands
// come by import only, is listed once it has some, so that they can be deleted
// by site like the others'.
constexpr std::array<sites::SiteId, 4> counted_sites = {sites::SiteId::pokerstars, sites::SiteId::winamax,
                                                        sites::SiteId::partypoker, sites::SiteId::ggpoker};

}  // namespace

std::expected<std::uint32_t, StoreError> hand_count(sqlite::Connection& connection) {
    sqlite::Statement row = TRY(connection.prepare("SELECT count(*) FROM hands"));
    TRY(row.step());
    return TRY(row.get<std::uint32_t>(0));
}

std::expected<std::vector<SiteHands>, StoreError> hands_by_site(sqlite::Connection& connection) {
    std::vector<SiteHands> out;
    for (sites::SiteId site : counted_sites) {
        sqlite::Statement row = TRY(connection.prepare("SELECT count(*) FROM hands WHERE site = ?1"));
        TRY(row.bind(site_name(site)));
        TRY(row.step());
        const std::uint32_t hands = TRY(row.get<std::uint32_t>(0));
        if (site != sites::SiteId::ggpoker || hands > 0)
            out.push_back(SiteHands{site, hands});
    }
    return out;
}

}  // namespace db::hands

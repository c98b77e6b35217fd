#include "db/hands/counts.hpp"

#include <array>

#include "db/hands/store.hpp"
#include "support/try.hpp"

namespace db::hands {

namespace {

constexpr std::array<sites::SiteId, 3> counted_sites = {sites::SiteId::pokerstars, sites::SiteId::winamax,
                                                        sites::SiteId::partypoker};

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
        out.push_back(SiteHands{site, TRY(row.get<std::uint32_t>(0))});
    }
    return out;
}

}  // namespace db::hands

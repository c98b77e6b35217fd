/*
 * Merges sums site by site and writes them out, leaving the source empty both times so that
 * nothing is counted twice.
 */
#include "db/hands/store_sums.hpp"

#include "support/try.hpp"

namespace db::hands {

void StoreSums::add(StoreSums&& other) {
    for (auto& [site, sums] : other.counted) {
        auto found = counted.find(site);
        if (found == counted.end())
            counted.emplace(site, std::move(sums));
        else
            found->second.add(sums);
    }
    if (results.empty())
        results = std::move(other.results);
    else
        results.add(std::move(other.results));
    players_index.add(std::move(other.players_index));
    other = StoreSums();
}

std::size_t StoreSums::rows() const {
    std::size_t count = 0;
    for (const auto& [site, sums] : counted)
        count += sums.rows();
    return count;
}

std::expected<void, StoreError> StoreSums::write(sqlite::Connection& connection) {
    // Emptied before the first write: after a failure the set holds nothing, so a second call
    // cannot add again the tables already written.
    StoreSums taken = std::move(*this);
    *this = StoreSums();
    for (const auto& [site, sums] : taken.counted)
        TRY(sums.write(connection, site, 1));
    TRY(taken.results.write(connection));
    TRY(taken.players_index.write(connection));
    return {};
}

}  // namespace db::hands

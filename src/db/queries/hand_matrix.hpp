// The hand matrix: how the user did with each starting hand, summed from
// the user's holdings table (never from the hands), by game, position
// group and sites. Runs on the caller's read-only connection.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db/hands/store_error.hpp"
#include "db/queries/conditions.hpp"
#include "db/sqlite.hpp"
#include "sites/site_id.hpp"

namespace db::queries {

struct MatrixCell {
    std::string hand;
    std::uint64_t dealt = 0;
    double net_bb = 0;
    std::uint64_t won = 0;

    friend bool operator==(const MatrixCell&, const MatrixCell&) = default;
};

// `position` is "all", "ep", "mp", "co", "btn", "sb" or "bb"; any other
// text matches nothing.
std::expected<std::vector<MatrixCell>, hands::StoreError> hand_matrix(sqlite::Connection& connection,
                                                                      GameFilter game, std::string_view position,
                                                                      std::span<const sites::SiteId> sites);

}  // namespace db::queries

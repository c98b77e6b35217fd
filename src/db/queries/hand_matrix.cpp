/*
 * Sums the holdings table into one cell per starting hand for the chosen game, position group and
 * sites. The position group becomes a fixed SQL list, the other choices become conditions, and the
 * grouped rows are read into cells in no promised order.
 */
#include "db/queries/hand_matrix.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "support/try.hpp"

namespace db::queries {

namespace {

// The result goes straight into the SQL text, so it must stay one of these literals and never
// carry the caller's own text.
std::string_view matrix_positions(std::string_view group) {
    if (group == "all")
        return "'utg', 'utg1', 'utg2', 'mp', 'lj', 'hj', 'co', 'btn', 'sb', 'bb'";
    if (group == "ep")
        return "'utg', 'utg1', 'utg2'";
    if (group == "mp")
        return "'mp', 'lj', 'hj'";
    if (group == "co")
        return "'co'";
    if (group == "btn")
        return "'btn'";
    if (group == "sb")
        return "'sb'";
    if (group == "bb")
        return "'bb'";
    // An empty list is valid in SQLite, where "IN ()" is false for every row.
    return "";
}

}  // namespace

std::expected<std::vector<MatrixCell>, hands::StoreError> hand_matrix(sqlite::Connection& connection,
                                                                      GameFilter game, std::string_view position,
                                                                      std::span<const sites::SiteId> sites) {
    Conditions conditions;
    conditions.format(format_of(game));
    site_condition(conditions, "site", sites);
    conditions.add(fmt::format("position IN ({})", matrix_positions(position)));
    // Holdings are kept per position, so one hand may span several rows: AKs dealt 10 times on the
    // button and 5 in the small blind gives 15 under "all".
    sqlite::Statement rows = TRY(prepare_bound(
        connection,
        fmt::format("SELECT hero_cards, sum(dealt), sum(net_bb), sum(won) FROM hero_holdings WHERE {} GROUP BY "
                    "hero_cards",
                    conditions.clause()),
        conditions.params()));
    std::vector<MatrixCell> cells;
    while (TRY(rows.step())) {
        auto hand = rows.get<std::string>(0);
        auto dealt = rows.get<std::int64_t>(1);
        auto net_bb = rows.get<double>(2);
        auto won = rows.get<std::int64_t>(3);
        // A row that does not read is skipped, as is one dealt no hand.
        if (!hand || !dealt || !net_bb || !won || *dealt <= 0)
            continue;
        // A negative `won` is raised to 0 before the cast, as -1 would become a huge unsigned
        // number; `dealt` was checked above.
        cells.push_back(MatrixCell{std::move(*hand), static_cast<std::uint64_t>(*dealt), *net_bb,
                                   static_cast<std::uint64_t>(std::max<std::int64_t>(*won, 0))});
    }
    return cells;
}

}  // namespace db::queries

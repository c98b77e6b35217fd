/*
 * Answers three questions about the money and sites played by reading the hands and sessions
 * tables. Stored currency codes and site names are text and are turned into enum values here;
 * those that can't be recognised are left out or give an empty result instead of an error. Errors
 * are returned only when a statement itself fails.
 */
#include "db/queries/money_played.hpp"

#include <algorithm>

#include "db/hands/store.hpp"
#include "support/try.hpp"

namespace db::queries {

std::expected<std::optional<ShownRate>, hands::StoreError> shown_rate(sqlite::Connection& connection,
                                                                      std::optional<sites::SiteId> site,
                                                                      std::uint64_t id,
                                                                      const rates::Conversion& conversion) {
    // SQLite integers are signed 64-bit, so no stored hand can have a larger number.
    if (id > static_cast<std::uint64_t>(INT64_MAX))
        return std::optional<ShownRate>();
    // Without a site two rows are enough to tell whether the number is ambiguous, hence the limit
    // of 2.
    sqlite::Statement statement =
        TRY(site ? connection.prepare("SELECT currency, day FROM hands WHERE site = ?1 AND id = ?2")
                 : connection.prepare("SELECT currency, day FROM hands WHERE id = ?1 LIMIT 2"));
    if (site)
        TRY(statement.bind(hands::site_name(*site), id));
    else
        TRY(statement.bind(id));
    if (!TRY(statement.step()))
        return std::optional<ShownRate>();
    // Both columns must be read before the second step below, which moves the statement off this
    // row.
    auto code = TRY(statement.get<std::optional<std::string>>(0));
    std::string day = TRY(statement.get<std::string>(1));
    // Two sites' hands under one number: which one is meant is unknown.
    if (!site && TRY(statement.step()))
        return std::optional<ShownRate>();
    auto currency = code ? ::hands::currency_from_key(*code) : std::nullopt;
    if (!currency)
        return std::optional<ShownRate>();
    // The rate is the one for the day of the hand, not today's.
    return std::optional<ShownRate>(ShownRate{conversion.shown, conversion.rate(*currency, day)});
}

std::expected<std::vector<CurrencyPlayed>, hands::StoreError> currencies_played(sqlite::Connection& connection) {
    // UNION ALL is needed because equal rows must all count: two usd tournaments both yield (usd,
    // 0, 1), and UNION would merge them into one. A missing buy-in currency counts as eur, and
    // sessions without a positive buy-in are skipped. In the order one cash hand weighs as much as
    // one tournament, so 300 hands and 2 tournaments rank as 302.
    sqlite::Statement statement = TRY(connection.prepare(R"(SELECT currency, SUM(cash_hands), SUM(tournaments) FROM (
             SELECT currency, hands AS cash_hands, 0 AS tournaments FROM sessions
              WHERE format = 'cash' AND currency IS NOT NULL
             UNION ALL
             SELECT COALESCE(buy_in_currency, 'eur'), 0, 1 FROM sessions
              WHERE format = 'tournament' AND buy_in_cents > 0
         )
         GROUP BY currency
         ORDER BY SUM(cash_hands) + SUM(tournaments) DESC, currency)"));
    std::vector<CurrencyPlayed> played;
    while (TRY(statement.step())) {
        auto code = TRY(statement.get<std::optional<std::string>>(0));
        auto currency = code ? ::hands::currency_from_key(*code) : std::nullopt;
        if (!currency)
            continue;
        const std::int64_t cash = TRY(statement.get<std::int64_t>(1));
        const std::int64_t tournaments = TRY(statement.get<std::int64_t>(2));
        // Negative sums become 0 before the cast, which would otherwise turn them into huge
        // unsigned numbers.
        played.push_back(CurrencyPlayed{*currency, static_cast<std::uint64_t>(std::max<std::int64_t>(cash, 0)),
                                        static_cast<std::uint64_t>(std::max<std::int64_t>(tournaments, 0))});
    }
    return played;
}

std::expected<std::vector<sites::SiteId>, hands::StoreError> sites_played(sqlite::Connection& connection) {
    sqlite::Statement statement = TRY(connection.prepare("SELECT DISTINCT site FROM sessions"));
    std::vector<sites::SiteId> found;
    while (TRY(statement.step())) {
        auto text = TRY(statement.get<std::optional<std::string>>(0));
        if (!text)
            continue;
        if (auto site = sites::from_name(*text))
            found.push_back(*site);
    }
    // DISTINCT promises no order, so sorting by enum value makes the result repeatable.
    std::ranges::sort(found);
    return found;
}

}  // namespace db::queries

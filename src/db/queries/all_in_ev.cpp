#include "db/queries/all_in_ev.hpp"

#include <ranges>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "db/hands/store.hpp"
#include "db/hero/results.hpp"
#include "db/queries/report.hpp"
#include "hands/dispatch.hpp"
#include "hands/refusal_log.hpp"
#include "logging/log.hpp"
#include "sites/equity_ban.hpp"
#include "support/try.hpp"

namespace db::queries {

namespace {

constexpr std::string_view all_in_log_target = "queries";

// Sets one hand's EV with `update`, taking the hand's share of the
// pre-summed results off before and adding it back after; `condition`
// selects the same hands as the update and takes the same values (hence
// the "?1 IS NOT NULL" of the conditions below, which names the EV).
template <typename... Values>
std::expected<void, sqlite::Error> change_ev(sqlite::Connection& connection, std::string_view update,
                                             std::string_view condition, const Values&... values) {
    const sqlite::Value bound[] = {sqlite::Value(values)...};
    TRY(hero::add_results(connection, condition, bound, -1));
    TRY(connection.execute(update, values...));
    TRY(hero::add_results(connection, condition, bound, 1));
    return {};
}

// Runs `work` in a transaction of its own unless one is open already.
template <typename Work>
std::expected<void, sqlite::Error> in_transaction(sqlite::Connection& connection, Work&& work) {
    if (!connection.autocommit())
        return work();
    sqlite::Transaction transaction = TRY(sqlite::Transaction::begin(connection));
    TRY(work());
    return transaction.commit();
}

struct PendingRow {
    std::string site;
    std::int64_t id = 0;
    std::string text;
};

}  // namespace

std::expected<std::vector<::hands::Hand>, sqlite::Error> all_ins_pending(sqlite::Connection& connection,
                                                                          std::uint32_t limit) {
    const std::string select = fmt::format(
        "SELECT site, id, raw_text FROM hands WHERE {} ORDER BY played_at_ms DESC LIMIT ?1", awaits_all_in_ev);
    constexpr std::string_view settle =
        "UPDATE hands SET hero_all_in_ev = coalesce(hero_net, 0) WHERE site = ?1 AND id = ?2 AND hero_all_in = 1";
    constexpr std::string_view settled = "site = ?1 AND id = ?2 AND hero_all_in = 1";
    // Refused hands are settled at their net, so each round reads further
    // hands until one parses or none is left.
    while (true) {
        std::vector<PendingRow> rows;
        {
            sqlite::Statement statement = TRY(connection.prepare(select));
            TRY(statement.bind(limit));
            while (TRY(statement.step()))
                rows.push_back(PendingRow{TRY(statement.get<std::string>(0)), TRY(statement.get<std::int64_t>(1)),
                                          TRY(statement.get<std::string>(2))});
        }
        if (rows.empty())
            return std::vector<::hands::Hand>();
        std::vector<::hands::Hand> parsed;
        for (const PendingRow& row : rows) {
            auto hand = ::hands::parse_stored(row.text);
            if (hand) {
                parsed.push_back(std::move(*hand));
                continue;
            }
            ::hands::log_parse_error(::hands::site_of_text(row.text), logging::Level::warn,
                                     ::hands::all_in_hand_no_longer_parses, hand.error());
            TRY(in_transaction(connection, [&] { return change_ev(connection, settle, settled, row.site, row.id); }));
        }
        if (!parsed.empty())
            return parsed;
    }
}

std::expected<void, sqlite::Error> keep_all_in_ev(sqlite::Connection& connection, std::span<const AllInWorth> worth) {
    if (worth.empty())
        return {};
    return in_transaction(connection, [&]() -> std::expected<void, sqlite::Error> {
        // The hands the pairs change, found first, so that the pre-summed
        // results take the whole batch off and add it back once instead of
        // once per hand. A pair without its site finds its hands through the
        // index of hand numbers: "+hero_all_in" keeps SQLite from walking
        // the index of every all-in hand instead, a scan per hand on a large
        // history.
        struct Found {
            std::int64_t row;
            double ev;
        };
        std::vector<Found> found_rows;
        for (const AllInWorth& one : worth) {
            sqlite::Statement found = TRY(
                one.site ? connection.prepare("SELECT rowid FROM hands WHERE site = ?1 AND id = ?2 AND hero_all_in = 1 "
                                              "AND site <> 'winamax'")
                         : connection.prepare(
                               "SELECT rowid FROM hands WHERE id = ?1 AND +hero_all_in = 1 AND site <> 'winamax'"));
            if (one.site)
                TRY(found.bind(std::string(hands::site_name(*one.site)), one.id));
            else
                TRY(found.bind(one.id));
            while (TRY(found.step()))
                found_rows.push_back({TRY(found.get<std::int64_t>(0)), one.ev});
        }
        if (found_rows.empty())
            return {};
        const auto rows = found_rows | std::views::transform(&Found::row);
        const sqlite::Value batch[] = {fmt::format("[{}]", fmt::join(rows, ","))};
        constexpr std::string_view in_batch = "rowid IN (SELECT value FROM json_each(?1))";
        TRY(hero::add_results(connection, in_batch, batch, -1));
        for (const Found& one : found_rows)
            TRY(connection.execute("UPDATE hands SET hero_all_in_ev = ?1 WHERE rowid = ?2", one.ev, one.row));
        TRY(hero::add_results(connection, in_batch, batch, 1));
        return {};
    });
}

std::expected<void, std::string> keep_all_in_ev_unless(sqlite::Connection& connection,
                                                       std::span<const AllInWorth> worth, bool banned) {
    if (banned) {
        logging::info(all_in_log_target, "All-in EV not kept: a client that bans equity is open",
                      {logging::field("hands", worth.size())});
        return std::unexpected(std::string(sites::equity_banned_text));
    }
    auto kept = keep_all_in_ev(connection, worth);
    if (!kept)
        return std::unexpected(kept.error().text());
    return {};
}

}  // namespace db::queries

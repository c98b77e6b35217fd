/*
 * Turns stored tournament sessions into one result record each, with cost, prize, bounties and
 * net. A record is built from its session alone, then overlaid with the stored summary of the same
 * site and tournament id, and last converted to the shown currency. Each of these steps works out
 * the net again from its parts, so a change to entries, prize or currency can't leave an old net
 * behind. The list query reads the sessions first and then looks the summaries up site by site.
 */
#include "db/queries/tournaments.hpp"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "db/hands/store.hpp"
#include "db/queries/sessions_list.hpp"
#include "support/try.hpp"

namespace db::queries {

namespace {

// A missing cost leaves the net unknown, while a missing prize counts as zero: no prize, 250 in
// bounties and a cost of 2000 give -1750. The parts are made signed before the subtraction, since
// an unsigned loss would wrap round.
std::optional<std::int64_t> tournament_net(const std::optional<std::uint64_t>& prize, std::uint64_t bounties,
                                   const std::optional<std::uint64_t>& cost) {
    if (!cost)
        return std::nullopt;
    return static_cast<std::int64_t>(prize.value_or(0)) + static_cast<std::int64_t>(bounties) -
           static_cast<std::int64_t>(*cost);
}

// An unknown buy-in stays unknown instead of becoming a cost of zero; 1000 cents and 3 entries
// give 3000.
std::optional<std::uint64_t> cost_of_entries(const std::optional<std::uint64_t>& cents, std::uint32_t entries) {
    if (!cents)
        return std::nullopt;
    return *cents * entries;
}

std::uint64_t converted_cents(std::uint64_t cents, const rates::Conversion& conversion, ::hands::Currency currency,
                              std::string_view day) {
    // Capped first, because a larger unsigned amount would turn negative in the cast.
    const std::int64_t value =
        conversion.convert(static_cast<std::int64_t>(std::min<std::uint64_t>(cents, INT64_MAX)), currency, day);
    return value < 0 ? 0 : static_cast<std::uint64_t>(value);
}

}  // namespace

std::optional<TournamentResult> TournamentResult::of(const sessions::Session& session) {
    if (!session.tournament_id || !session.tournament)
        return std::nullopt;
    TournamentResult result;
    result.session_id = session.id.value_or(0);
    result.tournament_id = *session.tournament_id;
    result.site = hands::site_from(session.site);
    result.buy_in = session.tournament->buy_in;
    result.buy_in_cents = session.tournament->buy_in_cents;
    result.currency = session.tournament->buy_in_currency;
    // A positive buy-in without a currency is taken as euros. A buy-in of zero keeps its currency
    // empty, which lets `with_summary` fill it in.
    if (!result.currency && result.buy_in_cents.value_or(0) > 0)
        result.currency = ::hands::Currency::eur;
    // The last finish is the final one only if it falls exactly at the session's end; after an
    // earlier one, play went on.
    const sessions::Finish* final_finish =
        !session.finishes.empty() && session.finishes.back().ms == session.ended_ms ? &session.finishes.back()
                                                                                    : nullptr;
    // Each finish closes one entry, and play after the last finish is one more. Two finishes give
    // 2 entries when the second ends the session and 3 when it doesn't; no finish gives 1.
    result.entries = static_cast<std::uint32_t>(std::max<std::size_t>(
        session.finishes.size() + (final_finish == nullptr ? 1 : 0), 1));
    result.cost_cents = cost_of_entries(result.buy_in_cents, result.entries);
    result.started_ms = session.started_ms;
    result.duration_minutes = queries::duration_minutes(session.started_ms, session.ended_ms);
    result.hands = session.hands;
    if (final_finish != nullptr) {
        result.place = final_finish->place;
        result.finished = true;
        // A first place without a recorded prize is flagged, since the net below counts that prize
        // as zero.
        result.prize_unknown = final_finish->place == 1u && !final_finish->prize;
    }
    // Adds up the prizes of all entries, and stays empty when no finish has one.
    for (const sessions::Finish& finish : session.finishes)
        if (finish.prize)
            result.prize_cents = result.prize_cents.value_or(0) + *finish.prize;
    result.bounties_cents = session.bounties;
    result.net_cents = tournament_net(result.prize_cents, result.bounties_cents, result.cost_cents);
    return result;
}

TournamentResult TournamentResult::with_summary(const summaries::StoredSummary& summary) const {
    TournamentResult result = *this;
    result.title = summary.title;
    result.from_summary = true;
    // The session's own buy-in wins over the summary's, which then gives only a currency missing
    // from a free entry. Without a session buy-in, amount, currency and text are taken together so
    // that they agree.
    if (result.buy_in_cents) {
        if (!result.currency && *result.buy_in_cents == 0)
            result.currency = summary.currency;
    } else {
        result.buy_in_cents = summary.buy_in_cents;
        result.currency = summary.currency;
        result.buy_in = summary.buy_in;
    }
    // Only a summary with a place replaces the outcome. Entries and bounties it lacks keep the
    // session's values, but a missing prize becomes a known zero.
    if (summary.place) {
        if (summary.entries)
            result.entries = *summary.entries;
        if (summary.bounties_cents)
            result.bounties_cents = *summary.bounties_cents;
        result.place = summary.place;
        result.finished = true;
        result.prize_cents = summary.prize_cents.value_or(0);
        result.prize_unknown = false;
    }
    // Cost comes before net, which reads it; the buy-in or the entries may have changed above.
    result.cost_cents = cost_of_entries(result.buy_in_cents, result.entries);
    result.net_cents = tournament_net(result.prize_cents, result.bounties_cents, result.cost_cents);
    return result;
}

TournamentResult TournamentResult::shown(const std::optional<rates::Conversion>& conversion) const {
    if (!conversion || !currency)
        return *this;
    TournamentResult result = *this;
    if (*currency != conversion->shown) {
        // One day, that of the start, sets the rate for all amounts, so they stay comparable.
        const std::string day = conversion->day_of(started_ms);
        auto convert = [&](std::optional<std::uint64_t>& cents) {
            if (cents)
                cents = converted_cents(*cents, *conversion, *currency, day);
        };
        convert(result.buy_in_cents);
        convert(result.cost_cents);
        convert(result.prize_cents);
        result.bounties_cents = converted_cents(result.bounties_cents, *conversion, *currency, day);
    }
    // Taken from the converted parts rather than converted itself, so that it adds up with the
    // amounts beside it.
    result.net_cents = tournament_net(result.prize_cents, result.bounties_cents, result.cost_cents);
    result.currency = conversion->shown;
    return result;
}

std::expected<std::vector<TournamentResult>, hands::StoreError> tournaments(
    sqlite::Connection& connection, const Period& period, std::optional<std::uint8_t> seats,
    std::span<const sites::SiteId> sites, const Clock& clock, const time::Zone& zone,
    const std::optional<rates::Conversion>& conversion) {
    Conditions conditions;
    conditions.add("format = 'tournament'");
    conditions.period("started_ms", "started_ms", period, clock, zone);
    site_condition(conditions, "site", sites);
    // `max_seats` holds a JSON array, and a session matches when any of its values equals the
    // wanted table size.
    if (seats)
        conditions.add("EXISTS (SELECT 1 FROM json_each(sessions.max_seats) WHERE value = {})",
                       static_cast<std::int64_t>(*seats));
    auto found = TRY(read_sessions(connection,
                                   fmt::format("SELECT {} FROM sessions WHERE {} ORDER BY started_ms DESC, id DESC",
                                               sessions::COLUMNS, conditions.clause()),
                                   conditions.params()));
    std::vector<TournamentResult> results;
    // Sessions for which `of` gives no record are dropped here.
    for (const sessions::Session& session : found)
        if (auto result = TournamentResult::of(session))
            results.push_back(std::move(*result));
    // Keyed by site first, so that equal tournament ids on two sites don't share a summary.
    std::map<sites::SiteId, std::map<std::uint64_t, summaries::StoredSummary>> by_site;
    for (sites::SiteId site : sites::all_sites) {
        std::vector<std::uint64_t> ids;
        for (const TournamentResult& result : results)
            if (result.site == site)
                ids.push_back(result.tournament_id);
        if (!ids.empty())
            by_site[site] = TRY(summaries::of_tournaments(connection, hands::site_name(site), ids));
    }
    // The summary must go in before the conversion: its amounts are in the tournament's currency,
    // and `shown` relabels the record with the shown one. Sessions of the same tournament each get
    // the same summary.
    for (TournamentResult& result : results) {
        auto site = by_site.find(result.site);
        if (site != by_site.end()) {
            auto summary = site->second.find(result.tournament_id);
            if (summary != site->second.end())
                result = result.with_summary(summary->second);
        }
        result = result.shown(conversion);
    }
    return results;
}

}  // namespace db::queries

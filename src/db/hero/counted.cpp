#include "db/hero/counted.hpp"

#include "db/columns/hand_row.hpp"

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

void Counted::add(const Counted& other) {
    for (const auto& [key, counts] : other.players) {
        stats::CountsByPlayer& into = players[key];
        for (const auto& [player, counters] : counts)
            stats::add_to(into, player, counters);
    }
    for (const auto& [key, counters] : other.hero_by_quarter)
        hero_by_quarter[key].add(counters);
    for (const auto& [key, sums] : other.totals)
        totals[key].add(sums);
    for (const auto& [key, holding] : other.holdings)
        holdings[key].add(holding);
    for (const auto& [player, sighting] : other.seen)
        see(player, sighting.played_at, sighting.played_at_ms);
    for (const auto& [key, hands] : other.tournaments)
        tournaments[key] += hands;
}

std::size_t Counted::rows() const {
    std::size_t count = hero_by_quarter.size() + totals.size() + holdings.size() + seen.size() + tournaments.size();
    for (const auto& [key, counts] : players)
        count += counts.size();
    return count;
}

}  // namespace db::hero

namespace db::hero {

namespace {

// On Party Poker and GGPoker nothing is kept about other players.
bool keeps_only_the_user(sites::SiteId site) {
    return site == sites::SiteId::partypoker || site == sites::SiteId::ggpoker;
}

// Quarter hours since the epoch, rounded down.
std::int64_t quarter_of(std::int64_t ms) {
    constexpr std::int64_t quarter_ms = 900'000;
    return ms >= 0 ? ms / quarter_ms : -((-ms + quarter_ms - 1) / quarter_ms);
}

// One hand's contribution, from its players' counts.
void add_counts(Counted& batch, const stats::CountsByPlayer& counts, const columns::HandRow& row) {
    const stats::GameFormat format = row.is_tournament ? stats::GameFormat::tournament : stats::GameFormat::cash;
    const std::optional<std::string_view> hero =
        row.summary.hero ? std::optional<std::string_view>(row.summary.hero->player) : std::nullopt;
    const bool only_the_user = keeps_only_the_user(row.summary.site);

    for (const auto& [player, counters] : counts)
        if (!only_the_user || player == hero)
            stats::add_to(batch.players[{format, row.max_seats}], player, counters);

    for (const std::string& player : row.dealt_in) {
        if (only_the_user && player != hero)
            continue;
        batch.see(player, row.summary.playedAt, row.played_at_ms);
        if (row.tournament) {
            auto key = std::pair(player, row.tournament->id);
            auto found = batch.tournaments.find(key);
            if (found == batch.tournaments.end())
                batch.tournaments.emplace(std::move(key), 1);
            else
                ++found->second;
        }
    }

    if (!row.hero)
        return;
    const columns::HeroPart& part = *row.hero;
    const HeroKey key{format, row.max_seats, money_key(row.currency), part.position};
    if (auto counted = counts.find(*hero); counted != counts.end())
        batch.hero_by_quarter[{key, quarter_of(row.played_at_ms)}].add(counted->second);

    const bool won = part.net > 0;
    Totals& sums = batch.totals[key];
    sums.hands += 1;
    sums.net += part.net;
    sums.net_bb += part.net_bb;
    sums.flops += part.saw_flop ? 1 : 0;
    sums.showdowns += part.showdown ? 1 : 0;
    sums.won_without_showdown += part.saw_flop && !part.showdown && won ? 1 : 0;
    sums.won_at_showdown += part.showdown && won ? 1 : 0;

    if (part.starting_hand) {
        Holding& holding = batch.holdings[{format, part.position, *part.starting_hand}];
        holding.dealt += 1;
        holding.net_bb += part.net_bb;
        holding.won += won ? 1 : 0;
    }
}

}  // namespace

void Counted::add(const ::hands::Hand& hand, const columns::HandRow& row) {
    stats::CountsByPlayer counts;
    stats::count_hand(counts, hand);
    add_counts(*this, counts, row);
}

void Counted::add(const ::hands::Hand& hand, const columns::HandRow& row,
                  const std::vector<::hands::library::PlayerPosition>& positions) {
    stats::CountsByPlayer counts;
    stats::count_hand(counts, hand, positions);
    add_counts(*this, counts, row);
}

}  // namespace db::hero

/*
 * Folds hands into a batch's maps in memory and touches no database. One walk over a hand's counts
 * feeds the per-player counters directly and sets the hero's aside; add_row then files what comes
 * from the row itself: sightings, tournament hands, and the hero's quarter, totals and holding.
 * Two batches merge by summing everything but the sightings, where the later moment wins. The
 * filter on sites that keep only the user applies before anything about a player is stored.
 */
#include "db/hero/counted.hpp"

#include "db/columns/hand_row.hpp"
#include "hands/library/positions.hpp"

namespace db::hero {

// HeroKey stores this view without copying it, so it must point at text that outlives the batch,
// as the literal "play" does.
std::string_view money_key(const std::optional<::hands::Currency>& currency) {
    return currency ? ::hands::currency_key(*currency) : std::string_view("play");
}

// On equal moments the sighting already held stays, so the first one added wins a tie.
void Counted::see(std::string_view player, const ::hands::SiteTime& played_at, std::int64_t played_at_ms) {
    auto found = seen.find(player);
    if (found == seen.end())
        seen.emplace(std::string(player), Seen{played_at, played_at_ms});
    else if (found->second.played_at_ms < played_at_ms) {
        // Copied into the texts already held, which have room for it.
        found->second.played_at = played_at;
        found->second.played_at_ms = played_at_ms;
    }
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

// Counts map entries. The day and all-time rows that write sums up from the quarters have no
// entries here, so they are not in the figure.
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
    // Plain division rounds toward zero, which would put the moments on both sides of the epoch
    // into quarter 0. Here 899999 gives 0, while -1 gives -(900000 / 900000) = -1 and -900000 also
    // gives -1.
    return ms >= 0 ? ms / quarter_ms : -((-ms + quarter_ms - 1) / quarter_ms);
}

// Whether a player's counts are kept: on the sites that keep only the user,
// only the hero's.
bool keeps(const columns::HandRow& row, std::string_view player) {
    return !keeps_only_the_user(row.summary.site) || (row.summary.hero && row.summary.hero->player == player);
}

// One hand's contribution beside its players' counters, given the hero's
// counters when he has some.
void add_row(Counted& batch, const columns::HandRow& row, const stats::PlayerCounters* hero_counters) {
    const stats::GameFormat format = row.is_tournament ? stats::GameFormat::tournament : stats::GameFormat::cash;
    for (const std::string& player : row.dealt_in) {
        if (!keeps(row, player))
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

    // Sightings and tournament hands are filed above this return, so they count even for a hand
    // without a hero part.
    if (!row.hero)
        return;
    const columns::HeroPart& part = *row.hero;
    const HeroKey key{format, row.max_seats, money_key(row.currency), part.position};
    // Without counters for the hero the quarter gets no entry, yet the totals below still count
    // the hand.
    if (hero_counters != nullptr)
        batch.hero_by_quarter[{key, quarter_of(row.played_at_ms)}].add(*hero_counters);

    // Breaking even is no win: a net of 0 leaves both won counts alone.
    const bool won = part.net > 0;
    Totals& sums = batch.totals[key];
    sums.hands += 1;
    sums.net += part.net;
    sums.net_bb += part.net_bb;
    sums.flops += part.saw_flop ? 1 : 0;
    sums.showdowns += part.showdown ? 1 : 0;
    // Requires the flop, so a pot taken before it adds to hands and net but not here.
    sums.won_without_showdown += part.saw_flop && !part.showdown && won ? 1 : 0;
    sums.won_at_showdown += part.showdown && won ? 1 : 0;

    if (part.starting_hand) {
        Holding& holding = batch.holdings[{format, part.position, *part.starting_hand}];
        holding.dealt += 1;
        holding.net_bb += part.net_bb;
        holding.won += won ? 1 : 0;
    }
}

stats::CountsByPlayer& players_of(Counted& batch, const columns::HandRow& row) {
    const stats::GameFormat format = row.is_tournament ? stats::GameFormat::tournament : stats::GameFormat::cash;
    return batch.players[{format, row.max_seats}];
}

}  // namespace

void Counted::add(const ::hands::Hand& hand, const columns::HandRow& row) {
    add(hand, row, ::hands::library::positions(hand));
}

// The players' counts go straight into the batch, without a map of the
// hand's own.
void Counted::add(const ::hands::Hand& hand, const columns::HandRow& row,
                  const std::vector<::hands::library::PlayerPosition>& positions) {
    // Stays valid through the walk because later insertions do not move a std::map's elements. A
    // hand whose players are all filtered out leaves no empty entry in players.
    stats::CountsByPlayer* into = nullptr;  // made when a player's counts are kept
    std::optional<stats::PlayerCounters> hero_counters;
    const std::string_view hero = row.summary.hero ? std::string_view(row.summary.hero->player) : std::string_view();
    stats::each_count(hand, positions, [&](std::string_view player, const stats::PlayerCounters& counters) {
        if (keeps(row, player)) {
            if (into == nullptr)
                into = &players_of(*this, row);
            stats::add_to(*into, player, counters);
        }
        // The check on summary.hero matters because hero is an empty view without one, and would
        // then equal an empty player name. The counters are copied because add_row needs them
        // after the walk.
        if (row.summary.hero && player == hero)
            hero_counters = counters;
    });
    add_row(*this, row, hero_counters ? &*hero_counters : nullptr);
}

}  // namespace db::hero

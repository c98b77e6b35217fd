#include "db/columns/hand_row.hpp"

#include <array>

#include "hands/library/summarize.hpp"

namespace db::columns {
namespace {

constexpr std::string_view rank_order = "AKQJT98765432";

HeroPart hero_part(const ::hands::library::HeroSummary& hero, std::uint64_t big_blind) {
    HeroPart part;
    part.finish = hero.finish;
    part.starting_hand = starting_hand(hero.cards);
    part.net = hero.net;
    part.net_bb = big_blind == 0 ? 0.0 : static_cast<double>(hero.net) / static_cast<double>(big_blind);
    part.bounties = hero.bounties;
    part.saw_flop = hero.sawFlop;
    part.showdown = hero.showdown;
    part.collected = hero.net > 0;
    part.all_in_shown = hero.allInShown;
    part.position = hero.position;
    return part;
}

}  // namespace

std::optional<PositionGroup> position_group_from_key(std::string_view key) {
    static constexpr std::array<std::pair<std::string_view, PositionGroup>, 10> groups = {{
        {"utg", PositionGroup::early},
        {"utg1", PositionGroup::early},
        {"utg2", PositionGroup::early},
        {"mp", PositionGroup::middle},
        {"lj", PositionGroup::middle},
        {"hj", PositionGroup::middle},
        {"co", PositionGroup::cutoff},
        {"btn", PositionGroup::button},
        {"sb", PositionGroup::smallBlind},
        {"bb", PositionGroup::bigBlind},
    }};
    for (const auto& [name, group] : groups)
        if (name == key)
            return group;
    return std::nullopt;
}

std::optional<std::string> starting_hand(const std::vector<::hands::Card>& cards) {
    if (cards.size() != 2)
        return std::nullopt;
    std::size_t first = rank_order.size();
    std::size_t second = rank_order.size();
    for (std::size_t i = 0; i < rank_order.size(); ++i) {
        if (cards[0].rank == static_cast<char32_t>(rank_order[i]))
            first = i;
        if (cards[1].rank == static_cast<char32_t>(rank_order[i]))
            second = i;
    }
    if (first == rank_order.size() || second == rank_order.size())
        return std::nullopt;
    std::string name{rank_order[std::min(first, second)], rank_order[std::max(first, second)]};
    if (first != second)
        name += cards[0].suit == cards[1].suit ? 's' : 'o';
    return name;
}

HandRow HandRow::of(const ::hands::Hand& hand, const time::Zone& zone) {
    lines::HeroLines lines = lines::hero_lines(hand);
    HandRow row = from_summary(::hands::library::summarize(hand), hand.dealt_in(), zone);
    row.lines = std::move(lines);
    return row;
}

HandRow HandRow::of(const ::hands::Hand& hand, const time::Zone& zone,
                    const std::vector<::hands::library::PlayerPosition>& positions) {
    lines::HeroLines lines = lines::hero_lines(hand, positions);
    HandRow row = from_summary(::hands::library::summarize(hand, positions), hand.dealt_in(), zone);
    row.lines = std::move(lines);
    return row;
}

HandRow HandRow::from_summary(::hands::library::HandSummary summary, std::vector<std::string> dealt_in,
                              const time::Zone& zone) {
    HandRow row;
    row.played_at_ms = time::utc_ms(summary.playedAt);
    time::LocalParts parts = time::local_parts(row.played_at_ms, zone);
    row.day = std::move(parts.day);
    row.hour = parts.hour;
    row.weekday = parts.weekday;
    if (summary.hero)
        row.hero = hero_part(*summary.hero, summary.bigBlind);
    row.id = summary.id;
    row.small_blind = summary.smallBlind;
    row.big_blind = summary.bigBlind;
    row.table = summary.table;
    row.currency = summary.currency;
    row.max_seats = summary.maxSeats;
    row.players = summary.players;
    row.tournament = summary.tournament;
    row.is_tournament = summary.tournament.has_value();
    row.dealt_in = std::move(dealt_in);
    row.summary = std::move(summary);
    return row;
}

}  // namespace db::columns

/*
 * Turns one parsed hand into the LiveTable of its table, and a list of those into the sorted
 * OpenTable values for the front-end. table_of first checks that the hand belongs to the user,
 * then copies the table's facts and leaves out the seats that left_the_table rules out.
 * open_tables later splits tournament names with tournament_table and orders the result. The
 * functions share no state; each works on its arguments alone.
 */
#include "overlay/tables/live_table.hpp"

#include <algorithm>
#include <limits>
#include <tuple>

#include <fmt/format.h>

#include "hands/library/invested.hpp"
#include "text/text.hpp"

namespace overlay::tables {

namespace {

// A seat is still at the table unless its player finished or has no chips left.
bool left_the_table(const hands::Hand& hand, const hands::Seat& seat) {
    // A recorded finish settles the matter, so the chips are looked at only for players without
    // one.
    bool finished = std::ranges::any_of(hand.finishes, [&](const hands::Finish& f) { return f.player == seat.player; });
    if (finished)
        return true;
    const std::int64_t net = hands::library::net(hand, seat.player);
    // Without a loss, the player counts as gone only with an empty stack and a net of exactly
    // zero.
    if (net >= 0)
        return seat.stack == 0 && net == 0;
    // Gone means the loss is at least the listed stack. Negating net + 1 and adding 1 after the
    // cast avoids overflow at the lowest int64 value, which has no positive counterpart. With
    // stack 1500 and net -1500 this gives 1499 + 1 = 1500, so the player is out; with net -1400 it
    // gives 1400 and the player stays.
    return seat.stack <= static_cast<std::uint64_t>(-(net + 1)) + 1;
}

std::vector<std::string> names_that_may_be_the_user(const hands::Hand& hand, const settings::Accounts& accounts,
                                                    bool heroes_from_hand) {
    // Here the hand's own hero is the one name returned, so the name check in table_of passes
    // whatever the accounts hold.
    if (heroes_from_hand)
        return hand.hero ? std::vector<std::string>{hand.hero->player} : std::vector<std::string>{};
    return accounts.on(hand.site);
}

}  // namespace

std::string key_of(const hands::Hand& hand) {
    // Blinds stay out of a tournament's key, so it does not change as the levels rise. In a cash
    // game they tell apart tables of one name at different stakes.
    if (hand.tournament)
        return fmt::format("{}/{}", sites::log_name(hand.site), hand.table);
    return fmt::format("{}/{}/{}-{}", sites::log_name(hand.site), hand.table, hand.smallBlind, hand.bigBlind);
}

std::optional<LiveTable> table_of(const hands::Hand& hand, const settings::Accounts& accounts,
                                  bool heroes_from_hand) {
    // The hero check has to come first, since the lines below read hand.hero without testing it
    // again.
    if (!hand.hero || hand.format != hands::TableFormat::regular)
        return std::nullopt;
    auto names = names_that_may_be_the_user(hand, accounts, heroes_from_hand);
    if (std::ranges::find(names, hand.hero->player) == names.end())
        return std::nullopt;
    const std::string& user = hand.hero->player;
    const hands::Seat* user_seat = hand.seat_of(user);
    if (!user_seat)
        return std::nullopt;

    LiveTable table;
    if (hand.tournament) {
        table.tournament = hand.tournament->id;
        table.buy_in = hand.tournament->buyIn;
        table.level = hand.tournament->level;
        table.in_tournament = true;
    }
    table.key = key_of(hand);
    table.table = hand.table;
    table.small_blind = hand.smallBlind;
    table.big_blind = hand.bigBlind;
    table.currency = hand.currency;
    table.max_seats = hand.maxSeats;
    table.site = hand.site;
    table.hand_id = hand.id;
    table.hero_seat = user_seat->number;
    for (const auto& seat : hand.seats)
        if (seat.number == table.hero_seat) {
            // The stack is taken as the seat lists it, without the net result of the hand.
            table.hero_stack = seat.stack;
            break;
        }
    table.hero_out = left_the_table(hand, *user_seat);
    // The user's seat stays in the list even when the user is out; hero_out carries that fact
    // separately.
    for (const auto& seat : hand.seats)
        if (seat.number == table.hero_seat || !left_the_table(hand, seat))
            table.seats.push_back(TableSeat{seat.player, seat.number});
    return table;
}

// Two forms are split: "Sunday(123)#004" gives "Sunday" and "#004", and "123456 7" with tournament
// 123456 gives no name and the label "7". Anything else comes back whole as the name, without a
// label.
std::pair<std::optional<std::string>, std::optional<std::string>> tournament_table(
    std::string_view name, std::optional<std::uint64_t> tournament) {
    if (auto hash = name.rfind('#'); hash != std::string_view::npos) {
        std::string label = fmt::format("#{}", name.substr(hash + 1));
        std::string_view before = name.substr(0, hash);
        if (auto paren = before.find('('); paren != std::string_view::npos)
            before = before.substr(0, paren);
        before = text::trim(before);
        std::optional<std::string> tournament_name;
        if (!before.empty())
            tournament_name = std::string(before);
        return {tournament_name, label};
    }
    // The part before the last space must equal the id in decimal digits, or a name such as "Deep
    // Stack 7" would lose its last word.
    if (auto space = name.rfind(' '); space != std::string_view::npos && tournament)
        if (name.substr(0, space) == std::to_string(*tournament))
            return {std::nullopt, std::string(name.substr(space + 1))};
    return {std::string(name), std::nullopt};
}

std::vector<OpenTable> open_tables(const std::vector<LiveTable>& tables) {
    std::vector<OpenTable> open;
    for (const auto& live : tables) {
        if (live.waiting)
            continue;
        OpenTable table;
        if (live.in_tournament) {
            std::tie(table.name, table.table) = tournament_table(live.table, live.tournament);
        } else {
            table.name = live.table;
        }
        table.site = live.site;
        table.tournament_id = live.tournament;
        table.buy_in = live.buy_in;
        table.level = live.level;
        table.small_blind = live.small_blind;
        table.big_blind = live.big_blind;
        table.currency = live.currency;
        // Capped before the cast, because 256 seats would wrap round to 0.
        table.players = static_cast<std::uint8_t>(std::min<std::size_t>(live.seats.size(), 255));
        table.max_seats = live.max_seats;
        table.hero_stack = live.hero_stack;
        open.push_back(std::move(table));
    }
    // Tournament tables first, by id; then by site name, name and label,
    // an absent value before any present one (as optional's order has it).
    std::ranges::stable_sort(open, [](const OpenTable& a, const OpenTable& b) {
        // false sorts before true, so the negation puts tables with an id first. Tables without
        // one share the id 0, which leaves the site name to decide.
        auto rank = [](const OpenTable& t) {
            return std::make_tuple(!t.tournament_id.has_value(), t.tournament_id.value_or(0), sites::name(t.site));
        };
        auto ra = rank(a), rb = rank(b);
        if (ra != rb)
            return ra < rb;
        if (a.name != b.name)
            return a.name < b.name;
        return a.table < b.table;
    });
    return open;
}

}  // namespace overlay::tables

/*
 * Turns the hands list's filter into clauses and bound values gathered in one `Conditions` object,
 * without touching the database. Each helper reads one part of the filter and either appends
 * clauses or leaves the object alone, and the caller puts the result into its own query. Order
 * matters in one place: the worst hands of a habit are picked by a sub-select that repeats the
 * clauses added so far.
 */
#include "db/queries/hand_filter.hpp"

#include <cctype>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "db/habits/habit_bits.hpp"
#include "db/queries/hand_order.hpp"
#include "support/try.hpp"

namespace db::queries {

namespace {

constexpr std::string_view filter_ranks = "AKQJT98765432";

// Knows upper case only, so the typed text is raised to upper case before it is tested.
bool is_rank(char c) {
    return filter_ranks.find(c) != std::string_view::npos;
}

// Reads "EUR:50" as a big blind of 50 in currency EUR. A bare "50" asks for hands with no
// currency, not for any currency. If the part after the colon is no number, nothing is added.
void add_stakes(Conditions& conditions, std::string_view stakes) {
    if (stakes == "all")
        return;
    const auto colon = stakes.find(':');
    const std::string_view blind = colon == std::string_view::npos ? stakes : stakes.substr(colon + 1);
    const auto big_blind = parse_integer(blind);
    if (!big_blind)
        return;
    conditions.add("format = 'cash' AND big_blind = {}", *big_blind);
    if (colon == std::string_view::npos)
        conditions.add("currency IS NULL");
    else
        conditions.add("currency = {}", std::string(stakes.substr(0, colon)));
}

// Matches typed cards against holdings written like "AA", "AKs" or "AKo". Spaces at the ends and
// letter case do not matter. Text of any other shape adds no clause, including a pair with a
// suffix such as "AAs".
void add_hero_cards(Conditions& conditions, std::string_view typed) {
    std::string text;
    {
        std::size_t begin = 0, end = typed.size();
        // The casts matter: isspace and toupper are undefined for negative values, which a plain
        // char can hold for non-ASCII bytes.
        while (begin < end && std::isspace(static_cast<unsigned char>(typed[begin])))
            ++begin;
        while (end > begin && std::isspace(static_cast<unsigned char>(typed[end - 1])))
            --end;
        for (char c : typed.substr(begin, end - begin))
            text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // One rank matches either card, so "K" finds "AKo" as well as "KQs" and "KK". The value is
    // passed twice, once for each placeholder.
    if (text.size() == 1 && is_rank(text[0])) {
        const std::string rank(1, text[0]);
        conditions.add("(substr(hero_cards, 1, 1) = {} OR substr(hero_cards, 2, 1) = {})", rank, rank);
    } else if (text.size() == 2 && is_rank(text[0]) && is_rank(text[1])) {
        if (text[0] == text[1]) {
            conditions.add("hero_cards = {}", text);
        } else {
            // Typed order is dropped, so "ka" and "AK" both ask for "AKs" and "AKo".
            auto [high, low] = ordered(text[0], text[1]);
            const std::string pair{high, low};
            conditions.add("hero_cards IN ({}, {})", pair + "s", pair + "o");
        }
    } else if (text.size() == 3 && is_rank(text[0]) && is_rank(text[1]) && text[0] != text[1] &&
               (text[2] == 'S' || text[2] == 'O')) {
        auto [high, low] = ordered(text[0], text[1]);
        // The text was raised to upper case, but the stored suffix is lower case, so it is turned
        // back here.
        conditions.add("hero_cards = {}", std::string{high, low, static_cast<char>(text[2] == 'S' ? 's' : 'o')});
    }
}

void add_report_slice(Conditions& conditions, const ReportSlice& slice) {
    for (const ReportCut& cut : slice.cuts) {
        // Each cut is tested alone, with just the joins its own grouping needs. Keys arrive as
        // text, so the expression is cast to text to compare equal. The doubled braces come out of
        // fmt as a single pair, which then marks where the key is bound.
        const ReportGrouping one[] = {cut.grouping};
        const std::string joins = joins_for(one);
        if (joins.empty())
            conditions.add(fmt::format("CAST({} AS TEXT) = {{}}", key_expression(cut.grouping)), cut.key);
        else
            conditions.add(fmt::format("hands.rowid IN (SELECT hands.rowid FROM hands {} WHERE CAST({} AS TEXT) = {{}})",
                                       joins, key_expression(cut.grouping)),
                           cut.key);
    }
    // Writes one mark per position, so two positions give "IN ({}, {})" with two values in the
    // same order. An empty list means no limit.
    if (!slice.positions.empty()) {
        std::vector<sqlite::Value> values;
        std::vector<std::string_view> marks;
        for (const std::string& position : slice.positions) {
            values.emplace_back(position);
            marks.push_back("{}");
        }
        conditions.add_all(fmt::format("hands.hero_position IN ({})", fmt::join(marks, ", ")), std::move(values));
    }
}

// Keeps hands where the spot was taken, found by shifting its bit to the bottom: for bit 3, a
// stored 8 becomes 1. With a worst count, only losing hands qualify, the lowest result in big
// blinds first and newer hands first on a tie, so fewer than asked may come back.
void add_habit(Conditions& conditions, const HabitSlice& habit) {
    const auto bit = habits::bit_of(habit.spot);
    if (!bit) {
        // An unknown spot must match nothing; adding no clause would show all the hands instead.
        conditions.add("0 = 1");
        return;
    }
    const std::string test = fmt::format("(hands.hero_habit_did >> {}) & 1 = 1", *bit);
    if (!habit.worst) {
        conditions.add(test);
        return;
    }
    // The worst hands are chosen among the clauses so far; the values bound
    // once serve both the sub-select and the outer query.
    conditions.add(fmt::format("hands.rowid IN (SELECT hands.rowid FROM hands WHERE {} AND {} AND hands.hero_net < 0\n"
                               "                     ORDER BY hands.hero_net_bb ASC, hands.played_at_ms DESC, "
                               "hands.id DESC LIMIT {})",
                               conditions.clause(), test, *habit.worst));
}

}  // namespace

Conditions hand_conditions(const HandFilter& filter, const Clock& clock, const time::Zone& zone) {
    Conditions conditions;
    conditions.period("played_at_ms", "played_at_ms", filter.period, clock, zone);
    conditions.format(format_of(filter.game));
    add_stakes(conditions, filter.stakes);
    // The two groups are spelled out. Any other word but "any" is compared as a position, so an
    // unknown one finds nothing.
    if (filter.position == "early")
        conditions.add("hero_position IN ('utg', 'utg1', 'utg2')");
    else if (filter.position == "middle")
        conditions.add("hero_position IN ('mp', 'lj', 'hj')");
    else if (filter.position != "any")
        conditions.add("hero_position = {}", filter.position);
    // "any" is not a number, so it adds no clause here or for the seats.
    if (auto players = parse_integer(filter.players))
        conditions.add("players = {}", *players);
    if (auto seats = parse_integer(filter.seats))
        conditions.add("max_seats = {}", *seats);
    // A hand with a net result of exactly 0 is neither won nor lost.
    if (filter.result == "won")
        conditions.add("hero_position IS NOT NULL AND hero_net > 0");
    else if (filter.result == "lost")
        conditions.add("hero_position IS NOT NULL AND hero_net < 0");
    if (filter.showdown == "yes")
        conditions.add("showdown = 1");
    else if (filter.showdown == "no")
        conditions.add("showdown = 0");
    add_hero_cards(conditions, filter.hero_cards);
    if (filter.source == "imported")
        conditions.add("source = 'imported'");
    else if (filter.source == "folder")
        conditions.add("source = 'folder'");
    if (filter.import_id)
        conditions.add("import_id = {}", *filter.import_id);
    if (filter.tournament_id)
        conditions.add("tournament_id = {}", *filter.tournament_id);
    if (filter.report)
        add_report_slice(conditions, *filter.report);
    conditions.cash_money("coalesce(shown_money(currency), 'play')", filter.money);
    // Comes after the money clause so that the worst hands are ranked within the chosen money.
    if (filter.habit)
        add_habit(conditions, *filter.habit);
    site_condition(conditions, "hands.site", site_list(filter.site, filter.sites));
    return conditions;
}

}  // namespace db::queries

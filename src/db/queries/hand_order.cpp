/*
 * Builds the SQL text that sorts the hands list: order_sql picks a text for the chosen order, and
 * the small helpers supply the card and seat expressions it is put together from. Ranks are
 * numbered by their place in a string that starts with the ace, so a smaller number is a stronger
 * card and ascending means strongest first. Orders whose key can be missing lead with an IS NULL
 * term, 0 for a present key and 1 for a missing one, which keeps those hands last in both
 * directions.
 */
#include "db/queries/hand_order.hpp"

#include <array>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>


namespace db::queries {

namespace {

constexpr std::string_view tie_break = "played_at_ms DESC, id DESC";
constexpr std::string_view rank_text = "AKQJT98765432";

std::string board_rank(int k) {
    // instr counts from 1: an ace gives 1, a nine 6, a deuce 13. A card that was not dealt yields
    // NULL, and nullif turns the 0 of an unknown rank into NULL as well.
    return fmt::format("nullif(instr('AKQJT98765432', substr(json_extract(summary, '$.board[{}]'), 1, 1)), 0)", k);
}

std::string flop_high() {
    // SQLite's min with several arguments is NULL as soon as one of them is, so a hand without a
    // full flop has no key. K72 has ranks 2, 8 and 13 and gives 2.
    return fmt::format("min({}, {}, {})", board_rank(0), board_rank(1), board_rank(2));
}

std::string flop_suits() {
    const std::string s0 = "substr(json_extract(summary, '$.board[0]'), 2, 1)";
    const std::string s1 = "substr(json_extract(summary, '$.board[1]'), 2, 1)";
    const std::string s2 = "substr(json_extract(summary, '$.board[2]'), 2, 1)";
    // The one-suit test has to come first, since such a flop also meets the second condition.
    return fmt::format("(CASE WHEN {0} = {1} AND {1} = {2} THEN 1 WHEN {0} = {1} OR {1} = {2} OR {0} = {2} THEN 2 "
                       "ELSE 3 END)",
                       s0, s1, s2);
}

std::string flop_pair() {
    return fmt::format("({0} = {1} OR {1} = {2} OR {0} = {2})", board_rank(0), board_rank(1), board_rank(2));
}

std::string flop_gap() {
    // 987 gives 8 - 6 = 2 and K72 gives 13 - 2 = 11. The ace counts as high, so A32 gives 13 - 1 =
    // 12.
    return fmt::format("(max({0}, {1}, {2}) - min({0}, {1}, {2}))", board_rank(0), board_rank(1), board_rank(2));
}

constexpr std::string_view seat_number =
    "(CASE hero_position WHEN 'utg' THEN 0 WHEN 'utg1' THEN 1 WHEN 'utg2' THEN 2 WHEN 'mp' THEN 3 WHEN 'lj' THEN 4 "
    "WHEN 'hj' THEN 5 WHEN 'co' THEN 6 WHEN 'btn' THEN 7 WHEN 'sb' THEN 8 WHEN 'bb' THEN 9 END)";

std::string cards_keys(std::string_view direction) {
    // Ascending, pairs (0) come before unpaired cards (1), then the first rank decides, then the
    // second, then suited before offsuit. The direction is repeated because SQL applies it to one
    // key at a time.
    return fmt::format(
        "(substr(hero_cards, 1, 1) != substr(hero_cards, 2, 1)) {0}, "
        "instr('AKQJT98765432', substr(hero_cards, 1, 1)) {0}, "
        "instr('AKQJT98765432', substr(hero_cards, 2, 1)) {0}, (substr(hero_cards, 3, 1) = 'o') {0}",
        direction);
}

}  // namespace

std::string order_sql(HandOrder order, bool player_join) {
    switch (order) {
    case HandOrder::newest:
        return player_join ? "dealt_at_ms DESC, hand_id DESC" : std::string(tie_break);
    case HandOrder::oldest:
        return player_join ? "dealt_at_ms ASC, hand_id ASC" : "played_at_ms ASC, id ASC";
    case HandOrder::biggest_wins:
        return fmt::format("hero_position IS NULL, hero_net_bb DESC, {}", tie_break);
    case HandOrder::biggest_losses:
        return fmt::format("hero_position IS NULL, hero_net_bb ASC, {}", tie_break);
    case HandOrder::site_az:
        // The table name is needed because the player join brings in a second site column.
        return fmt::format("hands.site ASC, {}", tie_break);
    case HandOrder::site_za:
        return fmt::format("hands.site DESC, {}", tie_break);
    case HandOrder::table_az:
        return fmt::format("table_name COLLATE NOCASE ASC, {}", tie_break);
    case HandOrder::table_za:
        return fmt::format("table_name COLLATE NOCASE DESC, {}", tie_break);
    case HandOrder::cards_strongest:
        return fmt::format("hero_cards IS NULL, {}, {}", cards_keys("ASC"), tie_break);
    case HandOrder::cards_weakest:
        return fmt::format("hero_cards IS NULL, {}, {}", cards_keys("DESC"), tie_break);
    case HandOrder::seat_early:
        return fmt::format("{0} IS NULL, {0} ASC, {1}", seat_number, tie_break);
    case HandOrder::seat_late:
        return fmt::format("{0} IS NULL, {0} DESC, {1}", seat_number, tie_break);
    case HandOrder::preflop_most:
        return fmt::format("hero_position IS NULL, coalesce(hero_preflop_raises, 0) DESC, hero_vpip DESC, {}",
                           tie_break);
    case HandOrder::preflop_least:
        return fmt::format("hero_position IS NULL, coalesce(hero_preflop_raises, 0) ASC, hero_vpip ASC, {}",
                           tie_break);
    case HandOrder::flop_highest:
        return fmt::format("{0} IS NULL, {0} ASC, {1} ASC, {2}", flop_high(), flop_suits(), tie_break);
    case HandOrder::flop_lowest:
        return fmt::format("{0} IS NULL, {0} DESC, {1} DESC, {2}", flop_high(), flop_suits(), tie_break);
    case HandOrder::flop_suited:
        return fmt::format("{0} IS NULL, {1} ASC, {0} ASC, {2}", flop_high(), flop_suits(), tie_break);
    case HandOrder::flop_connected:
        // Unpaired flops (0) come first, then the smallest gap, then the highest card.
        return fmt::format("{0} IS NULL, {1} ASC, {2} ASC, {0} ASC, {3}", flop_high(), flop_pair(), flop_gap(),
                           tie_break);
    case HandOrder::turn_highest:
        return fmt::format("{0} IS NULL, {0} ASC, {1}", board_rank(3), tie_break);
    case HandOrder::turn_lowest:
        return fmt::format("{0} IS NULL, {0} DESC, {1}", board_rank(3), tie_break);
    case HandOrder::river_highest:
        return fmt::format("{0} IS NULL, {0} ASC, {1}", board_rank(4), tie_break);
    case HandOrder::river_lowest:
        return fmt::format("{0} IS NULL, {0} DESC, {1}", board_rank(4), tie_break);
    }
    return std::string(tie_break);
}

std::pair<char, char> ordered(char a, char b) {
    // Places count from 0 here, with -1 for a character that is no rank. K and A have places 1 and
    // 0, so they come back as A, K.
    auto place = [](char c) -> int {
        auto at = rank_text.find(c);
        return at == std::string_view::npos ? -1 : static_cast<int>(at);
    };
    return place(a) <= place(b) ? std::pair{a, b} : std::pair{b, a};
}

}  // namespace db::queries

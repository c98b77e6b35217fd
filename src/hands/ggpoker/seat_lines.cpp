/*
 * Takes a seat line apart from both ends, so that the player's name is simply what is left in the
 * middle and may itself hold colons or brackets.
 */
#include "hands/ggpoker/seat_lines.hpp"

#include "hands/cut.hpp"
#include "hands/ggpoker/amounts.hpp"
#include "hands/ggpoker/refusals.hpp"
#include "text/text.hpp"

namespace hands::ggpoker {

std::expected<Seat, std::string_view> parse_seat(std::string_view line, bool in_chips) {
    constexpr std::string_view sitting_out = " is sitting out";
    constexpr std::string_view stack_end = " in chips)";
    std::string_view rest = line;
    if (!take_prefix(rest, "Seat "))
        return std::unexpected(refusals::expected_seat);
    auto label = cut_first(rest, ": ");
    if (!label)
        return std::unexpected(refusals::no_seat_number);
    Seat seat;
    rest = label->after;
    // This suffix has to go first, since the stack's closing text ends the line only once it is
    // removed.
    if (rest.size() >= sitting_out.size())
        seat.sittingOut = take_suffix(rest, sitting_out);
    if (rest.size() < stack_end.size() || !take_suffix(rest, stack_end))
        return std::unexpected(refusals::no_stack);
    // The last " (" opens the stack: "anna (x) ($5" gives the player "anna (x)" and the amount
    // "$5".
    auto player = cut_last(rest, " (");
    if (!player)
        return std::unexpected(refusals::no_stack);
    auto number = text::parse_uint<std::uint8_t>(label->before);
    if (!number)
        return std::unexpected(refusals::no_seat_number);
    auto stack = amount(player->after, in_chips);
    if (!stack)
        return std::unexpected(refusals::no_stack);
    seat.number = *number;
    seat.player = std::string(player->before);
    seat.stack = *stack;
    return seat;
}

}  // namespace hands::ggpoker

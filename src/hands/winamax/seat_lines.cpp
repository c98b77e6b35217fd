/*
 * Takes a seat line apart from the outside in, first the seat number, then the name, then the
 * parenthesis with stack and bounty. The number and stack are converted last, so a bad bounty is
 * the refusal given even when they are unreadable too.
 */
#include "hands/winamax/seat_lines.hpp"

#include "hands/cut.hpp"
#include "hands/winamax/refusals.hpp"
#include "text/text.hpp"

namespace hands::winamax {

std::expected<Seat, std::string_view> parse_seat(std::string_view line, AmountKind kind) {
    std::string_view rest = line;
    if (!take_prefix(rest, "Seat "))
        return std::unexpected(refusals::expected_seat);
    // Cutting at the first ": " leaves a later one inside the player's name.
    auto number = cut_first(rest, ": ");
    if (!number)
        return std::unexpected(refusals::expected_seat);

    // The name may itself hold " (": the stack is in the last parenthesis.
    auto name = cut_last(number->after, " (");
    if (!name)
        return std::unexpected(refusals::no_stack);
    std::string_view inside = name->after;
    if (!take_suffix(inside, ")"))
        return std::unexpected(refusals::no_stack);

    std::string_view stack = inside;
    // "15000, 2.50€ bounty" gives the stack "15000"; the bounty is read as money whatever the
    // hand's kind.
    if (auto bounty = cut_first(inside, ", ")) {
        std::string_view bounty_amount = bounty->after;
        if (!take_suffix(bounty_amount, " bounty") || !money(bounty_amount))
            return std::unexpected(refusals::unreadable_bounty);
        stack = bounty->before;
    }

    auto seat_number = text::parse_uint<std::uint8_t>(number->before);
    if (!seat_number)
        return std::unexpected(refusals::unreadable_seat_number);
    auto chips = amount(stack, kind);
    if (!chips)
        return std::unexpected(refusals::unreadable_stack);
    return Seat{*seat_number, std::string(name->before), *chips, false};
}

}  // namespace hands::winamax

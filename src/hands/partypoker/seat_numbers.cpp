/*
 * Looks each file seat up in the list of places for a six- or nine-seat table. When a seat is not
 * in that list, or the table has another size, the whole set keeps its own numbers, provided each
 * lies between 1 and the table size.
 */
#include "hands/partypoker/seat_numbers.hpp"

#include <algorithm>
#include <array>

namespace hands::partypoker {

namespace {

// The ten-seat places the client gives the seats of smaller tables, in the
// order of the hand's seats 1, 2, 3 ...
constexpr std::array<std::uint8_t, 6> six_seat_places = {1, 3, 5, 6, 8, 10};
constexpr std::array<std::uint8_t, 9> nine_seat_places = {1, 2, 3, 4, 5, 6, 8, 9, 10};

template <std::size_t N>
std::optional<SeatNumbers> by_places(std::span<const std::uint8_t> seats, const std::array<std::uint8_t, N>& places) {
    SeatNumbers numbers;
    for (std::uint8_t seat : seats) {
        auto place = std::find(places.begin(), places.end(), seat);
        if (place == places.end())
            return std::nullopt;
        // The hand seat is the place's position counted from 1: at a six-seat table, file seat 8
        // is fifth in the list and becomes 5.
        numbers[seat] = static_cast<std::uint8_t>(place - places.begin() + 1);
    }
    return numbers;
}

}  // namespace

std::optional<SeatNumbers> seat_numbers(std::span<const std::uint8_t> seats, std::uint8_t table_size) {
    std::optional<SeatNumbers> numbers;
    if (table_size == 6)
        numbers = by_places(seats, six_seat_places);
    else if (table_size == 9)
        numbers = by_places(seats, nine_seat_places);
    if (numbers)
        return numbers;
    // Seats 1, 2 and 4 at a six-seat table end here, since 2 is no listed place, and stay 1, 2 and
    // 4.
    SeatNumbers same;
    for (std::uint8_t seat : seats) {
        if (seat < 1 || seat > table_size)
            return std::nullopt;
        same[seat] = seat;
    }
    return same;
}

}  // namespace hands::partypoker

// How iPoker seat numbers become the hand's seat numbers. The client numbers
// the seats of six- and nine-seat tables as places around a ten-seat table;
// the hand counts them from 1 around its own table. Pure function, safe from
// any thread.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>

namespace hands::partypoker {

using SeatNumbers = std::map<std::uint8_t, std::uint8_t>;  // file seat -> hand seat

// The numbering of the given file seats at a table of `table_size`, or
// nothing when they fit no table the reader knows.
std::optional<SeatNumbers> seat_numbers(std::span<const std::uint8_t> seats, std::uint8_t table_size);

}  // namespace hands::partypoker

// Reading a play line that begins with a player's name, when names may begin
// with one another ("anna" and "anna2"): every seated name that begins the
// line is tried, longest first, until one reads. Shared by the readers of
// the sites that print lines this way. Pure template, safe from any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "hands/cut.hpp"
#include "hands/hand.hpp"

namespace hands {

// The first answer that holds a value when `read` is given each seated name
// that begins `line`, longest first (equal lengths in seat order); an empty
// answer when none does. `read` must leave the seats as they are.
template <class Read>
auto read_by_seated_name(std::span<const Seat> seats, std::string_view line, Read read)
    -> std::invoke_result_t<Read&, std::string_view> {
    constexpr std::size_t inline_capacity = 16;
    const Seat* inline_names[inline_capacity];
    std::vector<const Seat*> more_names;
    std::size_t count = 0;
    for (const Seat& seat : seats) {
        if (!begins(line, seat.player))
            continue;
        if (count < inline_capacity) {
            inline_names[count++] = &seat;
        } else {
            if (more_names.empty())
                more_names.assign(inline_names, inline_names + inline_capacity);
            more_names.push_back(&seat);
            ++count;
        }
    }
    const Seat** names = more_names.empty() ? inline_names : more_names.data();
    // Insertion sort: stable, and the list is nearly always one name long.
    for (std::size_t i = 1; i < count; ++i)
        for (std::size_t j = i; j > 0 && names[j - 1]->player.size() < names[j]->player.size(); --j)
            std::swap(names[j - 1], names[j]);
    for (std::size_t i = 0; i < count; ++i)
        if (auto answer = read(std::string_view(names[i]->player)))
            return answer;
    return {};
}

}  // namespace hands

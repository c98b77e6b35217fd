// Where a window opened beside a table goes: as tall as the table or taller
// (never taller than the work area), against the table's right side when it
// fits, else pushed left to end at the work area's right edge. Pure
// function in 32-bit integer arithmetic.
#pragma once

#include <cstdint>

namespace overlay {

struct Frame {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    friend bool operator==(const Frame&, const Frame&) = default;
};

Frame beside_table(const Frame& table, const Frame& work_area, std::int32_t width, std::int32_t height);

}  // namespace overlay

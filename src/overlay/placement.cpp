/*
 * Settles the size first, since both coordinates are then limited by it.
 */
#include "overlay/placement.hpp"

#include <algorithm>

namespace overlay {

Frame beside_table(const Frame& table, const Frame& work_area, std::int32_t width, std::int32_t height) {
    Frame frame;
    frame.height = std::min(std::max(height, table.height), work_area.height);
    frame.width = std::min(width, work_area.width);
    // With a table at x 1000, 800 wide, a work area from 0 to 1920 and a frame 300 wide, 1800
    // would overrun, so x becomes 1620.
    frame.x = std::min(table.x + table.width, work_area.x + work_area.width - frame.width);
    frame.y = std::max(std::min(table.y, work_area.y + work_area.height - frame.height), work_area.y);
    return frame;
}

}  // namespace overlay

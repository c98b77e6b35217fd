// What other threads ask of the simulator's window, and the arithmetic and
// texts around it: the steps and their printed forms, the fixed wandering
// script, the width after a widening, the numbers of the drawing-area line
// and the page's address. Pure functions.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "sites/site_id.hpp"

namespace table_sim {

struct MoveBy {
    double dx = 0;
    double dy = 0;
};
struct Widen {
    double dw = 0;
};
struct Minimise {};
struct Restore {};
struct StayInFront {};

using Step = std::variant<MoveBy, Widen, Minimise, Restore, StayInFront>;

// "MoveBy(15.0, 10.0)", "Widen(-30.0)", "Minimise", "Restore", "StayInFront".
std::string printed(const Step& step);

// The wandering script: 22 pauses and steps, one pass 15.68 seconds.
std::vector<std::pair<std::chrono::milliseconds, Step>> wandering();

// A width in points snapped to whole device pixels at `scale`.
double snapped(double width, double scale);

// The drawing area after widening one `width` points wide by `dw`: at least
// the smallest width, the height in the table's proportions.
std::pair<double, double> widened(double width, double dw);

// A number of the drawing-area line: the shortest form that reads back,
// without a point when whole (997, 687.5).
std::string shortest(double value);

// The page's query: "?seats=" and the table size, then "&site=winamax" for Winamax.
std::string page_query(std::uint8_t seats, sites::SiteId site);

// The scheme the simulator serves the application's pages under.
inline constexpr std::string_view page_scheme = "tarsksim";

// The address of the application's simulator page with `query`.
std::string felt_address(std::string_view query);

// The asset key a request path asks for: the path as written (no decoding),
// "/" put in front when missing, "/sim.html" for "" and "/".
std::string asset_key(std::string_view path);

}  // namespace table_sim

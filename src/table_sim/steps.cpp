/*
 * Turns window steps into text, builds the fixed script of pauses and steps, and does the width,
 * query, address and asset-key work around them. Each function works from its arguments and
 * constants alone, so no call order matters. The query text is built separately and then passed in
 * to form the full address.
 */
#include "table_sim/steps.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "table_sim/options.hpp"

namespace table_sim {

namespace {

// At least one digit after the point, as in 15.0 and -30.0.
std::string with_point(double value) {
    std::string text = fmt::format("{}", value);
    // 15 gains a point and becomes "15.0"; "1e+20", "inf" and "nan" already hold one of these
    // characters and stay as they are.
    if (text.find_first_of(".eEn") == std::string::npos)
        text += ".0";
    return text;
}

}  // namespace

std::string printed(const Step& step) {
    return std::visit(
        [](const auto& s) -> std::string {
            using S = std::decay_t<decltype(s)>;
            // The last else takes whatever is left, so a type added to Step needs its own branch
            // or it prints as StayInFront.
            if constexpr (std::is_same_v<S, MoveBy>)
                return fmt::format("MoveBy({}, {})", with_point(s.dx), with_point(s.dy));
            else if constexpr (std::is_same_v<S, Widen>)
                return fmt::format("Widen({})", with_point(s.dw));
            else if constexpr (std::is_same_v<S, Minimise>)
                return "Minimise";
            else if constexpr (std::is_same_v<S, Restore>)
                return "Restore";
            else
                return "StayInFront";
        },
        step);
}

std::vector<std::pair<std::chrono::milliseconds, Step>> wandering() {
    using std::chrono::milliseconds;
    std::vector<std::pair<milliseconds, Step>> script;
    const milliseconds long_pause(3000), quick(40);
    for (int i = 0; i < 8; ++i)
        script.emplace_back(i == 0 ? long_pause : quick, MoveBy{15, 10});
    for (int i = 0; i < 6; ++i)
        script.emplace_back(i == 0 ? long_pause : quick, Widen{30});
    script.emplace_back(long_pause, Minimise{});
    script.emplace_back(long_pause, Restore{});
    // Takes back the 6 x 30 = 180 added above, while the moves' total of (120, 80) stays.
    for (int i = 0; i < 6; ++i)
        script.emplace_back(i == 0 ? long_pause : quick, Widen{-30});
    return script;
}

double snapped(double width, double scale) {
    // Rounding happens in device pixels: 100.3 at scale 1.5 is 150.45, so 150 pixels, giving
    // 100.0. Negative widths become 0; scale must not be zero.
    double pixels = std::clamp(std::round(width * scale), 0.0, 4294967295.0);
    return pixels / scale;
}

std::pair<double, double> widened(double width, double dw) {
    double new_width = std::max(width + dw, least_width);
    // Uses the width after the lower limit, so the proportions hold there too.
    return {new_width, height_for(new_width)};
}

std::string shortest(double value) {
    return fmt::format("{}", value);
}

std::string page_query(std::uint8_t seats, sites::SiteId site) {
    // fmt prints std::uint8_t as a number, so 6 gives "?seats=6".
    return fmt::format("?seats={}{}", seats, site == sites::SiteId::winamax ? "&site=winamax" : "");
}

std::string felt_address(std::string_view query) {
    return fmt::format("{}://localhost/sim.html{}", page_scheme, query);
}

std::string asset_key(std::string_view path) {
    if (path.empty() || path == "/")
        return "/sim.html";
    std::string key;
    // front() needs a non-empty path, which the return above ensures.
    if (path.front() != '/')
        key += '/';
    key += path;
    return key;
}

}  // namespace table_sim

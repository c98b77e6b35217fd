// Rectangles and points of the window system, in global screen points with
// the origin at the top left and y growing downwards. Plain values.
#pragma once

#include <fmt/format.h>

namespace overlay::geometry {

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    // Equal when all four fields are equal; a NaN field makes them unequal.
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Point {
    double x = 0;
    double y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace overlay::geometry

template <>
struct fmt::formatter<overlay::geometry::Rect> : fmt::formatter<std::string_view> {
    auto format(const overlay::geometry::Rect& r, fmt::format_context& context) const {
        return fmt::format_to(context.out(), "Rect {{ x: {}, y: {}, width: {}, height: {} }}", r.x, r.y, r.width,
                              r.height);
    }
};

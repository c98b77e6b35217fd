// A photograph of part of a window's page, as the shell's snapshot gives it:
// rows of 4-byte pixels in memory order blue, green, red, alpha (Cairo's
// 32-bit formats on a little-endian machine), `stride` bytes apart, top row
// first. A plain value, safe to move between threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace runtime {

struct Photo {
    enum class Alpha : std::uint8_t {
        premultiplied,  // the fourth byte is the pixel's alpha
        ignored,        // the fourth byte means nothing: the pixel is opaque
    };

    std::vector<std::uint8_t> pixels;
    std::size_t width = 0;
    std::size_t height = 0;
    std::size_t stride = 0;
    Alpha alpha = Alpha::premultiplied;
};

// A rectangle of a page's viewport in CSS pixels, fractions allowed.
struct PageArea {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

}  // namespace runtime

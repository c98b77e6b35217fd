/*
 * Checks that a photograph's rows lie inside its bytes and copies a caption bar into tightly
 * packed rows, leaving out an odd last column or row.
 */
#include "share/video/header.hpp"

#include <cstring>

namespace share::video {

bool rows_fit(const runtime::Photo& photo) {
    if (photo.width == 0 || photo.height == 0)
        return true;
    if (photo.stride < photo.width * 4)
        return false;
    // The last row may come without the padding after its pixels: 3 × 2 pixels at a stride of 16
    // need 16 + 12 = 28 bytes, not 32.
    return photo.pixels.size() >= photo.stride * (photo.height - 1) + photo.width * 4;
}

std::expected<Header, std::string> header_of(const runtime::Photo& bar) {
    const std::size_t width = bar.width & ~std::size_t{1};
    const std::size_t height = bar.height & ~std::size_t{1};
    if (width == 0 || height == 0)
        return std::unexpected(std::string("The bar is empty"));
    if (!rows_fit(bar))
        return std::unexpected(std::string("The frame has no pixels"));

    Header header{std::vector<std::uint8_t>(width * height * 4), width, height};
    for (std::size_t row = 0; row < height; ++row)
        std::memcpy(header.pixels.data() + row * width * 4, bar.pixels.data() + row * bar.stride, width * 4);
    if (bar.alpha == runtime::Photo::Alpha::ignored)
        for (std::size_t at = 3; at < header.pixels.size(); at += 4)
            header.pixels[at] = 255;
    return header;
}

}  // namespace share::video

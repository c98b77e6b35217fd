// The caption bar stacked above every frame of a table video: photographed
// once before the recording starts, kept as packed rows ready to copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "runtime/photo.hpp"

namespace share::video {

// `height` rows of `width` × 4 bytes, top row first, packed, in the byte
// order blue, green, red, alpha. Both sizes even and above 0.
struct Header {
    std::vector<std::uint8_t> pixels;
    std::size_t width = 0;
    std::size_t height = 0;
};

// The bar's photograph as a Header, its sizes rounded down to even: "The bar
// is empty" when one is 0, "The frame has no pixels" when the rows do not
// fit the photograph's bytes. An opaque photograph's fourth bytes become 255.
std::expected<Header, std::string> header_of(const runtime::Photo& bar);

// Whether `photo`'s pixel rows fit its bytes (stride and count).
bool rows_fit(const runtime::Photo& photo);

}  // namespace share::video

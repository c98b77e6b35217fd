/*
 * Checks how a photograph of the bar becomes a video's header band: sizes rounded down to even
 * numbers, rows packed without padding, and an alpha byte that depends on the kind of photograph.
 * A table of cases covers sizes and refusals; a second test compares single bytes.
 */
#include <gtest/gtest.h>

#include "fake_camera.hpp"
#include "share/video/header.hpp"

namespace {

using share::testing::solid_photo;

// A width of 0 marks a case that must fail, and error is read only then.
struct HeaderCase {
    const char* name;
    runtime::Photo bar;
    std::size_t width = 0;   // 0: the error below
    std::size_t height = 0;
    const char* error = "";
};

// Works on its own copy, so a case can bend one property of a valid photograph inside the table.
runtime::Photo with(runtime::Photo photo, auto change) {
    change(photo);
    return photo;
}

TEST(TableVideoHeader, Cases) {
    const HeaderCase cases[] = {
        {"even", solid_photo(800, 40, 1, 2, 3), 800, 40},
        {"odd sizes rounded down", solid_photo(801, 41, 1, 2, 3), 800, 40},
        {"one pixel wide", solid_photo(1, 40, 1, 2, 3), 0, 0, "The bar is empty"},
        {"one pixel high", solid_photo(800, 1, 1, 2, 3), 0, 0, "The bar is empty"},
        {"nothing", runtime::Photo{}, 0, 0, "The bar is empty"},
        {"rows padded", with(solid_photo(10, 4, 1, 2, 3), [](runtime::Photo& p) {
             // A row of 10 pixels takes 40 bytes, so each carries 8 bytes of padding.
             p.stride = 48;
             p.pixels.assign(48 * 4, 7);
         }), 10, 4},
        {"stride shorter than a row", with(solid_photo(10, 4, 1, 2, 3), [](runtime::Photo& p) { p.stride = 20; }), 0, 0,
         "The frame has no pixels"},
        {"bytes missing", with(solid_photo(10, 4, 1, 2, 3), [](runtime::Photo& p) { p.pixels.resize(100); }), 0, 0,
         "The frame has no pixels"},
    };
    for (const HeaderCase& each : cases) {
        auto header = share::video::header_of(each.bar);
        if (each.width == 0) {
            ASSERT_FALSE(header) << each.name;
            EXPECT_EQ(header.error(), each.error) << each.name;
            continue;
        }
        // The message is evaluated only on failure, which is when error() may be read.
        ASSERT_TRUE(header) << each.name << ": " << header.error();
        EXPECT_EQ(header->width, each.width) << each.name;
        EXPECT_EQ(header->height, each.height) << each.name;
        // Shows that padding is dropped: the padded case brings 192 bytes and must leave 10 × 4 ×
        // 4 = 160.
        EXPECT_EQ(header->pixels.size(), each.width * each.height * 4) << each.name;
    }
}

// Rows keep their bytes (blue, green, red, alpha); an opaque photograph's
// meaningless fourth bytes become 255, a premultiplied one's stay.
TEST(TableVideoHeader, PixelBytes) {
    runtime::Photo bar = solid_photo(2, 2, 10, 20, 30);
    // Clears the 255 that solid_photo set, so a 255 in the result can only come from the
    // conversion.
    for (std::size_t at = 3; at < bar.pixels.size(); at += 4)
        bar.pixels[at] = 0;
    bar.alpha = runtime::Photo::Alpha::ignored;
    EXPECT_EQ(share::video::header_of(bar)->pixels,
              (std::vector<std::uint8_t>{10, 20, 30, 255, 10, 20, 30, 255, 10, 20, 30, 255, 10, 20, 30, 255}));
    bar.alpha = runtime::Photo::Alpha::premultiplied;
    EXPECT_EQ(share::video::header_of(bar)->pixels[3], 0);
}

}  // namespace

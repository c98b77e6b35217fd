#include <gtest/gtest.h>

#include "share/shared_file_name.hpp"

namespace {

using share::FileKind;

// A picture's and a video's names end in their own extension, never in a
// text's; a file the page made keeps the four it may have.
TEST(SharedFileName, DefaultNamesPerKind) {
    struct Case {
        const char* proposed;
        FileKind kind;
        const char* cleaned;
    };
    const Case cases[] = {
        {"", FileKind::any, "hand.txt"},
        {"", FileKind::picture, "hand.png"},
        {"...", FileKind::video, "hand.mp4"},
        {"tarsk-hud-hand-12.png", FileKind::picture, "tarsk-hud-hand-12.png"},
        {"tarsk-hud-hand-12.mp4", FileKind::video, "tarsk-hud-hand-12.mp4"},
        {"hand.PNG", FileKind::picture, "hand.PNG"},
        {"hand.mov", FileKind::video, "hand.mov.mp4"},
        {"hand.mov", FileKind::any, "hand.mov.txt"},
        {"hand.txt", FileKind::picture, "hand.txt.png"},
        {"clip.mp4", FileKind::picture, "clip.mp4.png"},
        {"../../table", FileKind::picture, "table.png"},
        {"clip.png", FileKind::any, "clip.png"},
    };
    for (const Case& each : cases)
        EXPECT_EQ(share::shared_file_name(each.proposed, each.kind), each.cleaned) << each.proposed;
}

}  // namespace

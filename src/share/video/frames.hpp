// One recording's frames on their way into the video: the first photograph
// opens the writer and fixes the video's size (the photograph's, rounded
// down to even, plus the header band above it); every later one is placed
// below the band, copied when it has that size and scaled to fit, centred on
// black, when the page's area changed size, so the video never stops short
// of its end. Each frame is stamped pace × the milliseconds since the writer
// opened. Main thread only (the recording's state belongs to it).
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/photo.hpp"
#include "share/video/header.hpp"
#include "share/video/writer.hpp"

namespace share::video {

using Clock = std::chrono::steady_clock;

// The state of the recording in progress.
struct Session {
    std::filesystem::path path;
    // The first error met while writing frames; none is written after it.
    std::optional<std::string> failure;
    std::optional<Header> header;
    std::unique_ptr<Writer> writer;
    std::uint32_t pace = 1;  // at least 1
    double frame_rate = 30;  // the photographs asked for a second
    // Set when the writer opens.
    Clock::time_point started;
    // The video's picture (BGRA, writer's size): the header band on top, the
    // photograph below, kept between frames.
    std::vector<std::uint8_t> canvas;
};

// Writes one photograph into the session (or skips one that would arrive at
// the time of the last frame); the error ends the recording.
std::expected<void, std::string> write_frame(Session& session, const runtime::Photo& photo, Clock::time_point now);

}  // namespace share::video

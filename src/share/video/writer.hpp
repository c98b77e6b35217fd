// The open MPEG-4 file of a table video: H.264 from FFmpeg's libx264
// encoder, frames handed over as BGRA pictures of the writer's size and
// converted to YUV 4:2:0 by libswscale, the index moved to the front of the
// file when it is finished (+faststart) so that a player starts at once.
// One thread at a time; a writer released without finish() leaves its file
// unfinished.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace share::video {

// The encoder's speed against size trade-off. The default keeps a 30 frames
// a second recording of a table in real time on one core (bench/).
inline constexpr std::string_view default_preset = "veryfast";
inline constexpr std::int64_t average_bit_rate = 6'000'000;

class Writer {
public:
    // Makes the file at `path` for frames `width` × `height` (both even);
    // the error names what failed. `frame_rate` is the rate the frames are
    // expected at, a hint for the encoder's rate control.
    static std::expected<std::unique_ptr<Writer>, std::string> open(const std::filesystem::path& path,
                                                                    std::size_t width, std::size_t height,
                                                                    double frame_rate,
                                                                    std::string_view preset = default_preset);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    std::size_t width() const { return width_; }
    std::size_t height() const { return height_; }
    // The time stamp of the last frame written, or -1.
    std::int64_t last_time_ms() const { return last_time_ms_; }

    // Encodes one picture of the writer's size (BGRA rows `stride` bytes
    // apart) shown from `time_ms`, which must be later than the last frame's.
    std::expected<void, std::string> write(const std::uint8_t* bgra, std::size_t stride, std::int64_t time_ms);

    // Drains the encoder and writes the file's index; the error when either
    // fails, in which case the file does not play.
    std::expected<void, std::string> finish();

private:
    struct Parts;
    Writer(std::unique_ptr<Parts> parts, std::size_t width, std::size_t height);
    std::expected<void, std::string> send(bool last);

    std::unique_ptr<Parts> parts_;
    std::size_t width_;
    std::size_t height_;
    std::int64_t last_time_ms_ = -1;
    bool finished_ = false;
};

}  // namespace share::video

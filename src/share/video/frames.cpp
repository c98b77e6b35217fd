#include "share/video/frames.hpp"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libswscale/swscale.h>
}

#include "support/try.hpp"

namespace share::video {

namespace {

std::size_t even(std::size_t size) { return size & ~std::size_t{1}; }

// Opens the writer for a first photograph w × h: the header stays only when
// it is as wide, and its band is drawn once at the top of the canvas.
std::expected<void, std::string> open_writer(Session& session, std::size_t w, std::size_t h) {
    if (session.header && session.header->width != w)
        session.header.reset();
    const std::size_t band = session.header ? session.header->height : 0;
    const double video_rate = session.frame_rate / session.pace;
    session.writer = TRY(Writer::open(session.path, w, h + band, video_rate));
    session.canvas.assign(w * (h + band) * 4, 0);
    if (session.header)
        std::memcpy(session.canvas.data(), session.header->pixels.data(), session.header->pixels.size());
    return {};
}

// Copies the photograph's rows into the area below the band; the odd last
// column or row, if any, is left out.
void copy_rows(std::uint8_t* area, std::size_t area_stride, const runtime::Photo& photo, std::size_t w,
               std::size_t h) {
    for (std::size_t row = 0; row < h; ++row)
        std::memcpy(area + row * area_stride, photo.pixels.data() + row * photo.stride, w * 4);
}

// Scales a photograph of another size into the area, keeping its shape:
// centred, the rest of the area black.
std::expected<void, std::string> fit_rows(std::uint8_t* area, std::size_t area_stride, std::size_t area_width,
                                          std::size_t area_height, const runtime::Photo& photo) {
    const double scale = std::min(static_cast<double>(area_width) / static_cast<double>(photo.width),
                                  static_cast<double>(area_height) / static_cast<double>(photo.height));
    const auto fitted_width = std::clamp<std::size_t>(
        even(static_cast<std::size_t>(static_cast<double>(photo.width) * scale)), 2, area_width);
    const auto fitted_height = std::clamp<std::size_t>(
        even(static_cast<std::size_t>(static_cast<double>(photo.height) * scale)), 2, area_height);
    SwsContext* scaler = sws_getContext(static_cast<int>(photo.width), static_cast<int>(photo.height),
                                        AV_PIX_FMT_BGRA, static_cast<int>(fitted_width),
                                        static_cast<int>(fitted_height), AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr,
                                        nullptr, nullptr);
    if (scaler == nullptr)
        return std::unexpected(std::string("The frame could not be drawn"));
    for (std::size_t row = 0; row < area_height; ++row)
        std::memset(area + row * area_stride, 0, area_width * 4);
    std::uint8_t* target = area + ((area_height - fitted_height) / 2) * area_stride +
                           ((area_width - fitted_width) / 2) * 4;
    const std::uint8_t* source[1] = {photo.pixels.data()};
    const int source_stride[1] = {static_cast<int>(photo.stride)};
    std::uint8_t* targets[1] = {target};
    const int target_stride[1] = {static_cast<int>(area_stride)};
    sws_scale(scaler, source, source_stride, 0, static_cast<int>(photo.height), targets, target_stride);
    sws_freeContext(scaler);
    return {};
}

}  // namespace

std::expected<void, std::string> write_frame(Session& session, const runtime::Photo& photo, Clock::time_point now) {
    const std::size_t w = even(photo.width);
    const std::size_t h = even(photo.height);
    if (w == 0 || h == 0)
        return std::unexpected(std::string("The frame is empty"));
    if (!rows_fit(photo))
        return std::unexpected(std::string("The frame has no pixels"));

    if (!session.writer) {
        TRY(open_writer(session, w, h));
        session.started = now;
    }
    Writer& writer = *session.writer;
    const std::int64_t elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(now - session.started).count();
    const std::int64_t time_ms = static_cast<std::int64_t>(session.pace) * std::max<std::int64_t>(elapsed, 0);
    if (time_ms <= writer.last_time_ms())
        return {};  // within the same millisecond as the last frame: nothing new to show

    const std::size_t band = session.header ? session.header->height : 0;
    const std::size_t stride = writer.width() * 4;
    std::uint8_t* area = session.canvas.data() + band * stride;
    const std::size_t area_height = writer.height() - band;
    if (w == writer.width() && h == area_height)
        copy_rows(area, stride, photo, w, h);
    else
        TRY(fit_rows(area, stride, writer.width(), area_height, photo));
    return writer.write(session.canvas.data(), stride, time_ms);
}

}  // namespace share::video

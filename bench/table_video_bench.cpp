// Encoding a table video: 300 synthetic frames of a 997 × 687 table area
// (rounded down to 996 × 686, as the recording does) written through the
// recording's frame path — copy under the caption band, BGRA to YUV 4:2:0,
// H.264 — and the file finished, for each encoder preset. Prints frames a
// second; a recording keeps up at 30 on one core when the figure is well
// above 30 (run under `taskset -c N` to measure one core).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "share/video/frames.hpp"

namespace {

constexpr std::size_t table_width = 997;
constexpr std::size_t table_height = 687;
constexpr int frames = 300;

// A table-like frame: a dark room, a green oval felt, and a card-sized block
// and a chip stack that move with `step`, so the encoder sees real motion.
runtime::Photo table_frame(int step) {
    runtime::Photo photo;
    photo.width = table_width;
    photo.height = table_height;
    photo.stride = table_width * 4;
    photo.pixels.resize(photo.stride * table_height);
    const double cx = table_width / 2.0, cy = table_height / 2.0;
    const std::size_t card_x = 100 + static_cast<std::size_t>(step * 2) % 700, card_y = 250;
    for (std::size_t y = 0; y < table_height; ++y) {
        for (std::size_t x = 0; x < table_width; ++x) {
            std::uint8_t* pixel = photo.pixels.data() + y * photo.stride + x * 4;
            const double dx = (x - cx) / (cx * 0.9), dy = (y - cy) / (cy * 0.8);
            const bool felt = dx * dx + dy * dy < 1.0;
            std::uint8_t blue = felt ? 40 : 30, green = felt ? 110 : 30, red = felt ? 50 : 34;
            if (x >= card_x && x < card_x + 60 && y >= card_y && y < card_y + 84) {
                blue = green = red = static_cast<std::uint8_t>(((x / 3 + y / 5) % 7) ? 245 : 20);
            }
            const std::size_t chips_y = 420 - static_cast<std::size_t>(step % 60);
            if (x >= 600 && x < 640 && y >= chips_y && y < chips_y + 30)
                red = 200, green = 30, blue = static_cast<std::uint8_t>(y % 6 < 3 ? 30 : 220);
            pixel[0] = blue;
            pixel[1] = green;
            pixel[2] = red;
            pixel[3] = 255;
        }
    }
    return photo;
}

// A file of that name in the temporary folder.
std::filesystem::path scratch_file(const char* name) {
    const char* base = std::getenv("TMPDIR");
    return std::filesystem::path(base != nullptr ? base : "/tmp") / name;
}

void TableVideoEncode(benchmark::State& state, const char* preset) {
    std::vector<runtime::Photo> photos;
    for (int step = 0; step < 30; ++step)
        photos.push_back(table_frame(step * 10));
    runtime::Photo caption = table_frame(0);
    caption.height = 40;
    caption.pixels.resize(caption.stride * caption.height);
    const std::filesystem::path path = scratch_file("tarsk-bench-table-video.mp4");
    for (auto _ : state) {
        share::video::Session session;
        session.path = path;
        session.pace = 1;
        session.header = share::video::header_of(caption).value();
        session.writer = share::video::Writer::open(path, table_width & ~1u, (table_height & ~1u) + 40, 30, preset).value();
        session.canvas.assign(session.writer->width() * session.writer->height() * 4, 0);
        const auto start = share::video::Clock::now();
        session.started = start;
        for (int i = 0; i < frames; ++i) {
            auto written = share::video::write_frame(session, photos[i % photos.size()],
                                                     start + std::chrono::milliseconds(33 * i + 1));
            if (!written)
                state.SkipWithError(written.error().c_str());
        }
        if (auto finished = session.writer->finish(); !finished)
            state.SkipWithError(finished.error().c_str());
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames) * state.iterations(), benchmark::Counter::kIsRate);
    std::filesystem::remove(path);
}

// Finishing a 30 s recording (900 frames at the default preset): draining
// the encoder and moving the index to the front of the file, the part the
// user waits for after the play-through. The encoding is not timed.
void TableVideoFinish30s(benchmark::State& state) {
    const std::vector<runtime::Photo> photos = {table_frame(0), table_frame(100), table_frame(200)};
    const std::filesystem::path path = scratch_file("tarsk-bench-table-video-30s.mp4");
    for (auto _ : state) {
        share::video::Session session;
        session.path = path;
        const auto start = share::video::Clock::now();
        for (int i = 0; i < 900; ++i)
            if (!share::video::write_frame(session, photos[i % 3], start + std::chrono::milliseconds(33 * i)))
                state.SkipWithError("a frame was not written");
        const auto finishing = std::chrono::steady_clock::now();
        if (!session.writer->finish())
            state.SkipWithError("the video was not finished");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - finishing).count());
    }
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    std::filesystem::remove(path);
}

BENCHMARK(TableVideoFinish30s)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

BENCHMARK_CAPTURE(TableVideoEncode, ultrafast, "ultrafast")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(TableVideoEncode, superfast, "superfast")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(TableVideoEncode, veryfast, "veryfast")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(TableVideoEncode, faster, "faster")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(TableVideoEncode, medium, "medium")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Recording a table video: while a recording runs, the clock thread
// "table-video" asks about 30 times a second for a photograph of one
// rectangle of a web view (at most one photograph in flight, so a slow page
// lowers the frame rate instead of piling up requests); each answer is
// written into the video on the main thread (frames.hpp). A caption bar
// photographed just before (take_header) is stacked above every frame.
//
// The studio's state (the session and the waiting header) belongs to the
// main thread: only tasks sent there touch it. take_header, start and
// finish are for worker threads; each waits for the main thread with a
// deadline and answers an error text when it does not answer in time.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "share/camera.hpp"

namespace share::video {

inline constexpr std::uint32_t frames_per_second = 30;
// The widest photograph asked for, in CSS pixels.
inline constexpr double widest_snapshot = 1280.0;

struct Waits {
    std::chrono::milliseconds header{10'000};
    std::chrono::milliseconds start{5'000};
    std::chrono::milliseconds finish{15'000};
    // A photograph unanswered for longer is given up and another asked for.
    std::chrono::milliseconds given_up{2'000};
};

// The photograph interval at `per_second` frames a second (0 counts as 1).
std::chrono::microseconds frame_interval(std::uint32_t per_second);

// One recording in progress, owned by the caller. Dropping it stops its
// clock thread (waiting for it, at most one interval) without finishing
// the file.
struct Recording {
    std::filesystem::path path;
    std::shared_ptr<std::atomic<bool>> stop;
    std::thread clock;

    Recording() = default;
    Recording(Recording&&) = default;
    Recording& operator=(Recording&& other) noexcept;
    ~Recording();
    // Sets the stop flag and waits for the clock thread.
    void stop_clock();
};

class Studio {
public:
    explicit Studio(Waits waits = {});

    // Photographs the caption bar at `area` and keeps it for the next start
    // (a bar taken before replaces it).
    std::expected<void, std::string> take_header(Camera& camera, Rect area);

    // Starts recording `area` into `path` (made at the first frame), with
    // frame times multiplied by `pace` (0 counts as 1); a session still held
    // is replaced and its file left unfinished.
    std::expected<Recording, std::string> start(std::shared_ptr<Camera> camera, Rect area,
                                                std::uint32_t per_second, std::uint32_t pace,
                                                std::filesystem::path path);

    // Ends the recording and finishes its file: the path of a file that
    // plays, or the first error met (the file then stays as it is).
    std::expected<std::filesystem::path, std::string> finish(Camera& camera, Recording recording);

    struct Slots;

private:
    Waits waits_;
    std::shared_ptr<Slots> slots_;
};

}  // namespace share::video

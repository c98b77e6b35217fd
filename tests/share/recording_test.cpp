#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "fake_camera.hpp"
#include "share/video/frames.hpp"
#include "share/video/recording.hpp"
#include "video_file.hpp"

namespace {

using namespace std::chrono_literals;
using share::testing::FakeCamera;
using share::testing::read_video;
using share::testing::solid_photo;
using share::video::Clock;
using share::video::Session;
using share::video::Studio;
using share::video::Waits;

std::filesystem::path scratch(const std::string& name) {
    const char* base = std::getenv("TEST_TMPDIR");
    std::filesystem::path folder = std::filesystem::path(base != nullptr ? base : "/tmp") / "share-recording";
    std::filesystem::create_directories(folder);
    std::filesystem::remove(folder / name);
    return folder / name;
}

// A session writing to `path` at `pace`, with an optional header band.
Session session_at(const std::filesystem::path& path, std::uint32_t pace,
                   std::optional<share::video::Header> header = std::nullopt) {
    Session session;
    session.path = path;
    session.pace = pace;
    session.header = std::move(header);
    return session;
}

share::video::Header band(std::size_t width, std::size_t height) {
    return share::video::header_of(solid_photo(width, height, 255, 255, 255)).value();
}

// Frames written every 33 ms for 3 s at pace 2 read back with their size,
// count, times and duration: pace × elapsed milliseconds, index first.
TEST(TableVideoFrames, ReadBackSizeCountTimesAndDuration) {
    const auto path = scratch("paced.mp4");
    Session session = session_at(path, 2, band(800, 40));
    const auto start = Clock::now();
    for (int i = 0; i < 90; ++i)
        ASSERT_TRUE(share::video::write_frame(session, solid_photo(801, 451, 0, 0, 200), start + i * 33ms).has_value());
    ASSERT_TRUE(session.writer->finish().has_value());

    auto video = read_video(path);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->codec, "h264");
    EXPECT_EQ(video->width, 800);
    EXPECT_EQ(video->height, 490);  // the band (40) above the photograph (450)
    ASSERT_EQ(video->frame_times_ms.size(), 90u);
    for (std::size_t i = 0; i < video->frame_times_ms.size(); ++i)
        EXPECT_EQ(video->frame_times_ms[i], static_cast<std::int64_t>(2 * 33 * i)) << i;
    EXPECT_NEAR(video->duration_ms, 2 * 33 * 90, 2 * 33 + 5);
    EXPECT_TRUE(video->index_first);
}

// Two photographs in the same millisecond cannot both be shown: the second
// is left out rather than written with a time that does not grow.
TEST(TableVideoFrames, SameMillisecondIsSkipped) {
    const auto path = scratch("same-time.mp4");
    Session session = session_at(path, 1);
    const auto start = Clock::now();
    for (auto at : {0ms, 40ms, 40ms, 80ms})
        ASSERT_TRUE(share::video::write_frame(session, solid_photo(64, 48, 0, 0, 0), start + at).has_value());
    ASSERT_TRUE(session.writer->finish().has_value());
    auto video = read_video(path);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->frame_times_ms, (std::vector<std::int64_t>{0, 40, 80}));
}

// The page's area changing size after the first frame: every frame is still
// written at the first size, the later ones scaled to fit and centred on
// black, and the header band stays; the width coming back is copied again.
TEST(TableVideoFrames, WidthChangeMidRecordingKeepsEveryFrameAtTheFirstSize) {
    const auto path = scratch("resized.mp4");
    Session session = session_at(path, 1, band(800, 40));
    const auto start = Clock::now();
    int written = 0;
    auto write = [&](std::size_t width, std::size_t height, std::uint8_t green) {
        ASSERT_TRUE(share::video::write_frame(session, solid_photo(width, height, 0, green, 0),
                                              start + written++ * 33ms)
                        .has_value());
    };
    for (int i = 0; i < 10; ++i)
        write(800, 450, 255);
    for (int i = 0; i < 10; ++i)
        write(1000, 450, 255);  // wider: scaled to 800 × 360, black above and below
    for (int i = 0; i < 10; ++i)
        write(800, 450, 255);
    ASSERT_TRUE(session.writer->finish().has_value());

    // Probe the top of the photograph's area, just under the band.
    auto video = read_video(path, 400, 50);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->width, 800);
    EXPECT_EQ(video->height, 490);
    ASSERT_EQ(video->frame_times_ms.size(), 30u);
    for (int i = 0; i < 30; ++i) {
        EXPECT_GT(video->centre_luma[i], 120) << "frame " << i << " shows the green table";
        if (i >= 12 && i < 18) {
            EXPECT_LT(video->probe_luma[i], 40) << "frame " << i << " is letterboxed";
        }
        if (i < 8 || i >= 23) {
            EXPECT_GT(video->probe_luma[i], 120) << "frame " << i << " fills the area";
        }
    }
}

TEST(TableVideoFrames, EmptyAndShortPhotographsFail) {
    Session session = session_at(scratch("empty.mp4"), 1);
    EXPECT_EQ(share::video::write_frame(session, solid_photo(1, 450, 0, 0, 0), Clock::now()).error(),
              "The frame is empty");
    runtime::Photo short_rows = solid_photo(64, 48, 0, 0, 0);
    short_rows.pixels.resize(100);
    EXPECT_EQ(share::video::write_frame(session, short_rows, Clock::now()).error(), "The frame has no pixels");
    EXPECT_FALSE(session.writer);
}

// A writer that cannot make its file, and one whose file is gone before it
// is finished (the index cannot be moved to the front): errors, never a
// path to a file that does not play.
TEST(TableVideoFrames, FailingWriterIsAFailure) {
    Session unwritable = session_at(scratch("missing") / "folder" / "video.mp4", 1);
    auto opened = share::video::write_frame(unwritable, solid_photo(64, 48, 0, 0, 0), Clock::now());
    ASSERT_FALSE(opened);
    EXPECT_TRUE(opened.error().starts_with("The video file could not be made: ")) << opened.error();

    const auto path = scratch("removed.mp4");
    Session session = session_at(path, 1);
    const auto start = Clock::now();
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(share::video::write_frame(session, solid_photo(64, 48, 0, 0, 0), start + i * 33ms).has_value());
    std::filesystem::remove(path);
    auto finished = session.writer->finish();
    ASSERT_FALSE(finished);
    EXPECT_TRUE(finished.error().starts_with("The video could not be finished: ")) << finished.error();
}

TEST(TableVideoRecording, FrameInterval) {
    EXPECT_EQ(share::video::frame_interval(0), 1'000'000us);
    EXPECT_EQ(share::video::frame_interval(1), 1'000'000us);
    EXPECT_EQ(share::video::frame_interval(30), 33'333us);
}

// The whole road with a fake web view: header, start, frames from the clock
// thread, finish; the file plays at the header's and photographs' size.
TEST(TableVideoRecording, StartFramesFinish) {
    auto camera = std::make_shared<FakeCamera>();
    Studio studio;
    camera->show(400, 40, 255, 255, 255);
    ASSERT_TRUE(studio.take_header(*camera, {0, 0, 400, 40}).has_value());
    camera->show(401, 300, 0, 160, 0);
    const auto path = scratch("studio.mp4");
    auto recording = studio.start(camera, {0, 40, 401, 300}, 30, 0, path);
    ASSERT_TRUE(recording.has_value()) << recording.error();
    camera->wait_for_answers(6);
    auto finished = studio.finish(*camera, std::move(*recording));
    ASSERT_TRUE(finished.has_value()) << finished.error();
    EXPECT_EQ(*finished, path);

    auto video = read_video(path);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->width, 400);
    EXPECT_EQ(video->height, 340);
    EXPECT_GE(video->frame_times_ms.size(), 5u);
    EXPECT_TRUE(std::is_sorted(video->frame_times_ms.begin(), video->frame_times_ms.end()));
    // Pace 0 counts as 1: frames about 33 ms apart in the video, as in time.
    EXPECT_LT(video->frame_times_ms.back(), 200 * static_cast<std::int64_t>(video->frame_times_ms.size()));
    EXPECT_EQ(camera->last_widest(), 401.0);
}

TEST(TableVideoRecording, SnapshotWidthIsCapped) {
    auto camera = std::make_shared<FakeCamera>();
    Studio studio;
    auto recording = studio.start(camera, {0, 0, 2000, 900}, 30, 1, scratch("wide.mp4"));
    ASSERT_TRUE(recording.has_value());
    std::this_thread::sleep_for(100ms);
    (void)studio.finish(*camera, std::move(*recording));
    EXPECT_EQ(camera->last_widest(), 1280.0);
}

TEST(TableVideoRecording, FinishWithoutFramesOrAfterAFailure) {
    auto camera = std::make_shared<FakeCamera>();
    Studio studio;
    camera->stall_photographs(true);
    auto quiet = studio.start(camera, {0, 0, 64, 48}, 30, 1, scratch("quiet.mp4"));
    ASSERT_TRUE(quiet.has_value());
    EXPECT_EQ(studio.finish(*camera, std::move(*quiet)).error(), "No frame of the table was taken");
    EXPECT_FALSE(std::filesystem::exists(scratch("quiet.mp4")));

    camera->stall_photographs(false);
    camera->show(1, 48);
    auto thin = studio.start(camera, {0, 0, 1, 48}, 30, 1, scratch("thin.mp4"));
    ASSERT_TRUE(thin.has_value());
    camera->wait_for_answers(1);
    EXPECT_EQ(studio.finish(*camera, std::move(*thin)).error(), "The frame is empty");

    Waits waits;
    EXPECT_EQ(studio.finish(*camera, share::video::Recording{}).error(), "There was no recording");
}

// A main thread that does not answer: start and finish give up after their
// waits with their own texts, and a header that is not drawn likewise.
TEST(TableVideoRecording, TimeOuts) {
    Waits waits;
    waits.header = 100ms;
    waits.start = 100ms;
    waits.finish = 150ms;
    Studio studio(waits);
    auto camera = std::make_shared<FakeCamera>();

    camera->stall_photographs(true);
    EXPECT_EQ(studio.take_header(*camera, {0, 0, 64, 40}).error(), "The bar was not drawn in time");
    camera->stall_photographs(false);

    camera->hold_main(true);
    EXPECT_EQ(studio.start(camera, {0, 0, 64, 48}, 30, 1, scratch("held.mp4")).error(),
              "The recording did not start in time");
    camera->hold_main(false);
    camera->drain();

    auto recording = studio.start(camera, {0, 0, 64, 48}, 30, 1, scratch("late.mp4"));
    ASSERT_TRUE(recording.has_value());
    std::this_thread::sleep_for(150ms);
    camera->hold_main(true);
    const auto asked = Clock::now();
    EXPECT_EQ(studio.finish(*camera, std::move(*recording)).error(), "The video could not be closed in time");
    EXPECT_LT(Clock::now() - asked, 1s);
    camera->hold_main(false);
    camera->drain();
}

// The second header replaces the first; a header waits for the next start.
TEST(TableVideoRecording, LatestHeaderIsUsed) {
    auto camera = std::make_shared<FakeCamera>();
    Studio studio;
    camera->show(64, 20);
    ASSERT_TRUE(studio.take_header(*camera, {0, 0, 64, 20}).has_value());
    camera->show(64, 30);
    ASSERT_TRUE(studio.take_header(*camera, {0, 0, 64, 30}).has_value());
    camera->show(64, 48);
    const auto path = scratch("second-header.mp4");
    auto recording = studio.start(camera, {0, 0, 64, 48}, 30, 1, path);
    ASSERT_TRUE(recording.has_value());
    camera->wait_for_answers(2);
    ASSERT_TRUE(studio.finish(*camera, std::move(*recording)).has_value());
    EXPECT_EQ(read_video(path)->height, 78);
}

}  // namespace

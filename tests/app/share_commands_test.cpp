// The table picture and video commands over a shell whose web view answers
// with synthetic photographs: the clipboard, the save dialogs and their
// names, the recording's file in the cache folder, and their failures.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/commands/all.hpp"
#include "app/dispatcher.hpp"
#include "app/folders.hpp"
#include "app/table_video.hpp"
#include "runtime/recording_shell.hpp"
#include "share/fake_camera.hpp"
#include "share/video_file.hpp"

// A namespace of its own: the suites of this folder are compiled together.
namespace share_commands_test {
namespace {

using json::Value;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The tests compare these bytes whole with the clipboard and the saved file; none of them decodes
// the picture.
const std::vector<std::uint8_t> png_bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3};

// A shell whose web view photographs every area as a solid picture of its
// size, hands out `png` as the PNG, and whose clipboard takes pictures or not.
class PhotoShell : public runtime::RecordingShell {
public:
    // The call itself succeeds every time and the picture follows through the answer, once the
    // main thread's work is run. A photograph that cannot be drawn is told by an empty answer, not
    // by the returned error.
    std::expected<void, std::string> photograph(std::string_view, runtime::PageArea area, std::optional<double> widest,
                                                runtime::PhotoAnswer answer) override {
        // Only the width is limited: an area of 300 by 200 with a widest of 150 gives a picture of
        // 150 by 200.
        const double width = widest ? std::min(area.width, *widest) : area.width;
        // `draws` is read when this task runs, not when the photograph is asked for, so changing
        // it also affects requests still waiting.
        on_main([this, answer = std::move(answer), width, area] {
            if (!draws)
                return answer(std::nullopt);
            answer(share::testing::solid_photo(static_cast<std::size_t>(width), static_cast<std::size_t>(area.height), 0, 128, 0));
        });
        return {};
    }
    std::expected<void, std::string> photograph_png(std::string_view, runtime::PageArea, runtime::PngAnswer answer) override {
        on_main([this, answer = std::move(answer)] { answer(png); });
        return {};
    }
    // The bytes are kept before the answer is given, so a test that has its outcome can read them.
    // They are kept even when the clipboard then refuses.
    void copy_png(std::vector<std::uint8_t> bytes, std::function<void(bool)> answer) override {
        on_main([this, bytes = std::move(bytes), answer = std::move(answer)] {
            copied = bytes;
            answer(clipboard_takes);
        });
    }
    std::optional<std::vector<std::uint8_t>> png = png_bytes;
    std::atomic<bool> draws = true;  // the web view draws its photographs
    std::vector<std::uint8_t> copied;
    bool clipboard_takes = true;
};

// Every folder lies below the test's own root, so recordings stay out of the user's real cache and
// land where share_folder() looks. SetUp creates none of these four.
class CacheFolders : public app::Folders {
public:
    explicit CacheFolders(fs::path root) : root_(std::move(root)) {}
    std::expected<fs::path, std::string> log_folder() const override { return root_ / "logs"; }
    std::expected<fs::path, std::string> config_folder() const override { return root_ / "config"; }
    std::expected<fs::path, std::string> data_folder() const override { return root_ / "data"; }
    std::expected<fs::path, std::string> cache_folder() const override { return root_ / "cache"; }

private:
    fs::path root_;
};

class ShareCommands : public ::testing::Test {
protected:
    // Leftovers of an earlier run go first, because the tests count the files in the cache.
    void SetUp() override {
        fs::remove_all(root_);
        fs::create_directories(root_ / "elsewhere");
        previous_ = runtime::install_shell(shell_);
        auto state = std::make_shared<runtime::SharedState>();
        // Registered under the base type named here, so that a lookup of app::Folders finds it.
        state->manage<app::Folders>(std::make_shared<CacheFolders>(root_));
        state->emplace<app::TableVideo>();
        dispatcher_ = std::make_unique<app::Dispatcher>(app::all_commands(), state, 2);
    }
    void TearDown() override {
        // The dispatcher goes first, while the shell and the folder its commands use are still in
        // place.
        dispatcher_.reset();
        runtime::install_shell(previous_);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // Calls a command from the replay window, doing the main thread's work meanwhile.
    app::Outcome call(std::string command, Value args) {
        auto answer = std::make_shared<std::promise<app::Outcome>>();
        auto future = answer->get_future();
        EXPECT_TRUE(dispatcher_->dispatch({std::move(command), "replay", std::move(args), std::nullopt},
                                          [answer](app::Outcome outcome) { answer->set_value(std::move(outcome)); }));
        // Waiting on the future alone would hang: photographs and clipboard answers are delivered
        // by run_main_work(), and a command that needs one cannot finish without it.
        while (future.wait_for(5ms) != std::future_status::ready)
            shell_->run_main_work();
        return future.get();
    }

    // Lets the main thread answer the recording's photographs for a while.
    void record_for(std::chrono::milliseconds time) {
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            // Each round sleeps at least 5 ms, so 200 ms allow about 40 rounds at most.
            shell_->run_main_work();
            std::this_thread::sleep_for(5ms);
        }
    }

    std::vector<fs::path> share_folder() const {
        std::vector<fs::path> files;
        std::error_code ignored;
        // With the error code, a folder that does not exist yet gives an empty list instead of an
        // exception, so a test can poll before the first frame.
        for (const auto& entry : fs::directory_iterator(root_ / "cache" / "share", ignored))
            files.push_back(entry.path());
        return files;
    }

    fs::path root_ = fs::temp_directory_path() / "tarsk-share-commands";
    std::shared_ptr<PhotoShell> shell_ = std::make_shared<PhotoShell>();
    std::shared_ptr<runtime::Shell> previous_;
    std::unique_ptr<app::Dispatcher> dispatcher_;
};

const Value rect = {{"x", 10}, {"y", 20.5}, {"width", 300}, {"height", 200}};

TEST_F(ShareCommands, PictureToTheClipboardOrAFile) {
    EXPECT_EQ(*call("share_table_picture", {{"rect", rect}, {"destination", "clipboard"}, {"fileName", "x.png"}}), "\"done\"");
    EXPECT_EQ(shell_->copied, png_bytes);
    EXPECT_TRUE(shell_->file_dialogs().empty());

    const fs::path chosen = root_ / "elsewhere" / "table.png";
    // One answer is queued for one dialog. The last call of this test finds none left, which
    // counts as cancelled.
    shell_->answer_file_dialogs_with({chosen});
    EXPECT_EQ(*call("share_table_picture", {{"rect", Value::array({10, 20, 300, 200})}, {"destination", "Clipboard"},
                                            {"fileName", "tarsk-hud-hand-7.png"}}),
              "\"done\"")
        << "only the lower-case word means the clipboard";
    const runtime::FileDialog dialog = shell_->file_dialogs().back();
    EXPECT_EQ(dialog.title, "Save the picture");
    EXPECT_EQ(dialog.file_name, "tarsk-hud-hand-7.png");
    EXPECT_EQ(dialog.filters, (std::vector<runtime::FileFilter>{{"Picture", {"png"}}}));
    EXPECT_EQ(dialog.parent, "replay");
    // Binary mode keeps the \r\n inside png_bytes unchanged on platforms that translate line ends.
    std::ifstream written(chosen, std::ios::binary);
    EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(written), {}), png_bytes);

    // A picture's default name is a PNG's, never a text's.
    EXPECT_EQ(*call("share_table_picture", {{"rect", rect}, {"destination", "file"}, {"fileName", ""}}), "\"cancelled\"");
    EXPECT_EQ(shell_->file_dialogs().back().file_name, "hand.png");
}

TEST_F(ShareCommands, PictureUnavailableOrRefused) {
    shell_->png.reset();
    EXPECT_EQ(*call("share_table_picture", {{"rect", rect}, {"destination", "file"}, {"fileName", "x.png"}}),
              "\"unavailable\"");
    EXPECT_TRUE(shell_->file_dialogs().empty()) << "no dialog for a picture the page draws itself";

    shell_->png = png_bytes;
    shell_->clipboard_takes = false;
    EXPECT_EQ(call("share_table_picture", {{"rect", rect}, {"destination", "clipboard"}, {"fileName", "x.png"}}).error(),
              "Could not share the picture: The clipboard would not take the picture");
}

TEST_F(ShareCommands, MalformedRectanglesAreRefusedBeforeAPhotograph) {
    for (const Value& bad : {Value::array({10, 20, 300}), Value{{"x", 1}, {"y", 2}, {"width", 3}},
                             Value{{"x", "1"}, {"y", 2}, {"width", 3}, {"height", 4}}, Value("10,20,300,200")}) {
        // With the clipboard as the destination, a picture taken in spite of the refusal would
        // show up in `copied` below.
        auto refused = call("share_table_picture", {{"rect", bad}, {"destination", "clipboard"}, {"fileName", "x"}});
        ASSERT_FALSE(refused.has_value()) << bad.dump();
        EXPECT_NE(refused.error().find("rect"), std::string::npos) << refused.error();
    }
    EXPECT_TRUE(shell_->copied.empty());
    // A pace with a fraction is refused, while 2 and 0 are accepted in the tests below.
    EXPECT_FALSE(call("start_table_video", {{"rect", rect}, {"pace", 2.5}}).has_value());
}

TEST_F(ShareCommands, VideoRecordedAndSaved) {
    // The header is given before the start. Its 40 rows and the table's 200 make the height of 240
    // checked in the saved video.
    EXPECT_EQ(*call("table_video_header", {{"rect", {{"x", 10}, {"y", 0}, {"width", 300}, {"height", 40}}}}), "null");
    EXPECT_EQ(*call("start_table_video", {{"rect", rect}, {"pace", 2}}), "\"done\"");
    // The file is made at the first frame, which the clock may already have
    // asked for by now: only its being made in time is checked.
    for (int wait = 0; wait < 50 && share_folder().empty(); ++wait)
        record_for(100ms);
    // The loop above gives up after 50 rounds of 100 ms, about five seconds. This extra time lets
    // more photographs be answered before the recording is finished.
    record_for(200ms);
    ASSERT_EQ(share_folder().size(), 1u);
    EXPECT_TRUE(share_folder()[0].filename().string().starts_with("table-"));

    const fs::path chosen = root_ / "elsewhere" / "hand.mp4";
    shell_->answer_file_dialogs_with({chosen});
    EXPECT_EQ(*call("finish_table_video", {{"fileName", "hand.mov"}}), "\"done\"");
    const runtime::FileDialog dialog = shell_->file_dialogs().back();
    EXPECT_EQ(dialog.title, "Save the video");
    // The video ending is added after the given one, not put in its place.
    EXPECT_EQ(dialog.file_name, "hand.mov.mp4");
    EXPECT_EQ(dialog.filters, (std::vector<runtime::FileFilter>{{"Video", {"mp4"}}}));
    EXPECT_TRUE(share_folder().empty());
    auto video = share::testing::read_video(chosen);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->width, 300);
    EXPECT_EQ(video->height, 240);  // the header bar above the table
    // How many frames are taken depends on how fast the machine runs, so no exact count is
    // expected.
    EXPECT_GE(video->frame_times_ms.size(), 1u);

    // Saving ended the recording, so a second finish has nothing to work on.
    EXPECT_EQ(call("finish_table_video", {{"fileName", "hand.mp4"}}).error(),
              "Could not save the video: nothing was being recorded");
}

TEST_F(ShareCommands, VideoDroppedCancelledOrEmpty) {
    ASSERT_TRUE(call("start_table_video", {{"rect", rect}}).has_value());
    record_for(200ms);
    // A null name drops the recording without asking where to save it, and its file goes too.
    EXPECT_EQ(*call("finish_table_video", {{"fileName", nullptr}}), "\"cancelled\"");
    EXPECT_TRUE(shell_->file_dialogs().empty());
    EXPECT_TRUE(share_folder().empty());

    // No answer is queued for this recording's dialog, so the user's cancelling is played out: the
    // dialog is shown, and the file is still removed from the cache.
    ASSERT_TRUE(call("start_table_video", {{"rect", rect}, {"pace", 0}}).has_value());
    record_for(200ms);
    EXPECT_EQ(*call("finish_table_video", {{"fileName", "tarsk-hud-hand-7.mp4"}}), "\"cancelled\"");
    EXPECT_EQ(shell_->file_dialogs().back().file_name, "tarsk-hud-hand-7.mp4");
    EXPECT_TRUE(share_folder().empty());

    // The start still succeeds when the web view draws nothing; the failure is told only at the
    // finish, after every photograph came back empty.
    shell_->draws = false;
    ASSERT_TRUE(call("start_table_video", {{"rect", rect}}).has_value());
    record_for(100ms);
    EXPECT_EQ(call("finish_table_video", {{"fileName", "x.mp4"}}).error(),
              "Could not save the video: No frame of the table was taken");
}

}  // namespace
}  // namespace share_commands_test

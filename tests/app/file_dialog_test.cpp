/*
 * Tests how file dialogs are requested and answered, using a recording shell that replays prepared
 * answers, and the JSON payload of file drop events. Showing a dialog only queues work; the
 * callback runs when the test, acting as the main thread, calls run_main_work. A worker can block
 * for the same answer, provided the main thread keeps running that work. The installed shell is
 * shared by the whole process, so tests put the previous one back.
 */
#include <chrono>
#include <future>

#include <gtest/gtest.h>

#include "app/file_drop_event.hpp"
#include "runtime/recording_shell.hpp"
#include "runtime/shell.hpp"

namespace {

using namespace std::chrono_literals;

class FileDialogs : public ::testing::Test {
protected:
    // Installing a shell returns the one it replaces, which TearDown needs to restore.
    void SetUp() override { previous_ = runtime::install_shell(shell_); }
    void TearDown() override { runtime::install_shell(previous_); }

    std::shared_ptr<runtime::RecordingShell> shell_ = std::make_shared<runtime::RecordingShell>();
    std::shared_ptr<runtime::Shell> previous_;
};

TEST_F(FileDialogs, AnswersComeOnTheMainThreadInOrderThenCancelled) {
    // Two answers are queued for three dialogs; they are used first in, first out, and the third
    // dialog finds none left.
    shell_->answer_file_dialogs_with({"/home/ann/a.txt", "/home/ann/b.zip"});
    shell_->answer_file_dialogs_with({"/home/ann/out.csv"});

    const runtime::FileDialog open{runtime::FileDialogKind::open_files,
                                   "Import hands",
                                   {{"Hand histories", {"txt", "zip"}}},
                                   "/home/ann",
                                   "",
                                   "main"};
    const runtime::FileDialog save{runtime::FileDialogKind::save_file, "Save", {}, std::nullopt, "hands.csv", "replay"};
    std::vector<runtime::ChosenPaths> answers;
    for (const auto& dialog : {open, save, open})
        runtime::show_file_dialog(dialog, [&](runtime::ChosenPaths chosen) { answers.push_back(std::move(chosen)); });

    EXPECT_TRUE(answers.empty()) << "answered only by main-thread work";
    // The count of three shows one piece of main-thread work per dialog, including the cancelled
    // one.
    EXPECT_EQ(shell_->run_main_work(), 3u);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0], (runtime::ChosenPaths{"/home/ann/a.txt", "/home/ann/b.zip"}));
    EXPECT_EQ(answers[1], (runtime::ChosenPaths{"/home/ann/out.csv"}));
    EXPECT_TRUE(answers[2].empty()) << "no answer left: cancelled";
    // Requests are recorded in the order shown, whether or not they got an answer.
    EXPECT_EQ(shell_->file_dialogs(), (std::vector<runtime::FileDialog>{open, save, open}));
}

TEST_F(FileDialogs, AWorkerWaitsForTheAnswer) {
    shell_->answer_file_dialogs_with({"/data/folder"});
    auto chosen = std::async(std::launch::async, [] {
        return runtime::wait_for_file_dialog({.kind = runtime::FileDialogKind::folder, .title = "Pick"});
    });
    // This thread has to keep running main work while it waits. Calling get() at once would block
    // both sides, as the worker's answer is delivered by that work.
    while (chosen.wait_for(1ms) != std::future_status::ready)
        shell_->run_main_work();
    EXPECT_EQ(chosen.get(), (runtime::ChosenPaths{"/data/folder"}));
    ASSERT_EQ(shell_->file_dialogs().size(), 1u);
    EXPECT_EQ(shell_->file_dialogs()[0].kind, runtime::FileDialogKind::folder);
}

TEST(FileDialogsWithoutShell, AreCancelledAtOnce) {
    auto previous = runtime::install_shell(nullptr);
    bool answered = false;
    // The flag becomes true only if the callback ran before show_file_dialog returned and got no
    // paths.
    runtime::show_file_dialog({}, [&](runtime::ChosenPaths chosen) { answered = chosen.empty(); });
    EXPECT_TRUE(answered);
    // With no shell the wait must return by itself, since nothing here runs main-thread work.
    EXPECT_TRUE(runtime::wait_for_file_dialog({}).empty());
    runtime::install_shell(previous);
}

TEST(FileDropEvent, PayloadNamesTheKindAndThePaths) {
    const std::vector<std::string> paths = {"/home/ann/a \"b\".txt", "/home/ann/é.zip"};
    EXPECT_EQ(app::file_drop_payload(app::FileDropKind::enter, paths),
              R"({"kind":"enter","paths":["/home/ann/a \"b\".txt","/home/ann/é.zip"]})");
    EXPECT_EQ(app::file_drop_payload(app::FileDropKind::drop, paths),
              R"({"kind":"drop","paths":["/home/ann/a \"b\".txt","/home/ann/é.zip"]})");
    // Paths passed with a leave event are dropped, but the key stays as an empty array, so the
    // payload keeps the same shape for each kind.
    EXPECT_EQ(app::file_drop_payload(app::FileDropKind::leave, paths), R"({"kind":"leave","paths":[]})");
    EXPECT_EQ(app::file_drop_payload(app::FileDropKind::enter, {}), R"({"kind":"enter","paths":[]})");
}

}  // namespace

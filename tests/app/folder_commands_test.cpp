/*
 * Runs the real open_log_folder and folder_paths commands against a fake set of folders and an
 * opener that records targets instead of launching anything. A helper builds fresh state and a
 * dispatcher for each call, registers the two fakes, and waits for the answer. The tests use real
 * directories under the test temp folder, because open_log_folder creates the folder on disk
 * before it asks the opener to open it.
 */
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/commands/all.hpp"
#include "app/dispatcher.hpp"
#include "app/folders.hpp"
#include "app/opener.hpp"

namespace {

namespace fs = std::filesystem;

// Only the log folder resolves; the other two return errors, which lets a test see how a command
// reports a folder it can't find.
class LogFolderOnly : public app::Folders {
public:
    explicit LogFolderOnly(fs::path log) : log_(std::move(log)) {}
    std::expected<fs::path, std::string> log_folder() const override { return log_; }
    std::expected<fs::path, std::string> config_folder() const override { return std::unexpected(std::string("none")); }
    std::expected<fs::path, std::string> data_folder() const override { return std::unexpected(std::string("none")); }

private:
    fs::path log_;
};

class RecordingOpener : public app::Opener {
public:
    // With a refusal set, the opener answers it as a desktop with nothing to open the folder would.
    explicit RecordingOpener(std::string refusal = {}) : refusal_(std::move(refusal)) {}
    std::expected<void, std::string> open(const std::string& target) override {
        // The command may run on the dispatcher's thread while the test reads from its own, so
        // both sides take the lock.
        std::lock_guard lock(mutex_);
        // Recorded before the refusal is checked, so refused attempts show up in opened() as well.
        opened_.push_back(target);
        if (!refusal_.empty())
            return std::unexpected(refusal_);
        return {};
    }
    std::vector<std::string> opened() const {
        std::lock_guard lock(mutex_);
        return opened_;
    }

private:
    std::string refusal_;
    // Mutable so that the const reader opened() can lock it.
    mutable std::mutex mutex_;
    std::vector<std::string> opened_;
};

app::Outcome dispatch_command(const char* command, const fs::path& log_folder, std::shared_ptr<RecordingOpener> opener) {
    auto state = std::make_shared<runtime::SharedState>();
    // The interface is named explicitly because state is looked up by type: a deduced
    // LogFolderOnly would be filed under a type the commands don't ask for.
    state->manage<app::Folders>(std::make_shared<LogFolderOnly>(log_folder));
    state->manage<app::Opener>(opener);
    app::Dispatcher dispatcher(app::all_commands(), state, 1);
    std::promise<app::Outcome> answer;
    EXPECT_TRUE(dispatcher.dispatch({command, "main", json::Value::object(), std::nullopt},
                                    [&](app::Outcome outcome) { answer.set_value(std::move(outcome)); }));
    // Works for sync and async commands alike, as the promise keeps an answer that was set before
    // the future is taken.
    return answer.get_future().get();
}

app::Outcome open_log_folder(const fs::path& log_folder, std::shared_ptr<RecordingOpener> opener) {
    return dispatch_command("open_log_folder", log_folder, std::move(opener));
}

TEST(OpenLogFolder, MakesAMissingFolderAgainAndOpensIt) {
    const fs::path root = fs::path(testing::TempDir()) / "tarsk-open-log-folder";
    // Clears what an interrupted earlier run may have left; each test has its own root name so
    // they don't disturb one another.
    fs::remove_all(root);
    auto opener = std::make_shared<RecordingOpener>();

    // The root is missing too, so the command has to create both levels.
    auto outcome = open_log_folder(root / "logs", opener);
    ASSERT_TRUE(outcome.has_value()) << outcome.error();
    EXPECT_EQ(*outcome, "null");
    EXPECT_TRUE(fs::is_directory(root / "logs"));
    // Creating the folder must leave nothing inside it, such as a trial file.
    EXPECT_TRUE(fs::is_empty(root / "logs"));
    EXPECT_EQ(opener->opened(), std::vector<std::string>{(root / "logs").string()});
    fs::remove_all(root);
}

TEST(OpenLogFolder, FailsWhenAFileStandsWhereTheFolderGoes) {
    const fs::path root = fs::path(testing::TempDir()) / "tarsk-open-log-file";
    fs::remove_all(root);
    fs::create_directories(root);
    // The temporary stream closes at the end of this statement, so a regular file already holds
    // the name when the command tries to make a directory there.
    std::ofstream(root / "logs") << "not a folder";
    auto opener = std::make_shared<RecordingOpener>();

    auto outcome = open_log_folder(root / "logs", opener);
    ASSERT_FALSE(outcome.has_value());
    EXPECT_TRUE(outcome.error().starts_with("Could not open the log folder: ")) << outcome.error();
    // System errors for files often include the path, so the whole message is searched for the
    // root.
    EXPECT_EQ(outcome.error().find(root.string()), std::string::npos) << "the cause names no path";
    // The failure comes before the opener is reached.
    EXPECT_TRUE(opener->opened().empty());
    fs::remove_all(root);
}

// Where no application opens folders, the command answers that failure (it no
// longer answers before the opener's outcome), and the page can ask where the
// folder is to show it.
TEST(OpenLogFolder, AnswersTheOpenersFailureAndThePathCanBeAsked) {
    const fs::path root = fs::path(testing::TempDir()) / "tarsk-open-log-refused";
    fs::remove_all(root);
    auto opener = std::make_shared<RecordingOpener>("no application to open it was found");

    auto outcome = open_log_folder(root / "logs", opener);
    ASSERT_FALSE(outcome.has_value());
    // The opener's own text is passed on after the same prefix that a failed folder creation gets.
    EXPECT_EQ(outcome.error(), "Could not open the log folder: no application to open it was found");

    auto paths = dispatch_command("folder_paths", root / "logs", opener);
    ASSERT_TRUE(paths.has_value()) << paths.error();
    // A folder that can't be resolved is reported as null and doesn't fail the command. Comparing
    // parsed JSON ignores key order but still rejects extra keys, so the config folder must not
    // appear.
    EXPECT_EQ(nlohmann::json::parse(*paths), nlohmann::json({{"log", (root / "logs").string()}, {"data", nullptr}}));
    fs::remove_all(root);
}

}  // namespace

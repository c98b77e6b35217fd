/*
 * Runs the folder watcher on a real directory tree in the test temp folder. The callback given to
 * create() raises a mutex-guarded counter, since it may arrive while the test's own thread is
 * waiting. The tests note the count, change something on disk, then wait for the count to rise or
 * check that it stays put. The tree is cleared both before and after a test, so a run that broke
 * off leaves nothing to the next.
 */
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "platform/inotify_watches.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Counts the callbacks and lets the test wait for the next one.
class Changes {
public:
    void seen() {
        std::lock_guard lock(mutex_);
        ++count_;
        arrived_.notify_all();
    }
    // Waits until more than `before` changes were seen; false after a long wait.
    bool more_than(int before) {
        std::unique_lock lock(mutex_);
        // The condition is checked before sleeping, so a change that came between reading `before`
        // and this call still counts.
        return arrived_.wait_for(lock, 10s, [&] { return count_ > before; });
    }
    int count() {
        std::lock_guard lock(mutex_);
        return count_;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    int count_ = 0;
};

class InotifyWatches : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(root_);
        fs::create_directories(root_ / "hands" / "old");
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_ = fs::path(testing::TempDir()) / "tarsk-inotify";
    Changes changes_;
};

TEST_F(InotifyWatches, SeesChangesBelowTheFolderAndInFoldersMadeLater) {
    platform::InotifyWatches watches;
    auto watch = watches.create([this] { changes_.seen(); });
    ASSERT_TRUE(watch.has_value()) << watch.error();
    ASSERT_TRUE((*watch)->watch(root_ / "hands").has_value());

    int before = changes_.count();
    std::ofstream(root_ / "hands" / "old" / "HH1.txt") << "a hand";
    EXPECT_TRUE(changes_.more_than(before)) << "a file written in a folder that was there";

    before = changes_.count();
    fs::create_directories(root_ / "hands" / "2024" / "01");
    EXPECT_TRUE(changes_.more_than(before));
    // The new folders are watched once their creation was seen.
    for (int attempt = 0; attempt < 50; ++attempt) {
        // Read afresh on each attempt. A write made before the new folder is watched can go
        // unheard; the wait then runs out and the next attempt writes again.
        before = changes_.count();
        std::ofstream(root_ / "hands" / "2024" / "01" / "HH2.txt", std::ios::app) << "another hand\n";
        if (changes_.more_than(before))
            break;
    }
    EXPECT_GT(changes_.count(), before);
}

TEST_F(InotifyWatches, RefusesAFolderThatIsNotThereAndStopsWhenDropped) {
    platform::InotifyWatches watches;
    auto watch = watches.create([this] { changes_.seen(); });
    ASSERT_TRUE(watch.has_value());
    auto refused = (*watch)->watch(root_ / "missing");
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().find(root_.string()), std::string::npos) << "the error names no path";

    ASSERT_TRUE((*watch)->watch(root_ / "hands").has_value());
    // Resets the pointer held inside the expected, which ends the watch, not the expected itself.
    watch->reset();
    const int after_drop = changes_.count();
    std::ofstream(root_ / "hands" / "HH3.txt") << "late";
    // Silence cannot be waited for, so a late callback gets a short while to show up.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(changes_.count(), after_drop);
}

}  // namespace

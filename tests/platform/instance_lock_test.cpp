// One copy per data folder: the lock is exclusive, a dead holder's lock is
// free, and a closing holder is waited for.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "platform/instance_lock.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::InstanceLock;

class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override { fs::remove_all(folder_); }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_ = fs::path(testing::TempDir()) / ("tarsk-instance-lock-" + std::to_string(::getpid())) / "data";
};

pid_t holder_of(const std::expected<InstanceLock, std::variant<InstanceLock::HeldBy, std::string>>& taken) {
    if (taken || !std::holds_alternative<InstanceLock::HeldBy>(taken.error()))
        return -1;
    return std::get<InstanceLock::HeldBy>(taken.error()).holder;
}

TEST_F(InstanceLockTest, ASecondCopyFindsTheFirstHoldingTheFolder) {
    auto first = InstanceLock::take(folder_);
    ASSERT_TRUE(first) << "the missing folder is made";
    EXPECT_EQ(holder_of(InstanceLock::take(folder_)), ::getpid());

    // Ended, the first leaves the folder free.
    std::optional<InstanceLock> ended(std::move(*first));
    ended.reset();
    EXPECT_TRUE(InstanceLock::take(folder_));
}

TEST_F(InstanceLockTest, ALockLeftByADeadProcessNeverBlocksAStart) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto taken = InstanceLock::take(folder_);
        ::_exit(taken ? 0 : 1);  // ends holding it, without any clean-up
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(InstanceLock::take(folder_)) << "the dead holder's id is still in the file, its lock is not";
}

TEST_F(InstanceLockTest, ACopyStartedWhileTheHolderClosesWaitsForIt) {
    auto first = InstanceLock::take(folder_);
    ASSERT_TRUE(first);
    first->mark_closing();
    // A holder that takes too long to close is handed over to, its id unknown.
    EXPECT_EQ(holder_of(InstanceLock::take(folder_, 150ms)), 0);

    std::optional<InstanceLock> closing(std::move(*first));
    std::thread ends([&] {
        std::this_thread::sleep_for(200ms);
        closing.reset();
    });
    auto second = InstanceLock::take(folder_, 5s);
    ends.join();
    EXPECT_TRUE(second) << "taken once the closing copy ended";
}

}  // namespace

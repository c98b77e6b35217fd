/*
 * Checks a queue that passes values between threads: order under several senders, a timed wait
 * that runs out, and what closing does to queued items and waiting receivers.
 */
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/channel.hpp"

namespace {

using namespace std::chrono_literals;

TEST(Channel, DeliversFromSeveralSendersInOrderPerSender) {
    support::Channel<int> channel;
    std::vector<std::thread> senders;
    for (int sender = 0; sender < 4; ++sender)
        senders.emplace_back([&, sender] {
            // Each value carries its sender and position: sender 2 sending item 37 gives 2037,
            // which the receiving loop splits again by division and remainder.
            for (int i = 0; i < 100; ++i)
                channel.send(sender * 1000 + i);
        });
    // Starts below zero so that each sender's first item, 0, counts as an increase.
    std::vector<int> last(4, -1);
    for (int received = 0; received < 400; ++received) {
        auto item = channel.receive_for(5s);
        ASSERT_TRUE(item);
        int sender = *item / 1000;
        EXPECT_GT(*item % 1000, last[sender]);
        last[sender] = *item % 1000;
    }
    for (auto& thread : senders)
        thread.join();
    EXPECT_FALSE(channel.try_receive());
}

TEST(Channel, TimedReceiveGivesNothingWhenIdle) {
    support::Channel<int> channel;
    EXPECT_FALSE(channel.receive_for(10ms));
}

TEST(Channel, CloseWakesReceiversAndKeepsQueuedItems) {
    support::Channel<int> channel;
    channel.send(1);
    channel.close();
    EXPECT_FALSE(channel.send(2));
    // An item queued before the close is still handed out; only the drained, closed channel gives
    // nothing.
    EXPECT_EQ(channel.receive(), 1);
    EXPECT_FALSE(channel.receive());

    support::Channel<int> waiting;
    std::thread closer([&] {
        std::this_thread::sleep_for(20ms);
        waiting.close();
    });
    EXPECT_FALSE(waiting.receive_for(10s));
    closer.join();
}

}  // namespace

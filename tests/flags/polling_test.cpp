/*
 * Runs the polling loop and its waiting step on a made-up clock, so minutes pass without real
 * waiting. The store is given a function in place of the network, which notes the time of each ask
 * and returns a prepared answer. The loop ends once enough asks are noted, so that function must
 * note one per call. The last test leaves the loop out and checks which channel a store's nudges
 * reach.
 */
#include <gtest/gtest.h>

#include <deque>

#include <nlohmann/json.hpp>

#include "flags/polling.hpp"

namespace {

using namespace std::chrono_literals;
using flags::Clock;
using flags::Timing;

// A clock that only moves when the loop waits, and nudges that come at set
// times after the start: no test waits for real.
class FakeTime {
public:
    explicit FakeTime(std::deque<Clock::duration> nudges) : nudges_(std::move(nudges)) {}

    // The functions hold a pointer to this object, so it must stay in place for as long as the
    // returned Timing is used.
    Timing timing(std::size_t asks) {
        Timing timing;
        timing.now = [this] { return start_ + passed_; };
        timing.wait_for_nudge = [this](Clock::duration wait) {
            // A nudge due by the end of the wait cuts it short. With 60 s passed and a wait of 240
            // s, one set for 90 s is taken and the clock goes to 90 s, not 300 s.
            if (!nudges_.empty() && nudges_.front() <= passed_ + wait) {
                // A nudge that fell due during a sleep is already behind the clock; taking the
                // maximum keeps time from running backwards.
                passed_ = std::max(passed_, nudges_.front());
                nudges_.pop_front();
                return Timing::Wake::nudge;
            }
            passed_ += wait;
            return Timing::Wake::timed_out;
        };
        // Sleeping looks at no nudges, so those that fall due meanwhile stay queued for the next
        // wait.
        timing.sleep = [this](Clock::duration wait) { passed_ += wait; };
        timing.go_on = [this, asks] { return asked_.size() < asks; };
        return timing;
    }

    // Seconds since the start of each ask.
    std::vector<long> asked() const { return asked_; }
    void ask() { asked_.push_back(std::chrono::duration_cast<std::chrono::seconds>(passed_).count()); }

private:
    Clock::time_point start_ = Clock::time_point(1'000h);
    Clock::duration passed_{0};
    std::deque<Clock::duration> nudges_;
    std::vector<long> asked_;
};

std::vector<long> asks_with(std::deque<Clock::duration> nudges, std::size_t asks) {
    FakeTime time(std::move(nudges));
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "polling";
    auto store = flags::FlagStore::open(folder, "http://127.0.0.1:9", [&](const http::Request&) {
        time.ask();
        return std::expected<http::Answer, std::string>(http::Answer{200, R"({"flags":{}})"});
    });
    flags::poll(*store, time.timing(asks), [](const json::Value&) {});
    return time.asked();
}

TEST(Polling, EveryFiveMinutesAndOnANudgeNoSoonerThanAMinuteAfterTheLastAsk) {
    struct Case {
        std::deque<Clock::duration> nudges;
        std::vector<long> asks;
    };
    const Case cases[] = {
        {{}, {0, 300, 600}},
        // Focus 30 s after an ask: none; the next comes 300 s after it.
        {{30s}, {0, 300, 600}},
        // Focus 90 s after: an ask at once, the next 300 s after that one.
        {{90s}, {0, 90, 390}},
        // Several within the first minute: none; after it, one.
        {{10s, 20s, 50s, 70s, 80s}, {0, 70, 370}},
        // A nudge exactly 60 s after the ask counts.
        {{60s}, {0, 60, 360}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(asks_with(c.nudges, c.asks.size()), c.asks);
}

TEST(Polling, WithoutASenderTheWaitRunsItsCourse) {
    Clock::duration passed{0};
    Timing timing;
    timing.now = [&] { return Clock::time_point(passed); };
    // This returns at once with no time passed, so only the sleep can fill the wait: 200 s, from
    // 100 s to 300 s.
    timing.wait_for_nudge = [](Clock::duration) { return Timing::Wake::no_sender; };
    timing.sleep = [&](Clock::duration wait) { passed += wait; };
    passed = 100s;
    flags::wait_for_next_ask(Clock::time_point(0s), timing);
    EXPECT_EQ(passed, 300s);
    flags::wait_for_next_ask(Clock::time_point(0s), timing);
    EXPECT_EQ(passed, 300s);  // already due: no wait at all
}

TEST(Polling, TheChangedFlagsAreHandedOnOnlyWhenTheyChange) {
    std::deque<std::string> answers = {R"({"flags":{}})", R"({"flags":{"a":1}})", R"({"flags":{"a":1}})",
                                       R"({"flags":{"a":2}})"};
    FakeTime time({});
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "polling-changes";
    // A file left by an earlier run could hold {"a":2}, and then the first, empty answer would
    // count as a change.
    std::filesystem::remove_all(folder);
    auto store = flags::FlagStore::open(folder, "http://127.0.0.1:9", [&](const http::Request&) {
        time.ask();
        std::string body = answers.front();
        answers.pop_front();
        return std::expected<http::Answer, std::string>(http::Answer{200, body});
    });
    std::vector<std::string> told;
    // Four asks use up the four answers; a fifth would read from an empty deque. The first answer
    // equals the new store's empty flags and the third repeats the second, so two are handed on.
    flags::poll(*store, time.timing(4), [&](const json::Value& flags) { told.push_back(json::write(flags)); });
    EXPECT_EQ(told, (std::vector<std::string>{R"({"a":1})", R"({"a":2})"}));
}

TEST(Polling, TheNudgeOfAStoreGoesToTheLatestThread) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "polling-nudge";
    auto store = flags::FlagStore::open(folder, "http://127.0.0.1:9");
    store->ask_soon();  // no thread yet: nothing
    auto first = std::make_shared<support::Channel<bool>>();
    auto second = std::make_shared<support::Channel<bool>>();
    store->set_nudge(first);
    store->ask_soon();
    store->set_nudge(second);
    store->ask_soon();
    store->ask_soon();
    // Setting the second channel closes the first, yet the value sent before that can still be
    // taken. The second gets one value per ask_soon, two in all, and is then empty.
    EXPECT_TRUE(first->try_receive());
    EXPECT_TRUE(first->is_closed());
    EXPECT_TRUE(second->try_receive());
    EXPECT_TRUE(second->try_receive());
    EXPECT_FALSE(second->try_receive());
}

}  // namespace

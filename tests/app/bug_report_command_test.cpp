// The bug-report command: its argument, and its answers where nothing can
// leave (the sending itself is the reporting suite's, against a loopback
// ingest server).
#include <future>
#include <memory>

#include <gtest/gtest.h>

#include "app/commands/all.hpp"
#include "app/dispatcher.hpp"
#include "reporting/gate.hpp"

namespace {

using json::Value;
using namespace std::chrono_literals;

class BugReportCommand : public ::testing::Test {
protected:
    void SetUp() override { state_->manage(gate_); }

    app::Outcome call(Value args) {
        auto answer = std::make_shared<std::promise<app::Outcome>>();
        auto future = answer->get_future();
        EXPECT_TRUE(dispatcher_.dispatch({"send_bug_report", "main", std::move(args), std::nullopt},
                                         [answer](app::Outcome outcome) { answer->set_value(std::move(outcome)); }));
        EXPECT_EQ(future.wait_for(10s), std::future_status::ready);
        return future.get();
    }

    std::shared_ptr<std::atomic<bool>> consent_ = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<reporting::Gate> gate_ = std::make_shared<reporting::Gate>(consent_);
    std::shared_ptr<runtime::SharedState> state_ = std::make_shared<runtime::SharedState>();
    app::Dispatcher dispatcher_{app::all_commands(), state_, 1};
};

TEST_F(BugReportCommand, AnswersWhyNothingWasSent) {
    EXPECT_EQ(call(Value{{"description", "It froze"}}), app::Outcome(R"("reportsOff")"));
    // With consent but no client in this run (this build has no DSN).
    consent_->store(true);
    EXPECT_EQ(call(Value{{"description", "It froze"}}), app::Outcome(R"("unavailable")"));
}

TEST_F(BugReportCommand, TheDescriptionMustBeText) {
    auto outcome = call(Value{{"description", 5}});
    ASSERT_FALSE(outcome);
    EXPECT_TRUE(outcome.error().starts_with("invalid args `description` for command `send_bug_report`")) << outcome.error();
}

}  // namespace

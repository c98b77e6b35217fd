#include <gtest/gtest.h>

#include <fmt/format.h>

#include "reporting/bug_report.hpp"
#include "reporting/reporting_fixture.hpp"

namespace {

using reporting::BugReportOutcome;
using reporting_test::IngestServer;
using BugReports = reporting_test::ReportingTest;

TEST_F(BugReports, SentWhenTheServiceAcceptsIt) {
    const std::string description = "It froze in /home/jane/Documents " + std::string(5000, 'x');
    EXPECT_EQ(reporting::send_bug_report(*reporting_.gate, description, "line one\nline /home/jane/two"),
              BugReportOutcome::sent);
    EXPECT_EQ(reporting::send_bug_report(*reporting_.gate, "", ""), BugReportOutcome::sent);
    auto received = server_.received();
    ASSERT_EQ(received.size(), 2u);
    const auto event = received[0].event();
    EXPECT_EQ(event["level"], "info");
    EXPECT_EQ(event["logger"], "bug_report");
    EXPECT_EQ(event["message"]["formatted"], "bug report from a user");
    EXPECT_EQ(event["tags"]["kind"], "bug_report");
    const std::string sent_description = event["extra"]["description"];
    EXPECT_EQ(sent_description.size(), reporting::description_bytes);
    EXPECT_TRUE(sent_description.starts_with("It froze in ~/Documents xxx"));
    EXPECT_EQ(event["extra"]["log_tail"], "line one\nline ~/two");
    EXPECT_EQ(received[1].event()["extra"]["description"], "");
    EXPECT_EQ(event["fingerprint"][0], "bug_report");
    EXPECT_NE(event["fingerprint"], received[1].event()["fingerprint"]);
}

TEST_F(BugReports, ACutNeverSplitsACharacter) {
    const std::string description = std::string(reporting::description_bytes - 1, 'a') + "é";
    EXPECT_EQ(reporting::send_bug_report(*reporting_.gate, description, ""), BugReportOutcome::sent);
    EXPECT_EQ(server_.received()[0].event()["extra"]["description"],
              std::string(reporting::description_bytes - 1, 'a'));
}

TEST_F(BugReports, ReportsOffSendsNothing) {
    consent_->store(false);
    EXPECT_EQ(reporting::send_bug_report(*reporting_.gate, "hello", ""), BugReportOutcome::reports_off);
    EXPECT_TRUE(server_.received().empty());
}

TEST_F(BugReports, NotDeliveredWhenTheServiceFailsOrNeverAnswers) {
    server_.answer(IngestServer::Answer::fail);
    EXPECT_EQ(reporting::send_bug_report(*reporting_.gate, "first", ""), BugReportOutcome::not_delivered);
    server_.answer(IngestServer::Answer::never);
    EXPECT_EQ(reporting::send_bug_report(*reporting_.gate, "second", "", std::chrono::milliseconds(500)),
              BugReportOutcome::not_delivered);
    EXPECT_TRUE(server_.wait_for(2));
}

TEST_F(BugReports, NotDeliveredWhenTheRunsReportsAreUsedUp) {
    for (std::size_t i = 0; i < reporting::reports_per_run; ++i)
        ASSERT_EQ(reporting::send_bug_report(*reporting_.gate, fmt::format("{}", i), ""), BugReportOutcome::sent);
    EXPECT_EQ(reporting::send_bug_report(*reporting_.gate, "one too many", ""), BugReportOutcome::not_delivered);
}

TEST(BugReportsWithoutClient, Unavailable) {
    auto started = reporting_test::start_reports("not a dsn", std::make_shared<std::atomic<bool>>(true));
    EXPECT_EQ(reporting::send_bug_report(*started.gate, "hello", ""), BugReportOutcome::unavailable);
}

}  // namespace

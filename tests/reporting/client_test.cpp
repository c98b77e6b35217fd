#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "logging/log.hpp"
#include "reporting/reporting_fixture.hpp"

namespace {

using reporting_test::ReportingTest;
using ::testing::Contains;
using ::testing::Not;

TEST_F(ReportingTest, NothingLeavesWithoutConsent) {
    start(false);
    logging::error("tests", "It broke while closed");
    flush();
    consent_->store(true);
    logging::error("tests", "It broke while open");
    flush();
    auto received = server_.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].event()["message"]["formatted"], "It broke while open");
}

TEST(ReportingInit, AnUnreadableDsnIsAProblemAndNoClient) {
    auto started = reporting_test::start_reports("", std::make_shared<std::atomic<bool>>(true));
    EXPECT_EQ(started.problem, "The Sentry DSN this build was given cannot be read: the address is empty");
    EXPECT_FALSE(started.guard.client());
    EXPECT_FALSE(reporting::current_client());
    ASSERT_TRUE(started.gate);
}

TEST_F(ReportingTest, OneReportPerDistinctErrorAndFiftyPerRun) {
    logging::error("tests", "The same error");
    logging::error("tests", "The same error");
    logging::error("tests", "The same error", {logging::field("count", 2)});
    flush();
    EXPECT_EQ(server_.received().size(), 1u);
    // A burst of distinct errors: the run's first 50 reports leave, no more.
    for (int i = 0; i < 1000; ++i)
        logging::error("tests", fmt::format("Distinct error {}", i));
    flush();
    EXPECT_EQ(server_.received().size(), reporting::reports_per_run);
}

TEST_F(ReportingTest, TheEnvelopeCarriesTheEventAsTheProtocolWantsIt) {
    logging::error("tests::module", "Could not do the thing: it failed", {logging::field("step", 3)});
    flush();
    auto received = server_.received();
    ASSERT_EQ(received.size(), 1u);
    const auto& sent = received[0];
    EXPECT_EQ(sent.auth, fmt::format("Sentry sentry_version=7, sentry_client=tarsk-hud/0.7.4, sentry_key={}",
                                     reporting_test::public_key));
    EXPECT_EQ(sent.content_type, "application/x-sentry-envelope");
    const auto event = sent.event();
    EXPECT_EQ(sent.header()["event_id"], event["event_id"]);
    EXPECT_EQ(sent.item_header()["type"], "event");
    EXPECT_EQ(sent.item_header()["length"], event.dump().size());
    EXPECT_EQ(event["event_id"].get<std::string>().size(), 32u);
    EXPECT_EQ(event["level"], "error");
    EXPECT_EQ(event["logger"], "tests::module");
    EXPECT_EQ(event["message"]["formatted"], "Could not do the thing: it failed");
    EXPECT_EQ(event["release"], "tarsk-hud@0.7.4");
    EXPECT_EQ(event["environment"], "production");
    EXPECT_EQ(event["platform"], "native");
    EXPECT_EQ(event["tags"]["os"], "linux");
    EXPECT_TRUE(event["tags"].contains("arch"));
    EXPECT_EQ(event["contexts"]["log fields"]["step"], "3");
    // Stripped: the device is its processor, the system its name and version.
    EXPECT_EQ(event["contexts"]["device"].size(), 2u);
    EXPECT_TRUE(event["contexts"]["device"].contains("arch"));
    EXPECT_FALSE(event["contexts"]["os"].contains("kernel_version"));
    EXPECT_FALSE(event.contains("user"));
    EXPECT_FALSE(event.contains("server_name"));
    EXPECT_FALSE(event.contains("request"));
    // The capturing thread's stack.
    EXPECT_FALSE(event["threads"]["values"][0]["stacktrace"]["frames"].empty());
}

TEST_F(ReportingTest, TheClientKnownTagsEveryLaterReport) {
    auto& gate = *reporting_.gate;
    gate.client_known(sites::SiteId::pokerstars, sites::pokerstars::ClientInfo{"7.46.12", "1"});
    logging::error("tests", "With a client");
    flush();
    gate.client_known(sites::SiteId::pokerstars, std::nullopt);
    logging::error("tests", "Without a client");
    flush();
    auto received = server_.received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].event()["tags"]["site"], "pokerstars");
    EXPECT_EQ(received[0].event()["tags"]["client_version"], "7.46.12");
    EXPECT_FALSE(received[1].event()["tags"].contains("site"));
    EXPECT_FALSE(received[1].event()["tags"].contains("client_version"));
}

TEST_F(ReportingTest, BreadcrumbsRideOnTheNextReportAtMostAHundred) {
    logging::warn(logging::local_only, "A hand's line that stays here");
    logging::error(logging::local_only, "An error that stays here");
    logging::debug("tests", "Too fine to keep");
    for (int i = 0; i < 120; ++i)
        logging::info("tests", fmt::format("Step {}", i));
    logging::error("updater::download", "Could not download the update");
    logging::warn("tests", "A warning", {logging::text("path", "/home/jane/file")});
    logging::error("tests", "Then it broke");
    flush();
    auto received = server_.received();
    ASSERT_EQ(received.size(), 1u);
    const auto crumbs = received[0].event()["breadcrumbs"]["values"];
    ASSERT_EQ(crumbs.size(), 100u);
    EXPECT_EQ(crumbs[97]["message"], "Step 119");
    EXPECT_EQ(crumbs[98]["message"], "Could not download the update");
    EXPECT_EQ(crumbs[99]["level"], "warning");
    EXPECT_EQ(crumbs[99]["category"], "tests");
    EXPECT_EQ(crumbs[99]["data"]["path"], "~/file");
    EXPECT_THAT(received[0].body, Not(::testing::HasSubstr("stays here")));
}

TEST_F(ReportingTest, FrontEndErrorsAreToldApartByTheirFirstDetailLine) {
    logging::error(logging::frontend_target, "Could not load the page", {logging::text("detail", "TypeError: a\nstack")});
    logging::error(logging::frontend_target, "Could not load the page", {logging::text("detail", "TypeError: a\nother")});
    logging::error(logging::frontend_target, "Could not load the page", {logging::text("detail", "RangeError: b")});
    flush();
    auto received = server_.received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].event()["fingerprint"],
              (nlohmann::json{"frontend", "Could not load the page", "TypeError: a"}));
}

// Everything personal the application knows of, in every place a report
// carries text: none of it is in the bytes that leave.
TEST_F(ReportingTest, NothingPersonalLeaves) {
    const std::vector<std::string> personal = {"/home/jane", "jane", "River_Rat99", "Bob Smith", "ann.lee", "Cyrano77"};
    const std::vector<std::string> paths = {
        "/home/jane/.wine/drive_c/users/jane/AppData/Local/PokerStars/HandHistory/River_Rat99/HH1.txt",
        R"(C:\Users\jane\Documents\Winamax Poker\accounts\Bob Smith\history\x.txt)",
        "/mnt/c/users/jane/winamax/documents/accounts/ann.lee/history/y.txt",
        "/media/disk/GG/Cyrano77/History/Data/z.txt",
        "/srv/Online Poker/River_Rat99/HandHistory/x",
        R"(\"C:\\Users\\jane\\AppData\")",
    };
    logging::info("tests", "Read a folder", {logging::text("folder", paths[0])});
    logging::warn("tests", fmt::format("Could not read {}", paths[1]));
    reporting::Report report = reporting::make_report(reporting::Level::error, "Could not read " + paths[2], "tests");
    reporting::add_exception(report, "io", paths[3]);
    reporting::set_extra(report, "where", paths[4]);
    reporting::set_tag(report, "escaped", paths[5]);
    report.event["contexts"]["custom"] = {{"list", paths}};
    report.event["user"] = {{"username", "jane"}};
    report.event["server_name"] = "jane-laptop";
    ASSERT_TRUE(reporting_.guard.client()->capture(std::move(report)));
    flush();
    auto received = server_.received();
    ASSERT_EQ(received.size(), 1u);
    for (const std::string& item : personal)
        EXPECT_THAT(received[0].body, Not(::testing::HasSubstr(item))) << item;
}

}  // namespace

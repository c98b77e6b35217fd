// Error reports started against a loopback ingest server, with the consent
// flag in the test's hands and a made-up home folder.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "reporting/init.hpp"
#include "reporting/ingest_server.hpp"

namespace reporting_test {

inline constexpr std::string_view home = "/home/jane";

// Error reports started towards `dsn`, with the consent flag `consent`.
inline reporting::Reporting start_reports(std::string dsn, std::shared_ptr<std::atomic<bool>> consent,
                                          std::chrono::milliseconds request_timeout = std::chrono::seconds(10)) {
    reporting::InitSettings settings;
    settings.dsn = std::move(dsn);
    settings.home = std::string(home);
    settings.request_timeout = request_timeout;
    return reporting::init(std::move(consent), settings);
}

class ReportingTest : public ::testing::Test {
protected:
    void SetUp() override { start(true); }
    void TearDown() override { reporting_.guard.close(); }

    void start(bool consent, std::chrono::milliseconds request_timeout = std::chrono::seconds(10)) {
        reporting_.guard.close();
        consent_ = std::make_shared<std::atomic<bool>>(consent);
        reporting_ = start_reports(server_.dsn(), consent_, request_timeout);
        ASSERT_FALSE(reporting_.problem) << *reporting_.problem;
    }

    // Waits until everything captured so far was answered.
    void flush() { ASSERT_TRUE(reporting_.guard.client()->flush(std::chrono::seconds(10))); }

    IngestServer server_;
    std::shared_ptr<std::atomic<bool>> consent_;
    reporting::Reporting reporting_;
};

}  // namespace reporting_test

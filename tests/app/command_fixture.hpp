// What the suites that call commands through the dispatcher share: a scratch
// folder of their own, the recording shell installed in place of the real
// one, and calls that wait for the command's outcome.
#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "app/dispatcher.hpp"
#include "runtime/recording_shell.hpp"
#include <nlohmann/json.hpp>

#include "json/json.hpp"

namespace app::testing {

class CommandFixture : public ::testing::Test {
protected:
    // `folder`: the scratch folder's name under the test's temporary folder.
    explicit CommandFixture(std::string_view folder)
        : root_(std::filesystem::path(::testing::TempDir()) / std::string(folder)) {}

    void SetUp() override {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        previous_ = runtime::install_shell(shell_);
    }
    void TearDown() override {
        // The dispatcher's threads end before the shell they may call goes.
        dispatcher_.reset();
        runtime::install_shell(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    app::Outcome call(std::string command, json::Value args = json::Value::object()) {
        return call_from("main", std::move(command), std::move(args));
    }

    // The call as the window labelled `window` makes it.
    app::Outcome call_from(std::string window, std::string command, json::Value args = json::Value::object()) {
        auto answer = std::make_shared<std::promise<app::Outcome>>();
        auto future = answer->get_future();
        EXPECT_TRUE(dispatcher_->dispatch({std::move(command), std::move(window), std::move(args), std::nullopt},
                                          [answer](app::Outcome outcome) { answer->set_value(std::move(outcome)); }));
        return future.get();
    }

    json::Value answer_of(std::string command, json::Value args = json::Value::object()) {
        auto outcome = call(command, std::move(args));
        EXPECT_TRUE(outcome.has_value()) << command << ": " << outcome.error();
        return outcome ? json::Value::parse(*outcome) : json::Value();
    }

    std::string error_of(std::string command, json::Value args = json::Value::object()) {
        auto outcome = call(command, std::move(args));
        EXPECT_FALSE(outcome.has_value()) << command << " answered " << (outcome ? *outcome : "");
        return outcome ? "" : outcome.error();
    }

    const std::filesystem::path root_;
    std::shared_ptr<runtime::RecordingShell> shell_ = std::make_shared<runtime::RecordingShell>();
    std::shared_ptr<runtime::Shell> previous_;
    std::unique_ptr<app::Dispatcher> dispatcher_;
};

}  // namespace app::testing

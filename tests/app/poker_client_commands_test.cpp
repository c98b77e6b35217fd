// The command that lists the poker clients running now.
#include <atomic>
#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/commands/all.hpp"
#include "logging/temp_folder.hpp"
#include "overlay/fake_processes.hpp"
#include "settings/settings_store.hpp"

namespace {

// Takes the handler from the command table and calls it directly, without a dispatcher. The
// processes it sees are set by each test.
class PokerClientsRunning : public ::testing::Test {
protected:
    app::Result call() {
        const app::Command* command = table->find("poker_clients_running");
        EXPECT_NE(command, nullptr);
        EXPECT_EQ(command->mode, app::Mode::async);
        const app::Context context("poker_clients_running", "hud", nullptr, state);
        return command->handler(json::Value::object(), context);
    }

    // Kept out of the setup so that one test can call the command with no store in the state.
    void manage_store() {
        state.manage(std::shared_ptr<settings::SettingsStore>(
            settings::SettingsStore::open_sharing(config.path(), std::make_shared<std::atomic<bool>>(false))));
    }

    std::shared_ptr<app::CommandTable> table = app::all_commands();
    runtime::SharedState state;
    logging::testing_support::TempFolder config;
    overlay::testing::ProcessesScope processes;
};

TEST_F(PokerClientsRunning, AnswersTheSiteKeysInSiteOrder) {
    manage_store();
    // GGPoker is listed before Winamax here, yet the answer has Winamax first: the order is that
    // of the sites, not of the processes. The shell matches no site and is left out.
    processes.running({"/opt/GGPoker.app/x", "/usr/bin/bash", "/opt/winamax/client"});
    auto answer = call();
    ASSERT_TRUE(answer) << answer.error();
    EXPECT_EQ(answer->text(), R"(["winamax","ggpoker"])");
    processes.running({});
    EXPECT_EQ(call()->text(), "[]");
    // When the processes cannot be read, all four sites are answered as running, unlike the empty
    // list above, which gives none.
    processes.unreadable();
    EXPECT_EQ(call()->text(), R"(["pokerstars","winamax","partypoker","ggpoker"])");
}

TEST_F(PokerClientsRunning, NeedsTheSettingsStore) {
    // The missing store comes back as an error value naming the field and the command, not as an
    // exception.
    auto answer = call();
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error(), "state not managed for field `store` on command `poker_clients_running`. You must call "
                              "`.manage()` before using this command");
}

}  // namespace

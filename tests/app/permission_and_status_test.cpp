/*
 * Sends commands through a real dispatcher and compares their answers, mostly as exact JSON text:
 * the two permission commands, then the overlay status. A small helper turns the dispatcher's
 * callback into a blocking return value. The status test puts a settings store and an overlay into
 * the shared state but keeps its own pointers to them, then changes them between calls, so each
 * answer shows what the command reads at that moment.
 */
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/commands/all.hpp"
#include "app/dispatcher.hpp"
#include "overlay/service.hpp"
#include "overlay/windows/kept_windows.hpp"
#include "settings/settings_store.hpp"

namespace {

namespace fs = std::filesystem;

// The callback captures the promise by reference, so this frame has to outlive it; get() blocks
// until the outcome has been set.
app::Outcome call(app::Dispatcher& dispatcher, std::string command, json::Value args = json::Value::object()) {
    std::promise<app::Outcome> answer;
    EXPECT_TRUE(dispatcher.dispatch({std::move(command), "main", std::move(args), std::nullopt},
                                    [&](app::Outcome outcome) { answer.set_value(std::move(outcome)); }));
    return answer.get_future().get();
}

TEST(Permissions, AreHeldOnThisSystemAndAskingOpensNothing) {
    app::Dispatcher dispatcher(app::all_commands(), std::make_shared<runtime::SharedState>(), 1);
    EXPECT_EQ(*call(dispatcher, "check_permissions"), R"([{"id":"accessibility","status":"ok"}])");
    EXPECT_EQ(*call(dispatcher, "request_permission", {{"id", "accessibility"}}), "null");
    auto refused = call(dispatcher, "request_permission", {{"id", "camera"}});
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error(), "invalid args `id` for command `request_permission`: unknown variant `camera`, "
                               "expected `accessibility`");
}

TEST(OverlayStatus, TheFollowedTablesTheTitlesFlagAndTheWinamaxPlayground) {
    const fs::path root = fs::path(testing::TempDir()) / "tarsk-overlay-status";
    // The folder name is fixed, so whatever an earlier run left there has to go before the tree is
    // built.
    fs::remove_all(root);
    fs::create_directories(root / "accounts" / "Ann" / "history");
    // The temporary stream closes at the end of this statement, so the JSON is on disk before a
    // command can read it.
    std::ofstream(root / "accounts" / "Ann" / "prefs.json") << R"({"toggles": {"playground-mode": true}})";

    auto state = std::make_shared<runtime::SharedState>();
    auto store = std::shared_ptr<settings::SettingsStore>(
        settings::SettingsStore::open_sharing(root / "config", std::make_shared<std::atomic<bool>>(false)));
    state->manage(store);
    auto kept = std::make_shared<overlay::windows::KeptWindows>();
    auto titles = std::make_shared<std::atomic<bool>>(true);
    auto wakes = std::make_shared<overlay::Wakes>();
    state->manage(std::make_shared<overlay::Overlay>(kept, titles, wakes));
    app::Dispatcher dispatcher(app::all_commands(), state, 1);
    // The prefs file already exists, but the store has not been given the Winamax folder yet, so
    // the flag is still false.
    EXPECT_EQ(json::Value::parse(*call(dispatcher, "overlay_status"))["winamaxPlayground"], false);
    // A status poll wakes the follow loop.
    EXPECT_EQ(wakes->try_receive(), overlay::Wake{overlay::Wake::Kind::look});

    // The folder given is the parent of "Ann", so the prefs file with playground-mode on lies one
    // level below it.
    ASSERT_TRUE(store->locate(sites::SiteId::winamax, settings::Place::hand_history, (root / "accounts").string()));
    EXPECT_EQ(*call(dispatcher, "overlay_status"),
              R"({"tables":0,"canReadTitles":true,"simulated":false,"open":[],"winamaxPlayground":true})");

    overlay::tables::LiveTable table;
    table.table = "Kepler";
    table.site = sites::SiteId::winamax;
    table.seats = {{"anna", 1}, {"bob", 2}};
    // Two seats become "players":2, while values left unset here come out as null or 0, such as
    // "maxSeats":0.
    kept->apply({overlay::tracker::Command::open(table, {0, 0, 800, 552}, 1, 701)}, {});
    titles->store(false);
    EXPECT_EQ(*call(dispatcher, "overlay_status"),
              R"({"tables":1,"canReadTitles":false,"simulated":false,"open":[{"site":"winamax","name":"Kepler",)"
              R"("tournamentId":null,"table":null,"buyIn":null,"level":null,"smallBlind":0,"bigBlind":0,)"
              R"("currency":null,"players":2,"maxSeats":0,"heroStack":null}],"winamaxPlayground":true})");
    fs::remove_all(root);
}

}  // namespace

// The overlay's position, page-report and HUD customisation commands through
// the dispatcher: what they store, what they refuse, and which table the
// calling overlay window stands for.
#include <chrono>
#include <fstream>
#include <future>

#include "app/commands/all.hpp"
#include "app/permissions.hpp"
#include "command_fixture.hpp"
#include "overlay/app_data.hpp"
#include "overlay/service.hpp"
#include "settings/settings_store.hpp"

namespace {

using overlay::tracker::Command;

// Each test gets a dispatcher over a state in which SetUp puts the settings store and the overlay
// service, with no database. The window a call is made from matters: its label decides which open
// overlay, if any, supplies the table.
class OverlayCommands : public app::testing::CommandFixture {
protected:
    OverlayCommands() : CommandFixture("tarsk-overlay-commands") {}

    void SetUp() override {
        CommandFixture::SetUp();
        store_ = std::shared_ptr<settings::SettingsStore>(
            settings::SettingsStore::open_sharing(root_ / "config", std::make_shared<std::atomic<bool>>(false)));
        state_->manage(store_);
        // AppData takes the state by reference, and the service built on it goes into that same
        // state. The fixture keeps its own pointers to `overlays_` and `wakes_`, so that tests can
        // open tables directly and read the wakes the commands send.
        overlays_ = std::make_shared<overlay::windows::Overlays>(nullptr, std::make_shared<overlay::AppData>(*state_));
        state_->manage(std::make_shared<overlay::Overlay>(overlays_, std::make_shared<std::atomic<bool>>(true), wakes_));
        dispatcher_ = std::make_unique<app::Dispatcher>(app::all_commands(), state_, 1);
    }

    // An overlay over a 6-seat Winamax cash table.
    void open_overlay(std::uint32_t n) {
        // `n` becomes the window's label: open_overlay(3) is the table that calls from "overlay-3"
        // act on. The frame given below, 800 by 552 at the origin, is what the HUD window is later
        // placed beside.
        overlay::tables::LiveTable table;
        table.site = sites::SiteId::winamax;
        table.table = "Kepler";
        table.key = "Winamax/Kepler";
        table.max_seats = 6;
        table.seats = {{"anna", 1}};
        overlays_->apply({Command::open(table, {0, 0, 800, 552}, n, 700 + n)}, {});
    }

    // Read back through a command, so a test sees the settings as a page would get them and not
    // the store's own copy.
    json::Value overlay_settings() { return answer_of("get_settings")["overlay"]; }

    // The call as `window` makes it, for a command that waits for the main
    // thread: the recording shell's main-thread work runs until it answers.
    app::Outcome call_pumping(std::string window, std::string command, json::Value args) {
        // The promise is shared with the callback, which may be run on another thread; a promise
        // cannot itself be copied.
        auto answer = std::make_shared<std::promise<app::Outcome>>();
        auto future = answer->get_future();
        EXPECT_TRUE(dispatcher_->dispatch({std::move(command), std::move(window), std::move(args), std::nullopt},
                                          [answer](app::Outcome outcome) { answer->set_value(std::move(outcome)); }));
        // Opening a window is work for the main thread, which here is the thread of the test. If
        // it only waited, the command would wait for it in turn and neither would go on.
        while (future.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready)
            shell_->run_main_work();
        // Work queued just before the answer may still be waiting; running it now lets the caller
        // look at the shell in its final state.
        shell_->run_main_work();
        return future.get();
    }

    // Gives each event as "window payload", such as "hud 9". The window is not filtered on, so an
    // event sent to the wrong one shows up in the comparison.
    std::vector<std::string> told_to_hud(std::string_view event) {
        std::vector<std::string> told;
        for (const auto& sent : shell_->events())
            if (sent.event == event) {
                // `only` must be set: the event goes to the named window and is not broadcast.
                EXPECT_TRUE(sent.only);
                told.push_back(sent.window + " " + sent.payload_json);
            }
        return told;
    }

    std::string error_from(std::string window, std::string command, json::Value args) {
        auto outcome = call_from(std::move(window), std::move(command), std::move(args));
        EXPECT_FALSE(outcome.has_value());
        return outcome ? "" : outcome.error();
    }

    std::shared_ptr<runtime::SharedState> state_ = std::make_shared<runtime::SharedState>();
    std::shared_ptr<settings::SettingsStore> store_;
    std::shared_ptr<overlay::windows::Overlays> overlays_;
    std::shared_ptr<overlay::Wakes> wakes_ = std::make_shared<overlay::Wakes>();
};

json::Value at(double x, double y) {
    return {{"x", x}, {"y", y}};
}

// Asks AppData directly, without a command. A simulated table gives the same seat whatever the
// site, and only size 6 has one among the sizes tried. For a real table the site decides: Winamax
// answers for 6 and 9, the other two sites do not.
TEST_F(OverlayCommands, TheClientsSeatForTheUserComesFromTheSiteOrTheSimulator) {
    struct Case {
        bool simulated;
        sites::SiteId site;
        std::uint8_t table_size;
        std::optional<std::uint8_t> seat;
    };
    // Seat 0 and no seat are different answers: Winamax with size 0 gives seat 0, while PartyPoker
    // gives nothing.
    const std::vector<Case> cases = {
        {true, sites::SiteId::pokerstars, 6, 2}, {true, sites::SiteId::winamax, 6, 2},
        {true, sites::SiteId::pokerstars, 9, std::nullopt}, {true, sites::SiteId::pokerstars, 2, std::nullopt},
        {false, sites::SiteId::winamax, 6, 2},  {false, sites::SiteId::winamax, 9, 4},
        {false, sites::SiteId::winamax, 0, 0},  {false, sites::SiteId::partypoker, 6, std::nullopt},
        {false, sites::SiteId::ggpoker, 6, std::nullopt},
    };
    overlay::AppData data(*state_);
    // The size is turned into an int for the message, since a std::uint8_t would be printed as a
    // character.
    for (const Case& c : cases)
        EXPECT_EQ(data.client_hero_seat(c.simulated, c.site, c.table_size), c.seat)
            << "simulated " << c.simulated << ", site " << static_cast<int>(c.site) << ", size " << int{c.table_size};
}

TEST_F(OverlayCommands, RefusalsNameTheCommandAndTheCauseAndWriteNothing) {
    struct Case {
        const char* command;
        json::Value args;
        std::string error;
    };
    // Seats count from 0, so a table of 6 ends at seat 5 and seat 6 is refused. Size 11 with seat
    // 12 breaks two rules, and the error shows that the size is judged first. Places are fractions
    // of the table, so 1.5 is off it. These calls come from a window without a table, hence the
    // refusals of the commands that need one. Key names are matched by case: "Control" fails where
    // "control" is accepted.
    const std::vector<Case> cases = {
        {"place_panel", {{"site", "winamax"}, {"tableSize", 6}, {"seat", 6}, {"at", at(0.5, 0.5)}},
         "Could not keep where the panel was put: The table has no such seat"},
        {"place_panel", {{"site", "winamax"}, {"tableSize", 11}, {"seat", 12}, {"at", at(0.5, 0.5)}},
         "Could not keep where the panel was put: No table has that many seats"},
        {"set_hero_seat", {{"site", "winamax"}, {"tableSize", 9}, {"seat", 9}},
         "Could not keep where you sit: The table has no such seat"},
        {"place_panels", {{"site", "winamax"}, {"tableSize", 6}, {"positions", {{"0", at(1.5, 0)}}}},
         "Could not keep the layout: That is not a place on the table"},
        {"overlay_bar_moved", {{"at", at(1.5, 0)}}, "Could not keep where the bar was put: That is not on the table"},
        {"overlay_panel_dropped", {{"seat", 1}, {"at", at(0.5, 0.5)}},
         "Could not keep where the panel was put: no table is followed by this window"},
        {"overlay_hero_seat", {{"seat", 1}}, "Could not keep where you sit: no table is followed by this window"},
        {"overlay_state", json::Value::object(), "Could not tell what to show: no table is followed by this window"},
        {"overlay_drag_key", {{"key", "Control"}}, "Could not keep how panels are moved: there is no such key"},
        {"overlay_hud_width", {{"format", std::string(33, 'a')}, {"width", 10}},
         "Could not keep the HUD's width: there is no such format"},
        {"overlay_hud_width", {{"format", ""}, {"width", 10}}, "Could not keep the HUD's width: there is no such format"},
        {"overlay_hud_width", {{"format", "a_b"}, {"width", 10}}, "Could not keep the HUD's width: there is no such format"},
        {"overlay_hud_width", {{"format", "standard"}, {"width", 1.99}},
         "Could not keep the HUD's width: no HUD is that wide"},
        {"overlay_hud_width", {{"format", "standard"}, {"width", 120.5}},
         "Could not keep the HUD's width: no HUD is that wide"},
    };
    // The whole text is compared, because the user is shown both halves: what could not be done
    // and why.
    for (const auto& c : cases)
        EXPECT_EQ(error_of(c.command, c.args), c.error) << c.command;
    // Arguments that do not read are refused before the command runs.
    EXPECT_TRUE(error_of("place_panels", {{"site", "winamax"}, {"tableSize", 6}, {"positions", {{"a", at(0, 0)}}}})
                    .starts_with("invalid args `positions` for command `place_panels`"));
    // Only the start is compared here; what follows the argument's name is the reader's account of
    // the fault.
    EXPECT_TRUE(error_of("overlay_panel_size", {{"size", "huge"}}).starts_with("invalid args `size`"));
    EXPECT_TRUE(error_of("overlay_panels", {{"panels", json::Value::array({json::Value::array({1, 2, 3})})}})
                    .starts_with("invalid args `panels`"));
    // The settings file appears with the first stored change, so its absence shows that none of
    // the refused calls wrote anything.
    EXPECT_FALSE(std::filesystem::exists(store_->path()));
}

TEST_F(OverlayCommands, PlacesAreStoredAndForgottenPerSiteAndTableSize) {
    // The outer limits of what is allowed: seat 5 is the last of 6, and (1, 1) is the far corner,
    // still on the table.
    auto settings = answer_of("place_panel", {{"site", "winamax"}, {"tableSize", 6}, {"seat", 5}, {"at", at(1, 1)}});
    EXPECT_EQ(settings["overlay"]["positions"], json::Value::parse(R"({"winamax": {"6": {"5": {"x": 1, "y": 1}}}})"));
    // place_panels replaces the whole layout of that site and size. An empty one also removes the
    // "6" and "winamax" levels, leaving no empty objects behind.
    settings = answer_of("place_panels", {{"site", "winamax"}, {"tableSize", 6}, {"positions", json::Value::object()}});
    EXPECT_EQ(settings["overlay"]["positions"], json::Value::object());
    // "xxl" is still read, unlike "huge", but is kept as "xl".
    EXPECT_TRUE(answer_of("overlay_panel_size", {{"size", "xxl"}}).is_null());
    EXPECT_EQ(overlay_settings()["panelSize"], "xl");
    EXPECT_TRUE(answer_of("overlay_bar_moved", {{"at", at(1, 0)}}).is_null());
    // A null place forgets the one stored just before, so the setting reads as null again.
    EXPECT_TRUE(answer_of("overlay_bar_moved", {{"at", nullptr}}).is_null());
    EXPECT_TRUE(overlay_settings()["barAt"].is_null());
}

TEST_F(OverlayCommands, AnOverlayWindowsCommandsActOnItsOwnTable) {
    open_overlay(3);
    // The arguments name neither site nor size: both come from the table behind "overlay-3", which
    // is why the place lands under winamax and 6.
    auto done = call_from("overlay-3", "overlay_panel_dropped", {{"seat", 2}, {"at", at(0.25, 0.75)}});
    ASSERT_TRUE(done.has_value()) << done.error();
    // The outcome holds JSON text, so an empty answer is the string "null" and not a null value.
    EXPECT_EQ(*done, "null");
    EXPECT_EQ(overlay_settings()["positions"], json::Value::parse(R"({"winamax": {"6": {"2": {"x": 0.25, "y": 0.75}}}})"));

    ASSERT_TRUE(call_from("overlay-3", "overlay_hero_seat", {{"seat", 4}}));
    EXPECT_EQ(overlay_settings()["heroSeats"], json::Value::parse(R"({"winamax": {"6": 4}})"));
    // A null seat forgets the choice, and the site's entry goes with its last size.
    ASSERT_TRUE(call_from("overlay-3", "overlay_hero_seat", {{"seat", nullptr}}));
    EXPECT_EQ(overlay_settings()["heroSeats"], json::Value::object());

    auto state = call_from("overlay-3", "overlay_state");
    ASSERT_TRUE(state.has_value()) << state.error();
    const auto shown = json::Value::parse(*state);
    EXPECT_EQ(shown["table"], "Kepler");
    // The page gets only its own table's places, keyed by seat, without the site and size levels
    // of the settings.
    EXPECT_EQ(shown["positions"], json::Value::parse(R"({"2": {"x": 0.25, "y": 0.75}})"));

    ASSERT_TRUE(call_from("overlay-3", "overlay_panel_reset", {{"seat", 2}}));
    // The panels' rectangles are a report of what the page shows. They go to the overlay's cursor
    // entry and not into the settings, so they are looked for there.
    ASSERT_TRUE(call_from("overlay-3", "overlay_panels", {{"panels", json::Value::array({{{"left", 1}, {"top", 2}, {"width", 3}, {"height", 4}}})}}));
    bool ready = false;
    // `ready` keeps the result of the last entry visited, which is enough because a single overlay
    // is open.
    overlays_->each_entry([&](overlay::windows::CursorEntry& entry) { ready = entry.panels.size() == 1; });
    EXPECT_TRUE(ready);
    EXPECT_EQ(overlay_settings()["positions"], json::Value::object());
    // From the main window the page's reports change nothing and answer null.
    EXPECT_EQ(*call("overlay_panels", {{"panels", json::Value::array()}}), "null");
    EXPECT_EQ(*call("overlay_keyboard", {{"take", true}}), "null");
    EXPECT_EQ(*call("overlay_dragging", {{"dragging", true}}), "null");
}

TEST_F(OverlayCommands, TheSwitchesWakeTheFollowLoopToLookForTheClientsAgain) {
    auto settings = answer_of("set_site_hud", {{"site", "pokerstars"}, {"on", false}});
    EXPECT_EQ(settings["overlay"]["pokerstarsTesting"], false);
    // try_receive does not wait, so the wake must have been sent by the time the command answered.
    // It also takes the wake out, so the check after set_hud sees a new one.
    EXPECT_EQ(wakes_->try_receive(), overlay::Wake{overlay::Wake::Kind::recheck});
    settings = answer_of("set_hud", {{"on", false}});
    EXPECT_EQ(settings["overlay"]["live"], false);
    EXPECT_EQ(wakes_->try_receive(), overlay::Wake{overlay::Wake::Kind::recheck});
}

TEST_F(OverlayCommands, HudChangesAreToldToTheOpenMainAndHudWindows) {
    // Only "main" is opened, so each change below should give one event and not two.
    ASSERT_TRUE(shell_->open_window({.label = "main"}));
    EXPECT_TRUE(answer_of("overlay_drag_key", {{"key", "control"}}).is_null());
    EXPECT_TRUE(answer_of("overlay_hud_width", {{"format", "standard"}, {"width", 120}}).is_null());
    EXPECT_TRUE(answer_of("overlay_hud_width", {{"format", "standard"}, {"width", 120}}).is_null());
    std::vector<std::string> told;
    for (const auto& event : shell_->events())
        if (event.event == "settings:hud") {
            EXPECT_TRUE(event.only);
            told.push_back(event.window + " " + event.payload_json);
        }
    // Three changes, one open window, three events.
    ASSERT_EQ(told.size(), 3u);  // the same width again is told again; "hud" is not open
    EXPECT_EQ(told[0], R"(main {"dragKey":"control"})");
    // The payload carries all the HUD settings stored so far, not just the latest change: the key
    // set first is still in it. It is compared as text, so the width, held as a floating-point
    // number, reads 120.0 although 120 was sent.
    EXPECT_EQ(told[2], R"(main {"dragKey":"control","widths":{"standard":120.0}})");
    // An unknown template for a table answers null and stores nothing.
    open_overlay(1);
    EXPECT_EQ(*call_from("overlay-1", "overlay_hud_template", {{"id", "t9"}}), "null");
    // A name of spaces makes no template.
    EXPECT_EQ(*call_from("overlay-1", "overlay_save_hud_template", {{"name", "   "}}), "null");
    // The member is left out altogether while there are no templates, so absence is checked and
    // not an empty list.
    EXPECT_FALSE(answer_of("get_settings")["hud"].contains("hudTemplates"));
}

TEST_F(OverlayCommands, CustomizeHudOpensTheHudWindowBesideTheCallersTableOnce) {
    // Built from the same command list as the dispatcher, but asked separately: the calls below go
    // straight to the dispatcher.
    const auto permissions = app::Permissions::application(*app::all_commands());
    EXPECT_TRUE(permissions.allows("overlay-2", "overlay_customize_hud"));
    for (const char* window : {"main", "hud", "replay", "lab"})
        EXPECT_FALSE(permissions.allows(window, "overlay_customize_hud")) << window;

    open_overlay(2);
    // Needs the pumping call, since the window is opened by main-thread work. The number of seats
    // travels in the new page's address.
    auto opened = call_pumping("overlay-2", "overlay_customize_hud", {{"seats", 6}});
    ASSERT_TRUE(opened.has_value()) << opened.error();
    EXPECT_EQ(*opened, "null");
    auto hud = shell_->window("hud");
    ASSERT_TRUE(hud.has_value());
    EXPECT_EQ(hud->url, "index.html?hud=1&seats=6");
    EXPECT_EQ(hud->title, "Customize the HUD");
    EXPECT_EQ(hud->inner_size, (runtime::Size{508, 560}));
    EXPECT_EQ(hud->min_inner_size, (runtime::Size{508, 400}));
    // Beside the caller's table (the overlay's frame), and brought to the front on its own.
    EXPECT_EQ(shell_->placements(),
              std::vector<runtime::RecordingShell::Placement>({{"hud", 0, 0, 800, 552, runtime::Size{508, 560}}}));
    EXPECT_EQ(shell_->orderings().back(), (std::pair<std::string, std::optional<std::uint64_t>>{"hud", std::nullopt}));
    // The table's template is the active one (there is none): nothing is stored or told.
    EXPECT_TRUE(told_to_hud("settings:hud").empty());
    EXPECT_FALSE(std::filesystem::exists(store_->path()));
    // The first page learned the size from its address, so no event is needed for it.
    EXPECT_TRUE(told_to_hud("hud-window:table").empty());

    // Open already: told the table's size, its page left as it is; without a size, told nothing.
    ASSERT_TRUE(call_pumping("overlay-2", "overlay_customize_hud", {{"seats", 9}}).has_value());
    ASSERT_TRUE(call_pumping("overlay-2", "overlay_customize_hud", json::Value::object()).has_value());
    // Two calls, one event: the 9 was told and the call without a size told nothing. The payload
    // is the bare number.
    EXPECT_EQ(told_to_hud("hud-window:table"), std::vector<std::string>{"hud 9"});
    // Still seats=6: a changed address would mean the page had been loaded again.
    EXPECT_EQ(shell_->window("hud")->url, "index.html?hud=1&seats=6");
    EXPECT_EQ(shell_->windows(), std::vector<std::string>{"hud"});

    // From a window that follows no table: opened, but placed nowhere in particular.
    shell_->close_window("hud");
    // No overlay 7 was opened, so there is no frame to stand beside, yet the command still
    // succeeds.
    ASSERT_TRUE(call_pumping("overlay-7", "overlay_customize_hud", json::Value::object()).has_value());
    EXPECT_EQ(shell_->window("hud")->url, "index.html?hud=1");
    // One placement from the first opening and one from each of the two repeated calls by
    // overlay-2; the call from overlay-7 adds none.
    EXPECT_EQ(shell_->placements().size(), 3u);
}

TEST_F(OverlayCommands, CustomizeHudRefusals) {
    open_overlay(2);
    // 256 and -1 are whole numbers but out of range, "six" is no number and 6.5 is not whole. All
    // four are refused while the arguments are read, before any window is asked for.
    for (const json::Value& seats : {json::Value(256), json::Value(-1), json::Value("six"), json::Value(6.5)}) {
        auto refused = call_pumping("overlay-2", "overlay_customize_hud", {{"seats", seats}});
        ASSERT_FALSE(refused.has_value()) << json::write(seats);
        EXPECT_TRUE(refused.error().starts_with("invalid args `seats` for command `overlay_customize_hud`"))
            << refused.error();
    }
    // The installed shell is shared by the whole process. It is put back before the assertions,
    // because a failed ASSERT leaves the test at once and would otherwise leave later code without
    // a shell.
    runtime::install_shell(nullptr);
    auto refused = call_from("overlay-2", "overlay_customize_hud", {{"seats", 6}});
    runtime::install_shell(shell_);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error(), "Could not open Customize the HUD: the window system is gone");
    // Neither kind of refusal left a window behind. The overlay opened above does not count, as it
    // is not among the shell's own windows here.
    EXPECT_TRUE(shell_->windows().empty());
}

}  // namespace

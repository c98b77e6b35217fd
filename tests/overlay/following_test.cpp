// The follow loop over a made-up window system: client apps found and
// filtered by the HUD switches, live tables read from a folder, commands
// handed to the overlay windows, and the waits between passes.
#include <gtest/gtest.h>

#include <fstream>

#include "logging/temp_folder.hpp"
#include "overlay/following.hpp"
#include "overlay/hand_files.hpp"
#include "overlay/windows/kept_windows.hpp"
#include "settings/settings_store.hpp"

namespace overlay {
namespace {

using logging::testing_support::TempFolder;
using sites::SiteId;
using Kind = tracker::Command::Kind;

// A window system of windows owned by executables: a window belongs to a
// site when the loop's client record holds its executable.
struct FakeWindow {
    std::uint64_t number;
    std::string title;
    geometry::Rect bounds;
    std::filesystem::path executable;
};

// Holds the same client record the loop writes to. A window's site and title therefore follow
// whatever clients the loop has accepted by the time of the snapshot, not the full list the
// fixture offers.
class FakeSource : public source::WindowSource {
public:
    FakeSource(std::shared_ptr<source::SharedClients> clients, std::shared_ptr<std::vector<FakeWindow>> windows)
        : clients_(std::move(clients)), windows_(std::move(windows)) {}

    std::vector<source::WindowInfo> snapshot() override {
        // One copy serves the whole snapshot, so every window is judged against the same set of
        // clients even if the record is replaced meanwhile.
        auto clients = clients_->copy();
        std::vector<source::WindowInfo> out;
        for (const auto& w : *windows_) {
            auto site = clients.site_of(w.executable);
            // A title is handed out only for a window whose executable belongs to a recorded
            // client. The editor's "Notes" window comes through with its bounds but with no title
            // and no site.
            out.push_back({w.number, site ? std::optional(w.title) : std::nullopt, w.bounds, true, site});
        }
        return out;
    }
    bool reads_titles() override { return true; }

private:
    std::shared_ptr<source::SharedClients> clients_;
    // Shared with the fixture, so a window pushed by a test after the source is made still turns
    // up in the next snapshot.
    std::shared_ptr<std::vector<FakeWindow>> windows_;
};

// Keeps the kinds of the commands in the order they came and drops their contents, so tests
// compare sequences such as open, covered, show. It never reports an open table.
class Recording : public windows::Windows {
public:
    void apply(const std::vector<tracker::Command>& commands, const windows::WindowKnown& known) override {
        for (const auto& c : commands)
            asked.push_back(c.kind);
        // Stored but not called here: no test using this class gets a native window number back.
        window_known = known;
    }
    std::vector<tables::OpenTable> open_tables() const override { return {}; }
    // Appends each call instead of keeping the last value, which lets a test prove that an
    // unchanged answer is not repeated.
    void expect_tables(bool expected) override { expecting.push_back(expected); }

    std::vector<Kind> asked;
    std::vector<bool> expecting;
    windows::WindowKnown window_known;
};

class FollowingTest : public ::testing::Test {
protected:
    FollowingTest() {
        store = std::shared_ptr<settings::SettingsStore>(
            settings::SettingsStore::open_sharing(config.path(), std::make_shared<std::atomic<bool>>(false)));
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and gtest
        // does not allow that in a constructor.
        EXPECT_TRUE(store->change([](settings::Settings& s) {
            s.screen_names = {"anna"};
            s.overlay.pokerstars_testing = true;
        }));
        state.manage(store);
        // The temporary stream closes at the end of this statement, so the hand is on disk, with a
        // fresh modification time, before any pass reads the folder.
        std::ofstream(hands.path() / "Kepler.txt") << testing::cash_hand(1, "Kepler");
        // The second argument is left unused: this source never signals a change by itself, so
        // passes happen only when a test or the loop's own wait brings them.
        services.make_source = [this](std::shared_ptr<source::SharedClients> clients, std::function<void()>) {
            return std::make_unique<FakeSource>(std::move(clients), windows);
        };
        services.windows = recording;
        // Both clients are offered whatever the settings say. Any narrowing seen in a test is
        // therefore the work of the loop.
        services.clients_found = [](const settings::Settings&) {
            return std::vector<std::pair<SiteId, std::filesystem::path>>{{SiteId::pokerstars, "/opt/PokerStars"},
                                                                         {SiteId::winamax, "/opt/Winamax"}};
        };
        services.hud_folders = [this](const settings::Settings&) {
            return std::vector<std::filesystem::path>{hands.path()};
        };
    }

    // The two folders are declared first and so destroyed last, after the store and everything
    // else that was given a path inside them.
    TempFolder config;
    TempFolder hands;
    runtime::SharedState state;
    std::shared_ptr<settings::SettingsStore> store;
    // Set by its initializer, like the recorder below, so it already exists when the constructor
    // body wires up the services.
    std::shared_ptr<std::vector<FakeWindow>> windows = std::make_shared<std::vector<FakeWindow>>();
    std::shared_ptr<Recording> recording = std::make_shared<Recording>();
    Services services;
    std::shared_ptr<Wakes> wakes = std::make_shared<Wakes>();
    std::shared_ptr<std::atomic<bool>> titles = std::make_shared<std::atomic<bool>>(false);
};

TEST_F(FollowingTest, AClientsTableWindowGetsAnOverlayUntilTheHudIsSwitchedOff) {
    Following following(state, services, wakes, titles);
    // Overlaps the top left 300x300 of the table and comes before it in the snapshot. This is what
    // brings the covered command; the restored accounts test has no such window and sees only open
    // and show.
    windows->push_back({42, "Notes", {0, 0, 300, 300}, "/usr/bin/editor"});
    windows->push_back({41, "Kepler - $0.05/$0.10 USD - Logged In as anna", {0, 0, 800, 552},
                        "/opt/PokerStars/PokerStars.exe"});
    // No wake is needed for the first client check: an empty list of wakes already finds both
    // clients and opens the table.
    following.pass({});
    // The flag started false and now carries the source's answer to reads_titles.
    EXPECT_TRUE(titles->load());
    EXPECT_EQ(following.clients().clients.size(), 2u);
    ASSERT_EQ(following.tables().size(), 1u);
    EXPECT_EQ(recording->asked, (std::vector{Kind::open, Kind::covered, Kind::show}));
    EXPECT_EQ(following.wait(), std::chrono::milliseconds(250));

    // Switched off: the client check is not due yet, until a recheck asks for it.
    ASSERT_TRUE(store->change([](settings::Settings& s) { s.overlay.live = false; }));
    // Only the commands are cleared. The expecting list keeps growing, so the check at the end
    // covers the whole test.
    recording->asked.clear();
    // The overlay stays open through this pass although the switch is already off, since a look
    // alone does not filter the clients again.
    following.pass({Wake{Wake::Kind::look}});
    EXPECT_TRUE(recording->asked.empty());
    following.pass({Wake{Wake::Kind::recheck}});
    EXPECT_TRUE(following.clients().clients.empty());
    EXPECT_TRUE(following.tables().empty());
    EXPECT_EQ(recording->asked, std::vector{Kind::close});
    // With no client left the wait grows from 250 milliseconds to a full second.
    EXPECT_EQ(following.wait(), std::chrono::seconds(1));
    // Switched off, no table may come: the overlay page loaded ahead of time may go.
    EXPECT_EQ(recording->expecting, (std::vector<bool>{true, false}));
}

TEST_F(FollowingTest, TheOverlayWindowsHearWhenTablesMayComeAndWhenNoneMay) {
    // Switched off before the loop is built, so its very first pass has to report that no table
    // may come.
    ASSERT_TRUE(store->change([](settings::Settings& s) { s.overlay.live = false; }));
    Following following(state, services, wakes, titles);
    following.pass({});
    // Nothing has changed since the pass before, so this one must add no second false; the last
    // pass does the same for true.
    following.pass({Wake{Wake::Kind::look}});
    ASSERT_TRUE(store->change([](settings::Settings& s) { s.overlay.live = true; }));
    following.pass({Wake{Wake::Kind::recheck}});
    following.pass({Wake{Wake::Kind::look}});
    // Told once per change, never again while it holds.
    EXPECT_EQ(recording->expecting, (std::vector<bool>{false, true}));
}

TEST_F(FollowingTest, OnlyPokerStarsWithTestingAndWinamaxAreFollowedAndRestoredAccountsStopTheReads) {
    ASSERT_TRUE(store->change([](settings::Settings& s) { s.overlay.pokerstars_testing = false; }));
    Following following(state, services, wakes, titles);
    windows->push_back({41, "Kepler - $0.05/$0.10 USD - Logged In as anna", {0, 0, 800, 552},
                        "/opt/PokerStars/PokerStars.exe"});
    // The loop keeps Winamax alone, so the source finds no site for the PokerStars window and
    // gives it no title. That is why no overlay is asked for.
    following.pass({});
    ASSERT_EQ(following.clients().clients.size(), 1u);
    EXPECT_EQ(following.clients().clients[0].first, SiteId::winamax);
    EXPECT_TRUE(recording->asked.empty());

    // Two changes in one write: PokerStars becomes allowed, while "anna", the account the hand
    // file was dealt to, is listed as restored.
    ASSERT_TRUE(store->change([](settings::Settings& s) {
        s.overlay.pokerstars_testing = true;
        s.restored_accounts = {"anna"};
    }));
    following.pass({Wake{Wake::Kind::recheck}});
    EXPECT_TRUE(following.tables().empty());
    // The window still looks like a table: it waits for its first hand.
    EXPECT_EQ(recording->asked, (std::vector{Kind::open, Kind::show}));
}

TEST_F(FollowingTest, TheLoopRunsOnWakesAndEndsWhenTheChannelCloses) {
    windows->push_back({41, "Kepler - $0.05/$0.10 USD - Logged In as anna", {0, 0, 800, 552},
                        "/opt/PokerStars/PokerStars.exe"});
    // Stands in for the recorder, whose open_tables is always empty and whose plain vectors carry
    // no lock, so it could not be polled from this thread while the loop writes.
    auto kept = std::make_shared<windows::KeptWindows>();
    services.windows = kept;
    // The loop object lives inside the thread and is destroyed when run returns. The lambda
    // captures by reference, so the join has to come before this test's locals go.
    std::thread loop([&] { Following(state, services, wakes, titles).run(); });
    // Polls at most 200 times with 10 milliseconds between, about two seconds, and stops early
    // once the table is there. A loop that never opens it fails the check below instead of hanging
    // here.
    for (int i = 0; i < 200 && kept->open_tables().empty(); ++i) {
        wakes->send(Wake{Wake::Kind::look});
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Closing is what lets run return; the join would otherwise block for good. Both come before
    // the ASSERT, as a failed ASSERT leaves the function and destroying a joinable thread ends the
    // process.
    wakes->close();
    loop.join();
    ASSERT_EQ(kept->open_tables().size(), 1u);
    EXPECT_EQ(kept->open_tables()[0].name, "Kepler");
}

}  // namespace
}  // namespace overlay

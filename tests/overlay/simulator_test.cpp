/*
 * Runs the simulator's support code against real files and real child processes, with a recording
 * shell in place of the desktop. The fixture hands each of its tests an empty folder and clears
 * the running simulator afterwards, because that state belongs to the whole process and not to one
 * test. The folder tests cover markers, window lists and private folders. The start and stop tests
 * then launch small shell scripts that write those same files. The toggle tests pass in their own
 * start function, so they can run a script, provoke a failure or just keep the callbacks. A test
 * that installs a shell takes it out again at its end, since the installed shell is global too.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "overlay/simulator_to_front.hpp"
#include "overlay/sim/launcher.hpp"
#include "overlay/sim/made_up_counters.hpp"
#include "overlay/sim/simulator_folder.hpp"
#include "overlay/sim/started.hpp"
#include "overlay/simulator_toggle.hpp"
#include "runtime/recording_shell.hpp"
#include "support/files.hpp"

namespace {

namespace fs = std::filesystem;
using namespace overlay::sim;

class SimulatorFolder : public testing::Test {
protected:
    void SetUp() override {
        // The process number keeps two test runs at the same time out of each other's folder.
        // Within one run the name is the same for every test, so whatever an earlier test left is
        // removed before the folder is made.
        root_ = fs::path(testing::TempDir()) / ("tarsk-sim-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override {
        // The running simulator is recorded outside any test object, so without this a test that
        // failed half way would leave its record to the next one.
        set_running(std::nullopt);
        fs::remove_all(root_);
    }
    // An overlay service with no window source, for the simulator switch.
    static std::shared_ptr<overlay::Overlay> idle_overlay() {
        return std::make_shared<overlay::Overlay>(nullptr, std::make_shared<std::atomic<bool>>(false),
                                                  std::make_shared<overlay::Wakes>());
    }
    fs::path root_;
};

TEST_F(SimulatorFolder, TheMarkerMarksTheFolderAndEverythingBelow) {
    const fs::path work = root_ / "work";
    ASSERT_TRUE(mark(work));
    EXPECT_EQ(*support::files::read_file(work / ".tarsk-hud-simulator"), marker_text);
    // The length is pinned beside the text. After the second mark the file must still hold 94
    // bytes; a marker that was appended would hold 188.
    EXPECT_EQ(marker_text.size(), 94u);
    ASSERT_TRUE(mark(work));  // marking again keeps the same bytes
    EXPECT_EQ(fs::file_size(work / ".tarsk-hud-simulator"), 94u);
    EXPECT_TRUE(is_the_simulators(work));
    EXPECT_TRUE(is_the_simulators(work / "HandHistory"));
    // This test never makes these paths, so the answer has to come from walking up to a marked
    // folder, not from looking at the file itself.
    EXPECT_TRUE(is_the_simulators(work / "HandHistory" / "Tarsk Hero" / "table-6.txt"));
    // The mark reaches downwards only: the parent of a marked folder stays unmarked.
    EXPECT_FALSE(is_the_simulators(root_));

    // A folder of the marker's name marks nothing.
    fs::create_directories(root_ / "other" / ".tarsk-hud-simulator");
    EXPECT_FALSE(is_the_simulators(root_ / "other" / "x.txt"));

    // Where a file stands no folder can be made, and no marker is written.
    std::ofstream(root_ / "file") << "x";
    EXPECT_FALSE(mark(root_ / "file"));
}

TEST_F(SimulatorFolder, WindowListsAreNamedByProcessAndReadStrictly) {
    // The two ends of the 32-bit range: the process number is printed as a plain unsigned decimal,
    // so the largest doesn't turn into -1.
    EXPECT_EQ(windows_file("/w", 0), fs::path("/w/windows/0.json"));
    EXPECT_EQ(windows_file("/w", 4294967295u), fs::path("/w/windows/4294967295.json"));

    const SimulatorWindows one{{{4194313, "Tarsk Dojo - No Limit Hold'em 100/200 Play Money - Logged In as Tarsk Hero"}}};
    const std::string text = write_windows(one);
    // Compared byte for byte, which fixes the order of the keys (id, then title) and the lack of
    // spaces.
    EXPECT_EQ(text,
              R"({"windows":[{"id":4194313,"title":"Tarsk Dojo - No Limit Hold'em 100/200 Play Money - Logged In as Tarsk Hero"}]})");
    EXPECT_EQ(read_windows(text), one);
    EXPECT_EQ(read_windows(R"({"windows":[]})"), SimulatorWindows{});
    // Unknown keys are ignored, both inside a window and beside the list, so a writer may add
    // fields without breaking this reader.
    EXPECT_EQ(read_windows(R"({"windows":[{"id":1,"title":"t","x":2}],"y":3})"), (SimulatorWindows{{{1, "t"}}}));
    // Each text breaks one rule: a negative id, an id with a decimal point, a missing id, a
    // missing title, a title that is no string, a repeated key, a bad second window, trailing
    // text, an unclosed object, no list at all, and empty input. One bad window refuses the whole
    // list: the text whose second window has no title doesn't yield the first one.
    for (std::string_view refused :
         {R"({"windows":[{"id":-1,"title":"t"}]})", R"({"windows":[{"id":12.0,"title":"t"}]})",
          R"({"windows":[{"title":"t"}]})", R"({"windows":[{"id":1}]})", R"({"windows":[{"id":1,"title":2}]})",
          R"({"windows":[{"id":1,"id":2,"title":"t"}]})", R"({"windows":[{"id":1,"title":"t"},{"id":2}]})",
          R"({"windows":[]} x)", R"({"windows":[{"id":1,"title":"t"}])", R"({})", ""}) {
        EXPECT_FALSE(read_windows(refused)) << refused;
        // A refused text gives an empty result here, not an error, so one bad file can't stop the
        // others from being read.
        EXPECT_TRUE(titles_in(refused).empty()) << refused;
    }
}

TEST_F(SimulatorFolder, TitlesComeFromEveryWindowList) {
    // No windows folder exists yet, and that counts as no titles, not as a failure.
    EXPECT_TRUE(titles(root_).empty());
    fs::create_directories(root_ / "windows" / "a-folder");
    std::ofstream(root_ / "windows" / "1.json") << R"({"windows":[{"id":7,"title":"seven"},{"id":8,"title":"eight"}]})";
    std::ofstream(root_ / "windows" / "2.json") << R"({"windows":[{"id":9,"title":"nine"}]})";
    std::ofstream(root_ / "windows" / "3.json") << "not json";
    auto found = titles(root_);
    // The lists of 1.json and 2.json are merged by window number. The folder and the file that is
    // not JSON are passed over without losing the other entries.
    EXPECT_EQ(found, (std::map<std::uint64_t, std::string>{{7, "seven"}, {8, "eight"}, {9, "nine"}}));
}

TEST_F(SimulatorFolder, HandHistoryFoldersListWhatExists) {
    using Folders = std::vector<std::pair<sites::SiteId, fs::path>>;
    // With neither folder on disk the PokerStars one is still named, so the list isn't empty even
    // though the path doesn't exist.
    EXPECT_EQ(hand_history_folders(root_), (Folders{{sites::SiteId::pokerstars, root_ / "HandHistory"}}));
    fs::create_directories(root_ / "WinamaxHistory");
    // Once a folder exists, only existing ones are listed and the PokerStars default drops out.
    EXPECT_EQ(hand_history_folders(root_), (Folders{{sites::SiteId::winamax, root_ / "WinamaxHistory"}}));
    fs::create_directories(root_ / "HandHistory");
    // PokerStars comes first although its folder was made last, so the order is fixed and doesn't
    // follow creation.
    EXPECT_EQ(hand_history_folders(root_), (Folders{{sites::SiteId::pokerstars, root_ / "HandHistory"},
                                                    {sites::SiteId::winamax, root_ / "WinamaxHistory"}}));
}

TEST_F(SimulatorFolder, TheUsersFolderIsPrivate) {
    // A runtime folder of this user's is used as it is.
    auto folder = users_folder(root_, root_ / "tmp");
    ASSERT_TRUE(folder) << folder.error();
    EXPECT_EQ(*folder, root_);

    // Without one, a folder of this user's is made in the temporary folder, closed to others.
    fs::create_directories(root_ / "tmp");
    folder = users_folder("", root_ / "tmp");
    ASSERT_TRUE(folder) << folder.error();
    EXPECT_EQ(*folder, root_ / "tmp" / ("tarsk-hud-" + std::to_string(::geteuid())));
    struct stat seen {};
    ASSERT_EQ(::stat(folder->c_str(), &seen), 0);
    // The mask drops the file type bits that st_mode also carries and leaves the permissions
    // alone.
    EXPECT_EQ(seen.st_mode & 0777, 0700u);

    // One left open is closed again.
    ::chmod(folder->c_str(), 0777);
    // A relative runtime path is treated like an empty one: the call falls back to the temporary
    // folder and repairs the permissions of the folder it finds there.
    ASSERT_TRUE(users_folder("relative/runtime", root_ / "tmp"));
    ASSERT_EQ(::stat(folder->c_str(), &seen), 0);
    EXPECT_EQ(seen.st_mode & 0777, 0700u);

    // A link in its place, or a folder of another user's, is refused.
    fs::remove_all(*folder);
    fs::create_directories(root_ / "elsewhere");
    // The link leads to a real folder of this user's, so a check that followed links would accept
    // it. The refusal shows that the link itself is looked at.
    fs::create_directory_symlink(root_ / "elsewhere", *folder);
    auto refused = users_folder("", root_ / "tmp");
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("it is not a folder"), std::string::npos) << refused.error();
    // Giving a folder to another user needs root, so this part is skipped for ordinary users.
    if (::geteuid() == 0) {
        // This removes the link and not the folder it points to, which frees the name for a real
        // folder.
        fs::remove(*folder);
        fs::create_directory(*folder);
        ASSERT_EQ(::chown(folder->c_str(), 65534, 65534), 0);
        refused = users_folder("", root_ / "tmp");
        ASSERT_FALSE(refused);
        EXPECT_NE(refused.error().find("it belongs to another user"), std::string::npos) << refused.error();
        // A runtime folder of someone else's is passed over too.
        EXPECT_FALSE(users_folder(*folder, root_ / "tmp"));
    }
}

// A stand-in for the simulator: it records its arguments and sleeps.
fs::path fake_simulator(const fs::path& folder, bool write_window_list) {
    fs::path program = folder / "fake-sim";
    std::ofstream script(program);
    script << "#!/bin/sh\n"
           << "echo \"$@\" > '" << (folder / "arguments").string() << "'\n";
    // The child is called with "--table-sim --folder <work> --app <number>", so $3 is the work
    // folder. $$ is the shell's own process number, which gives the list the name windows_file
    // would give it.
    if (write_window_list)
        script << "mkdir -p \"$3/windows\"\n"
               << "printf '{\"windows\":[{\"id\":77,\"title\":\"t\"}]}' > \"$3/windows/$$.json\"\n";
    // exec puts sleep in the shell's place under the same process number. Without it sleep would
    // be a second process, and killing the shell would leave it running.
    script << "exec sleep 30\n";
    // Closing writes out the buffered text and is needed before the launch: Linux refuses to run a
    // file that is still open for writing.
    script.close();
    fs::permissions(program, fs::perms::owner_all);
    return program;
}

// Polls for what other threads and processes do: up to 100 checks 50 ms apart, about five seconds,
// and one last check after the final sleep. It returns as soon as the condition holds.
bool eventually(const std::function<bool()>& condition) {
    for (int i = 0; i < 100; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

TEST_F(SimulatorFolder, StartAndStopRunTheChildInAFreshMarkedFolder) {
    const fs::path users = root_ / "users";
    // Stands for a folder left by an earlier run. It has no marker, yet old.txt must be gone once
    // start has returned.
    fs::create_directories(users / work_folder_name / "windows");
    std::ofstream(users / work_folder_name / "old.txt") << "left over";
    Started started;
    std::atomic<int> ready{0};
    std::optional<std::uint64_t> window;
    auto started_ok = start(started, fake_simulator(root_, true), users,
                            [&](std::uint32_t, std::optional<std::uint64_t> number) {
                                // The number is stored before the atomic counter goes up, so a
                                // test that has read 1 from the counter can read this plain
                                // variable without a race.
                                window = number;
                                ready.fetch_add(1);
                            },
                            [](const ChildHandle*) {});
    ASSERT_TRUE(started_ok) << started_ok.error();
    const fs::path work = users / work_folder_name;
    EXPECT_TRUE(started.holds_a_child());
    auto running = overlay::sim::started();
    ASSERT_TRUE(running);
    EXPECT_EQ(running->folder, work);
    EXPECT_FALSE(fs::exists(work / "old.txt"));
    EXPECT_TRUE(holds_the_marker(work));
    ASSERT_TRUE(eventually([&] { return fs::exists(root_ / "arguments"); }));
    EXPECT_TRUE(eventually([&] { return ready.load() == 1; }));
    EXPECT_EQ(window, 77u);
    // The script writes its arguments before its window list, so once the window has been reported
    // this file is complete.
    EXPECT_EQ(*support::files::read_file(root_ / "arguments"),
              "--table-sim --folder " + work.string() + " --app " + std::to_string(::getpid()) + "\n");

    // A second start while one runs does nothing.
    ASSERT_TRUE(start(started, "/nonexistent", users, {}, {}));
    EXPECT_EQ(overlay::sim::started(), running);

    started.stop();
    EXPECT_FALSE(started.holds_a_child());
    EXPECT_FALSE(overlay::sim::started());
    EXPECT_FALSE(fs::exists(work));
    // Signal 0 sends nothing and only asks whether the process exists. A child that was killed but
    // not waited for would still count as existing.
    EXPECT_EQ(::kill(static_cast<pid_t>(running->process), 0), -1);  // killed and reaped
    started.stop();  // nothing left to stop
}

TEST_F(SimulatorFolder, AFolderWhoseMarkerWentSurvivesTheStop) {
    const fs::path users = root_ / "users";
    Started started;
    ASSERT_TRUE(start(started, fake_simulator(root_, false), users, {}, {}));
    // stop deletes the work folder only while the marker is in it, so a folder that has lost its
    // marker is left on disk.
    fs::remove(users / work_folder_name / marker_file);
    started.stop();
    EXPECT_TRUE(fs::exists(users / work_folder_name));
}

TEST_F(SimulatorFolder, AProgramThatCannotStartIsReported) {
    Started started;
    auto failed = start(started, root_ / "missing-program", root_, {}, {});
    ASSERT_FALSE(failed);
    // The system's reason is part of the error, so the failed launch is already known when start
    // returns and not only later through the exit callback.
    EXPECT_EQ(failed.error(), "cannot start " + (root_ / "missing-program").string() + ": No such file or directory");
    EXPECT_FALSE(started.holds_a_child());
    EXPECT_FALSE(overlay::sim::started());
}

TEST_F(SimulatorFolder, AChildThatEndsByItselfIsStoppedByItsWatchLoop) {
    fs::path program = root_ / "quick-sim";
    std::ofstream(program) << "#!/bin/sh\nexit 0\n";
    fs::permissions(program, fs::perms::owner_all);
    auto shell = std::make_shared<runtime::RecordingShell>();
    runtime::install_shell(shell);
    auto started = std::make_shared<Started>();
    auto overlay = idle_overlay();
    // The toggle supplies the callbacks and the lambda picks the program, so the real start runs
    // here with a script that exits at once.
    auto toggled = overlay::toggle_simulator(overlay, started, [&](Started& state, WindowReady ready, Exited exited) {
        return start(state, program, root_ / "users", std::move(ready), std::move(exited));
    });
    ASSERT_TRUE(toggled) << toggled.error();
    EXPECT_TRUE(*toggled);
    // Nobody calls stop here. Letting go of the child, removing the folder and sending the second
    // event may happen at different moments, so each is waited for separately.
    EXPECT_TRUE(eventually([&] { return !started->holds_a_child(); }));
    EXPECT_FALSE(overlay::sim::started());
    EXPECT_TRUE(eventually([&] { return !fs::exists(root_ / "users" / work_folder_name); }));
    EXPECT_TRUE(eventually([&] { return shell->events().size() == 2; }));
    EXPECT_EQ(shell->events(), (std::vector<runtime::RecordingShell::SentEvent>{{"", "simulator:running", "true"},
                                                                                {"", "simulator:running", "false"}}));
    runtime::install_shell(nullptr);
}

TEST_F(SimulatorFolder, OnceTheTableIsUpTheMainWindowGoesBehindIt) {
    auto shell = std::make_shared<runtime::RecordingShell>();
    runtime::install_shell(shell);
    auto started = std::make_shared<Started>();
    auto overlay = idle_overlay();
    WindowReady window_ready;
    // No child runs in this test: the lambda keeps the callback and reports success, and the test
    // then plays the part of the window that came up.
    auto toggled = overlay::toggle_simulator(overlay, started, [&](Started&, WindowReady ready, Exited) {
        window_ready = std::move(ready);
        return std::expected<void, std::string>{};
    });
    ASSERT_TRUE(toggled) << toggled.error();
    ASSERT_TRUE(window_ready);
    window_ready(4242, 0x2a00007);
    // Work meant for the main thread waits until run_main_work is called, so the loop has to run
    // it on every try while later work may still be queued.
    ASSERT_TRUE(eventually([&] {
        shell->run_main_work();
        return shell->orderings().size() == 2;
    }));
    EXPECT_EQ(shell->orderings().front(), (std::pair<std::string, std::optional<std::uint64_t>>{"main", 0x2a00007}));
    // The table itself came forward first, by its process, on the main thread.
    EXPECT_EQ(shell->processes_brought_forward(), std::vector<std::int32_t>{4242});
    runtime::install_shell(nullptr);
}

TEST_F(SimulatorFolder, AWindowListWithoutAWindowStillBringsTheSimulatorForward) {
    auto shell = std::make_shared<runtime::RecordingShell>();
    runtime::install_shell(shell);
    auto started = std::make_shared<Started>();
    WindowReady window_ready;
    auto toggled = overlay::toggle_simulator(idle_overlay(), started, [&](Started&, WindowReady ready, Exited) {
        window_ready = std::move(ready);
        return std::expected<void, std::string>{};
    });
    ASSERT_TRUE(toggled) << toggled.error();
    window_ready(4243, std::nullopt);
    shell->run_main_work();
    EXPECT_EQ(shell->processes_brought_forward(), std::vector<std::int32_t>{4243});
    // Leaves time for a delayed ordering to be queued; the second run_main_work would then carry
    // it out. Only after both does an empty list show that no window was sent behind another.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    shell->run_main_work();
    EXPECT_TRUE(shell->orderings().empty());
    runtime::install_shell(nullptr);
}

TEST(BringToFront, ActsOnTheMainThreadOnlyAndForAProcessNumber) {
    auto shell = std::make_shared<runtime::RecordingShell>();
    runtime::install_shell(shell);
    overlay::sim::bring_to_front(4242);  // a worker's call
    shell->on_main([] { overlay::sim::bring_to_front(-1); });
    shell->on_main([] { overlay::sim::bring_to_front(4242); });
    shell->run_main_work();
    // Of the three calls before this, one gets through: the direct call is not on the main thread
    // and -1 is no process number. Had the direct call counted, 4242 would be here twice.
    EXPECT_EQ(shell->processes_brought_forward(), std::vector<std::int32_t>{4242});
    runtime::install_shell(nullptr);
    overlay::sim::bring_to_front(4242);  // no shell: nothing, and no fault
}

TEST_F(SimulatorFolder, TheToggleReportsAFailedStartAndEmitsNothing) {
    auto shell = std::make_shared<runtime::RecordingShell>();
    runtime::install_shell(shell);
    auto started = std::make_shared<Started>();
    auto overlay = idle_overlay();
    auto toggled = overlay::toggle_simulator(overlay, started, [&](Started& state, WindowReady ready, Exited exited) {
        return start(state, root_ / "missing", root_ / "users", std::move(ready), std::move(exited));
    });
    ASSERT_FALSE(toggled);
    // The toggle puts its own words in front of the error from start and passes the rest on
    // unchanged.
    EXPECT_EQ(toggled.error(), "Could not start the simulator: cannot start " + (root_ / "missing").string() +
                                   ": No such file or directory");
    EXPECT_TRUE(shell->events().empty());
    runtime::install_shell(nullptr);
}

TEST(MadeUpCounters, FollowTheDrawsOfTheNameAndRun) {
    auto draws = draws_for("abc", 0);
    // The doubles are compared exactly, so even a change in the order of the arithmetic would show
    // up here.
    EXPECT_EQ(draws[0], 0.3252604805444329);
    EXPECT_EQ(draws[1], 0.8246173245921675);
    EXPECT_EQ(draws[2], 0.09494270285702477);
    EXPECT_EQ(draws[3], 0.029204901413216744);

    const stats::PlayerCounters c = made_up_counters("abc", 0);
    EXPECT_EQ(c.hands, 35u);
    // Pairs of count and total in the order of counter_names. In {3, 2} and {2, 1} the count is
    // above the total, which the bounds test below allows for the four aggression counters alone.
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> wanted = {
        {8, 32}, {6, 32}, {0, 5}, {1, 2}, {3, 4}, {1, 3}, {5, 5}, {2, 8}, {1, 2}, {0, 1}, {0, 0}, {0, 1}, {0, 16},
        {2, 6}, {4, 6}, {0, 2}, {3, 8}, {3, 2}, {2, 2}, {2, 1}, {1, 2}, {0, 1}, {1, 5}, {1, 5}, {1, 5}, {2, 5},
        {1, 5}, {1, 5}, {1, 5}, {1, 5}, {1, 5}, {2, 5}, {1, 5}, {0, 5}, {1, 4}, {1, 3}, {1, 3}, {2, 3}, {2, 3},
        {1, 2}, {1, 2}, {0, 1}, {1, 1}};
    // Asserted first, because the loop would read past the end of the list if a counter were added
    // without a pair here.
    ASSERT_EQ(wanted.size(), stats::counter_count);
    for (std::size_t i = 0; i < stats::counter_count; ++i) {
        EXPECT_EQ(stats::counter_at(c, i).count, wanted[i].first) << stats::counter_names[i];
        EXPECT_EQ(stats::counter_at(c, i).total, wanted[i].second) << stats::counter_names[i];
    }
    EXPECT_EQ(made_up_counters("abc", 0), c);
    // The second argument feeds the draws as well: the same name with another run gives other
    // counters.
    EXPECT_NE(made_up_counters("abc", 1), c);
}

TEST(MadeUpCounters, StayWithinTheirBounds) {
    const std::set<std::string_view> aggression = {"af", "afFlop", "afTurn", "afRiver"};
    // 300 stamps, spread from 0 to 2,367,781 by the factor, for four names that include an empty
    // one and one outside ASCII.
    for (std::uint64_t stamp = 0; stamp < 300; ++stamp) {
        for (std::string_view name : {"", "luckyduck", "Tarsk Hero", "Ærøskøbing"}) {
            const auto c = made_up_counters(name, stamp * 7919);
            EXPECT_GE(c.hands, 30u);
            EXPECT_LE(c.hands, 4000u);
            for (std::size_t i = 0; i < stats::counter_count; ++i) {
                if (!aggression.contains(stats::counter_names[i])) {
                    EXPECT_LE(stats::counter_at(c, i).count, stats::counter_at(c, i).total) << stats::counter_names[i];
                }
            }
        }
    }
}

}  // namespace

// The X11 window source against real windows: a private Xvfb with openbox,
// windows made by the test with a process number, a title and a place.
#include <gtest/gtest.h>

#include <atomic>

#include "overlay/tracker/tracker.hpp"
#include "platform/proc_processes.hpp"
#include "platform/x11_windows.hpp"
#include "platform/x_server.hpp"

namespace platform {
namespace {

using overlay::source::WindowInfo;
using testing::WindowMaker;
using testing::XServer;

// Points into `windows`, so the result is good only until that vector is assigned again. Null when
// the number is not listed.
const WindowInfo* find(const std::vector<WindowInfo>& windows, std::uint64_t number) {
    for (const auto& window : windows)
        if (window.number == number)
            return &window;
    return nullptr;
}

// The index in the snapshot, where 0 is the front window. An absent window gives -1, which would
// pass as "in front of" any other, so check with find() before comparing places.
std::ptrdiff_t place_of(const std::vector<WindowInfo>& windows, std::uint64_t number) {
    for (std::size_t i = 0; i < windows.size(); ++i)
        if (windows[i].number == number)
            return static_cast<std::ptrdiff_t>(i);
    return -1;
}

// Snapshots until `ready` holds of one, for at most three seconds.
template <typename Ready>
std::vector<WindowInfo> snapshot_until(X11Source& source, Ready ready) {
    std::vector<WindowInfo> windows;
    // 60 rounds of 50 ms. If `ready` never holds, the last snapshot is returned all the same, so
    // callers check the condition again.
    for (int i = 0; i < 60; ++i) {
        windows = source.snapshot();
        if (ready(windows))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return windows;
}

// Starts a new X server with openbox for each test and has the process list and the client folders
// point at this very test, so that windows carrying its process number count as a poker client's.
class X11SourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!server.missing.empty())
            GTEST_SKIP() << server.missing << ": the X11 window source is not tried";
        // The process source is shared by the whole program; the one before is kept so that
        // TearDown can put it back.
        previous = overlay::platform::install_processes(std::make_shared<ProcProcesses>());
        // This test's own executable is the poker client.
        auto own = std::filesystem::read_symlink("/proc/self/exe");
        clients->clients.clients = {{sites::SiteId::pokerstars, own.parent_path()}};
    }
    void TearDown() override {
        // TearDown runs even after SetUp has skipped, and then nothing was installed and
        // `previous` is empty.
        if (server.missing.empty())
            overlay::platform::install_processes(previous);
    }

    XServer server{true};
    std::shared_ptr<const overlay::platform::Processes> previous;
    std::shared_ptr<overlay::source::SharedClients> clients = std::make_shared<overlay::source::SharedClients>();
};

TEST_F(X11SourceTest, WindowsFrontToBackWithTitlesCoversAndMinimised) {
    std::atomic<int> heard = 0;
    auto source = X11Source::open(clients, [&] { ++heard; }, server.display.c_str());
    ASSERT_TRUE(source);
    WindowMaker maker(server.display);
    const std::uint32_t pid = static_cast<std::uint32_t>(::getpid());
    // This one spans x 100 to 980 and y 100 to 707. The next starts at 600,300 and so overlaps it;
    // the third starts at y 800, below it.
    auto back = maker.make(100, 100, 880, 607, "Kepler - $0.05/$0.10 USD - Logged In as anna", pid);
    auto front = maker.make(600, 300, 400, 300, "Halley - $0.05/$0.10 USD - Logged In as anna", pid);
    auto other = maker.make(50, 800, 300, 200, "Not a client", std::nullopt);
    maker.sync();

    auto windows = snapshot_until(*source, [&](const auto& w) { return find(w, back) && find(w, front) && find(w, other); });
    ASSERT_TRUE(find(windows, back) && find(windows, front) && find(windows, other));
    // New windows open on top, so the order from the front is the reverse of the order they were
    // made in.
    EXPECT_LT(place_of(windows, other), place_of(windows, front));
    EXPECT_LT(place_of(windows, front), place_of(windows, back));
    const WindowInfo& table = *find(windows, back);
    EXPECT_EQ(table.site, sites::SiteId::pokerstars);
    EXPECT_EQ(table.title, "Kepler - $0.05/$0.10 USD - Logged In as anna");
    EXPECT_TRUE(table.on_screen);
    // The window manager's title bar is measured off the top: the content is left.
    EXPECT_NEAR(table.bounds.x, 100, 8);
    EXPECT_NEAR(table.bounds.y, 100, 30);
    EXPECT_NEAR(table.bounds.width, 880, 8);
    EXPECT_NEAR(table.bounds.height, 607, 30);
    const WindowInfo& stranger = *find(windows, other);
    EXPECT_EQ(stranger.site, std::nullopt);
    // A window that belongs to no client is listed for its place and bounds only; its title is not
    // passed on.
    EXPECT_EQ(stranger.title, std::nullopt);

    // The window in front covers part of the table; the one beside it does not.
    auto covered = overlay::tracker::covering(windows, back, {});
    EXPECT_EQ(covered, std::vector{find(windows, front)->bounds});

    // A title change is heard, and the next snapshot reads the new title.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    // Cleared after the pause, so that notices still coming from making the windows are not taken
    // for the title change.
    heard = 0;
    maker.retitle(back, "Kepler - $0.10/$0.25 USD - Logged In as anna");
    for (int i = 0; i < 60 && heard == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_GT(heard.load(), 0);
    windows = source->snapshot();
    EXPECT_EQ(find(windows, back)->title, "Kepler - $0.10/$0.25 USD - Logged In as anna");

    // Minimised: listed after every window on screen, not on screen; a stranger's minimised window is not listed.
    maker.iconify(back);
    maker.iconify(other);
    // Both requests go through the window manager, which acts in its own time, so the wait is for
    // both results at once.
    windows = snapshot_until(*source, [&](const auto& w) {
        auto* minimised = find(w, back);
        return minimised && !minimised->on_screen && !find(w, other);
    });
    ASSERT_TRUE(find(windows, back));
    EXPECT_FALSE(find(windows, back)->on_screen);
    // Last in the list: with `front` then `back`, the size is 2 and the place is 1.
    EXPECT_EQ(place_of(windows, back), static_cast<std::ptrdiff_t>(windows.size()) - 1);
    EXPECT_FALSE(find(windows, other));

    maker.destroy(front);
    windows = snapshot_until(*source, [&](const auto& w) { return !find(w, front); });
    EXPECT_FALSE(find(windows, front));
}

TEST_F(X11SourceTest, ThePointerIsReadOnTheRoot) {
    auto pointer = X11Pointer::open(server.display.c_str());
    ASSERT_TRUE(pointer);
    auto position = pointer->position();
    ASSERT_TRUE(position);
    EXPECT_GE(position->x, 0);
    EXPECT_FALSE(pointer->left_button_down());
}

// Without a window manager there is no managed window list to read, so the root's children have to
// serve. Nothing needs a client here, so the fixture and its process source are not used.
TEST(X11SourceWithoutManager, TheRootsChildrenStandInForTheManagersList) {
    XServer server(false);
    if (!server.missing.empty())
        GTEST_SKIP() << server.missing;
    auto clients = std::make_shared<overlay::source::SharedClients>();
    auto source = X11Source::open(clients, [] {}, server.display.c_str());
    ASSERT_TRUE(source);
    WindowMaker maker(server.display);
    auto first = maker.make(10, 10, 200, 100, "first", std::nullopt);
    auto second = maker.make(20, 20, 200, 100, "second", std::nullopt);
    maker.sync();
    // One snapshot is enough: with no manager in between, the windows are mapped by the time
    // sync() returns.
    auto windows = source->snapshot();
    // Stops the test on any other size, since the lines below index the list.
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].number, second);
    EXPECT_EQ(windows[1].number, first);
    // The bounds match to the pixel, because no manager has added a frame or moved the window.
    EXPECT_EQ(windows[1].bounds, (overlay::geometry::Rect{10, 10, 200, 100}));
}

}  // namespace
}  // namespace platform

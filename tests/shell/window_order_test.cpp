// Ordering GTK windows among other clients' windows on a private Xvfb with
// openbox: the main window goes behind a table window, stays put
// when minimised or hidden, and comes to the front alone with the keyboard.
// Each case runs in a child process of its own: GTK's start-up keeps memory
// to the end of the process, which the leak check would count.
#include <gtest/gtest.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/x_server.hpp"
#include "shell/window_order.hpp"

namespace {

using platform::testing::WindowMaker;
using platform::testing::XServer;

// The windows as the window manager stacks them, bottom first, and the active one.
struct Stacking {
    std::vector<std::uint64_t> bottom_up;
    std::uint64_t active = 0;

    // Where `window` stands from the bottom; -1 when absent.
    std::ptrdiff_t place_of(std::uint64_t window) const {
        auto found = std::ranges::find(bottom_up, window);
        return found == bottom_up.end() ? -1 : found - bottom_up.begin();
    }
};

class WindowOrder : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new XServer(true); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        if (!server_->missing.empty())
            GTEST_SKIP() << server_->missing << ": window ordering is not tried";
        GTEST_FLAG_SET(death_test_style, "fast");
    }

    // Runs `scenario` in a forked child on the private server with GTK
    // started there; the child ends with the scenario's failures, unchecked
    // for leaks. The child's checks go through `check`: they print to its
    // standard error, which the parent shows.
    template <typename Scenario>
    void in_child(Scenario scenario) {
        EXPECT_EXIT(
            {
                ::setenv("DISPLAY", server_->display.c_str(), 1);
                if (!gtk_init_check(nullptr, nullptr)) {
                    std::fputs("GTK did not start on the private X server\n", stderr);
                    ::_exit(1);
                }
                ewmh_c_ = xcb_connect(server_->display.c_str(), nullptr);
                xcb_ewmh_init_atoms_replies(&ewmh_, xcb_ewmh_init_atoms(ewmh_c_, &ewmh_), nullptr);
                maker_.emplace(server_->display);
                scenario();
                ::_exit(failed_ ? 1 : 0);
            },
            ::testing::ExitedWithCode(0), "");
    }

    GtkWindow* gtk_window(int x, int y, const char* title, bool focus_on_map = true) {
        GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_title(GTK_WINDOW(window), title);
        gtk_window_set_focus_on_map(GTK_WINDOW(window), focus_on_map);
        gtk_window_set_default_size(GTK_WINDOW(window), 300, 200);
        gtk_window_move(GTK_WINDOW(window), x, y);
        gtk_widget_show_all(window);
        gtk_windows_.push_back(window);
        return GTK_WINDOW(window);
    }

    static Stacking stacking() {
        Stacking now;
        xcb_ewmh_get_windows_reply_t list;
        if (xcb_ewmh_get_client_list_stacking_reply(&ewmh_, xcb_ewmh_get_client_list_stacking(&ewmh_, 0), &list,
                                                    nullptr)) {
            now.bottom_up.assign(list.windows, list.windows + list.windows_len);
            xcb_ewmh_get_windows_reply_wipe(&list);
        }
        xcb_window_t active = 0;
        if (xcb_ewmh_get_active_window_reply(&ewmh_, xcb_ewmh_get_active_window(&ewmh_, 0), &active, nullptr))
            now.active = active;
        return now;
    }

    // Runs GTK's events and reads the stacking until `holds` of it, for at most three seconds.
    template <typename Holds>
    static Stacking stacking_when(Holds holds) {
        Stacking now;
        for (int i = 0; i < 150; ++i) {
            while (gtk_events_pending())
                gtk_main_iteration_do(FALSE);
            now = stacking();
            if (holds(now))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return now;
    }

    void check(bool holds, const char* what) {
        if (!holds) {
            std::fprintf(stderr, "failed: %s\n", what);
            failed_ = true;
        }
    }

    static void settle(std::chrono::milliseconds time) {
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            while (gtk_events_pending())
                gtk_main_iteration_do(FALSE);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Three managed windows, bottom up: another client's window, the table, the main window.
    void behind_then_in_front();
    void left_alone();
    void table_gone_under_a_stand_in();
    void another_process_forward();

    void three_windows() {
        other_ = maker_->make(0, 0, 500, 400, "Other", std::nullopt);
        table_ = maker_->make(100, 100, 500, 400, "Table", std::nullopt);
        stacking_when([&](const Stacking& s) { return s.place_of(table_) > s.place_of(other_) && s.place_of(other_) >= 0; });
        main_ = gtk_window(200, 200, "main");
        stacking_when([&](const Stacking& s) { return s.place_of(shell::native_number(main_)) >= 0; });
        main_number_ = shell::native_number(main_);
        check(main_number_ != 0, "the main window has a number");
        const Stacking start = stacking_when([&](const Stacking& s) { return s.place_of(main_number_) > s.place_of(table_); });
        check(start.place_of(main_number_) > start.place_of(table_), "the main window starts in front of the table");
    }

    static inline XServer* server_ = nullptr;
    static inline xcb_connection_t* ewmh_c_ = nullptr;
    static inline xcb_ewmh_connection_t ewmh_{};
    std::optional<WindowMaker> maker_;
    std::vector<GtkWidget*> gtk_windows_;
    xcb_window_t other_ = 0, table_ = 0;
    GtkWindow* main_ = nullptr;
    std::uint64_t main_number_ = 0;
    bool failed_ = false;
};

TEST_F(WindowOrder, MainWindowGoesBehindTheTableThenToTheFrontAlone) {
    in_child([&] { behind_then_in_front(); });
}

TEST_F(WindowOrder, NothingWhenMinimisedHiddenOrTheTableIsGone) {
    in_child([&] { left_alone(); });
}

TEST_F(WindowOrder, ATableGoneBeforeItsStandInHearsOfItEndsNothing) {
    in_child([&] { table_gone_under_a_stand_in(); });
}

TEST_F(WindowOrder, AnotherProcessesWindowComesForwardWithTheKeyboardOnce) {
    in_child([&] { another_process_forward(); });
}

TEST(WindowsToActivate, AreTheProcesssOwnUnlessOneIsActive) {
    const std::vector<shell::ClientWindow> clients = {
        {0x100, 7}, {0x200, std::nullopt}, {0x300, 9}, {0x400, 7}};
    struct Case {
        std::uint64_t active;
        std::int32_t process;
        std::vector<std::uint64_t> wanted;
    };
    const Case cases[] = {
        {0x300, 7, {0x100, 0x400}},  // another process's window is active
        {0, 7, {0x100, 0x400}},      // none is
        {0x400, 7, {}},              // one of its own is already
        {0x100, 9, {0x300}},
        {0x100, 8, {}},              // a process without windows
        {0x100, 0, {}},              // a window that names no process is nobody's
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::windows_to_activate(clients, c.active, c.process), c.wanted)
            << "process " << c.process << ", active " << c.active;
}

void WindowOrder::behind_then_in_front() {
    three_windows();
    check(shell::order_behind(main_, table_), "the ordering is asked for");
    Stacking behind = stacking_when([&](const Stacking& s) { return s.place_of(main_number_) < s.place_of(table_); });
    // openbox honours no sibling: the window goes to the bottom, behind the table all the same.
    check(behind.place_of(main_number_) >= 0 && behind.place_of(main_number_) < behind.place_of(table_),
          "behind the table");

    shell::focus_alone(main_);
    Stacking front = stacking_when([&](const Stacking& s) {
        return s.active == main_number_ && s.place_of(main_number_) == static_cast<std::ptrdiff_t>(s.bottom_up.size()) - 1;
    });
    check(front.place_of(main_number_) == static_cast<std::ptrdiff_t>(front.bottom_up.size()) - 1, "in front of all");
    check(front.active == main_number_, "the active window");
}

void WindowOrder::left_alone() {
    three_windows();
    gtk_window_iconify(main_);
    settle(std::chrono::milliseconds(300));
    check(!shell::order_behind(main_, table_), "a minimised main window is left alone");

    gtk_window_deiconify(main_);
    gtk_widget_hide(GTK_WIDGET(main_));
    settle(std::chrono::milliseconds(100));
    check(!shell::order_behind(main_, table_), "a hidden main window is left alone");

    gtk_widget_show(GTK_WIDGET(main_));
    settle(std::chrono::milliseconds(100));
    maker_->destroy(table_);
    maker_->sync();
    check(!shell::order_behind(main_, table_), "a table window that is gone orders nothing");
    check(!shell::order_behind(main_, 0), "no window numbered 0");
}

// The table's client can destroy its window at any moment. GDK answers a
// stand-in it already holds without asking the server, so the restack
// request itself meets the missing window: its error must not end the
// application.
void WindowOrder::table_gone_under_a_stand_in() {
    three_windows();
    GdkDisplay* display = gdk_display_get_default();
    GdkWindow* held = gdk_x11_window_foreign_new_for_display(display, table_);
    check(held != nullptr, "a stand-in for the table");
    maker_->destroy(table_);
    maker_->sync();
    check(!shell::order_behind(main_, table_), "a table window that went orders nothing");
    settle(std::chrono::milliseconds(100));
    if (held != nullptr)
        g_object_unref(held);
}

}  // namespace

namespace {

// The table of another process (a made-up number) under the main window:
// asked for by its process, it comes to the front with the keyboard; asked
// again, while it has the keyboard, nothing is sent; a process without a
// window brings nothing.
void WindowOrder::another_process_forward() {
    constexpr std::int32_t table_process = 4242;
    other_ = maker_->make(0, 0, 500, 400, "Other", std::nullopt);
    table_ = maker_->make(100, 100, 500, 400, "Table", table_process);
    stacking_when([&](const Stacking& s) { return s.place_of(table_) > s.place_of(other_) && s.place_of(other_) >= 0; });
    // Not focused on map: the manager would then hand the keyboard over with
    // no time, and GTK, which answers only when this test runs its events,
    // could take it back from the table after the activation. The stamped
    // focus below is one a later activation outdates.
    main_ = gtk_window(200, 200, "main", false);
    stacking_when([&](const Stacking& s) { return s.place_of(shell::native_number(main_)) >= 0; });
    main_number_ = shell::native_number(main_);
    shell::focus_alone(main_);
    const Stacking start = stacking_when([&](const Stacking& s) {
        return s.active == main_number_ && s.place_of(main_number_) > s.place_of(table_);
    });
    check(start.active == main_number_ && start.place_of(main_number_) > start.place_of(table_),
          "the main window starts in front with the keyboard");

    GdkDisplay* display = gdk_display_get_default();
    check(shell::bring_process_forward(display, table_process), "the activation is asked for");
    const Stacking forward = stacking_when([&](const Stacking& s) {
        return s.active == table_ && s.place_of(table_) == static_cast<std::ptrdiff_t>(s.bottom_up.size()) - 1;
    });
    check(forward.active == table_, "the table has the keyboard");
    check(forward.place_of(table_) == static_cast<std::ptrdiff_t>(forward.bottom_up.size()) - 1, "the table in front");

    check(!shell::bring_process_forward(display, table_process), "nothing is asked while the table is active");
    check(!shell::bring_process_forward(display, table_process + 1), "a process without a window brings nothing");
    check(!shell::bring_process_forward(display, -1), "no process numbered -1");
}

}  // namespace

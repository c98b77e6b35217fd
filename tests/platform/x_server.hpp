// A private X server for tests and benchmarks: Xvfb on a free display
// (-displayfd), optionally with the openbox window manager, both stopped
// when the object goes. Empty when the binaries are missing or the server
// does not start; callers skip then.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

// POSIX has the program declare this itself.
extern char** environ;

namespace platform::testing {

// The binary's path on $PATH; nothing when absent.
inline std::optional<std::filesystem::path> on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    // An unset PATH falls back to the usual two folders; one that is set but empty finds nothing.
    std::string_view rest = path ? path : "/usr/bin:/bin";
    while (!rest.empty()) {
        auto end = rest.find(':');
        // For "/usr/bin:/bin" the first round has end = 8 and tries /usr/bin, then drops 9
        // characters to leave "/bin". There end is npos, substr takes all the rest, and the loop
        // stops after that try.
        std::filesystem::path candidate = std::filesystem::path(rest.substr(0, end)) / name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return std::nullopt;
}

// The constructor does all the work and blocks until the server, and openbox if asked for, can be
// used. It does not throw when they cannot be had, so look at `missing` before using `display`.
class XServer {
public:
    // Why the server could not be had; empty when it runs.
    std::string missing;
    std::string display;

    explicit XServer(bool window_manager) {
        auto xvfb = on_path("Xvfb");
        auto openbox = on_path("openbox");
        if (!xvfb || (window_manager && !openbox)) {
            missing = window_manager ? "Xvfb or openbox is not installed" : "Xvfb is not installed";
            return;
        }
        int fds[2];
        if (::pipe(fds) != 0) {
            missing = "no pipe";
            return;
        }
        std::string fd = std::to_string(fds[1]);
        // -displayfd makes Xvfb choose a free display and write its number to the pipe, which the
        // child inherits. Tests running side by side therefore do not fight over a fixed number.
        server_ = spawn({xvfb->string(), "-displayfd", fd, "-screen", "0", "1920x1200x24", "-nolisten", "tcp"}, {});
        ::close(fds[1]);
        std::string number;
        pollfd reading{fds[0], POLLIN, 0};
        // Reads a byte at a time up to the newline, so "99\n" gives "99", waiting at most ten
        // seconds for each. The write end is closed on this side, so if Xvfb dies the read returns
        // 0 and ends the loop instead of waiting on.
        while (::poll(&reading, 1, 10000) > 0) {
            char c;
            if (::read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        ::close(fds[0]);
        if (number.empty()) {
            missing = "Xvfb did not start";
            return;
        }
        display = ":" + number;
        if (window_manager) {
            manager_ = spawn({openbox->string(), "--sm-disable"}, {"DISPLAY=" + display});
            if (!wait_for_window_manager())
                missing = "openbox did not start";
        }
    }

    ~XServer() {
        // The manager goes first, while its display still exists, and each child is waited for so
        // that no zombie stays behind. The check on the number matters: kill(-1) would signal
        // every process the user may signal.
        for (pid_t child : {manager_, server_})
            if (child > 0) {
                ::kill(child, SIGTERM);
                ::waitpid(child, nullptr, 0);
            }
    }

    // A copy would stop the same two children a second time.
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

private:
    static pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extra_environment) {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry)
            environment.emplace_back(*entry);
        for (const auto& extra : extra_environment)
            environment.push_back(extra);
        // The pointers refer to the strings in `args` and `environment`, so both must be complete
        // by now: a later push_back could move the strings.
        std::vector<char*> argv, envp;
        for (const auto& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        for (const auto& entry : environment)
            envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Keeps the children's messages out of the test output. Other descriptors stay open, which
        // the display pipe relies on.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = -1;
        // posix_spawn does not search PATH, so args[0] has to be a full path, as on_path gives. A
        // failure comes back as -1, which the destructor passes over.
        if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            child = -1;
        posix_spawn_file_actions_destroy(&actions);
        return child;
    }

    // Waits until the root names a supporting window manager.
    bool wait_for_window_manager() {
        xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(c)) {
            // xcb_connect returns an object even when it fails, and that one has to be released
            // too.
            xcb_disconnect(c);
            return false;
        }
        xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_ewmh_connection_t ewmh;
        bool ready = false;
        if (xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(c, &ewmh), nullptr)) {
            // Up to 200 tries, 50 ms apart, about ten seconds.
            for (int i = 0; i < 200 && !ready; ++i) {
                xcb_window_t check = 0;
                ready = xcb_ewmh_get_supporting_wm_check_reply(&ewmh, xcb_ewmh_get_supporting_wm_check(&ewmh, root),
                                                               &check, nullptr) &&
                        check != 0;
                if (!ready)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            // Frees what the atom setup allocated; disconnecting does not do that.
            xcb_ewmh_connection_wipe(&ewmh);
        }
        xcb_disconnect(c);
        // Openbox sets the check before it manages windows; give it a moment.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return ready;
    }

    // -1 means not started.
    pid_t server_ = -1;
    pid_t manager_ = -1;
};

// A test client that makes top-level windows with a process number, a title and a place.
class WindowMaker {
public:
    explicit WindowMaker(const std::string& display) {
        c_ = xcb_connect(display.c_str(), nullptr);
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        xcb_ewmh_init_atoms_replies(&ewmh_, xcb_ewmh_init_atoms(c_, &ewmh_), nullptr);
    }
    ~WindowMaker() {
        // Wiped first, since the EWMH data was set up on this connection.
        xcb_ewmh_connection_wipe(&ewmh_);
        xcb_disconnect(c_);
    }
    WindowMaker(const WindowMaker&) = delete;
    WindowMaker& operator=(const WindowMaker&) = delete;

    // Makes and maps a window and returns its id. The hints, process number and title are all set
    // before the mapping, because that is when a window manager reads them. Without a `pid` the
    // property is left off, and the window cannot be tied to a process.
    xcb_window_t make(int x, int y, int width, int height, const std::string& title, std::optional<std::uint32_t> pid) {
        xcb_window_t window = xcb_generate_id(c_);
        std::uint32_t values[] = {screen_->white_pixel};
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window, screen_->root, static_cast<std::int16_t>(x),
                          static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                          static_cast<std::uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual,
                          XCB_CW_BACK_PIXEL, values);
        // WM_NORMAL_HINTS with the user's position and size, so the manager keeps them.
        std::uint32_t hints[18] = {};
        hints[0] = 1 | 2;  // USPosition | USSize
        // The place and size follow the flags word: a window at 100,100 of 880 by 607 gives 3,
        // 100, 100, 880, 607, with the rest zero.
        hints[1] = static_cast<std::uint32_t>(x);
        hints[2] = static_cast<std::uint32_t>(y);
        hints[3] = static_cast<std::uint32_t>(width);
        hints[4] = static_cast<std::uint32_t>(height);
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                            hints);
        if (pid)
            xcb_ewmh_set_wm_pid(&ewmh_, window, *pid);
        retitle(window, title);
        xcb_map_window(c_, window);
        // Sends the queued requests but does not wait for them; call sync() when the server must
        // have handled them.
        xcb_flush(c_);
        return window;
    }

    void retitle(xcb_window_t window, const std::string& title) {
        // The length is in bytes and no closing NUL is sent.
        xcb_ewmh_set_wm_name(&ewmh_, window, static_cast<std::uint32_t>(title.size()), title.data());
        xcb_flush(c_);
    }

    // Asks the window manager to minimise the window.
    void iconify(xcb_window_t window) {
        // 15 is the length of the atom's name. The 0 before it has the server create the atom if
        // nobody has used it yet.
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, 15, "WM_CHANGE_STATE"), nullptr);
        xcb_client_message_event_t event = {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom->atom;
        event.data.data32[0] = 3;  // IconicState
        std::free(atom);
        // Sent to the root with the substructure masks, which is where a window manager listens
        // for such requests. Without a manager nothing happens.
        xcb_send_event(c_, 0, screen_->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(c_);
    }

    void destroy(xcb_window_t window) {
        xcb_destroy_window(c_, window);
        xcb_flush(c_);
    }

    // The server handles a connection's requests in order, so once this reply is here all earlier
    // ones are done. What the window manager does in response may still be under way.
    void sync() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

private:
    xcb_connection_t* c_;
    // Points into the connection's setup data, so it is good only until the disconnect.
    xcb_screen_t* screen_;
    xcb_ewmh_connection_t ewmh_{};
};

}  // namespace platform::testing

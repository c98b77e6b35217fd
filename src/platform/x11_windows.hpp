// The window system on X11, through xcb and its EWMH helpers: the window
// source of the overlay's follow loop (windows front to back from
// _NET_CLIENT_LIST_STACKING, or the root's children where no EWMH window
// manager runs; owners from _NET_WM_PID; titles from _NET_WM_NAME, else
// WM_NAME; frames from _NET_FRAME_EXTENTS), the observer thread that hears
// the poker clients' windows change, and the pointer. Each object owns its
// own connection to the X server, used by one thread only.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>

#include "overlay/service.hpp"
#include "overlay/source/clients.hpp"
#include "overlay/source/window_source.hpp"
#include "overlay/windows/cursor.hpp"

namespace platform {

// What the window source and the observer thread share: the poker clients'
// processes and windows to listen to, and whether something was heard.
struct Hearing {
    std::function<void()> on_heard;  // called on the observer thread for every change heard
    std::mutex mutex;
    std::set<std::int32_t> pids;       // the poker clients' processes
    std::set<std::uint32_t> windows;   // their windows
    std::atomic<bool> heard{true};     // the first snapshot reads titles
    std::atomic<bool> stop{false};
};

class X11Connection;

// The window source over one X display.
class X11Source : public overlay::source::WindowSource {
public:
    // Connects to the display (null: $DISPLAY) and starts the observer
    // thread; nothing when the display cannot be opened.
    static std::unique_ptr<X11Source> open(std::shared_ptr<overlay::source::SharedClients> clients,
                                           std::function<void()> on_heard, const char* display = nullptr);
    ~X11Source() override;

    std::vector<overlay::source::WindowInfo> snapshot() override;

    // Titles are always readable on X11.
    bool reads_titles() override { return true; }

private:
    struct Known {
        std::optional<std::int32_t> pid;
        bool desktop_element = false;
    };

    X11Source(std::unique_ptr<X11Connection> connection, std::shared_ptr<overlay::source::SharedClients> clients,
              std::shared_ptr<Hearing> hearing);
    std::optional<sites::SiteId> site_of_process(std::int32_t pid);
    void read_titles(const std::vector<std::uint32_t>& client_windows);

    std::unique_ptr<X11Connection> connection_;
    std::shared_ptr<overlay::source::SharedClients> clients_;
    std::shared_ptr<Hearing> hearing_;
    std::thread observer_;
    overlay::source::Clients seen_clients_;
    std::optional<std::chrono::steady_clock::time_point> titles_read_;
    std::unordered_map<std::int32_t, std::optional<sites::SiteId>> sites_;
    std::unordered_map<std::uint32_t, Known> known_;
    std::unordered_map<std::uint32_t, std::string> titles_;
    std::unordered_map<std::int32_t, double> title_bars_;
};

// The pointer over one X display.
class X11Pointer : public overlay::windows::Pointer {
public:
    // Nothing when the display cannot be opened.
    static std::unique_ptr<X11Pointer> open(const char* display = nullptr);
    ~X11Pointer() override;

    std::optional<overlay::geometry::Point> position() override;
    bool left_button_down() override;

private:
    explicit X11Pointer(std::unique_ptr<X11Connection> connection);
    void query();

    std::unique_ptr<X11Connection> connection_;
    std::optional<overlay::geometry::Point> position_;
    bool down_ = false;
};

// This machine's window system for the overlay service: the source maker
// and the pointer, over $DISPLAY.
overlay::SourceMaker x11_source_maker();

// Whether the executable is this application's own (the simulator runs it).
bool is_the_apps_simulator(const std::filesystem::path& executable);

}  // namespace platform

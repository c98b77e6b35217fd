// The overlay service: at start-up it registers the shared state `Overlay`
// (the overlay windows, whether titles can be read, and the way to wake the
// follow loop) and starts the threads "overlay-tracker", which runs the
// follow loop, and "overlay-cursor", which runs the cursor follower. What the
// service asks of this machine (the window system, the clients found, the
// folders to read) comes in as `Services`, so tests can stand in for it.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "overlay/source/clients.hpp"
#include "overlay/source/window_source.hpp"
#include "overlay/windows/cursor.hpp"
#include "overlay/windows/overlays.hpp"
#include "overlay/windows/windows.hpp"
#include "runtime/shared_state.hpp"
#include "settings/settings.hpp"
#include "support/channel.hpp"

namespace overlay {

// What wakes the follow loop.
struct Wake {
    enum class Kind : std::uint8_t {
        look,            // a pass now
        overlay_window,  // a pass now; an overlay's native window is known
        recheck,         // a pass now, looking for the client apps again
    };
    Kind kind = Kind::look;
    std::uint32_t overlay = 0;  // overlay_window
    std::uint64_t native = 0;   // overlay_window

    friend bool operator==(const Wake&, const Wake&) = default;
};

using Wakes = support::Channel<Wake>;

// Makes the window source over the shared client record; `on_heard` wakes the loop.
using SourceMaker = std::function<std::unique_ptr<source::WindowSource>(std::shared_ptr<source::SharedClients>,
                                                                        std::function<void()> on_heard)>;

// The window system of this machine, registered by the platform layer
// before start-up; without it no window is seen and the cursor is not followed.
struct WindowSystem {
    SourceMaker make_source;
    std::shared_ptr<windows::Pointer> pointer;
    std::shared_ptr<windows::OverlayWindows> overlay_windows;  // none: overlays without windows
};

struct Services {
    SourceMaker make_source;  // none: no window is ever seen
    // The registry; none: the registry of overlay windows over `overlay_windows`.
    std::shared_ptr<windows::Windows> windows;
    std::shared_ptr<windows::OverlayWindows> overlay_windows;
    std::shared_ptr<windows::CursorTargets> cursor_targets;  // none: no cursor follower
    std::shared_ptr<windows::Pointer> pointer;               // none: no cursor follower
    // The client apps whose windows may be followed, for the settings (the
    // HUD's site rule not yet applied).
    std::function<std::vector<std::pair<sites::SiteId, std::filesystem::path>>(const settings::Settings&)>
        clients_found;
    // The hand-history folders whose tables may get a HUD.
    std::function<std::vector<std::filesystem::path>(const settings::Settings&)> hud_folders;
    // Whether an update is required, which stops the overlay following any client.
    std::function<bool()> update_required;
};

// The service's shared state, looked up by type by the commands.
class Overlay {
public:
    Overlay(std::shared_ptr<windows::Windows> windows, std::shared_ptr<std::atomic<bool>> can_read_titles,
            std::shared_ptr<Wakes> wakes);
    ~Overlay();

    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    // Wakes the follow loop for a pass now.
    void look();
    // Wakes the follow loop, which looks for the client apps again.
    void recheck();

    // The overlay windows.
    windows::Windows& windows() const { return *windows_; }

    // The registry of overlay windows, when the windows are that registry.
    windows::Overlays* overlays() const { return dynamic_cast<windows::Overlays*>(windows_.get()); }

    // Whether the poker clients' window titles can be read, as of the last pass.
    bool can_read_titles() const { return can_read_titles_->load(); }

    // Hands over the threads, so that `stop` can end them.
    void keep_threads(std::thread tracker, std::thread cursor, std::shared_ptr<std::atomic<bool>> cursor_stop);

    // Ends both threads once their current pass is done, and waits for them.
    // The application never stops them; tests do, before the state goes.
    void stop();

private:
    void send(Wake wake);

    std::shared_ptr<windows::Windows> windows_;
    std::shared_ptr<std::atomic<bool>> can_read_titles_;
    std::mutex mutex_;
    std::shared_ptr<Wakes> wakes_;
    std::thread tracker_;
    std::thread cursor_;
    std::shared_ptr<std::atomic<bool>> cursor_stop_;
};

// Registers the simulator's state and `Overlay`, then starts the follow loop
// and the cursor follower on their threads. The settings store must be
// registered; `state` must outlive the threads, which run until the process
// ends or `Overlay::stop`.
void start(runtime::SharedState& state, Services services);

}  // namespace overlay

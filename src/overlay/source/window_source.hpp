// The follow loop's view of the windows on screen: one snapshot per pass,
// on-screen windows first from front to back, then the poker clients'
// windows that are not on screen. The window system's implementation lives
// in the platform layer; the tracker works on snapshots alone. A source is
// owned and called by the follow loop's thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "overlay/geometry/geometry.hpp"
#include "sites/site_id.hpp"

namespace overlay::source {

// One window of a snapshot.
struct WindowInfo {
    std::uint64_t number = 0;          // the window system's window number
    std::optional<std::string> title;  // only for poker-client windows; empty text when unreadable
    geometry::Rect bounds;             // title bar cut off for poker-client windows
    bool on_screen = false;
    std::optional<sites::SiteId> site;  // the owning process's poker site

    friend bool operator==(const WindowInfo&, const WindowInfo&) = default;
};

class WindowSource {
public:
    virtual ~WindowSource() = default;

    // The windows now: on-screen ones front to back, then off-screen client windows.
    virtual std::vector<WindowInfo> snapshot() = 0;

    // Whether window titles can be read now.
    virtual bool reads_titles() = 0;
};

}  // namespace overlay::source

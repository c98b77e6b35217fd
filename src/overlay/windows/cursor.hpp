// The cursor follower: overlay windows let the pointer through to the table
// below, so about 30 times a second this reads the pointer and the left
// button and, for each shown overlay, makes its window take the mouse only
// over its HUD panels, tells the page where the pointer is over them, and
// tells it when the user pressed somewhere else. Runs on its own thread
// ("overlay-cursor"); the registry's lock is taken for each scan and never
// held while telling a window anything.
#pragma once

#include <atomic>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "overlay/geometry/geometry.hpp"

namespace overlay::windows {

// A HUD panel in the page's units (one unit is one screen point from the overlay's top-left corner).
struct PanelRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    friend bool operator==(const PanelRect&, const PanelRect&) = default;
};

// What the follower reads and writes of one overlay.
struct CursorEntry {
    std::string label;
    bool shown = false;
    bool dragging = false;
    std::vector<PanelRect> panels;
    std::vector<geometry::Rect> covered;
    geometry::Rect frame;
    bool pointer = false;                  // the pointer is over a panel, as last told to the page
    bool pressed_here = false;             // the button held now was pressed over one of its panels
    std::optional<geometry::Point> cursor;  // the last position sent to the page
};

// The registry as the follower needs it.
class CursorTargets {
public:
    virtual ~CursorTargets() = default;
    // Runs `visit` on every overlay's entry, under the registry's lock.
    virtual void each_entry(const std::function<void(CursorEntry&)>& visit) = 0;
    // Makes the overlay's window ignore the mouse, or take it; nothing when the window is gone.
    virtual std::expected<void, std::string> ignore_mouse(const std::string& label, bool ignore) = 0;
    // Sends the event with its JSON payload to the overlay's window, when it exists.
    virtual void emit(const std::string& label, std::string_view event, std::string payload) = 0;
};

// The pointer as the window system gives it.
class Pointer {
public:
    virtual ~Pointer() = default;
    // The pointer in global screen points; nothing when it cannot be read.
    virtual std::optional<geometry::Point> position() = 0;
    // Whether the left button is down.
    virtual bool left_button_down() = 0;
};

// Whether the point lies over one of the entry's panels (grown by 6 units on
// every side), leaving out panels that a covering window overlaps.
bool is_over_a_panel(const CursorEntry& entry, double x, double y);

class CursorFollower {
public:
    // One cycle after the sleep: reads nothing itself, given the pointer and button.
    void cycle(CursorTargets& targets, std::optional<geometry::Point> position, bool down);

    // Whether some overlay is shown.
    static bool any_shown(CursorTargets& targets);

private:
    bool was_down_ = false;
};

// The thread body: cycles until `stop` is set (checked at every sleep).
void follow_the_cursor(CursorTargets& targets, Pointer& pointer, const std::atomic<bool>& stop);

}  // namespace overlay::windows

// The window-state keeper: remembers the size, position and maximized state
// of the windows its filter picks, in a small JSON file, so that they open
// the same way at the next start. Only the window "main" is kept; every other
// window opens as its code places it. A missing or unreadable file means
// nothing is kept, never an error. Not thread-safe: the shell uses it on the
// main thread.
#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "runtime/window_options.hpp"

namespace app {

inline constexpr std::string_view window_state_file_name = "window-state.json";

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// A screen area in logical pixels (a monitor's).
struct Area {
    Point origin;
    runtime::Size size;
};

struct WindowState {
    runtime::Size size;                     // the window's size when it was last neither maximized nor full-screen
    std::optional<Point> position; // where it was then; nothing when it was never placed
    bool maximized = false;
    bool operator==(const WindowState&) const = default;
};

using WindowStates = std::map<std::string, WindowState, std::less<>>;

// Whether the window labelled `label` gets its state back: true exactly for "main".
bool keeps_window_state(std::string_view label);

// The states of a window-state file's text, by window label; entries that do
// not read (or a text that is no JSON object) are left out.
WindowStates read_window_states(std::string_view text);

// The file's text for `states`: one object member per label.
std::string write_window_states(const WindowStates& states);

// `state` fitted to the window `options` describe: its size no smaller than
// the window's minimum size.
WindowState fitted(WindowState state, const runtime::WindowOptions& options);

// Whether a window at `position` with `size` can be reached on one of
// `monitors`: a strip along its top edge, where the title bar sits, lies on a
// monitor for a good part of its width.
bool reachable(Point position, runtime::Size size, std::span<const Area> monitors);

class WindowStateKeeper {
public:
    using Filter = std::function<bool(std::string_view label)>;

    // Keeps the windows `filter` picks, in `file`; reads what the file holds.
    WindowStateKeeper(std::filesystem::path file, Filter filter);

    // Whether the window labelled `label` is kept.
    bool keeps(std::string_view label) const;

    // The state to open the window `options` describe with: the kept one,
    // fitted to the window; nothing when the window is not kept or nothing
    // was stored for it.
    std::optional<WindowState> restored(const runtime::WindowOptions& options) const;

    // Records the latest state of window `label` (in memory; save writes it).
    void remember(std::string_view label, const WindowState& state);

    // Writes every kept state to the file, through a temporary file so that
    // a crash never leaves half a file; the error's text when that fails.
    std::expected<void, std::string> save() const;

private:
    std::filesystem::path file_;
    Filter filter_;
    WindowStates states_;
};

}  // namespace app

// The table tracker: once per pass of the follow loop it pairs the poker
// clients' table windows with the live tables by their titles, remembers one
// record per followed window, and answers the commands the overlay windows
// must carry out (open, retarget, move, show, hide, covered, close) and the
// warnings to log. A state machine over the snapshots it is given: no
// threads, no system calls. Owned by the follow loop's thread alone.
//
// An overlay follows its table in the pass that sees the table move, and
// stays shown meanwhile: on X11 moving the overlay with the table costs a
// configure request, which is cheaper to the user than a HUD that vanishes
// while the table moves and comes back once it has been still.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "overlay/geometry/geometry.hpp"
#include "overlay/source/window_source.hpp"
#include "overlay/tables/live_table.hpp"
#include "overlay/titles/titles.hpp"

namespace overlay::tracker {

// One change asked of the overlay windows.
struct Command {
    enum class Kind : std::uint8_t { open, table, move, show, hide, covered, close };
    Kind kind = Kind::open;
    std::uint32_t overlay = 0;
    tables::LiveTable table;               // open, table
    geometry::Rect frame;                  // open, move
    std::uint64_t window = 0;              // open, show: the table window
    std::vector<geometry::Rect> covered;   // covered

    static Command open(tables::LiveTable table, geometry::Rect frame, std::uint32_t overlay, std::uint64_t window);
    static Command retarget(std::uint32_t overlay, tables::LiveTable table);
    static Command move(geometry::Rect frame, std::uint32_t overlay);
    static Command show(std::uint64_t window, std::uint32_t overlay);
    static Command hide(std::uint32_t overlay);
    static Command cover(std::vector<geometry::Rect> covered, std::uint32_t overlay);
    static Command close(std::uint32_t overlay);

    friend bool operator==(const Command&, const Command&) = default;
};

// The short name of a command in the log: "open", "table", "frame", "show", "hide", "covered", "close".
std::string_view label(const Command& command);

struct Tracked {
    tables::LiveTable table;
    std::vector<geometry::Rect> covered;
    geometry::Rect placed;  // the frame the overlay was last given
    std::uint32_t overlay = 0;
    bool shown = false;
};

struct Step {
    std::vector<Command> commands;
    std::vector<std::string> warnings;
};

// The frames of the on-screen windows in front of the table window that
// overlap it, front to back, leaving out the overlays' own windows.
std::vector<geometry::Rect> covering(const std::vector<source::WindowInfo>& windows, std::uint64_t table_window,
                                     const std::set<std::uint64_t>& own);

class Tracker {
public:
    // Matches the windows with the tables and answers what must change.
    Step step(const std::vector<source::WindowInfo>& windows, const std::vector<tables::LiveTable>& tables);

    // Records the native window of an overlay, while a followed window still has it.
    void own_window(std::uint32_t overlay, std::uint64_t native);

    // Replaces the simulator's windows, which never get a placeholder.
    void set_simulator_windows(std::set<std::uint64_t> windows) { simulator_windows_ = std::move(windows); }

    // How many table windows have an overlay.
    std::size_t following() const { return tracked_.size(); }

    const std::map<std::uint64_t, Tracked>& tracked() const { return tracked_; }

private:
    std::unordered_map<std::uint32_t, std::uint64_t> own_windows_;
    std::map<std::uint64_t, Tracked> tracked_;
    std::set<titles::Doubt> doubts_;
    std::set<std::uint64_t> simulator_windows_;
    std::uint32_t last_overlay_ = 0;
};

}  // namespace overlay::tracker

// The overlay windows as the follow loop and the overlay commands see them:
// the follow loop hands over the tracker's commands, in order, and the
// status command asks which tables have an overlay. The window toolkit's
// implementation carries the commands out on real windows and reports each
// new overlay's native window through `WindowKnown`. Implementations are
// shared between threads: every operation takes the implementation's own lock.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "overlay/tables/live_table.hpp"
#include "overlay/tracker/tracker.hpp"

namespace overlay::windows {

// Told (overlay number, native window number) once an overlay's window exists.
using WindowKnown = std::function<void(std::uint32_t, std::uint64_t)>;

class Windows {
public:
    virtual ~Windows() = default;

    // Carries out the commands in order.
    virtual void apply(const std::vector<tracker::Command>& commands, const WindowKnown& window_known) = 0;

    // The tables that have an overlay now, as the front-end lists them.
    virtual std::vector<tables::OpenTable> open_tables() const = 0;

    // Whether tables may soon get overlays: a poker client or the simulator
    // runs. Told by the follow loop whenever it changes.
    virtual void expect_tables(bool) {}
};

}  // namespace overlay::windows

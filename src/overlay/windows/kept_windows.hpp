// The overlay registry's bookkeeping without windows of its own: it keeps
// one entry per open overlay (its label "overlay-N", table, frame, whether
// shown, the covered parts) as the tracker's commands say, logs each
// command, and answers which tables have an overlay. Tests stand it in for the
// registry with windows; the cursor follower reads its entries.
// Safe from any thread: one mutex, never held while logging.
#pragma once

#include <map>
#include <mutex>

#include "overlay/windows/cursor.hpp"
#include "overlay/windows/overlays.hpp"
#include "overlay/windows/windows.hpp"

namespace overlay::windows {

class KeptWindows : public Windows, public CursorTargets {
public:
    void apply(const std::vector<tracker::Command>& commands, const WindowKnown& window_known) override;
    std::vector<tables::OpenTable> open_tables() const override;

    void each_entry(const std::function<void(CursorEntry&)>& visit) override;
    std::expected<void, std::string> ignore_mouse(const std::string& label, bool ignore) override;
    void emit(const std::string& label, std::string_view event, std::string payload) override;

private:
    struct Kept {
        CursorEntry entry;
        tables::LiveTable table;
    };
    mutable std::mutex mutex_;
    std::map<std::uint32_t, Kept> entries_;
};

}  // namespace overlay::windows

// What the settings commands set off elsewhere after a change: events to the
// windows, the exchange-rate thread, the hand-history watcher and the overlay
// windows. The application implements it over its shared state; tests record
// the calls. Called only after the settings store's lock was released, from
// the command's thread.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "json/json.hpp"
#include "settings/page_value.hpp"

namespace settings {

class Effects {
public:
    virtual ~Effects() = default;

    // Sends an event to one window; nothing, or the error of sending.
    virtual std::expected<void, std::string> emit_to(std::string_view window, std::string_view event,
                                                     const json::Value& payload) = 0;

    // Nudges the exchange-rate thread to look for rates at once.
    virtual void wake_exchange_rates() = 0;

    // Sends "hands:changed" to every window and refreshes the overlays;
    // failures are logged, not returned.
    virtual void hands_changed() = 0;

    // Sends every open overlay window its state again where it changed.
    virtual void refresh_overlays() = 0;

    // Sends "settings:hud" with the `hud` value to the HUD windows other than
    // the caller.
    virtual void tell_hud_changed(const PageValue& hud, std::string_view caller) = 0;

    // Wakes the watcher to make everything derived from the hands again, then
    // read the folders.
    virtual void watcher_check() = 0;

    // Wakes the watcher to read the folders now.
    virtual void watcher_look() = 0;
};

}  // namespace settings

/*
 * Passes the consequences of a settings change on to the windows and services concerned. The
 * handles of the rates, the overlay and the watcher are looked up at each call and not kept, so a
 * service registered after this object was made is still found, and one that is absent is skipped.
 */
#include "app/settings_effects.hpp"

#include "overlay/hud_changed.hpp"
#include "overlay/service.hpp"
#include "rates/exchange_rates.hpp"
#include "runtime/shell.hpp"
#include "watcher/hands_changed.hpp"
#include "watcher/watcher.hpp"

namespace app {

std::expected<void, std::string> SettingsEffects::emit_to(std::string_view window, std::string_view event,
                                                          const json::Value& payload) {
    runtime::emit_to(window, event, payload);
    // Nothing is learned here about delivery, so the caller gets success whatever became of the
    // event.
    return {};
}

// The exchange-rate service is not in this build.
void SettingsEffects::wake_exchange_rates() {
    if (auto rates = state_.get<rates::ExchangeRates>())
        rates->wake();
}

void SettingsEffects::hands_changed() {
    watcher::hands_changed(state_);
}

void SettingsEffects::refresh_overlays() {
    // A registered service may still have no overlays to give, hence the second test.
    if (auto service = state_.get<overlay::Overlay>())
        if (auto* overlays = service->overlays())
            overlays->refresh();
}

void SettingsEffects::tell_hud_changed(const settings::PageValue& hud, std::string_view caller) {
    overlay::tell_hud_changed(hud, caller);
}

void SettingsEffects::watcher_check() {
    if (auto watcher = state_.get<watcher::Watcher>())
        watcher->check();
}

void SettingsEffects::watcher_look() {
    if (auto watcher = state_.get<watcher::Watcher>())
        watcher->look();
}

}  // namespace app

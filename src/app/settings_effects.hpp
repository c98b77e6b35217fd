// What a settings change sets off in the rest of the application, over the
// desktop shell and the shared state: events go to the windows through the
// installed shell, the hand-history watcher and the exchange rates are woken
// through their handles. The overlay windows are not in this build, so what
// concerns them does nothing.
// Holds only the shared-state registry; safe from any thread.
#pragma once

#include "runtime/shared_state.hpp"
#include "settings/effects.hpp"

namespace app {

class SettingsEffects : public settings::Effects {
public:
    explicit SettingsEffects(const runtime::SharedState& state) : state_(state) {}

    // Nothing: the shell delivers the event when the window is open and
    // drops it otherwise.
    std::expected<void, std::string> emit_to(std::string_view window, std::string_view event,
                                             const json::Value& payload) override;
    void wake_exchange_rates() override;
    void hands_changed() override;
    void refresh_overlays() override;
    void tell_hud_changed(const settings::PageValue& hud, std::string_view caller) override;
    void watcher_check() override;
    void watcher_look() override;

private:
    const runtime::SharedState& state_;
};

}  // namespace app

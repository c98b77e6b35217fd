// What a settings change sets off in the rest of the application, over the
// desktop shell: events go to the windows through the installed shell. The
// exchange rates, the hand-history watcher and the overlay windows are not in
// this build, so what concerns them does nothing. Holds no state; safe from
// any thread.
#pragma once

#include "settings/effects.hpp"

namespace app {

class SettingsEffects : public settings::Effects {
public:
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
};

}  // namespace app

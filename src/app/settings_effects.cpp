#include "app/settings_effects.hpp"

#include "app/shell.hpp"
#include "watcher/hands_changed.hpp"

namespace app {

std::expected<void, std::string> SettingsEffects::emit_to(std::string_view window, std::string_view event,
                                                          const json::Value& payload) {
    app::emit_to(window, event, payload);
    return {};
}

// The exchange-rate service is not in this build.
void SettingsEffects::wake_exchange_rates() {}

void SettingsEffects::hands_changed() {
    watcher::hands_changed(state_);
}

// The overlay service is not in this build.
void SettingsEffects::refresh_overlays() {}

// The overlay service, which owns the HUD windows, is not in this build.
void SettingsEffects::tell_hud_changed(const settings::PageValue&, std::string_view) {}

// The hand-history watcher is not in this build.
void SettingsEffects::watcher_check() {}

// The hand-history watcher is not in this build.
void SettingsEffects::watcher_look() {}

}  // namespace app

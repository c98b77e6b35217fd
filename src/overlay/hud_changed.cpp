/*
 * Serialises the HUD look once and emits that same text to each open window that is to hear of it,
 * so both receive an identical payload.
 */
#include "overlay/hud_changed.hpp"

#include <array>

#include <fmt/format.h>

#include "logging/log.hpp"
#include "runtime/shell.hpp"

namespace overlay {

void tell_hud_changed(const settings::PageValue& hud, std::optional<std::string_view> except) {
    auto shell = runtime::installed_shell();
    // Without an installed shell there is no window to tell, so the call ends quietly before
    // anything is serialised.
    if (!shell)
        return;
    const std::string payload = json::write(hud.value_or_null());
    for (std::string_view label : std::array<std::string_view, 2>{"main", "hud"}) {
        if (except && *except == label)
            continue;
        if (!shell->has_window(label))
            continue;
        if (auto told = shell->emit_only(label, "settings:hud", payload); !told)
            logging::warn("overlay",
                          fmt::format("Could not tell the {} window the HUD settings changed: {}", label, told.error()));
    }
}

}  // namespace overlay

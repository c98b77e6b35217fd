// Telling the main window and the "Customize the HUD" window that the HUD
// look changed, so that they show it. Safe from any thread.
#pragma once

#include <optional>
#include <string_view>

#include "settings/page_value.hpp"

namespace overlay {

// Sends "settings:hud" with the look to "main", then "hud", each only when
// open and not the excepted window; a window that cannot be told is logged
// and the next one is still told.
void tell_hud_changed(const settings::PageValue& hud, std::optional<std::string_view> except = std::nullopt);

}  // namespace overlay

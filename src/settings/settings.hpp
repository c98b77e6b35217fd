// The user's settings: everything chosen that is not hand data. One record
// with 23 keys, held by the settings store and handed out as copies; its
// defaults are the member initialisers, its copy is deep, and two records are
// equal when every key is (page values compared structurally). A plain value,
// not synchronised.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "overlay/positions/overlay_settings.hpp"
#include "settings/page_values.hpp"
#include "sites/site_id.hpp"
#include "sites/site_locations.hpp"

namespace settings {

enum class ThemeMode { system, light, dark };

// "system", "light" or "dark".
std::string_view theme_name(ThemeMode mode);

// The theme of one of the three texts (case matters); nothing otherwise.
std::optional<ThemeMode> theme_from_name(std::string_view text);

// The page values (hud, replayer, ... players) come between "onboarded" and
// "sites" in the keys' order.
struct Settings : PageValues {
    ThemeMode theme_mode = ThemeMode::system;
    std::optional<std::string> time_zone;  // an IANA zone name; nothing: the system's zone
    bool error_reports = true;
    bool error_reports_disclosed = false;
    std::vector<std::string> screen_names;
    std::vector<std::string> removed_screen_names;
    std::map<std::string, std::vector<sites::SiteId>> account_sites;
    std::vector<std::string> restored_accounts;
    bool onboarded = false;
    std::map<sites::SiteId, sites::SiteLocations> sites;
    std::vector<sites::SiteId> unread_sites;
    overlay::positions::OverlaySettings overlay;

    // Whether error reports may be sent: both consent keys are true.
    bool consents_to_reports() const { return error_reports && error_reports_disclosed; }

    bool operator==(const Settings&) const = default;
};

}  // namespace settings

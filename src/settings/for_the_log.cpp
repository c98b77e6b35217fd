/*
 * Builds the one-line log form of a settings record by adding each member as a name, a colon and a
 * value. Lists of names are reduced to their sizes, the time zone to true or false and the chosen
 * folders to site names before anything is written.
 */
#include "settings/for_the_log.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "overlay/positions/overlay_json.hpp"

namespace settings {

namespace {

std::string_view theme_log_name(ThemeMode mode) {
    switch (mode) {
    case ThemeMode::system: return "System";
    case ThemeMode::light: return "Light";
    case ThemeMode::dark: return "Dark";
    }
    // A value outside the three modes reads as System, so the function has a result for it too.
    return "System";
}

// The log names the members as the code does: "replayerHud" is "replayer_hud".
std::string snake_case(std::string_view key) {
    std::string name;
    for (char c : key) {
        // Each ASCII capital gets its own underscore, so a key with "HUD" in it would give
        // "_h_u_d".
        if (c >= 'A' && c <= 'Z') {
            name += '_';
            c = static_cast<char>(c - 'A' + 'a');
        }
        name += c;
    }
    return name;
}

std::string page_value_log(const PageValue& value) {
    return value ? json::write(*value, json::Style::compact) : "None";
}

}  // namespace

// Reads through the stored reference at the moment of the call, so the record must still be alive
// then.
std::string ForTheLog::text() const {
    const Settings& s = settings_;
    std::string out = "Settings { ";
    out += fmt::format("theme_mode: {}, ", theme_log_name(s.theme_mode));
    out += fmt::format("time_zone_picked: {}, ", s.time_zone.has_value());
    out += fmt::format("error_reports: {}, ", s.error_reports);
    out += fmt::format("error_reports_disclosed: {}, ", s.error_reports_disclosed);
    out += fmt::format("screen_names: {}, ", s.screen_names.size());
    out += fmt::format("removed_screen_names: {}, ", s.removed_screen_names.size());
    out += fmt::format("accounts_on_some_sites: {}, ", s.account_sites.size());
    out += fmt::format("restored_accounts: {}, ", s.restored_accounts.size());
    out += fmt::format("onboarded: {}, ", s.onboarded);
    // The keys come from the page_values table, so a member added there shows up in the log, with
    // its whole JSON value, without a change here.
    for (const auto& [key, member] : page_values)
        out += fmt::format("{}: {}, ", snake_case(key), page_value_log(s.*member));
    std::vector<std::string_view> chosen;
    // Only the key is used: the locations stay out of the log.
    for (const auto& [site, locations] : s.sites)
        chosen.push_back(sites::log_name(site));
    out += fmt::format("sites: [{}], ", fmt::join(chosen, ", "));
    std::vector<std::string_view> unread;
    for (sites::SiteId site : s.unread_sites)
        unread.push_back(sites::log_name(site));
    out += fmt::format("unread_sites: [{}], ", fmt::join(unread, ", "));
    out += fmt::format("overlay: {} }}", overlay::positions::log_form(s.overlay));
    return out;
}

}  // namespace settings

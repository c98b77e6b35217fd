// The JSON forms of the settings record: the strict reader (a key twice, a
// value of the wrong type, a theme or site name it does not know, or null for
// a key that cannot be empty does not read; unknown keys are ignored; the
// "overlay" value is read leniently by the overlay part), the indented file
// form and the compact form of command answers. Pure functions, safe from any
// thread.
#pragma once

#include <array>
#include <expected>
#include <string>
#include <string_view>
#include <system_error>

#include "json/json.hpp"
#include "settings/settings.hpp"

namespace settings {

// The 23 keys of the record, in their order.
inline constexpr std::array<std::string_view, 23> keys = {
    "themeMode", "timeZone", "errorReports", "errorReportsDisclosed", "screenNames", "removedScreenNames",
    "accountSites", "restoredAccounts", "onboarded", "hud", "replayer", "replayerHud", "statistics",
    "oddsCalculator", "money", "dashboard", "handList", "reports", "country", "players", "sites", "unreadSites",
    "overlay",
};

// Reads one key's value into `settings`; a key the record does not know is
// ignored. On failure `settings` is left as it was.
std::expected<void, json::Error> read_key(Settings& settings, std::string_view key, const json::Value& value);

// The settings of a JSON object, read strictly; missing keys take defaults.
std::expected<Settings, json::Error> settings_from_value(const json::Value& value);

// The settings of a text that is one JSON object and nothing but white space
// around it, with no member name twice in one object and no byte-order mark.
std::expected<Settings, json::Error> settings_from_text(std::string_view text);

// Writes the 23 keys in their order, nulls included.
void write_settings(json::Writer& writer, const Settings& settings);

// The text of settings.json: two-space indentation, no final line break.
// Fails when a text of the record (a folder path, for instance) is not UTF-8.
std::expected<std::string, std::error_code> file_text(const Settings& settings);

// The compact form of command answers.
std::string compact_text(const Settings& settings);

}  // namespace settings

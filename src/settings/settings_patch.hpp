// A partial update of the settings sent by the front-end: 17 optional keys,
// of which only those present change anything. Reading it refuses a present
// key of the wrong type; `check` refuses a time zone or a page value that is
// too big; `apply_to` changes a working copy of the settings. A plain value.
#pragma once

#include <array>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/json.hpp"
#include "settings/settings.hpp"

namespace settings {

// The largest page value a patch may hold, as compact JSON: 256 KiB.
inline constexpr std::size_t largest_page_value = 262'144;

// The longest time zone name, in Unicode characters.
inline constexpr std::size_t longest_time_zone = 64;

// The page values follow "onboarded" in the keys' order; a page value that
// holds nothing is absent.
class SettingsPatch : public PageValues {
public:
    std::optional<ThemeMode> theme_mode;
    std::optional<std::string> time_zone;  // the empty text removes the time zone
    std::optional<bool> error_reports;
    std::optional<bool> error_reports_disclosed;  // only true changes anything
    std::optional<bool> onboarded;                // only true changes anything
    // Replayer keys laid over the stored replayer settings, so that windows
    // changing different keys at once keep each other's change; an object.
    PageValue replayer_changes;

    // A patch from a JSON object keyed by the 17 names (unknown keys skipped)
    // or from an array of the values in the keys' order (at most 17); null
    // and missing values are absent. A present value of the wrong type is an
    // error, and so is any other kind of JSON value.
    static std::expected<SettingsPatch, json::Error> from_json(const json::Value& value);

    // Nothing, or the refusal: "that is not a time zone" for a time zone of
    // more than 64 characters, "a setting is too big" for a page value of
    // more than 256 KiB of compact JSON.
    std::expected<void, std::string> check() const;

    // The JSON names of the keys present, in the keys' order.
    std::vector<std::string_view> present_keys() const;

    // Applies the present keys to `settings`, in the keys' order; the
    // replayer changes last, over the replayer as it then is.
    void apply_to(Settings& settings) const;

    // Whether the patch changes the replayer settings, whole or key by key.
    bool changes_replayer() const { return replayer.has_value() || replayer_changes.has_value(); }
};

// Nothing when the window may send every key present in the patch, else the
// refusal: "main" may change any key, "hud" only "hud", every other window
// only "replayer", "replayerChanges" and "replayerHud".
std::expected<void, std::string> check_window(std::string_view window, const SettingsPatch& patch);

}  // namespace settings

/*
 * Turns JSON from the front-end into an update of the settings and applies it. `from_json` looks
 * up each name of `patch_keys` and hands the value to `read_named`, which calls `read_member` and
 * puts the key in front of its error. Nothing here runs `check` or `check_window` on the way to
 * `apply_to`, so the caller has to call them first. The `page_values` table pairs a key with a
 * member pointer and drives reading, checking, listing and applying alike.
 */
#include "settings/settings_patch.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "support/try.hpp"
#include "text/text.hpp"

namespace settings {

namespace {

// The 16 keys in their order, the page values' last: the order of the array
// form and of the checks.
constexpr std::array<std::string_view, 16> patch_keys = [] {
    // The five keys written out take indexes 0 to 4 and the first page value takes 5. The lambda
    // runs at compile time, so a table too long for the 16 places stops the build instead of
    // writing past the array.
    std::array<std::string_view, 16> keys = {"themeMode", "timeZone", "errorReports", "errorReportsDisclosed",
                                             "onboarded"};
    for (std::size_t i = 0; i < page_values.size(); ++i)
        keys[5 + i] = page_values[i].first;
    return keys;
}();

constexpr std::string_view not_a_time_zone = "that is not a time zone";
constexpr std::string_view too_big = "a setting is too big";
constexpr std::string_view hud_only = "this window may change the HUD's settings only";
constexpr std::string_view replayer_only = "this window may change the replayer's settings only";

// Null leaves the patch untouched, so it comes out the same as a missing key. A key that matches
// no branch also returns success; callers pass names from `patch_keys`.
std::expected<void, json::Error> read_member(SettingsPatch& patch, std::string_view key, const json::Value& value) {
    if (value.is_null())
        return {};
    for (const auto& [page_key, member] : page_values) {
        if (key == page_key) {
            // Stored as received, whatever its JSON type; the size is measured later, in `check`.
            patch.*member = PageValue(value);
            return {};
        }
    }
    if (key == "themeMode") {
        std::string name = TRY(json::as_string(value));
        // An unknown name leaves `theme_mode` empty, and the test below turns that into the error.
        patch.theme_mode = theme_from_name(name);
        if (!patch.theme_mode)
            return std::unexpected(
                json::Error{fmt::format("unknown variant `{}`, expected one of `system`, `light`, `dark`", name)});
    } else if (key == "timeZone") {
        // An empty text is kept as a present value, because `apply_to` takes it as the order to
        // remove the time zone.
        patch.time_zone = TRY(json::as_string(value));
    } else if (key == "errorReports") {
        patch.error_reports = TRY(json::as_bool(value));
    } else if (key == "errorReportsDisclosed") {
        patch.error_reports_disclosed = TRY(json::as_bool(value));
    } else if (key == "onboarded") {
        patch.onboarded = TRY(json::as_bool(value));
    }
    return {};
}

std::expected<void, json::Error> read_named(SettingsPatch& patch, std::string_view key, const json::Value& value) {
    auto read = read_member(patch, key, value);
    if (!read)
        return std::unexpected(json::Error{fmt::format("`{}`: {}", key, read.error().message)});
    return {};
}

}  // namespace

std::expected<SettingsPatch, json::Error> SettingsPatch::from_json(const json::Value& value) {
    SettingsPatch patch;
    if (value.is_object()) {
        // Walking the known names, not the object's members, makes the first error depend on the
        // keys' order and not on the order in the JSON.
        for (std::string_view key : patch_keys)
            if (auto member = value.find(std::string(key)); member != value.end())
                TRY(read_named(patch, key, *member));
        return patch;
    }
    if (value.is_array()) {
        if (value.size() > patch_keys.size())
            return std::unexpected(json::Error{
                fmt::format("invalid length {}, expected at most {} elements", value.size(), patch_keys.size())});
        // The position decides the key: element 2 is `errorReports`. A shorter array leaves the
        // later keys absent, and null holds the place of a key to skip.
        for (std::size_t i = 0; i < value.size(); ++i)
            TRY(read_named(patch, patch_keys[i], value[i]));
        return patch;
    }
    return std::unexpected(
        json::invalid_type(value, "struct SettingsPatch"));
}

std::expected<void, std::string> SettingsPatch::check() const {
    // A name of 64 characters passes and one of 65 is refused. Just the length is tested, so the
    // empty text passes too.
    if (time_zone && text::count_scalars(*time_zone) > longest_time_zone)
        return std::unexpected(std::string(not_a_time_zone));
    for (const auto& [key, member] : page_values) {
        const PageValue& page = this->*member;
        // The value is written out again to be measured, so spacing in the received JSON does not
        // count; 262144 bytes still pass.
        if (page && json::write(*page, json::Style::compact).size() > largest_page_value)
            return std::unexpected(std::string(too_big));
    }
    return {};
}

std::vector<std::string_view> SettingsPatch::present_keys() const {
    std::vector<std::string_view> present;
    if (theme_mode)
        present.push_back("themeMode");
    if (time_zone)
        present.push_back("timeZone");
    if (error_reports)
        present.push_back("errorReports");
    if (error_reports_disclosed)
        present.push_back("errorReportsDisclosed");
    if (onboarded)
        present.push_back("onboarded");
    for (const auto& [key, member] : page_values)
        if ((this->*member).has_value())
            present.push_back(key);
    return present;
}

void SettingsPatch::apply_to(Settings& settings) const {
    if (theme_mode)
        settings.theme_mode = *theme_mode;
    if (time_zone) {
        if (time_zone->empty())
            settings.time_zone.reset();
        else
            settings.time_zone = *time_zone;
    }
    if (error_reports)
        settings.error_reports = *error_reports;
    // An empty optional and one holding false both compare unequal to true, so a patch can raise
    // this flag but not lower it. The same holds for `onboarded` below.
    if (error_reports_disclosed == true)
        settings.error_reports_disclosed = true;
    if (onboarded == true)
        settings.onboarded = true;
    for (const auto& [key, member] : page_values)
        if (const PageValue& page = this->*member)
            settings.*member = page;
}

std::expected<void, std::string> check_window(std::string_view window, const SettingsPatch& patch) {
    if (window == "main")
        return {};
    // A patch with no listed key passes for any window, because `any_of` over an empty list is
    // false.
    std::vector<std::string_view> present = patch.present_keys();
    if (window == "hud") {
        if (std::ranges::any_of(present, [](std::string_view key) { return key != "hud"; }))
            return std::unexpected(std::string(hud_only));
        return {};
    }
    if (std::ranges::any_of(present, [](std::string_view key) { return key != "replayer" && key != "replayerHud"; }))
        return std::unexpected(std::string(replayer_only));
    return {};
}

}  // namespace settings

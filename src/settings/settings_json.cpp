/*
 * Turns the settings record into JSON and back. Reading goes from text to a parsed value, then
 * member by member through read_key, which picks a small typed reader by the key's name; TRY hands
 * the first error up, so one unreadable member fails the whole strict read. Writing has a single
 * path, write_settings, shared by the indented and the compact form. Page values are handled in
 * both directions from the page_values table, while the other keys are spelled by hand in the
 * reader and again in the writer, so the two must be changed together.
 */
#include "settings/settings_json.hpp"

#include <nlohmann/json.hpp>

#include "overlay/positions/overlay_json.hpp"
#include "support/try.hpp"
#include "text/text.hpp"

namespace settings {

namespace {

using sites::SiteId;

// Case matters: "dark" reads, while "Dark" fails with an error that quotes it and lists the
// accepted names.
std::expected<ThemeMode, json::Error> read_theme(const json::Value& value) {
    std::string name = TRY(json::as_string(value));
    if (auto mode = theme_from_name(name))
        return *mode;
    return std::unexpected(
        json::Error{fmt::format("unknown variant `{}`, expected one of `system`, `light`, `dark`", name)});
}

// Null is a successful read of nothing; a failure travels in the outer expected, so callers can
// tell the two apart.
std::expected<std::optional<std::string>, json::Error> read_optional_text(const json::Value& value) {
    if (value.is_null())
        return std::nullopt;
    return TRY(json::as_string(value));
}

std::expected<std::vector<std::string>, json::Error> read_texts(const json::Value& value) {
    if (!value.is_array())
        return std::unexpected(json::invalid_type(value, "a sequence"));
    std::vector<std::string> texts;
    for (const json::Value& element : value)
        texts.push_back(TRY(json::as_string(element)));
    return texts;
}

// One element that does not read fails the whole list; no shortened list is returned.
std::expected<std::vector<SiteId>, json::Error> read_site_list(const json::Value& value) {
    if (!value.is_array())
        return std::unexpected(json::invalid_type(value, "a sequence"));
    std::vector<SiteId> list;
    for (const json::Value& element : value)
        list.push_back(TRY(sites::read_site(element)));
    return list;
}

std::expected<std::map<std::string, std::vector<SiteId>>, json::Error> read_account_sites(const json::Value& value) {
    if (!value.is_object())
        return std::unexpected(json::invalid_type(value, "a map"));
    std::map<std::string, std::vector<SiteId>> accounts;
    for (const auto& [name, list] : value.items())
        accounts[name] = TRY(read_site_list(list));
    return accounts;
}

std::expected<std::map<SiteId, sites::SiteLocations>, json::Error> read_sites(const json::Value& value) {
    if (!value.is_object())
        return std::unexpected(json::invalid_type(value, "a map"));
    std::map<SiteId, sites::SiteLocations> chosen;
    for (const auto& [name, locations] : value.items()) {
        // The member name is wrapped in a JSON string so that object keys go through the same site
        // reader as list elements.
        SiteId site = TRY(sites::read_site(json::Value(name)));
        chosen[site] = TRY(sites::read_site_locations(locations));
    }
    return chosen;
}

std::expected<bool, json::Error> read_flag(const json::Value& value) {
    return json::as_bool(value);
}

// Reads one known key; the key is not named in the error.
std::expected<void, json::Error> read_known_key(Settings& settings, std::string_view key, const json::Value& value) {
    // Page values are stored without any check of their shape. Null becomes an empty PageValue, so
    // a key written as null and a missing key give equal records.
    for (const auto& [page_key, member] : page_values) {
        if (key == page_key) {
            settings.*member = value.is_null() ? PageValue() : PageValue(value);
            return {};
        }
    }
    // TRY leaves the function before the assignment takes place, so a field changes only once its
    // value has been read in full.
    if (key == "themeMode")
        settings.theme_mode = TRY(read_theme(value));
    else if (key == "timeZone")
        settings.time_zone = TRY(read_optional_text(value));
    else if (key == "errorReports")
        settings.error_reports = TRY(read_flag(value));
    else if (key == "errorReportsDisclosed")
        settings.error_reports_disclosed = TRY(read_flag(value));
    else if (key == "screenNames")
        settings.screen_names = TRY(read_texts(value));
    else if (key == "removedScreenNames")
        settings.removed_screen_names = TRY(read_texts(value));
    else if (key == "accountSites")
        settings.account_sites = TRY(read_account_sites(value));
    else if (key == "restoredAccounts")
        settings.restored_accounts = TRY(read_texts(value));
    else if (key == "onboarded")
        settings.onboarded = TRY(read_flag(value));
    else if (key == "sites")
        settings.sites = TRY(read_sites(value));
    else if (key == "unreadSites")
        settings.unread_sites = TRY(read_site_list(value));
    else if (key == "overlay")
        settings.overlay = overlay::positions::lenient(value);
    // A key that matched nothing also ends here and counts as read. It is not stored, so the next
    // write of the record leaves it out.
    return {};
}

}  // namespace

std::string_view theme_name(ThemeMode mode) {
    switch (mode) {
    case ThemeMode::system: return "system";
    case ThemeMode::light: return "light";
    case ThemeMode::dark: return "dark";
    }
    // Reached only by a value outside the three enumerators, which is named as the default theme.
    return "system";
}

// Compares against theme_name, so the spellings stand in one place and both directions agree.
std::optional<ThemeMode> theme_from_name(std::string_view text) {
    for (ThemeMode mode : {ThemeMode::system, ThemeMode::light, ThemeMode::dark})
        if (theme_name(mode) == text)
            return mode;
    return std::nullopt;
}

std::expected<void, json::Error> read_key(Settings& settings, std::string_view key, const json::Value& value) {
    // The key is read into a deep copy that replaces the caller's record only on success. The
    // salvage in setting_by_setting depends on this: it goes on using the same record after a key
    // has failed.
    Settings read = settings;
    auto done = read_known_key(read, key, value);
    if (!done)
        return std::unexpected(json::Error{fmt::format("`{}`: {}", key, done.error().message)});
    settings = std::move(read);
    return {};
}

std::expected<Settings, json::Error> settings_from_value(const json::Value& value) {
    if (!value.is_object())
        return std::unexpected(json::invalid_type(value, "struct Settings"));
    Settings settings;
    // The overlay part is read last: it never fails, but it logs what it
    // leaves out, and that should not be logged for a record that fails anyway.
    const json::Value* overlay = nullptr;
    for (const auto& [key, member] : value.items()) {
        if (key == "overlay")
            overlay = &member;
        else
            TRY(read_key(settings, key, member));
    }
    if (overlay != nullptr)
        settings.overlay = overlay::positions::lenient(*overlay);
    return settings;
}

std::expected<Settings, json::Error> settings_from_text(std::string_view text) {
    // A byte-order mark is no part of a JSON text; the file reader drops one
    // before it gets here, and a backup's file must not hold one.
    if (text.starts_with(text::utf8_bom))
        return std::unexpected(json::Error{"expected value", 1, 1});
    // Strict about repeated names, unlike the salvage: {"onboarded": true, "onboarded": false}
    // fails here, while setting_by_setting keeps the last one and reads false.
    json::Value value = TRY(json::parse(text, json::Duplicates::refuse));
    return settings_from_value(value);
}

namespace {

void write_texts(json::Writer& writer, const std::vector<std::string>& texts) {
    writer.begin_array();
    for (const std::string& text : texts)
        writer.value(text);
    writer.end_array();
}

// The names written must be ones that sites::read_site accepts, or the strict reader would refuse
// the text.
void write_site_list(json::Writer& writer, const std::vector<SiteId>& list) {
    writer.begin_array();
    for (SiteId site : list)
        writer.value(sites::name(site));
    writer.end_array();
}

// An empty value is written as null, which read_known_key turns back into an empty one.
void write_page_value(json::Writer& writer, const PageValue& value) {
    if (value)
        writer.value(*value);
    else
        writer.value(nullptr);
}

// Covers the time zone, the three text lists, the account names and the site folders. A new text
// field belongs here too, since file_text relies on this check before it writes.
bool texts_are_utf8(const Settings& settings) {
    auto valid = [](const std::string& text) { return text::is_valid_utf8(text); };
    auto valid_optional = [&](const std::optional<std::string>& text) { return !text || valid(*text); };
    if (!valid_optional(settings.time_zone))
        return false;
    // Iterates over pointers so that the three lists are not copied.
    for (const auto* list : {&settings.screen_names, &settings.removed_screen_names, &settings.restored_accounts})
        if (!std::ranges::all_of(*list, valid))
            return false;
    for (const auto& [name, list] : settings.account_sites)
        if (!valid(name))
            return false;
    for (const auto& [site, locations] : settings.sites)
        if (!valid_optional(locations.client) || !valid_optional(locations.hand_history))
            return false;
    return true;
}

}  // namespace

// The order of the calls is the order of the keys in the output, and has to stay that of `keys` in
// the header.
void write_settings(json::Writer& writer, const Settings& settings) {
    writer.begin_object();
    writer.key("themeMode").value(theme_name(settings.theme_mode));
    writer.key("timeZone").value(settings.time_zone);
    writer.key("errorReports").value(settings.error_reports);
    writer.key("errorReportsDisclosed").value(settings.error_reports_disclosed);
    writer.key("screenNames");
    write_texts(writer, settings.screen_names);
    writer.key("removedScreenNames");
    write_texts(writer, settings.removed_screen_names);
    writer.key("accountSites").begin_object();
    // The map iterates sorted by name, so equal records give the same text.
    for (const auto& [name, list] : settings.account_sites) {
        writer.key(name);
        write_site_list(writer, list);
    }
    writer.end_object();
    writer.key("restoredAccounts");
    write_texts(writer, settings.restored_accounts);
    writer.key("onboarded").value(settings.onboarded);
    // The table's own order puts the page values between "onboarded" and "sites".
    for (const auto& [key, member] : page_values) {
        writer.key(key);
        write_page_value(writer, settings.*member);
    }
    writer.key("sites").begin_object();
    for (const auto& [site, locations] : settings.sites) {
        writer.key(sites::name(site));
        // Every text of the record was checked as UTF-8 before writing began.
        static_cast<void>(sites::write_site_locations(writer, locations));
    }
    writer.end_object();
    writer.key("unreadSites");
    write_site_list(writer, settings.unread_sites);
    writer.key("overlay");
    overlay::positions::write_overlay_settings(writer, settings.overlay);
    writer.end_object();
}

std::expected<std::string, std::error_code> file_text(const Settings& settings) {
    // Checked before any output is built, so the file writer gets the error before it touches the
    // existing settings file.
    if (!texts_are_utf8(settings))
        return std::unexpected(std::make_error_code(std::errc::illegal_byte_sequence));
    json::Writer writer(json::Style::pretty);
    write_settings(writer, settings);
    return writer.take();
}

std::string compact_text(const Settings& settings) {
    json::Writer writer(json::Style::compact);
    write_settings(writer, settings);
    return writer.take();
}

}  // namespace settings

#include "settings/settings_file.hpp"

#include <nlohmann/json.hpp>

#include "logging/log.hpp"
#include "settings/log_target.hpp"
#include "support/files.hpp"
#include "settings/settings_json.hpp"
#include "text/text.hpp"

namespace settings {

namespace {

constexpr std::string_view not_utf8 = "stream did not contain valid UTF-8";

// The warnings name the file by its name only: its full path lies inside the
// user's home folder, which must not reach the log.
std::string shown_name(const std::filesystem::path& file) {
    return file.filename().string();
}

std::expected<std::string, std::string> read_text(const std::filesystem::path& file, bool& missing) {
    auto content = support::files::read_file(file);
    if (!content) {
        missing = content.error() == std::errc::no_such_file_or_directory;
        return std::unexpected(content.error().message());
    }
    if (!text::is_valid_utf8(*content))
        return std::unexpected(std::string(not_utf8));
    return std::move(*content);
}

void keep_bad_copy(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::copy_file(file, support::files::sibling(file, "json.bad"),
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error)
        logging::warn(log_target, fmt::format("Could not keep a copy of {}: {}", shown_name(file), error.message()));
}

}  // namespace

Settings read(const std::filesystem::path& file) {
    bool missing = false;
    auto content = read_text(file, missing);
    if (!content) {
        if (!missing)
            logging::warn(log_target, fmt::format("Could not read {}: {}. Using default settings.", shown_name(file),
                                                  content.error()));
        return Settings{};
    }
    std::string_view text = text::skip_bom(*content);
    auto strict = settings_from_text(text);
    if (strict)
        return std::move(*strict);
    logging::warn(log_target, fmt::format("Could not parse {}: {}. Reading it a setting at a time.",
                                          shown_name(file), strict.error().text()));
    keep_bad_copy(file);
    return setting_by_setting(text);
}

Settings setting_by_setting(std::string_view text) {
    auto value = json::parse(text, json::Duplicates::keep_last);
    if (!value || !value->is_object())
        return Settings{};
    // Reading a key on its own is reading the kept object with that one key
    // replaced: every key reads independently of the others.
    Settings kept;
    for (const auto& [key, member] : value->items()) {
        if (!read_key(kept, key, member))
            logging::warn(log_target,
                          fmt::format("Left the setting {} at its default: this version cannot read it", key));
    }
    return kept;
}

std::expected<void, std::error_code> write(const std::filesystem::path& file, const Settings& settings) {
    if (file.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error)
            return std::unexpected(error);
    }
    auto text = file_text(settings);
    if (!text)
        return std::unexpected(text.error());
    return support::files::replace_through(file, support::files::sibling(file, "json.partial"), *text);
}

bool is_settings_file(const std::filesystem::path& file) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > largest_settings_file)
        return false;
    auto content = support::files::read_file(file);
    if (!content || !text::is_valid_utf8(*content))
        return false;
    return settings_from_text(*content).has_value();
}

}  // namespace settings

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

// The file's text when it is UTF-8 of at most `largest_settings_file`
// bytes. A larger file is refused from its size before any of it is read,
// and the read itself stops past the limit (the file may grow meanwhile, or
// be no regular file), so a huge file never costs more than the limit.
std::expected<std::string, std::string> read_text(const std::filesystem::path& file, bool& missing) {
    std::error_code error;
    if (const std::uintmax_t size = std::filesystem::file_size(file, error); !error && size > largest_settings_file)
        return std::unexpected(std::make_error_code(std::errc::file_too_large).message());
    auto content = support::files::read_file(file, largest_settings_file);
    if (!content) {
        missing = content.error() == std::errc::no_such_file_or_directory;
        return std::unexpected(content.error().message());
    }
    if (!text::is_valid_utf8(*content))
        return std::unexpected(std::string(not_utf8));
    return std::move(*content);
}

// The copy is made from the text read, not from the file: the file may
// have changed since, and the copy must be what failed to read. Its path,
// or nothing when it could not be kept.
std::optional<std::filesystem::path> keep_bad_copy(const std::filesystem::path& file, std::string_view content) {
    const std::filesystem::path copy = support::files::sibling(file, "json.bad");
    if (auto written = support::files::write_synced(copy, content); !written) {
        logging::warn(log_target,
                      fmt::format("Could not keep a copy of {}: {}", shown_name(file), written.error().message()));
        return std::nullopt;
    }
    return copy;
}

// Follows the parser through the text and keeps the value of the top-level
// key "themeMode" (the last one, as the salvage would), nothing else.
class ThemeModeFinder : public nlohmann::json_sax<nlohmann::json> {
public:
    std::optional<ThemeMode> found() const { return found_; }

    bool null() override { return value(std::nullopt); }
    bool boolean(bool) override { return value(std::nullopt); }
    bool number_integer(number_integer_t) override { return value(std::nullopt); }
    bool number_unsigned(number_unsigned_t) override { return value(std::nullopt); }
    bool number_float(number_float_t, const string_t&) override { return value(std::nullopt); }
    bool string(string_t& text) override { return value(theme_from_name(text).value_or(ThemeMode::system)); }
    bool binary(binary_t&) override { return value(std::nullopt); }
    bool start_object(std::size_t) override { return open(); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override {
        at_theme_ = depth_ == 1 && name == "themeMode";
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        found_.reset();
        return false;
    }

private:
    // A value of another type, or a text that names no theme, reads as the
    // default, as the salvage leaves it.
    bool value(std::optional<ThemeMode> theme) {
        if (at_theme_ && depth_ == 1)
            found_ = theme.value_or(ThemeMode::system);
        at_theme_ = false;
        return true;
    }
    bool open() {
        if (at_theme_ && depth_ == 1)
            found_ = ThemeMode::system;
        at_theme_ = false;
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }

    std::size_t depth_ = 0;
    bool at_theme_ = false;
    std::optional<ThemeMode> found_;
};

}  // namespace

Settings read(const std::filesystem::path& file) { return read_keeping(file).settings; }

ReadSettings read_keeping(const std::filesystem::path& file) {
    bool missing = false;
    auto content = read_text(file, missing);
    if (!content) {
        if (!missing)
            logging::warn(log_target, fmt::format("Could not read {}: {}. Using default settings.", shown_name(file),
                                                  content.error()));
        return {};
    }
    std::string_view text = text::skip_bom(*content);
    auto strict = settings_from_text(text);
    if (strict)
        return {std::move(*strict), std::nullopt};
    logging::warn(log_target, fmt::format("Could not parse {}: {}. Reading it a setting at a time.",
                                          shown_name(file), strict.error().text()));
    std::optional<std::filesystem::path> copy = keep_bad_copy(file, *content);
    return {setting_by_setting(text), std::move(copy)};
}

std::optional<ThemeMode> theme_mode_in(const std::filesystem::path& file) {
    bool missing = false;
    auto content = read_text(file, missing);
    if (!content)
        return std::nullopt;
    const std::string_view text = text::skip_bom(*content);
    ThemeModeFinder finder;
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &finder))
        return std::nullopt;
    return finder.found();
}

void remove_unfinished_write(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::remove(support::files::sibling(file, "json.partial"), error))
        logging::info(log_target, "Removed a settings file whose writing never finished");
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
    auto content = support::files::read_file(file, largest_settings_file);
    if (!content || !text::is_valid_utf8(*content))
        return false;
    return settings_from_text(*content).has_value();
}

}  // namespace settings

/*
 * Reads the version and locale of an installed client and lets through only short numeric text.
 * client_info takes the list from clients(), asks version_of about its first entry and locale_of
 * about the settings files of the whole list. Both pass what they find through
 * looks_like_a_number, so free text from a plist, a program or a settings file does not reach
 * ClientInfo. A missing or refused value leaves its own field empty and does not affect the other.
 */
#include "sites/pokerstars/client_info.hpp"

#include <algorithm>

#include "sites/folder_reads.hpp"
#include "sites/pokerstars/client_files.hpp"
#include "sites/pokerstars/clients.hpp"
#include "sites/wine/client_layouts.hpp"
#include "sites/wine/exe_version.hpp"
#include "text/text.hpp"

namespace sites::pokerstars {

namespace {

// The trimmed text of the string that follows CFBundleShortVersionString.
std::optional<std::string_view> short_version_string(std::string_view plist) {
    constexpr std::string_view key = "<key>CFBundleShortVersionString</key>";
    constexpr std::string_view open = "<string>";
    constexpr std::string_view close = "</string>";
    std::size_t at = plist.find(key);
    if (at == std::string_view::npos)
        return std::nullopt;
    // The search starts behind the key, so the strings of earlier plist entries cannot match.
    std::size_t start = plist.find(open, at + key.size());
    if (start == std::string_view::npos)
        return std::nullopt;
    start += open.size();
    std::size_t end = plist.find(close, start);
    if (end == std::string_view::npos)
        return std::nullopt;
    return text::trim(plist.substr(start, end - start));
}

// The app bundle's short version string, else the version resource of the
// program of a client run under Wine.
std::optional<std::string> version_of(const std::filesystem::path& client) {
    if (auto plist = read_text(client / "Contents" / "Info.plist")) {
        auto version = short_version_string(*plist);
        // A plist that can be read settles the answer: with no version in it, or one like "7.1
        // beta", the result is nothing and the Wine program is not tried.
        return version ? looks_like_a_number(*version, true) : std::nullopt;
    }
    auto program = wine::pokerstars_program(client);
    if (!program)
        return std::nullopt;
    auto version = wine::product_version_of(*program);
    return version ? looks_like_a_number(*version, true) : std::nullopt;
}

// A file that cannot be read, has no Locale line or has a value other than digits is passed over,
// so it does not hide a good value in a later file.
std::optional<std::string> locale_of(const std::vector<std::filesystem::path>& files) {
    for (const auto& file : files) {
        auto text = read_text(file);
        if (!text)
            continue;
        if (auto value = setting_value(*text, "Locale"))
            if (auto locale = looks_like_a_number(*value, false))
                return locale;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> looks_like_a_number(std::string_view text, bool dots) {
    // all_of is true for an empty range, so empty text has to be refused here.
    if (text.empty() || text.size() > 16)
        return std::nullopt;
    bool number = std::ranges::all_of(text, [&](char c) { return (c >= '0' && c <= '9') || (dots && c == '.'); });
    return number ? std::optional<std::string>(text) : std::nullopt;
}

std::optional<ClientInfo> client_info(const SearchRoots& roots, const SiteLocations& chosen) {
    auto found = clients(roots, chosen);
    if (found.empty())
        return std::nullopt;
    return ClientInfo{.version = version_of(found.front()), .locale = locale_of(settings_files(roots, found))};
}

}  // namespace sites::pokerstars

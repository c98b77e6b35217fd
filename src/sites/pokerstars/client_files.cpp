/*
 * Finds where a PokerStars client keeps its hands and settings, and reads from the settings
 * whether and where it saves them. A client inside a Wine prefix is looked up in that prefix's
 * data folders, others under the roots' folders. settings_files gathers the files, and
 * saving_setting reads each one through read_saving, which relies on setting_value for single
 * keys. Files that cannot be read or give no clear answer add nothing to the result.
 */
#include "sites/pokerstars/client_files.hpp"

#include <algorithm>

#include "sites/folder_reads.hpp"
#include "sites/path_components.hpp"
#include "sites/wine/client_layouts.hpp"
#include "sites/wine/prefixes.hpp"
#include "sites/wine/unix_path.hpp"
#include "text/text.hpp"

namespace sites::pokerstars {

namespace {

constexpr std::string_view default_work_folder = "PokerStars";

// The "HandHistory" folder inside `folder` (any case) when it holds at least
// one folder.
std::optional<std::filesystem::path> hand_history_in(const std::filesystem::path& folder) {
    auto hands = wine::child(folder, "HandHistory");
    // A folder with only plain files in it, or one that does not exist, does not count.
    for (const auto& entry : entries_of(hands))
        if (is_folder(entry))
            return hands;
    return std::nullopt;
}

// The user settings files of a client run under Wine: "user.ini" of each of
// its data folders.
std::vector<std::filesystem::path> wine_settings_files(const std::filesystem::path& client) {
    std::vector<std::filesystem::path> files;
    for (const auto& data : wine::pokerstars_data_folders(client)) {
        auto file = wine::child(data, "user.ini");
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error))
            files.push_back(std::move(file));
    }
    return files;
}

}  // namespace

// The value returned is a view into `text`, so the text must outlive it. The first matching line
// wins, even when its value is empty.
std::optional<std::string_view> setting_value(std::string_view text, std::string_view key) {
    for (std::string_view line : text::split_lines(text)) {
        line = text::trim(line);
        // The "=" must follow the key directly, which keeps a lookup of "SaveMyHands" from
        // matching the line "SaveMyHandsPath=...".
        if (line.size() > key.size() && line.starts_with(key) && line[key.size()] == '=')
            return text::trim(line.substr(key.size() + 1));
    }
    return std::nullopt;
}

std::string work_folder_name(const std::filesystem::path& client) {
    auto ini = read_text(client / "Contents" / "Resources" / "app.ini");
    if (!ini)
        return std::string(default_work_folder);
    constexpr std::string_view key = "MacWorkFolder=";
    for (std::string_view line : text::split_lines(*ini)) {
        line = text::trim(line);
        if (!line.starts_with(key))
            continue;
        // An empty value does not end the search: a later line with the same key can still supply
        // the name.
        if (auto name = text::trim(line.substr(key.size())); !name.empty())
            return std::string(name);
    }
    return std::string(default_work_folder);
}

std::optional<std::filesystem::path> saved_hands_dir(const SearchRoots& roots, const std::filesystem::path& client) {
    // For a client in a prefix the answer comes from the prefix alone; finding no hands there does
    // not fall back to the roots' data folder.
    if (wine::prefix_holding(client)) {
        for (const auto& data : wine::pokerstars_data_folders(client))
            if (auto hands = hand_history_in(data))
                return hands;
        return std::nullopt;
    }
    if (!roots.config)
        return std::nullopt;
    auto folder = *roots.config / work_folder_name(client) / "HandHistory";
    for (const auto& entry : entries_of(folder))
        if (is_folder(entry))
            return folder;
    return std::nullopt;
}

std::vector<std::filesystem::path> settings_files(const SearchRoots& roots,
                                                  const std::vector<std::filesystem::path>& clients) {
    std::vector<std::filesystem::path> files;
    if (roots.preferences)
        for (auto& entry : entries_of(*roots.preferences)) {
            std::string name = name_text(entry);
            if (name.size() >= 14 && name.starts_with("com.pokerstars") && name.ends_with("user.ini"))
                files.push_back(std::move(entry));
        }
    // Sorting happens before the Wine files are added, so the preference files come first and the
    // Wine files follow in the order of the clients.
    sort_paths(files);
    for (const auto& client : clients) {
        if (!wine::prefix_holding(client))
            continue;
        // Two clients may lead to the same data folder, so a file already listed is skipped and
        // its setting is not reported twice.
        for (auto& file : wine_settings_files(client))
            if (std::ranges::none_of(files, [&](const auto& kept) { return same_path(kept, file); }))
                files.push_back(std::move(file));
    }
    return files;
}

std::optional<std::filesystem::path> wine_prefix(const SearchRoots& roots) {
    if (!roots.config)
        return std::nullopt;
    // Climbs from the data folder to the nearest "drive_c" and answers the folder above it:
    // "/p/drive_c/users/u" gives "/p". The path is cleaned first, and the climb ends when
    // parent_of has nothing left.
    for (std::optional<std::filesystem::path> folder = cleaned(*roots.config); folder; folder = parent_of(*folder))
        if (last_name(*folder) == "drive_c")
            return parent_of(*folder);
    return std::nullopt;
}

std::optional<Saving> read_saving(std::string_view text, const std::optional<std::filesystem::path>& prefix) {
    auto saving = setting_value(text, "SaveMyHands");
    if (!saving)
        return std::nullopt;
    // A value other than "1", an empty one included, means saving is off; a missing key gives no
    // answer at all.
    if (*saving != "1")
        return SavingOff{};
    auto folder = setting_value(text, "SaveMyHandsPath");
    // Saving that is on without a folder cannot be placed, so it counts as no answer, not as off.
    if (!folder || folder->empty())
        return std::nullopt;
    // Under a prefix the folder is translated to a path on this machine; without a prefix, or when
    // the translation yields nothing, the text is taken as a path as it stands.
    if (prefix)
        if (auto mapped = wine::unix_path(*prefix, *folder))
            return SavingTo{std::move(*mapped)};
    return SavingTo{cleaned(std::filesystem::path(std::string(*folder)))};
}

std::vector<Saving> saving_setting(const std::vector<std::filesystem::path>& files,
                                   const std::optional<std::filesystem::path>& prefix) {
    std::vector<Saving> answers;
    for (const auto& file : files) {
        auto text = read_text(file);
        if (!text)
            continue;
        // The prefix that holds the file itself goes first, and the caller's prefix serves only
        // for files outside any, so files from different prefixes are each mapped by their own.
        if (auto answer = read_saving(*text, wine::prefix_holding(file).or_else([&] { return prefix; })))
            answers.push_back(std::move(*answer));
    }
    return answers;
}

}  // namespace sites::pokerstars

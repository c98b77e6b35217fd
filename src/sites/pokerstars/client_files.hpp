// What the PokerStars client's own files say about where it saves hand
// histories: the data folder named in its "app.ini", the default
// "HandHistory" folder inside it, and the "SaveMyHands" settings of its user
// settings files (Windows paths of a client run under Wine mapped to local
// ones). For a client run under Wine (a program folder inside a prefix) the
// data folders are those of its prefix (sites::wine::pokerstars_data_folders),
// each with its own "user.ini". Reads the disk only, keeps no state; safe from any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sites/pokerstars/search_roots.hpp"

namespace sites::pokerstars {

// One settings file's answer: the client does not save hands (Off), or saves
// them into a folder (To).
struct SavingOff {
    friend bool operator==(const SavingOff&, const SavingOff&) = default;
};
struct SavingTo {
    std::filesystem::path folder;
    friend bool operator==(const SavingTo&, const SavingTo&) = default;
};
using Saving = std::variant<SavingOff, SavingTo>;

// The trimmed value of the first line (lines trimmed) that begins with `key`
// and "="; nothing when no line does.
std::optional<std::string_view> setting_value(std::string_view text, std::string_view key);

// The name of the client's data folder: the first non-empty "MacWorkFolder="
// value of the app's Contents/Resources/app.ini, else "PokerStars".
std::string work_folder_name(const std::filesystem::path& client);

// The client's "HandHistory" folder in the roots' data folder (for a client in
// a Wine prefix, in its first data folder that has one) when it holds at
// least one folder; nothing otherwise.
std::optional<std::filesystem::path> saved_hands_dir(const SearchRoots& roots, const std::filesystem::path& client);

// The user settings files in the preferences folder ("com.pokerstars" ...
// "user.ini"), sorted by path, then the "user.ini" of the data folders of
// each client in a Wine prefix, in client order, each file once.
std::vector<std::filesystem::path> settings_files(const SearchRoots& roots,
                                                  const std::vector<std::filesystem::path>& clients);

// The Wine prefix that holds the data folder: the parent of the first
// "drive_c" among the data folder and its ancestors; nothing when none.
std::optional<std::filesystem::path> wine_prefix(const SearchRoots& roots);

// One settings file's answer from its text: nothing without a "SaveMyHands"
// line, or with "1" and no "SaveMyHandsPath" value.
std::optional<Saving> read_saving(std::string_view text, const std::optional<std::filesystem::path>& prefix);

// The answers of the settings files that answer, in file order. A file inside
// a Wine prefix maps its Windows paths in that prefix; the others in
// `prefix`.
std::vector<Saving> saving_setting(const std::vector<std::filesystem::path>& files,
                                   const std::optional<std::filesystem::path>& prefix);

}  // namespace sites::pokerstars

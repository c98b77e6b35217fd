/*
 * Finds existing folders in a Wine prefix by listing a few fixed places and filtering what is
 * there. The profiles from user_profiles feed both the per-profile data folders and the install
 * places that client_folders searches, and folders_named filters names at each level of that
 * search. Results are sorted, so the order of a folder listing does not show through.
 */
#include "sites/wine/windows_folders.hpp"

#include <algorithm>

#include "sites/folder_reads.hpp"
#include "sites/path_components.hpp"
#include "sites/wine/program.hpp"
#include "text/text.hpp"

namespace sites::wine {

namespace {

using Path = std::filesystem::path;

// The first of the relative places under each profile that is a folder.
std::vector<Path> in_profiles(const Path& prefix, std::initializer_list<std::string_view> places) {
    std::vector<Path> found;
    for (const auto& profile : user_profiles(prefix))
        for (std::string_view place : places)
            if (auto folder = profile / place; is_folder(folder)) {
                // Gives at most one folder per profile, so the order of `places` is a preference:
                // a profile with both "AppData/Local" and "Local Settings/Application Data" yields
                // the first alone.
                found.push_back(std::move(folder));
                break;
            }
    return found;
}

// The comparison is case-sensitive, so both the name and the beginnings must already be
// lower-cased.
bool begins_with_one_of(const std::string& name, const std::vector<std::string_view>& beginnings) {
    return std::ranges::any_of(beginnings, [&](std::string_view beginning) { return name.starts_with(beginning); });
}

// The folders programs are installed into.
std::vector<Path> install_places(const Path& prefix) {
    const Path drive_c = prefix / "drive_c";
    std::vector<Path> places = {drive_c / "Program Files", drive_c / "Program Files (x86)", drive_c,
                                drive_c / "Programs"};
    for (const auto& profile : user_profiles(prefix)) {
        places.push_back(profile);
        places.push_back(profile / "AppData" / "Local" / "Programs");
    }
    return places;
}

}  // namespace

std::vector<Path> user_profiles(const Path& prefix) {
    auto entries = entries_of(prefix / "drive_c" / "users");
    std::erase_if(entries, [](const Path& entry) { return !is_folder(entry); });
    sort_paths(entries);
    return entries;
}

std::vector<Path> local_app_data(const Path& prefix) {
    return in_profiles(prefix, {"AppData/Local", "Local Settings/Application Data"});
}

std::vector<Path> roaming_app_data(const Path& prefix) {
    return in_profiles(prefix, {"AppData/Roaming", "Application Data"});
}

std::vector<Path> documents(const Path& prefix) {
    return in_profiles(prefix, {"Documents", "My Documents"});
}

std::vector<Path> folders_named(const Path& folder, const std::vector<std::string_view>& beginnings) {
    std::vector<Path> found;
    // The name is tested first, so is_folder is asked only about entries that match.
    for (auto& entry : entries_of(folder))
        if (begins_with_one_of(text::lower(name_text(entry)), beginnings) && is_folder(entry))
            found.push_back(std::move(entry));
    sort_paths(found);
    return found;
}

std::vector<Path> client_folders(const Path& prefix, const ClientNames& names) {
    std::vector<Path> found;
    for (const auto& place : install_places(prefix)) {
        for (const auto& folder : folders_named(place, names.folders)) {
            if (holds_program_named(folder, names.programs)) {
                found.push_back(folder);
                // A folder with the program in it is the install folder itself, and its inner
                // folders are not searched.
                continue;
            }
            for (auto& inner : folders_named(folder, names.folders))
                if (holds_program_named(inner, names.programs))
                    found.push_back(std::move(inner));
        }
    }
    sort_paths(found);
    // unique drops only neighbouring repeats, so the sort has to come first; it returns the
    // leftover tail, which the erase cuts off.
    auto repeated = std::ranges::unique(found, same_path);
    found.erase(repeated.begin(), repeated.end());
    return found;
}

}  // namespace sites::wine

/*
 * Turns the chosen paths into one sorted list of files without repeats. Chosen files are judged on
 * the spot and chosen folders go through walk_chosen_folder, both adding to the same vector.
 * Walking ends one file past `most_files`, and that extra file is how the last step notices that
 * the limit was passed.
 */
#include "hands/import/files_to_read.hpp"

#include <algorithm>
#include <system_error>

#include "text/text.hpp"

namespace hands::import {

namespace {

namespace fs = std::filesystem;

bool is_import_kind(const fs::path& path) {
    return has_extension(path, "txt") || has_extension(path, "zip");
}

// Walks one chosen folder with a stack of folders, last pushed first read,
// adding its files to `found` until more than `most_files` are found.
void walk_chosen_folder(const fs::path& top, std::vector<fs::path>& found, std::string_view marker_file,
                        const StopWalking& stop) {
    std::vector<fs::path> folders{top};
    // The test is <= so that one file too many can be collected: with a limit of 3 the walk ends
    // at the fourth file.
    while (!folders.empty() && found.size() <= most_files) {
        // Files found before the stop stay in `found`.
        if (stop && stop())
            return;
        const fs::path folder = std::move(folders.back());
        folders.pop_back();
        std::error_code error;
        fs::directory_iterator entries(folder, error);
        if (error)
            continue;
        for (auto end = fs::directory_iterator(); entries != end && found.size() <= most_files;
             entries.increment(error)) {
            // A listing that fails part way gives up the rest of this folder only; the folders
            // still on the stack are walked.
            if (error)
                break;
            const fs::directory_entry& entry = *entries;
            const std::string name = entry.path().filename().native();
            if (name.empty() || name.front() == '.' || !text::is_valid_utf8(name))
                continue;
            std::error_code type_error;
            // symlink_status looks at the link itself, so a link back to a parent folder cannot
            // make the walk go round for ever.
            const fs::file_status status = entry.symlink_status(type_error);
            if (type_error || fs::is_symlink(status))
                continue;
            if (fs::is_directory(status)) {
                std::error_code marker_error;
                // A marked folder is never pushed, so nothing beneath it is visited either.
                if (!fs::exists(entry.path() / marker_file, marker_error))
                    folders.push_back(entry.path());
            } else if (fs::is_regular_file(status) && is_import_kind(entry.path())) {
                found.push_back(entry.path());
            }
        }
    }
}

}  // namespace

std::vector<fs::path> files_to_read(const std::vector<std::string>& paths, ImportReport& report,
                                    const IsLeftOut& left_out, std::string_view marker_file, const StopWalking& stop) {
    std::vector<fs::path> found;
    for (const std::string& chosen : paths) {
        // Normalising makes "a/./b" and "a/b" the same path, which the removal of repeats below
        // relies on.
        const fs::path path = fs::path(chosen).lexically_normal();
        if (left_out && left_out(path))
            continue;
        std::error_code error;
        // Unlike in the walk, links are followed here, so a link the user chose counts as its
        // target.
        const fs::file_status status = fs::status(path, error);
        if (error || !fs::exists(status)) {
            report.skipped.push_back({display_name(path), SkipReason::unreadable});
            continue;
        }
        if (fs::is_directory(status)) {
            // Past the limit no further folder is walked, but the loop goes on so that the
            // remaining chosen paths are still checked and reported.
            if (found.size() <= most_files)
                walk_chosen_folder(path, found, marker_file, stop);
        } else if (!fs::is_regular_file(status)) {
            report.skipped.push_back({display_name(path), SkipReason::unreadable});
        } else if (is_import_kind(path)) {
            found.push_back(path);
        } else {
            report.skipped.push_back({display_name(path), SkipReason::not_hand_history});
        }
    }
    // Path order compares component by component, so "a/b" comes before "a-b".
    std::ranges::sort(found);
    // unique drops only neighbours, so the sort must come first. Repeats arise when a folder and a
    // file inside it are both chosen.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    if (found.size() > most_files) {
        found.resize(most_files);
        report.tooManyFiles = true;
    }
    return found;
}

}  // namespace hands::import

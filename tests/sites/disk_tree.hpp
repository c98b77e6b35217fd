// A folder tree made by a test under a fresh temporary folder, removed when
// the test ends: folders, files with their text and modification times, and
// links, named by paths relative to the tree's root. Also the search roots
// of a machine whose home folder is the tree's "home".
#pragma once

#include <chrono>
#include <filesystem>
#include <string_view>

#include "logging/temp_folder.hpp"
#include "sites/pokerstars/search_roots.hpp"

namespace sites::testing {

class DiskTree {
public:
    const std::filesystem::path& root() const { return temp_.path(); }

    // The path of `relative` inside the tree, made or not.
    std::filesystem::path at(std::string_view relative) const { return root() / relative; }

    // Makes the folder and its missing ancestors.
    std::filesystem::path folder(std::string_view relative) const {
        auto path = at(relative);
        std::filesystem::create_directories(path);
        return path;
    }

    // Writes the file, making its folder first.
    std::filesystem::path file(std::string_view relative, std::string_view content = "") const {
        auto path = at(relative);
        std::filesystem::create_directories(path.parent_path());
        logging::testing_support::write_file(path, content);
        return path;
    }

    // Writes the file and sets its modification time `seconds` after a fixed moment.
    std::filesystem::path file_at(std::string_view relative, int seconds, std::string_view content = "") const {
        auto path = file(relative, content);
        std::filesystem::last_write_time(path, moment(seconds));
        return path;
    }

    // Makes a symbolic link at `relative` to `target` (which need not exist).
    std::filesystem::path link(std::string_view relative, const std::filesystem::path& target) const {
        auto path = at(relative);
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::create_symlink(target, path);
        return path;
    }

    // A link to itself: anything that follows it fails ("too many levels of links").
    std::filesystem::path loop(std::string_view relative) const { return link(relative, at(relative)); }

    // Search roots as on a machine whose home folder is "home" in the tree
    // and whose application folders are "Applications" and "home/Applications".
    pokerstars::SearchRoots roots() const {
        return pokerstars::SearchRoots{.apps = {at("Applications"), at("home/Applications")},
                                       .config = at("home/.local/share"),
                                       .preferences = at("home/.config")};
    }

    static std::filesystem::file_time_type moment(int seconds) {
        return std::filesystem::file_time_type(std::chrono::seconds(1'700'000'000 + seconds));
    }

private:
    logging::testing_support::TempFolder temp_;
};

}  // namespace sites::testing

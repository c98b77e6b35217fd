// A folder tree made by a test under a fresh temporary folder, removed when
// the test ends: folders, files with their text and modification times, and
// links, named by paths relative to the tree's root. Also the search roots
// of a machine whose home folder is the tree's "home".
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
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

// Makes this process's home folder the tree's "home", with no XDG folders
// and no WINEPREFIX set, so that the roots of this machine are the tree's;
// puts the variables back as they were when it ends.
class HomeInTree {
public:
    explicit HomeInTree(const DiskTree& tree) {
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "WINEPREFIX"}) {
            const char* value = std::getenv(name);
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
            ::unsetenv(name);
        }
        ::setenv("HOME", tree.at("home").c_str(), 1);
    }
    ~HomeInTree() {
        for (const auto& [name, value] : saved_)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }
    HomeInTree(const HomeInTree&) = delete;
    HomeInTree& operator=(const HomeInTree&) = delete;

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace sites::testing

#include "hands/library/stamp_folder.hpp"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include <sys/stat.h>

#include "logging/log.hpp"
#include "logging/paths.hpp"
#include "sites/pokerstars/search_roots.hpp"

namespace hands::library {

namespace {

namespace fs = std::filesystem;

bool is_text_file(const fs::path& path) {
    std::string extension = path.extension().string();
    if (extension.size() != 4)
        return false;
    std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".txt";
}

// Party Poker keeps its hands as XML under History/Data/Tables and
// History/Data/Tournaments.
bool is_party_poker_file(const fs::path& path) {
    if (path.extension() != ".xml")
        return false;
    fs::path folder = path.parent_path();
    std::string last = folder.filename().string();
    fs::path data = folder.parent_path();
    return (last == "Tables" || last == "Tournaments") && data.filename() == "Data" &&
           data.parent_path().filename() == "History";
}

// Follows links: a linked file is stamped with its target's size and time,
// under the link's own path.
std::optional<FileStamp> stamp_of(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileStamp{path, static_cast<std::uint64_t>(info.st_size),
                     FileTime{static_cast<std::int64_t>(info.st_mtim.tv_sec),
                              static_cast<std::uint32_t>(info.st_mtim.tv_nsec)}};
}

bool lies_under(const fs::path& path, const fs::path& folder) {
    return std::ranges::mismatch(folder, path).in1 == folder.end();
}

// Where links may lead: the user's home folder and the listed folder itself,
// each as the file system resolves it.
std::vector<fs::path> link_bounds(const fs::path& folder) {
    std::vector<fs::path> bounds;
    std::error_code error;
    if (fs::path top = fs::canonical(folder, error); !error)
        bounds.push_back(std::move(top));
    if (auto home = sites::pokerstars::home_folder())
        if (fs::path resolved = fs::canonical(*home, error); !error)
            bounds.push_back(std::move(resolved));
    return bounds;
}

// The entry's status with its link followed, or none when it is a link that
// leads nowhere or outside the bounds.
std::optional<fs::file_status> followed(const fs::path& link, const std::vector<fs::path>& bounds) {
    std::error_code error;
    const fs::path target = fs::canonical(link, error);
    if (error || std::ranges::none_of(bounds, [&](const fs::path& bound) { return lies_under(target, bound); }))
        return std::nullopt;
    const fs::file_status status = fs::status(target, error);
    if (error)
        return std::nullopt;
    return status;
}

// Says once per run of the application what was left out of a listing and
// why: the listings repeat every few seconds, the reasons seldom change.
void say_left_out_once(std::string_view why, const fs::path& folder, const fs::path& path) {
    static std::mutex mutex;
    static std::set<std::pair<std::string, fs::path>> said;
    {
        std::lock_guard lock(mutex);
        if (!said.emplace(std::string(why), path).second)
            return;
    }
    logging::warn("hands", why, {logging::text("file", logging::shown_path_in(folder, path))});
}

// Whether the folder is listed for the first time in this listing: a link
// back up the tree, or two links to one folder, list it once.
bool first_visit(const fs::path& folder, std::set<std::pair<dev_t, ino_t>>& visited) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        return true;
    return visited.emplace(info.st_dev, info.st_ino).second;
}

}  // namespace

std::expected<std::vector<FileStamp>, std::error_code> stamp_folder(const fs::path& folder) {
    std::vector<FileStamp> stamps;
    std::vector<fs::path> to_visit = {folder};
    std::set<std::pair<dev_t, ino_t>> visited;
    std::optional<std::vector<fs::path>> bounds;  // found at the first link
    while (!to_visit.empty()) {
        fs::path current = std::move(to_visit.back());
        to_visit.pop_back();
        if (!first_visit(current, visited))
            continue;
        std::error_code error;
        fs::directory_iterator entries(current, error);
        if (error) {
            if (current == folder)
                return std::unexpected(error);
            logging::warn("hands", "Left out a folder that could not be read: " + error.message(),
                          {logging::text("file", logging::shown_path_in(folder, current))});
            continue;
        }
        for (; entries != fs::directory_iterator(); entries.increment(error)) {
            if (error)
                break;
            std::error_code status_error;
            fs::file_status status = entries->symlink_status(status_error);
            if (status_error)
                continue;
            const fs::path& path = entries->path();
            if (fs::is_symlink(status)) {
                if (!bounds)
                    bounds = link_bounds(folder);
                auto target = followed(path, *bounds);
                if (!target) {
                    if (is_text_file(path) || !path.has_extension())
                        say_left_out_once("Left out a link that leads outside your files", folder, path);
                    continue;
                }
                status = *target;
            }
            if (fs::is_directory(status))
                to_visit.push_back(path);
            else if (fs::is_regular_file(status) && (is_text_file(path) || is_party_poker_file(path)))
                if (auto stamp = stamp_of(path))
                    stamps.push_back(std::move(*stamp));
        }
    }
    std::ranges::sort(stamps, {}, &FileStamp::path);
    return stamps;
}

}  // namespace hands::library

#include "hands/library/stamp_folder.hpp"

#include <algorithm>
#include <cctype>

#include <sys/stat.h>

#include "logging/log.hpp"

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

std::optional<FileStamp> stamp_of(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileStamp{path, static_cast<std::uint64_t>(info.st_size),
                     FileTime{static_cast<std::int64_t>(info.st_mtim.tv_sec),
                              static_cast<std::uint32_t>(info.st_mtim.tv_nsec)}};
}

}  // namespace

std::expected<std::vector<FileStamp>, std::error_code> stamp_folder(const fs::path& folder) {
    std::vector<FileStamp> stamps;
    std::vector<fs::path> to_visit = {folder};
    while (!to_visit.empty()) {
        fs::path current = std::move(to_visit.back());
        to_visit.pop_back();
        std::error_code error;
        fs::directory_iterator entries(current, error);
        if (error) {
            if (current == folder)
                return std::unexpected(error);
            logging::warn("hands", "Left out a folder that could not be read: " + error.message());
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

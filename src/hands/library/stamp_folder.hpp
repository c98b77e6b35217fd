// The listing of a hand-history folder: every hand-history file under it
// with its size and modification time, from which the folder
// synchronisation and the other readers of folders decide whether a file
// must be read again. Reads the file system only; safe from any thread.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace hands::library {

// A moment as the file system gives it: whole seconds since the Unix epoch
// and the nanoseconds past them.
struct FileTime {
    std::int64_t seconds = 0;
    std::uint32_t nanoseconds = 0;

    friend auto operator<=>(const FileTime&, const FileTime&) = default;
};

// The largest hand-history file that is read (50 MB, as the import reads):
// a client's file is a few megabytes at most, and anything larger is taken
// for no hand history rather than loaded whole.
inline constexpr std::uint64_t largest_hand_history_file = 52'428'800;

struct FileStamp {
    std::filesystem::path path;
    std::uint64_t size = 0;
    std::optional<FileTime> modified;  // none when the file system gives no time

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// Every ".txt" file under `folder` (any letter case), and Party Poker's
// ".xml" files under a History/Data/Tables or History/Data/Tournaments
// folder, sorted by path; or the error that kept `folder` itself from being
// listed. Links are followed when they lead inside the user's home folder or
// inside `folder` (a linked file keeps the link's path and takes its
// target's size and time); a link that leads elsewhere is left out and
// logged once, a folder reached twice (a link back up the tree) is listed
// once. A sub-folder that cannot be listed is logged and left out.
std::expected<std::vector<FileStamp>, std::error_code> stamp_folder(const std::filesystem::path& folder);

}  // namespace hands::library

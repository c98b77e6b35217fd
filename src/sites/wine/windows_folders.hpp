// The Windows folders of a Wine prefix that poker clients use, as Wine lays
// them out: drive C: is "drive_c"; each user's profile is a folder of
// "drive_c/users" (the Unix user's name, "steamuser" in Proton's prefixes);
// in it the local application data is "AppData/Local" ("Local
// Settings/Application Data" in prefixes made by older Wine releases), the
// roaming one "AppData/Roaming" ("Application Data"), and the documents
// "Documents" ("My Documents"), which Wine usually links to the user's own
// XDG documents folder. Programs install into "Program Files", "Program
// Files (x86)", the root of C:, or the profile (its own folder or
// "AppData/Local/Programs").
//
// Only these fixed places are listed, one or two folder levels deep, so that
// a prefix costs a few folder listings; folders that cannot be read count as
// empty and links are followed (a loop fails to resolve and is passed over).
// Reads the disk only; safe from any thread.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace sites::wine {

// The user profiles of the prefix, in path order.
std::vector<std::filesystem::path> user_profiles(const std::filesystem::path& prefix);

// The local application data folders of every profile that exist.
std::vector<std::filesystem::path> local_app_data(const std::filesystem::path& prefix);

// The roaming application data folders of every profile that exist.
std::vector<std::filesystem::path> roaming_app_data(const std::filesystem::path& prefix);

// The documents folders of every profile that exist.
std::vector<std::filesystem::path> documents(const std::filesystem::path& prefix);

// What a client's install folder is known by: the lower-cased beginnings of
// its folder's name (and of the vendor folder it may sit in) and of its
// program's file name.
struct ClientNames {
    std::vector<std::string_view> folders;
    std::vector<std::string_view> programs;
};

// The install folders of a client in the prefix: the folders of the install
// places whose name begins with one of `names.folders` and that hold a
// program (".exe") whose name begins with one of `names.programs`; inside
// such a folder that holds no program, its folders named the same way (a
// vendor's folder holding the client's). In path order.
std::vector<std::filesystem::path> client_folders(const std::filesystem::path& prefix, const ClientNames& names);

// The entries of `folder` that are folders and whose lower-cased name begins
// with one of `beginnings`, in path order.
std::vector<std::filesystem::path> folders_named(const std::filesystem::path& folder,
                                                 const std::vector<std::string_view>& beginnings);

}  // namespace sites::wine

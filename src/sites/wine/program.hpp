// A Windows program run by Wine, as the process list shows it: the process's
// executable is Wine's loader, and the program is named on its command line,
// as a Windows path inside the prefix or as a Unix path. Pure functions but
// for the folder listings of `unix_path`; safe from any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sites::wine {

// Whether an executable's file name is one of Wine's loaders ("wine",
// "wine64", "wine-preloader", "wine64-preloader").
bool is_loader(const std::filesystem::path& executable);

// The local path of the program a Wine process runs: the first argument of
// its command line that names an ".exe" (any letter case, surrounding quotes
// dropped), kept when it is an absolute Unix path, else mapped as a Windows
// path into the first of `prefixes` where the program exists (into the
// first prefix when it exists in none; drive Z: needs no prefix); nothing
// when no argument names a program or none can be mapped.
std::optional<std::filesystem::path> program_of(const std::vector<std::string>& arguments,
                                                const std::vector<std::filesystem::path>& prefixes);

// The Wine prefix a process uses: its WINEPREFIX, else its HOME's ".wine";
// nothing when the environment names neither. `environment` is the process's
// "NAME=value" entries.
std::optional<std::filesystem::path> prefix_of(const std::vector<std::string>& environment);

// Whether the folder holds a program ("*.exe", any letter case) whose
// lower-cased name begins with one of `names`: a client's install folder
// inside a Wine prefix.
bool holds_program_named(const std::filesystem::path& folder, const std::vector<std::string_view>& names);

}  // namespace sites::wine

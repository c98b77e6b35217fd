// What the Wine managers' own files say about where their prefixes are: the
// "prefix" of a Lutris game's configuration (YAML, its "game" section) and
// the library folders of Steam's "libraryfolders.vdf" (Valve's KeyValues
// text), each of whose "steamapps/compatdata/<app>/pfx" is a Proton prefix.
// Only the few keys needed are read, leniently: anything else in the files
// is passed over and a damaged file gives what could be read before the
// damage. Pure functions of the text; safe from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sites::wine {

// The "prefix" value of the top-level "game" section of a Lutris game
// configuration, unquoted; nothing when the section has no such key or its
// value is empty.
std::optional<std::string> lutris_prefix(std::string_view yaml);

// The library folders of a Steam "libraryfolders.vdf": every "path" value,
// and (in the file's older form) every value of a numbered key directly
// inside the outer block, in file order.
std::vector<std::string> steam_library_paths(std::string_view vdf);

}  // namespace sites::wine

// The check of a hand-history folder the user points at, for every site: it
// must be a folder, and not one so high up that it holds the whole home
// folder. Reads the disk only; safe from any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sites::pokerstars {

// Nothing when the folder is accepted; else why not ("That is not a folder",
// "That folder holds far more than hand histories: ..."). `home` is the
// user's home folder, nothing when unknown.
std::optional<std::string> check_hand_history_folder(const std::filesystem::path& folder,
                                                     const std::optional<std::filesystem::path>& home);

}  // namespace sites::pokerstars

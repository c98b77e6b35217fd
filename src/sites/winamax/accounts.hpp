// The Winamax client's account folders: the accounts folder in the user's
// data folder, one folder per account named after it, each with a "history"
// folder of hand histories and tournament summaries. Missing or unreadable
// folders count as empty; nothing is logged. Reads the disk only; safe from
// any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sites/pokerstars/search_roots.hpp"

namespace sites::winamax {

// The data folder's "winamax/documents/accounts" when it is a folder.
std::optional<std::filesystem::path> accounts_folder(const pokerstars::SearchRoots& roots);

// The accounts folders of the Windows client in the roots' Wine prefixes and
// in those of `clients`, each once (sites::wine::winamax_accounts_folders).
std::vector<std::filesystem::path> wine_accounts_folders(const pokerstars::SearchRoots& roots,
                                                         const std::vector<std::filesystem::path>& clients);

// The "history" folders of the folder's entries, sorted by path.
std::vector<std::filesystem::path> history_folders(const std::filesystem::path& folder);

// The folder's entries that are folders, in listing order.
std::vector<std::filesystem::path> account_folders(const std::filesystem::path& folder);

// Whether a "..._summary.txt" file (any case) lies in the folder or in one of
// its history folders.
bool has_tournament_summaries(const std::filesystem::path& folder);

// The names of the accounts found from a folder: those with a history folder
// under it, else the one account the folder is or whose "history" it is. Only
// entries of an "accounts" folder are accounts, and a folder named after a
// poker site never is.
std::vector<std::string> account_names(const std::filesystem::path& folder);

}  // namespace sites::winamax

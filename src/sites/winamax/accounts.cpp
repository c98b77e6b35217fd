#include "sites/winamax/accounts.hpp"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "sites/folder_reads.hpp"
#include "sites/path_components.hpp"
#include "sites/wine/client_layouts.hpp"
#include "sites/wine/prefixes.hpp"
#include "text/text.hpp"

namespace sites::winamax {

namespace {

bool holds_summaries(const std::filesystem::path& folder) {
    return std::ranges::any_of(entries_of(folder), [](const std::filesystem::path& entry) {
        std::string name = text::lower(name_text(entry));
        return name.size() >= 12 && name.ends_with("_summary.txt");
    });
}

// The account a folder stands for on its own: the parent of a "history"
// folder, or a folder that holds one.
std::optional<std::filesystem::path> account_of(const std::filesystem::path& folder) {
    if (last_name(folder) == "history")
        return parent_of(folder);
    if (is_folder(folder / "history"))
        return folder;
    return std::nullopt;
}

// The names a folder of the client's own may carry. Hands without a hero line
// leave only folder names to go by, and a folder named after the site must
// never be offered to the user as one of their accounts.
bool named_after_a_site(const std::string& name) {
    std::string letters;
    for (const char c : text::lower(name))
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            letters += c;
    constexpr std::string_view site_names[] = {"winamax", "winamaxpoker", "winamaxfr", "pokerstars", "partypoker", "ggpoker"};
    return std::ranges::find(site_names, letters) != std::end(site_names);
}

// An account folder is an entry of the client's "accounts" folder, named after
// the account; a folder anywhere else names nobody.
std::optional<std::string> account_name_of(const std::filesystem::path& account) {
    auto parent = parent_of(account);
    if (!parent || last_name(*parent) != "accounts" || !last_name(account))
        return std::nullopt;
    std::string name = name_text(account);
    if (named_after_a_site(name))
        return std::nullopt;
    return name;
}

}  // namespace

std::optional<std::filesystem::path> accounts_folder(const pokerstars::SearchRoots& roots) {
    if (!roots.config)
        return std::nullopt;
    auto folder = *roots.config / "winamax" / "documents" / "accounts";
    if (!is_folder(folder))
        return std::nullopt;
    return folder;
}

std::vector<std::filesystem::path> wine_accounts_folders(const pokerstars::SearchRoots& roots,
                                                         const std::vector<std::filesystem::path>& clients) {
    std::vector<std::filesystem::path> prefixes = roots.prefixes;
    for (const auto& client : clients)
        if (auto prefix = wine::prefix_holding(client))
            prefixes.push_back(std::move(*prefix));
    std::vector<std::filesystem::path> folders;
    std::vector<std::filesystem::path> seen;
    for (const auto& prefix : prefixes)
        for (auto& folder : wine::winamax_accounts_folders(prefix)) {
            // Wine links every prefix's documents to the same folder: name
            // each accounts folder by where it really is.
            std::error_code error;
            auto real = std::filesystem::canonical(folder, error);
            if (error || std::ranges::any_of(seen, [&](const auto& kept) { return kept == real; }))
                continue;
            seen.push_back(std::move(real));
            folders.push_back(std::move(folder));
        }
    return folders;
}

std::vector<std::filesystem::path> history_folders(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : entries_of(folder))
        if (auto history = entry / "history"; is_folder(history))
            folders.push_back(std::move(history));
    sort_paths(folders);
    return folders;
}

std::vector<std::filesystem::path> account_folders(const std::filesystem::path& folder) {
    auto entries = entries_of(folder);
    std::erase_if(entries, [](const std::filesystem::path& entry) { return !is_folder(entry); });
    return entries;
}

bool has_tournament_summaries(const std::filesystem::path& folder) {
    return holds_summaries(folder) || std::ranges::any_of(history_folders(folder), holds_summaries);
}

std::vector<std::string> account_names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& history : history_folders(folder))
        if (auto name = account_name_of(history.parent_path()))
            names.push_back(std::move(*name));
    if (!names.empty())
        return names;
    if (auto account = account_of(folder))
        if (auto name = account_name_of(*account))
            names.push_back(std::move(*name));
    return names;
}

}  // namespace sites::winamax

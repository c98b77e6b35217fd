/*
 * Finds the program and data folders of three Windows clients inside a Wine prefix. Program
 * folders come from one shared search, given each site's names; data folders are built from the
 * prefix's documents and application data, and kept only when they exist. Names are looked up in
 * any letter case, since Windows ignores case and the file system under Wine may not. Results are
 * in order of preference, so a caller taking the first match depends on the order of the steps
 * here.
 */
#include "sites/wine/client_layouts.hpp"

#include <algorithm>
#include <iterator>

#include "sites/folder_reads.hpp"
#include "sites/path_components.hpp"
#include "sites/wine/prefixes.hpp"
#include "sites/wine/unix_path.hpp"
#include "sites/wine/windows_folders.hpp"
#include "text/text.hpp"

namespace sites::wine {

namespace {

using Path = std::filesystem::path;

const ClientNames pokerstars_names{.folders = {"pokerstars"}, .programs = {"pokerstars"}};
const ClientNames winamax_names{.folders = {"winamax"}, .programs = {"winamax"}};
const ClientNames partypoker_names{.folders = {"partypoker", "partygaming"}, .programs = {"partypoker", "partygaming"}};

// Whether the folder holds the file or folder `name`, in any letter case.
bool holds(const Path& folder, std::string_view name) {
    // The overload with an error code returns false, rather than throwing, when the folder cannot
    // be read.
    std::error_code error;
    return std::filesystem::exists(child(folder, name), error);
}

// Compares with every path kept so far instead of sorting, so the first place found keeps its
// rank.
void append_unique(std::vector<Path>& into, Path path) {
    if (std::ranges::none_of(into, [&](const Path& kept) { return same_path(kept, path); }))
        into.push_back(std::move(path));
}

// Adds the path when it is a folder not listed yet.
void append_folder(std::vector<Path>& into, const Path& path) {
    if (is_folder(path))
        append_unique(into, path);
}

}  // namespace

std::vector<Path> pokerstars_clients(const Path& prefix) {
    return client_folders(prefix, pokerstars_names);
}

std::vector<Path> pokerstars_data_folders(const Path& client) {
    std::vector<Path> found;
    auto prefix = prefix_holding(client);
    // A client outside any prefix gets an empty list; even its own folder is not tried.
    if (!prefix)
        return found;
    // With data folders "PokerStars" and "PokerStars.FR", a client in "PokerStars.FR" gets the
    // second one first, so a country build meets its own files before another build's.
    const std::string own_name = text::lower(name_text(client));
    std::vector<Path> candidates;
    for (const auto& local : local_app_data(*prefix))
        for (auto& folder : folders_named(local, {"pokerstars"}))
            candidates.push_back(std::move(folder));
    // The one named as the client first; the rest keep their path order.
    std::ranges::stable_partition(candidates, [&](const Path& folder) { return text::lower(name_text(folder)) == own_name; });
    // Added after the partition on purpose: the client folder bears its own name, so it would
    // otherwise be moved in front with the matching data folder instead of staying last.
    candidates.push_back(client);
    for (auto& candidate : candidates)
        if (holds(candidate, "user.ini") || is_folder(child(candidate, "HandHistory")))
            append_unique(found, std::move(candidate));
    return found;
}

std::optional<Path> pokerstars_program(const Path& client) {
    Path program = child(client, "PokerStars.exe");
    std::error_code error;
    // Also turns down a folder that happens to bear the program's name.
    if (!std::filesystem::is_regular_file(program, error))
        return std::nullopt;
    return program;
}

std::vector<Path> winamax_clients(const Path& prefix) {
    return client_folders(prefix, winamax_names);
}

std::vector<Path> winamax_accounts_folders(const Path& prefix) {
    std::vector<Path> found;
    for (const auto& folder : documents(prefix))
        append_folder(found, child(child(folder, "Winamax Poker"), "accounts"));
    // Roaming data goes before local data, and both after the documents, so the usual place ranks
    // first.
    std::vector<Path> data_folders = roaming_app_data(prefix);
    std::ranges::move(local_app_data(prefix), std::back_inserter(data_folders));
    for (const auto& data : data_folders)
        append_folder(found, child(child(child(data, "winamax"), "documents"), "accounts"));
    return found;
}

std::vector<Path> partypoker_clients(const Path& prefix) {
    return client_folders(prefix, partypoker_names);
}

std::vector<Path> partypoker_data_candidates(const Path& prefix) {
    std::vector<Path> found;
    for (const auto& client : partypoker_clients(prefix))
        append_folder(found, child(client, "data"));
    // Local data goes before roaming data here, the reverse of the Winamax order.
    std::vector<Path> data_folders = local_app_data(prefix);
    std::ranges::move(roaming_app_data(prefix), std::back_inserter(data_folders));
    for (const auto& data : data_folders)
        for (const auto& folder : folders_named(data, {"partypoker"})) {
            // Account folders may lie in either place, so both are listed, the outer one first.
            // Existing is all that is tested: whether hands are there is left to the caller.
            append_folder(found, folder);
            append_folder(found, child(folder, "data"));
        }
    return found;
}

}  // namespace sites::wine

/*
 * Searches for the data folder that holds saved hands, first in the app containers and then in the
 * Wine prefixes. data_folders lists the native candidates, has_saved_hands tests each through
 * holds_a_file, and search stops at the first that passes. Read errors travel up through
 * std::expected on the native side, so that a caller can tell "nothing there" from "could not
 * look". wine_search turns the same errors into "no hands".
 */
#include "sites/partypoker/folders.hpp"

#include "sites/folder_reads.hpp"
#include "sites/partypoker/clients.hpp"
#include "sites/path_components.hpp"
#include "sites/wine/client_layouts.hpp"
#include "support/try.hpp"

namespace sites::partypoker {

namespace {

using Path = std::filesystem::path;

// A search over several places that ends at the first place where something
// is found and, when nothing is, answers the first place it could not read.
class FirstFound {
public:
    // Takes one place's answer; true when something was found there.
    bool found_in(const std::expected<bool, std::error_code>& answer) {
        // Only the first error is kept, and it does not end the search: a later place with a file
        // still counts as found.
        if (!answer && !first_error_)
            first_error_ = answer.error();
        return answer.value_or(false);
    }

    // The answer when nothing was found: the first error, else false.
    std::expected<bool, std::error_code> nothing_found() const {
        if (first_error_)
            return std::unexpected(*first_error_);
        return false;
    }

private:
    std::optional<std::error_code> first_error_;
};

bool named_beginning(const Path& path, std::string_view beginning) {
    return name_of(path).starts_with(beginning);
}

}  // namespace

std::expected<Paths, std::error_code> read_entries(const Path& folder) {
    std::error_code error;
    auto status = std::filesystem::status(folder, error);
    // A missing path can set the error as well, so its type must be tested before the error;
    // otherwise mere absence would be reported as a read failure.
    if (status.type() == std::filesystem::file_type::not_found)
        return Paths{};
    if (error)
        return std::unexpected(error);
    if (!std::filesystem::is_directory(status))
        return Paths{};
    Paths entries;
    std::filesystem::directory_iterator listing(folder, error);
    for (auto end = std::filesystem::directory_iterator(); !error && listing != end; listing.increment(error))
        entries.push_back(listing->path());
    // An error part way through discards the entries already gathered, so a caller does not take a
    // partial listing for a complete one.
    if (error)
        return std::unexpected(error);
    return entries;
}

std::expected<bool, std::error_code> holds_a_file(const Path& folder, unsigned depth) {
    FirstFound search;
    for (const auto& entry : TRY(read_entries(folder))) {
        std::error_code error;
        auto status = std::filesystem::status(entry, error);
        if (std::filesystem::is_regular_file(status))
            return true;
        // An entry can vanish after the listing, or be a link whose target is gone; neither counts
        // as a read error.
        if (status.type() == std::filesystem::file_type::not_found)
            continue;
        // An unreadable entry is only noted, since a sibling may still hold a file. Depth falls by
        // one per level, and at 0 sub-folders are no longer entered.
        if (error)
            search.found_in(std::unexpected(error));
        else if (std::filesystem::is_directory(status) && depth > 0 && search.found_in(holds_a_file(entry, depth - 1)))
            return true;
    }
    return search.nothing_found();
}

std::expected<Paths, std::error_code> data_folders(const pokerstars::SearchRoots& roots) {
    Paths candidates;
    if (!roots.config)
        return candidates;
    // The containers lie beside the data folder: for a data folder "/u/Library/Application
    // Support" the place searched is "/u/Library/Containers".
    auto library = parent_of(*roots.config);
    if (!library)
        return candidates;
    for (const auto& container : TRY(read_entries(*library / "Containers"))) {
        if (!named_beginning(container, "com.entainpt.partypoker"))
            continue;
        for (auto& entry : TRY(read_entries(container / "Data" / "Library" / "Application Support")))
            if (named_beginning(entry, "partypoker"))
                candidates.push_back(std::move(entry));
    }
    sort_paths(candidates);
    return candidates;
}

std::expected<bool, std::error_code> has_saved_hands(const Path& candidate) {
    FirstFound search;
    // With depth 3, "Tables/a/b/c/file" is found but "Tables/a/b/c/d/file" is not.
    for (const auto& entry : TRY(read_entries(candidate)))
        for (const char* saved : {"Tables", "Tournaments"})
            if (search.found_in(holds_a_file(entry / "History" / "Data" / saved, 3)))
                return true;
    return search.nothing_found();
}

std::optional<Path> wine_search(const pokerstars::SearchRoots& roots) {
    // Prefixes are tried in the order of the roots, and an unreadable candidate does not keep the
    // next from being tried.
    for (const auto& prefix : roots.prefixes)
        for (const auto& candidate : wine::partypoker_data_candidates(prefix))
            if (has_saved_hands(candidate).value_or(false))
                return candidate;
    return std::nullopt;
}

std::expected<std::optional<Path>, std::error_code> search(const pokerstars::SearchRoots& roots) {
    // An error here ends the search before the Wine prefixes are tried, which lets found_or_last
    // keep the folder it remembers.
    for (const auto& candidate : TRY(data_folders(roots)))
        if (TRY(has_saved_hands(candidate)))
            return candidate;
    return wine_search(roots);
}

Paths saved_hands_folders(const Path& folder) {
    Paths folders;
    for (const auto& entry : entries_of(folder))
        if (auto saved = entry / "History" / "Data"; is_folder(saved))
            folders.push_back(std::move(saved));
    sort_paths(folders);
    // The fallback lets a caller pass a folder without the per-player layout and still get a place
    // to read.
    if (folders.empty())
        folders.push_back(folder);
    return folders;
}

}  // namespace sites::partypoker

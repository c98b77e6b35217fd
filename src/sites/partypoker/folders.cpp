#include "sites/partypoker/folders.hpp"

#include "sites/folder_reads.hpp"
#include "sites/partypoker/clients.hpp"
#include "sites/path_components.hpp"
#include "support/try.hpp"

namespace sites::partypoker {

namespace {

using Path = std::filesystem::path;

// Keeps the first error met.
void remember(std::optional<std::error_code>& first, std::error_code error) {
    if (!first)
        first = error;
}

bool named_beginning(const Path& path, std::string_view beginning) {
    return name_of(path).starts_with(beginning);
}

}  // namespace

std::expected<Paths, std::error_code> read_entries(const Path& folder) {
    std::error_code error;
    auto status = std::filesystem::status(folder, error);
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
    if (error)
        return std::unexpected(error);
    return entries;
}

std::expected<bool, std::error_code> holds_a_file(const Path& folder, unsigned depth) {
    std::optional<std::error_code> first_error;
    for (const auto& entry : TRY(read_entries(folder))) {
        std::error_code error;
        auto status = std::filesystem::status(entry, error);
        if (std::filesystem::is_regular_file(status))
            return true;
        if (status.type() == std::filesystem::file_type::not_found)
            continue;
        if (error) {
            remember(first_error, error);
            continue;
        }
        if (!std::filesystem::is_directory(status) || depth == 0)
            continue;
        auto inner = holds_a_file(entry, depth - 1);
        if (!inner)
            remember(first_error, inner.error());
        else if (*inner)
            return true;
    }
    if (first_error)
        return std::unexpected(*first_error);
    return false;
}

std::expected<Paths, std::error_code> data_folders(const pokerstars::SearchRoots& roots) {
    Paths candidates;
    if (!roots.config)
        return candidates;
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
    std::optional<std::error_code> first_error;
    for (const auto& entry : TRY(read_entries(candidate))) {
        for (const char* saved : {"Tables", "Tournaments"}) {
            auto holds = holds_a_file(entry / "History" / "Data" / saved, 3);
            if (!holds)
                remember(first_error, holds.error());
            else if (*holds)
                return true;
        }
    }
    if (first_error)
        return std::unexpected(*first_error);
    return false;
}

std::expected<std::optional<Path>, std::error_code> search(const pokerstars::SearchRoots& roots) {
    for (const auto& candidate : TRY(data_folders(roots)))
        if (TRY(has_saved_hands(candidate)))
            return candidate;
    return std::nullopt;
}

Paths saved_hands_folders(const Path& folder) {
    Paths folders;
    for (const auto& entry : entries_of(folder))
        if (auto saved = entry / "History" / "Data"; is_folder(saved))
            folders.push_back(std::move(saved));
    sort_paths(folders);
    if (folders.empty())
        folders.push_back(folder);
    return folders;
}

}  // namespace sites::partypoker

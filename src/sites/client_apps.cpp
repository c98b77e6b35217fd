/*
 * Filters folder entries through a test the caller supplies, then joins the result with one chosen
 * path. apps_in keeps the order in which the folders list their entries, so the sorting is left to
 * found_and_chosen, which sorts before it appends the choice: a chosen client stays last whatever
 * its name.
 */
#include "sites/client_apps.hpp"

#include <algorithm>

#include "sites/folder_reads.hpp"
#include "sites/path_components.hpp"
#include "text/text.hpp"

namespace sites {

std::optional<std::string> check_app(const std::filesystem::path& path, const ClientTest& is_client,
                                     std::string_view refusal) {
    if (!is_folder(path))
        return std::string(gone_message);
    if (!is_client(path))
        return std::string(refusal);
    return std::nullopt;
}

std::vector<std::filesystem::path> apps_in(const std::vector<std::filesystem::path>& app_folders,
                                           const ClientTest& is_client) {
    std::vector<std::filesystem::path> apps;
    for (const auto& folder : app_folders)
        for (auto& entry : entries_of(folder))
            if (is_client(entry))
                apps.push_back(std::move(entry));
    return apps;
}

std::vector<std::filesystem::path> found_and_chosen(std::vector<std::filesystem::path> found,
                                                    const std::optional<std::string>& chosen,
                                                    const ClientTest& accepted) {
    sort_paths(found);
    if (!chosen)
        return found;
    std::filesystem::path client(*chosen);
    // The comparison goes by components, so a choice written "/Applications/X.app/" matches a
    // found "/Applications/X.app" and is not added twice.
    bool listed = std::ranges::any_of(found, [&](const auto& app) { return same_path(app, client); });
    if (!listed && accepted(client))
        found.push_back(std::move(client));
    return found;
}

bool is_app_named(const std::filesystem::path& path, std::string_view prefix, std::size_t shortest, bool lowered) {
    std::string name = name_text(path);
    if (lowered)
        name = text::lower(name);
    // The folder test comes last, so the disk is asked only about names that already match.
    return name.size() >= shortest && name.starts_with(prefix) && name.ends_with(".app") && is_folder(path);
}

}  // namespace sites

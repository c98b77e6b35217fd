/*
 * Opens the log folder on the user's desktop and tells the page where the log and data folders
 * are. Both commands resolve the paths through the shared Folders; opening reports a failure as a
 * logged sentence, while the path listing leaves out what it cannot resolve.
 */
#include "app/commands/all.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "support/failed.hpp"
#include "app/folders.hpp"
#include "app/opener.hpp"
#include "app/declare.hpp"
#include "app/record_codec.hpp"
#include "support/try.hpp"

namespace app {

namespace {

std::expected<void, std::string> open_log_folder(const Context& context) {
    constexpr std::string_view what = "Could not open the log folder";
    auto folders = TRY(context.state<Folders>("folders"));
    auto opener = TRY(context.state<Opener>("opener"));
    auto folder = folders->log_folder();
    if (!folder)
        return std::unexpected(support::failed(what, folder.error()));
    std::error_code error;
    // Makes the folder if nothing has been logged there yet; an existing one is no error.
    std::filesystem::create_directories(*folder, error);
    if (error)
        return std::unexpected(support::failed(what, error));
    if (auto opened = opener->open(folder->string()); !opened)
        return std::unexpected(support::failed(what, opened.error()));
    return {};
}

// Where the log and the data folders are, so that a user whose desktop could
// not open one can go there by hand. None where a folder cannot be resolved.
struct FolderPaths {
    // Each path is resolved on its own, so one may be present while the other is missing.
    std::optional<std::string> log;
    std::optional<std::string> data;
};

constexpr auto json_record(std::type_identity<FolderPaths>, RecordTag) {
    return record("FolderPaths", field("log", &FolderPaths::log), field("data", &FolderPaths::data));
}

// Drops the error text: the page is told only that there is no path.
std::optional<std::string> path_text(const std::expected<std::filesystem::path, std::string>& folder) {
    return folder ? std::optional(folder->string()) : std::nullopt;
}

std::expected<FolderPaths, std::string> folder_paths(const Context& context) {
    auto folders = TRY(context.state<Folders>("folders"));
    return FolderPaths{path_text(folders->log_folder()), path_text(folders->data_folder())};
}

}  // namespace

void add_folder_commands(CommandTable& table) {
    declare(table, {"open_log_folder", Mode::async, WindowKind::main}, open_log_folder);
    // Sync, as it resolves two paths and neither creates nor opens anything.
    declare(table, {"folder_paths", Mode::sync, WindowKind::main}, folder_paths);
}

}  // namespace app
